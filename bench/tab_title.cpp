// Shortening a 10,000-character title to a tab's title rectangle with the title font, beside
// measuring the whole title once in the same font, in the same run. The counters report both
// times per call and their ratio (shortening / one measurement); the goal is at most 4.

#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include <chrono>
#include <cstdlib>
#include <string>

#include "OffscreenApplication.h"
#include "windows/TabBarViews.h"
#include "windows/TabTitle.h"

namespace {

void EnsureApplication() { plx::bench::EnsureApplication<QGuiApplication>("bench_tab_title"); }

std::string LongTitle() {
    std::string title;
    char const* words[] = {"notes ", "about ", "Plänen ", "and ", "maps ", "of ", "ideas "};
    for (int i = 0; title.size() < 10000; ++i) title += words[i % 7];
    title.resize(10000);
    return title;
}

void BM_TabTitle(benchmark::State& state) {
    EnsureApplication();
    std::string const title = LongTitle();
    double shortening = 0;
    double measuring = 0;
    long calls = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        std::string shown = plx::TruncateTitle(title, 14, 150, plx::VaskelBarView::TitleWidth);
        auto middle = std::chrono::steady_clock::now();
        double whole = plx::VaskelBarView::TitleWidth(title);
        auto end = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(shown);
        benchmark::DoNotOptimize(whole);
        shortening += std::chrono::duration<double, std::micro>(middle - start).count();
        measuring += std::chrono::duration<double, std::micro>(end - middle).count();
        ++calls;
    }
    state.counters["shorten_us"] = shortening / static_cast<double>(calls);
    state.counters["measure_us"] = measuring / static_cast<double>(calls);
    state.counters["ratio"] = shortening / measuring;
}
BENCHMARK(BM_TabTitle)->Unit(benchmark::kMicrosecond);

}  // namespace
