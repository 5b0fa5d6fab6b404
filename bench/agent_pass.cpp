// One agent pass (Agent::Do under the model lock) over the 100,000 notes of the shared world,
// beside SQLite counting the same query's rows: the steady state (the aliases are all there,
// nothing changes) and the first pass, which makes an alias for each of the 1.4% of notes that
// match. Compare BM_AgentPass/steady and BM_AgentPass/first with BM_AgentPassFloor.

#include <benchmark/benchmark.h>

#include <mutex>
#include <string>

#include "QueryWorld.h"
#include "action/Agent.h"

namespace plx {
namespace {

using bench::kNotes;
using bench::TheWorld;
using bench::World;

// Notes i with i % 10 == 0 and i % 7 == 0: one in seventy.
constexpr char kQuery[] = "$Width==0 & $Color==\"red\"";
constexpr char kWhere[] = "width = 0 AND color = 'red'";

Agent* MakeAgent(World& world, std::string const& name) {
    Node* root = world.doc.GetRoot();
    Agent* agent = Agent::Create(name, root, root->YoungestSon(), 0, 0, false);
    agent->Set("AgentQuery", kQuery);
    agent->Set("CleanupAction", "grid");
    return agent;
}

void BM_AgentPassSteady(benchmark::State& state) {
    World& world = TheWorld();
    std::lock_guard<Node::ModelLock> hold(world.doc.Lock());
    Agent* agent = MakeAgent(world, "steady");
    agent->Do(false);
    bool changed = false;
    for (auto _ : state) {
        changed = agent->Do(false);
        benchmark::DoNotOptimize(changed);
    }
    state.counters["aliases"] = static_cast<double>(agent->State().CurrentResults().size());
    state.counters["changed"] = changed ? 1 : 0;
    state.SetItemsProcessed(state.iterations() * kNotes);
    agent->Hide(true);
}

void BM_AgentPassFirst(benchmark::State& state) {
    World& world = TheWorld();
    std::lock_guard<Node::ModelLock> hold(world.doc.Lock());
    int made = 0;
    std::size_t aliases = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Agent* agent = MakeAgent(world, "first " + std::to_string(made++));
        state.ResumeTiming();
        agent->Do(false);
        state.PauseTiming();
        aliases = agent->State().CurrentResults().size();
        // Out of the outline, so the next agent's pass does not meet this one's aliases.
        agent->Hide(true);
        state.ResumeTiming();
    }
    state.counters["aliases"] = static_cast<double>(aliases);
    state.SetItemsProcessed(state.iterations() * kNotes);
}

void BM_AgentPassFloor(benchmark::State& state) {
    World& world = TheWorld();
    bench::SqliteCount count(world, kWhere);
    long matches = 0;
    for (auto _ : state) {
        matches = count.Run();
        benchmark::DoNotOptimize(matches);
    }
    state.counters["matches"] = static_cast<double>(matches);
    state.SetItemsProcessed(state.iterations() * kNotes);
}

BENCHMARK(BM_AgentPassSteady)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AgentPassFirst)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AgentPassFloor)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace plx
