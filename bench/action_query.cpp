// Agent queries over 100,000 generated notes beside SQLite counting the equivalent WHERE clause
// over the same rows in an in-memory table, in the same run. Each form's tree is parsed once;
// one iteration evaluates it for every note and counts the notes it holds true for, as an agent
// pass does (one hold of the document's lock, the next notes' memory asked for ahead). Compare each
// BM_Query/<form> with BM_SQLite/<form>, or read BM_QueryBesideSQLite/<form>'s ratio: both in turn
// in every iteration.

#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "QueryWorld.h"
#include "action/AAValue.h"
#include "action/AgentActionExpressionParser.h"
#include "action/MatchList.h"
#include "model/ModelLock.h"
#include "model/Node.h"

namespace plx {
namespace {

using bench::kNotes;
using bench::TheWorld;
using bench::World;

struct Form {
    char const* query;
    char const* where;
};

// The query forms and their equivalents; queries match patterns without regard to case.
Form const kForms[] = {
    {"Color(^red$)", "color = 'red' COLLATE NOCASE"},
    {"$Checked", "checked"},
    {"Name(^Note 1)", "name LIKE 'Note 1%'"},
    // Operators.
    {"$Color==\"red\" & $Width>3", "color = 'red' AND width > 3"},
    {"$Width>3 | $Checked", "width > 3 OR checked"},
    {"!$Checked", "NOT checked"},
    {"$Width*2 >= $Height+1", "width * 2 >= height + 1"},
};
constexpr int kFormCount = sizeof kForms / sizeof kForms[0];

// One pass of the query over every note, as an agent pass walks: under the document's lock,
// taken once for the pass, asking for the next notes' memory while one is examined.
long CountMatches(AAValue& tree, World& world) {
    std::vector<Node*> const& notes = world.notes;
    long matches = 0;
    ModelHold hold(world.doc.Lock());
    for (std::size_t i = 0; i < notes.size(); ++i) {
        Node::PrefetchForWalk(i + 1 < notes.size() ? notes[i + 1] : nullptr,
                              i + 2 < notes.size() ? notes[i + 2] : nullptr);
        MatchList context;
        if (tree.AsTruth(notes[i], context)) ++matches;
    }
    return matches;
}

double MillisecondsOf(std::function<void()> const& run) {
    auto const start = std::chrono::steady_clock::now();
    run();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

void BM_Query(benchmark::State& state) {
    World& world = TheWorld();
    Form const& form = kForms[state.range(0)];
    std::unique_ptr<AAValue> tree = AgentActionExpressionParser::Parse(form.query, false);
    long matches = 0;
    for (auto _ : state) {
        matches = CountMatches(*tree, world);
        benchmark::DoNotOptimize(matches);
    }
    state.counters["matches"] = static_cast<double>(matches);
    state.SetItemsProcessed(state.iterations() * kNotes);
    state.SetLabel(form.query);
}

// The query and its SQLite count in turn in every iteration, so that the ratio (query / SQLite)
// is not moved by what else the machine does between two benchmarks.
void BM_QueryBesideSQLite(benchmark::State& state) {
    World& world = TheWorld();
    Form const& form = kForms[state.range(0)];
    std::unique_ptr<AAValue> tree = AgentActionExpressionParser::Parse(form.query, false);
    bench::SqliteCount count(world, form.where);
    double query = 0;
    double sqlite = 0;
    for (auto _ : state) {
        query += MillisecondsOf([&] { benchmark::DoNotOptimize(CountMatches(*tree, world)); });
        sqlite += MillisecondsOf([&] { benchmark::DoNotOptimize(count.Run()); });
    }
    double const passes = double(state.iterations());
    state.counters["query_ms"] = query / passes;
    state.counters["sqlite_ms"] = sqlite / passes;
    state.counters["ratio"] = query / sqlite;
    state.SetLabel(form.query);
}

void BM_SQLite(benchmark::State& state) {
    World& world = TheWorld();
    Form const& form = kForms[state.range(0)];
    bench::SqliteCount count(world, form.where);
    long matches = 0;
    for (auto _ : state) {
        matches = count.Run();
        benchmark::DoNotOptimize(matches);
    }
    state.counters["matches"] = static_cast<double>(matches);
    state.SetItemsProcessed(state.iterations() * kNotes);
    state.SetLabel(form.where);
}

BENCHMARK(BM_Query)->DenseRange(0, kFormCount - 1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SQLite)->DenseRange(0, kFormCount - 1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QueryBesideSQLite)->DenseRange(0, kFormCount - 1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace plx
