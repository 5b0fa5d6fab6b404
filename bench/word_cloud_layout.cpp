// The common-words cloud laying out 100 words in 400 x 300 points, beside what it cannot do
// without: measuring the same 100 words in their sizes (the word objects alone, with no
// placement). Both run in each iteration of one benchmark; the counter layout_ratio is the
// layout's time over the measuring's, in real time. Counts fall from 100 to 1, so the words run
// from 64 points down to the smallest shown and the later ones search long for a place.

#include <benchmark/benchmark.h>

#include <QApplication>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "OffscreenApplication.h"
#include "inspectors/PlxCommonWordsView.h"
#include "model/WordRecord.h"

namespace plx {
namespace {

constexpr int kWords = 100;

std::vector<WordRecord> Words() {
    static char const* const kStems[] = {"note", "link", "map",   "agent", "stamp", "prototype",
                                         "text", "name", "badge", "rule",  "query", "outline"};
    std::vector<WordRecord> words;
    for (int i = 0; i < kWords; ++i)
        words.emplace_back(std::string(kStems[i % 12]) + std::to_string(i), kWords - i);
    return words;
}

void BM_WordCloudLayoutAgainstMeasuring(benchmark::State& state) {
    bench::EnsureApplication<QApplication>("bench_word_cloud_layout");
    std::vector<WordRecord> const words = Words();
    PlxCommonWordsView cloud;
    cloud.resize(400, 300);
    cloud.SetMaxSize(PlxCommonWordsView::kDefaultMaxSize);
    cloud.SetWords(words);
    using Clock = std::chrono::steady_clock;
    Clock::duration layout{};
    Clock::duration measuring{};
    std::size_t placed = 0;
    for (auto _ : state) {
        auto const t0 = Clock::now();
        cloud.Prepare();
        auto const t1 = Clock::now();
        for (WordRecord const& record : words)
            benchmark::DoNotOptimize(cloud.CreateCommonWord(record));
        auto const t2 = Clock::now();
        placed = cloud.Placed().size();
        layout += t1 - t0;
        measuring += t2 - t1;
    }
    double const n = double(state.iterations());
    state.counters["layout_ms"] = std::chrono::duration<double, std::milli>(layout).count() / n;
    state.counters["measure_ms"] = std::chrono::duration<double, std::milli>(measuring).count() / n;
    state.counters["layout_ratio"] = std::chrono::duration<double>(layout).count() /
                                     std::chrono::duration<double>(measuring).count();
    state.counters["placed"] = double(placed);
}
BENCHMARK(BM_WordCloudLayoutAgainstMeasuring)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace plx
