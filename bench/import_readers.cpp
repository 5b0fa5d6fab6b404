// Importing generated files, each beside a floor measured in the same run on the same bytes:
//   - OPML of 10,000 outlines, flat and nested ten deep: OPMLReader into a note, against the bare
//     parse of the same text (XMLReader);
//   - a comma-separated table of 10,000 rows: Spreadsheet::For into a note, against reading the
//     same text into its records (the Spreadsheet constructor alone).
// The ratio of each pair is what to look at.

#include <benchmark/benchmark.h>

#include <memory>
#include <mutex>
#include <sstream>
#include <string>

#include "document/Qelvo.h"
#include "document/QelvoReader.h"
#include "document/QelvoWriter.h"
#include "document/XMLReader.h"
#include "import/OPMLReader.h"
#include "import/Spreadsheet.h"
#include "model/Hypertext.h"
#include "model/Node.h"
#include "model/NodeMaker.h"
#include "platform/core/MainQueue.h"

namespace plx {
namespace {

constexpr int kItems = 10000;

std::string Outline(int i) {
    return "<outline text=\"Outline " + std::to_string(i) + "\" _note=\"Its note " +
           std::to_string(i) + "\" kind=\"k" + std::to_string(i % 7) + "\"";
}

// Ten levels of a thousand outlines, each level inside the last outline of the one above.
std::string OPMLText(bool deep) {
    std::string body;
    int const levels = deep ? 10 : 1;
    int const perLevel = kItems / levels;
    for (int level = 0; level < levels; ++level) {
        for (int i = 0; i < perLevel; ++i) {
            body += Outline(level * perLevel + i);
            body += (i + 1 == perLevel && level + 1 < levels) ? ">\n" : "/>\n";
        }
    }
    for (int level = 1; level < levels; ++level) body += "</outline>";
    return "<?xml version=\"1.0\"?>\n<opml version=\"2.0\"><head><title>t</title></head><body>\n" +
           body + "</body></opml>\n";
}

std::string CSVText() {
    std::string text = "Name,Price,Count,Rank,Done,Note\n";
    for (int i = 0; i < kItems; ++i)
        text += "\"Item " + std::to_string(i) + "\",$" + std::to_string(i % 900 + 100) + ",1," +
                std::to_string(i % 1000) + "," + (i % 2 ? "yes" : "no") + ",\"a, note\"\n";
    return text;
}

void ImportOPML(benchmark::State& state, bool deep) {
    std::string const text = OPMLText(deep);
    for (auto _ : state) {
        state.PauseTiming();
        auto document = std::make_unique<Hypertext>();
        Node* target = NodeMaker(document.get()).Make("Target", document->GetRoot(), nullptr);
        state.ResumeTiming();
        OPMLReader reader(target);
        benchmark::DoNotOptimize(reader.Parse(text));
        state.PauseTiming();
        document.reset();
        platform::MainQueue::Get().RunUntilIdle();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}

void ParseOPML(benchmark::State& state, bool deep) {
    std::string const text = OPMLText(deep);
    for (auto _ : state) {
        XMLReader reader;
        benchmark::DoNotOptimize(reader.Parse(text));
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}

void BM_OPMLFlat(benchmark::State& state) { ImportOPML(state, false); }
void BM_OPMLFlatFloor(benchmark::State& state) { ParseOPML(state, false); }
void BM_OPMLDeep(benchmark::State& state) { ImportOPML(state, true); }
void BM_OPMLDeepFloor(benchmark::State& state) { ParseOPML(state, true); }

void BM_CSV(benchmark::State& state) {
    std::string const text = CSVText();
    for (auto _ : state) {
        state.PauseTiming();
        auto document = std::make_unique<Hypertext>();
        Node* target = NodeMaker(document.get()).Make("Target", document->GetRoot(), nullptr);
        state.ResumeTiming();
        Spreadsheet sheet(text, Spreadsheet::Mode::kComma);
        sheet.For(target);
        state.PauseTiming();
        document.reset();
        platform::MainQueue::Get().RunUntilIdle();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}

void BM_CSVFloor(benchmark::State& state) {
    std::string const text = CSVText();
    for (auto _ : state) {
        Spreadsheet sheet(text, Spreadsheet::Mode::kComma);
        benchmark::DoNotOptimize(sheet.rows());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}

BENCHMARK(BM_OPMLFlat)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OPMLFlatFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OPMLDeep)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OPMLDeepFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CSV)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CSVFloor)->Unit(benchmark::kMillisecond);

// --- Depth: one chain of outlines, each inside the one before -----------------------------------
// Per level, the time should not grow with the depth. Past NestingLimit::kDeepest the outlines are
// made at that depth one after the other, so at 100,000 levels most of the time is that of one
// container of 99,000 notes. Beside it, a document whose edits nested notes as deep is saved and
// opened again (its notes past the limit open at it).

std::string NestedOPMLText(int levels) {
    std::string body;
    for (int i = 0; i < levels; ++i) body += Outline(i) + ">";
    for (int i = 0; i < levels; ++i) body += "</outline>";
    return "<?xml version=\"1.0\"?>\n<opml version=\"2.0\"><head/><body>" + body +
           "</body></opml>\n";
}

void BM_OPMLNested(benchmark::State& state) {
    int const levels = int(state.range(0));
    std::string const text = NestedOPMLText(levels);
    for (auto _ : state) {
        state.PauseTiming();
        auto document = std::make_unique<Hypertext>();
        Node* target = NodeMaker(document.get()).Make("Target", document->GetRoot(), nullptr);
        state.ResumeTiming();
        OPMLReader reader(target);
        benchmark::DoNotOptimize(reader.Parse(text));
        state.PauseTiming();
        document.reset();
        platform::MainQueue::Get().RunUntilIdle();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * levels);
}

// Saved, opened again and closed: the writer, the reader and the notes' deletion.
void BM_NestedDocumentRoundTrip(benchmark::State& state) {
    int const levels = int(state.range(0));
    auto document = std::make_unique<Qelvo>();
    {
        std::lock_guard<Node::ModelLock> hold(document->Lock());
        Node* last = document->Root();
        for (int i = 0; i < levels; ++i)
            last = NodeMaker(document.get()).Make(std::to_string(i), last, nullptr, 0, 0);
    }
    for (auto _ : state) {
        std::ostringstream out;
        QelvoWriter(document.get()).Write(out);
        std::unique_ptr<Qelvo> read = QelvoReader::ReadDocument(out.str(), nullptr);
        benchmark::DoNotOptimize(read.get());
        read.reset();
        platform::MainQueue::Get().RunUntilIdle();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * levels);
    document.reset();
    platform::MainQueue::Get().RunUntilIdle();
}

BENCHMARK(BM_OPMLNested)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NestedDocumentRoundTrip)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace plx
