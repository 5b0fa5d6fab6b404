// Importing generated files, each beside a floor measured in the same run on the same bytes:
//   - OPML of 10,000 outlines, flat and nested ten deep: OPMLReader into a note, against the bare
//     parse of the same text (XMLReader);
//   - a comma-separated table of 10,000 rows: Spreadsheet::For into a note, against reading the
//     same text into its records (the Spreadsheet constructor alone).
// The ratio of each pair is what to look at.
//
// Scaling rows (the time per note should not grow with the size of the file), each on memory
// touched before (FreedMemoryKept says why):
//   - flat OPML and CSV of 1,000, 10,000 and 100,000 rows into one container, timed per note;
//     the OPML also into a container that holds an adornment;
//   - one outline with many distinct attributes, and a CSV with as many columns: the time per
//     declaration should not grow with the number of declarations; the outline also parsed
//     alone into its element tree (XMLReader), the floor under it, and by expat alone, the floor
//     under that: what grows beneath the import is then split into expat's and the tree's.

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <limits>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>

#include "ExpatOnly.h"
#include "ThreadClock.h"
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

// Ten levels of a tenth of the outlines each, each level inside the last outline of the one
// above; or all of them on one level.
std::string OPMLText(bool deep, int items = kItems) {
    std::string body;
    int const levels = deep ? 10 : 1;
    int const perLevel = items / levels;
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

std::string CSVText(int rows = kItems) {
    std::string text = "Name,Price,Count,Rank,Done,Note\n";
    for (int i = 0; i < rows; ++i)
        text += "\"Item " + std::to_string(i) + "\",$" + std::to_string(i % 900 + 100) + ",1," +
                std::to_string(i % 1000) + "," + (i % 2 ? "yes" : "no") + ",\"a, note\"\n";
    return text;
}

enum class Backdrop { kNone, kAdornment };

// A fresh document's note to import into, which may hold an adornment already.
struct Target {
    explicit Target(Backdrop backdrop)
        : document(std::make_unique<Hypertext>()),
          note(NodeMaker(document.get()).Make("Target", document->GetRoot(), nullptr)) {
        if (backdrop == Backdrop::kAdornment)
            NodeMaker(note).MakeAdornment("Backdrop", note, nullptr, 0, 0, true);
    }
    ~Target() {
        document.reset();
        platform::MainQueue::Get().RunUntilIdle();
    }

    std::unique_ptr<Hypertext> document;
    Node* note;
};

// Runs an import into a fresh target; only the import is timed.
template <class Import>
void TimeImports(benchmark::State& state, Import import, Backdrop backdrop = Backdrop::kNone) {
    for (auto _ : state) {
        state.PauseTiming();
        auto target = std::make_unique<Target>(backdrop);
        state.ResumeTiming();
        import(target->note);
        state.PauseTiming();
        target.reset();
        state.ResumeTiming();
    }
}

auto ReadOPML(std::string const& text) {
    return [&text](Node* target) {
        OPMLReader reader(target);
        benchmark::DoNotOptimize(reader.Parse(text));
    };
}

auto ReadCSV(std::string const& text) {
    return [&text](Node* target) {
        Spreadsheet sheet(text, Spreadsheet::Mode::kComma);
        sheet.For(target);
    };
}

void ImportOPML(benchmark::State& state, bool deep) {
    std::string const text = OPMLText(deep);
    TimeImports(state, ReadOPML(text));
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
    TimeImports(state, ReadCSV(text));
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

// --- Scaling: many notes in one container, many declarations at once ---

// One outline carrying this many attributes of its own, each a new declaration.
std::string WideOPMLText(int attributes) {
    std::string outline = "<outline text=\"Wide\"";
    for (int i = 0; i < attributes; ++i)
        outline += " a" + std::to_string(i) + "=\"" + std::to_string(i) + "\"";
    return "<?xml version=\"1.0\"?>\n<opml version=\"2.0\"><head><title>t</title></head><body>\n" +
           outline + "/>\n</body></opml>\n";
}

// A header of this many columns and two rows under it.
std::string WideCSVText(int columns) {
    std::string text = "Name";
    for (int i = 1; i < columns; ++i) text += ",c" + std::to_string(i);
    text += "\n";
    for (int row = 0; row < 2; ++row) {
        text += "Row " + std::to_string(row);
        for (int i = 1; i < columns; ++i) text += ",v" + std::to_string(i);
        text += "\n";
    }
    return text;
}

// While it lives, memory that the imports free stays with the process. A small import runs
// many times on memory its earlier runs touched; a large one, run once, would spend most of its
// time on the kernel's first touch of fresh pages, which grows with the memory a note takes and
// not with the notes beside it. Keeping freed memory lets every size run on touched pages.
class FreedMemoryKept {
public:
    FreedMemoryKept() {
        mallopt(M_TRIM_THRESHOLD, std::numeric_limits<int>::max());
        mallopt(M_MMAP_THRESHOLD, kLargestHeapBlock);
    }
    ~FreedMemoryKept() {
        mallopt(M_TRIM_THRESHOLD, kDefaultThreshold);
        mallopt(M_MMAP_THRESHOLD, kDefaultThreshold);
    }

private:
    // The largest block the C library will take from its heap rather than map on its own.
    static constexpr int kLargestHeapBlock = 32 * 1024 * 1024;
    static constexpr int kDefaultThreshold = 128 * 1024;
};

// "per_item": the time for one of the rows, outlines or declarations the file holds (the
// benchmark's argument).
void CountPerItem(benchmark::State& state) {
    state.counters["per_item"] =
        benchmark::Counter(double(state.range(0)), benchmark::Counter::kIsIterationInvariantRate |
                                                       benchmark::Counter::kInvert);
}

// "per_byte": the time for one byte of the file. Where the names grow longer as their count
// grows, the time per item grows with the text alone; per byte tells that apart from growth by
// count.
void CountPerByte(benchmark::State& state, std::size_t bytes) {
    state.counters["per_byte"] = benchmark::Counter(
        double(bytes), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The scaling rows: one untimed import on memory kept, then the timed ones, counted per item.
template <class Import>
void TimeImportsPerItem(benchmark::State& state, Import import,
                        Backdrop backdrop = Backdrop::kNone) {
    FreedMemoryKept kept;
    {
        Target target(backdrop);
        import(target.note);
    }
    TimeImports(state, import, backdrop);
    CountPerItem(state);
}

void BM_OPMLFlatScaling(benchmark::State& state) {
    std::string const text = OPMLText(false, int(state.range(0)));
    TimeImportsPerItem(state, ReadOPML(text));
}

// The same outlines into a container that holds an adornment: every note made asks what it lies
// on.
void BM_OPMLFlatBesideAnAdornment(benchmark::State& state) {
    std::string const text = OPMLText(false, int(state.range(0)));
    TimeImportsPerItem(state, ReadOPML(text), Backdrop::kAdornment);
}

void BM_CSVScaling(benchmark::State& state) {
    std::string const text = CSVText(int(state.range(0)));
    TimeImportsPerItem(state, ReadCSV(text));
}

// Beside its own time, the import's processor time over the floor's and over expat's alone
// (counters import_per_floor, import_per_expat), both parsed untimed after each import: ratios of
// one run, which a loaded machine skews less than rows run apart.
void BM_OPMLManyAttributes(benchmark::State& state) {
    std::string const text = WideOPMLText(int(state.range(0)));
    auto const read = ReadOPML(text);
    FreedMemoryKept kept;
    {
        Target target(Backdrop::kNone);
        read(target.note);
    }
    double import = 0, floor = 0, expat = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto target = std::make_unique<Target>(Backdrop::kNone);
        state.ResumeTiming();
        double const start = bench::ThreadSeconds();
        read(target->note);
        import += bench::ThreadSeconds() - start;
        state.PauseTiming();
        target.reset();
        double const beforeFloor = bench::ThreadSeconds();
        {
            XMLReader reader;
            benchmark::DoNotOptimize(reader.Parse(text));
        }
        double const beforeExpat = bench::ThreadSeconds();
        bench::ParseWithExpatOnly(text);
        expat += bench::ThreadSeconds() - beforeExpat;
        floor += beforeExpat - beforeFloor;
        state.ResumeTiming();
    }
    CountPerItem(state);
    CountPerByte(state, text.size());
    state.counters["import_per_floor"] = floor > 0 ? import / floor : 0.0;
    state.counters["import_per_expat"] = expat > 0 ? import / expat : 0.0;
    // Expat's processor time per byte, beside the import's own: what of the growth per
    // declaration is the parser's on longer text.
    state.counters["expat_per_byte"] =
        expat > 0 ? expat / (double(state.iterations()) * double(text.size())) : 0.0;
    // The import's time per declaration less expat's: the program's own part, which is what
    // should stay flat as declarations grow (expat's own tables grow with them).
    state.counters["own_per_item_ns"] =
        (import - expat) * 1e9 / (double(state.iterations()) * double(state.range(0)));
}

// The bare parse of the same outline: what the parser's own tables of attribute names cost as
// the names grow, under the import's time per declaration.
void BM_OPMLManyAttributesFloor(benchmark::State& state) {
    std::string const text = WideOPMLText(int(state.range(0)));
    FreedMemoryKept kept;
    for (auto _ : state) {
        XMLReader reader;
        benchmark::DoNotOptimize(reader.Parse(text));
    }
    CountPerItem(state);
    CountPerByte(state, text.size());
}

// Expat alone on the same outline: its own tables of attribute names, with nothing of ours.
void BM_OPMLManyAttributesExpat(benchmark::State& state) {
    std::string const text = WideOPMLText(int(state.range(0)));
    FreedMemoryKept kept;
    for (auto _ : state) bench::ParseWithExpatOnly(text);
    CountPerItem(state);
    CountPerByte(state, text.size());
}

void BM_CSVManyColumns(benchmark::State& state) {
    std::string const text = WideCSVText(int(state.range(0)));
    TimeImportsPerItem(state, ReadCSV(text));
}

BENCHMARK(BM_OPMLFlatScaling)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OPMLFlatBesideAnAdornment)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CSVScaling)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OPMLManyAttributes)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OPMLManyAttributesFloor)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OPMLManyAttributesExpat)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CSVManyColumns)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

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
