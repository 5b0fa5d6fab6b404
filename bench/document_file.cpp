// Opening and saving a generated document of 100,000 notes (names, numbers, dates, texts, one
// link per ten notes), each beside a floor measured in the same run on the same bytes:
//   - open: QelvoReader::ReadDocument, against the bare parse of the same text (XMLReader);
//   - save: QelvoWriter::Write, against writing the same element tree with a plain XMLWriter;
//     saved again (as autosave does) and as the first save of a document just opened.
// The ratio of each pair is what to look at; the goal is at most 2.0 for both. Beside them,
// the parse by expat alone, with handlers that keep nothing, fed the reader's pieces, shows what no
// reader can go below; the open reports its ratio to it, measured in the same run.
//
// The first run after the document is made pays for fresh memory and cold caches (about three
// times a later one, floors included), so each benchmark runs once untimed before it measures.

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>

#include "ExpatOnly.h"
#include "ThreadClock.h"
#include "document/Qelvo.h"
#include "document/QelvoReader.h"
#include "document/QelvoWriter.h"
#include "document/XMLItem.h"
#include "document/XMLReader.h"
#include "document/XMLWriter.h"
#include "model/Content.h"
#include "model/Node.h"
#include "model/NodeLinks.h"
#include "model/StIgnoreChanges.h"
#include "platform/core/HeapPolicy.h"
#include "platform/core/MainQueue.h"

namespace plx {
namespace {

constexpr int kNotes = 100000;

std::string Save(Hypertext const* document) {
    std::ostringstream out;
    QelvoWriter writer(document);
    writer.Write(out);
    return out.str();
}

struct Generated {
    Generated() {
        document = std::make_unique<Qelvo>();
        StIgnoreChanges quiet(document.get());
        Node* root = document->Root();
        Node* container = nullptr;
        Node* elder = nullptr;
        Node* previous = nullptr;
        for (int i = 0; i < kNotes; ++i) {
            if (i % 100 == 0) {
                container = Node::Create("group", root, container, 0, 0, false);
                elder = nullptr;
            }
            elder = Node::Create(("note " + std::to_string(i)).c_str(), container, elder,
                                 (i % 10) * 3.0, (i / 10 % 10) * 2.0, false);
            elder->SetDouble("Width", 4 + i % 3);
            elder->Set("Subtitle", "subtitle\tof " + std::to_string(i));
            elder->GetContent()->SetText("Some text of note " + std::to_string(i) +
                                         "\r\nwith a second line \xC3\xA9.");
            if (previous && i % 10 == 0) NodeLinks(previous).CreateLink(previous, elder);
            previous = elder;
        }
        text = Save(document.get());
        XMLReader reader;
        reader.Parse(text);
        tree.reset(reader.Release());
    }
    std::unique_ptr<Qelvo> document;
    std::string text;
    std::unique_ptr<XMLItem> tree;
};

Generated& Data() {
    static Generated data = [] {
        platform::KeepFreedMemoryForReuse();  // as the program does at start-up
        return Generated();
    }();
    return data;
}

// Runs `once` untimed, then once per iteration; `once` is told the state only when timed.
template <class Once>
void Measure(benchmark::State& state, Once const& once) {
    Generated& data = Data();
    once(nullptr);
    for (auto _ : state) once(&state);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(data.text.size()));
}

// Beside its own time, the open's processor time over expat alone's (counter open_per_expat),
// expat run between the opens: the ratio of one run, which a loaded machine skews less than two
// benchmarks run apart.
void BM_Open(benchmark::State& state) {
    double opening = 0;
    double expat = 0;
    Measure(state, [&](benchmark::State* timed) {
        std::string message;
        double const start = bench::ThreadSeconds();
        auto document = QelvoReader::ReadDocument(Data().text, &message);
        double const read = bench::ThreadSeconds();
        benchmark::DoNotOptimize(document.get());
        if (timed) timed->PauseTiming();
        document.reset();
        platform::MainQueue::Get().RunUntilIdle();
        if (timed) {
            double const before = bench::ThreadSeconds();
            bench::ParseWithExpatOnly(Data().text);
            expat += bench::ThreadSeconds() - before;
            opening += read - start;
            timed->ResumeTiming();
        }
    });
    state.counters["open_per_expat"] = expat > 0 ? opening / expat : 0.0;
}

// The heap an opened document holds, per note (counter heap_bytes_per_note), once the values the
// read replaced have left the recycling pool.
void BM_OpenHeap(benchmark::State& state) {
    Generated& data = Data();
    double held = 0;
    for (auto _ : state) {
        platform::MainQueue::Get().RunUntilIdle();
        std::size_t const before = mallinfo2().uordblks;
        std::string message;
        auto document = QelvoReader::ReadDocument(data.text, &message);
        platform::MainQueue::Get().RunUntilIdle();
        held = double(mallinfo2().uordblks - before) / kNotes;
        benchmark::DoNotOptimize(document.get());
        document.reset();
        platform::MainQueue::Get().RunUntilIdle();
    }
    state.counters["heap_bytes_per_note"] = held;
}

void BM_OpenFloor(benchmark::State& state) {
    Measure(state, [](benchmark::State*) {
        XMLReader reader;
        benchmark::DoNotOptimize(reader.Parse(Data().text));
    });
}

void BM_OpenExpatOnly(benchmark::State& state) {
    Measure(state, [](benchmark::State*) { bench::ParseWithExpatOnly(Data().text); });
}

void BM_Save(benchmark::State& state) {
    Measure(state,
            [](benchmark::State*) { benchmark::DoNotOptimize(Save(Data().document.get())); });
}

// The first save of a document just opened: its values have made none of their texts yet.
void BM_SaveAfterOpen(benchmark::State& state) {
    Measure(state, [](benchmark::State* timed) {
        if (timed) timed->PauseTiming();
        std::string message;
        auto document = QelvoReader::ReadDocument(Data().text, &message);
        if (timed) timed->ResumeTiming();
        benchmark::DoNotOptimize(Save(document.get()));
        if (timed) timed->PauseTiming();
        document.reset();
        platform::MainQueue::Get().RunUntilIdle();
        if (timed) timed->ResumeTiming();
    });
}

void BM_SaveFloor(benchmark::State& state) {
    Measure(state, [](benchmark::State*) {
        XMLWriter writer;
        writer.XMLHeader();
        writer.Write(*Data().tree);
        benchmark::DoNotOptimize(writer.Result());
    });
}

BENCHMARK(BM_Open)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenHeap)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_OpenFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenExpatOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Save)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveAfterOpen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveFloor)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace plx
