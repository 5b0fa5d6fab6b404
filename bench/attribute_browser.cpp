// Regrouping the attribute browser over 10,000 notes with a query (pick, sort, bundle, as the
// browser's model rebuilds), beside what it cannot do without: evaluating the same query on the
// same notes and one sort of the matching notes with the same comparator, under the model lock.
// Both run in each iteration of one benchmark; the counter regroup_ratio is the regrouping's time
// over the baseline's, in real time (goal: close to 1).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "action/AAValue.h"
#include "action/Action.h"
#include "action/LogicalResult.h"
#include "action/MatchList.h"
#include "attributes/AttributeInfo.h"
#include "attributes/AttributeType.h"
#include "browser/PlxAttributeBrowserModel.h"
#include "model/AttributeValueComparator.h"
#include "model/Hypertext.h"
#include "model/ModelLock.h"
#include "model/Node.h"
#include "model/NodeFacade.h"
#include "model/NodeMaker.h"
#include "model/StIgnoreChanges.h"
#include "windows/ViewState.h"

namespace plx {
namespace {

constexpr int kNotes = 10000;
constexpr char const* kQuery = "$Score>100";

struct World {
    World() {
        NodeMaker maker(&doc);
        maker.MakeAttribute("Score", "User", true, AttributeType::kNumber);
        maker.MakeAttribute("Kind", "User", true, AttributeType::kString);
        maker.SortAttributes();
        StIgnoreChanges quiet(&doc);
        box = Node::Create("box", doc.GetRoot(), nullptr, 0, 0, false);
        std::mt19937 random(7);
        Node* elder = nullptr;
        for (int i = 0; i < kNotes; ++i) {
            std::string name = "n";
            name += std::to_string(random() % 100000);
            Node* note = Node::Create(name.c_str(), box, elder, 0, 0, false);
            std::string kind = "kind ";
            kind += std::to_string(random() % 20);
            note->Set("Kind", kind);
            note->SetDouble("Score", static_cast<double>(random() % 1000));
            elder = note;
        }
        state.SetParent(box);
        state.SetBrowserSetting(BrowserText::kAttribute, "Kind");
        state.SetBrowserSetting(BrowserText::kQuery, kQuery);
        model = std::make_shared<PlxAttributeBrowserModel>();
        model->For(state);
    }

    Hypertext doc;
    Node* box = nullptr;
    ViewState state;
    std::shared_ptr<PlxAttributeBrowserModel> model;
};

World& TheWorld() {
    static World* world = new World();
    return *world;
}

// The query on every note below the box, then one sort of the matches.
std::size_t QueryAndSort(World& world) {
    ModelHold hold(world.doc.Lock());
    std::unique_ptr<AAValue> expression = Action::ParseExpression(kQuery, false);
    MatchList matches;
    std::vector<Node*> picked;
    NodeFacade(world.box).Enumerate([&](Node* note) {
        if (LogicalResult(Action::Evaluate(note, expression.get(), kQuery, matches)).IsTrue())
            picked.push_back(note);
    });
    AttributeInfo const registry(&world.doc);
    AttributeValueComparator const comparator(
        registry.GetAttribute("Kind"), registry.GetAttribute("DisplayName"),
        AttributeValueComparator::Direction::kForward, AttributeValueComparator::Direction::kForward,
        "", "");
    std::stable_sort(picked.begin(), picked.end(),
                     [&](Node* a, Node* b) { return comparator(a, b); });
    return picked.size();
}

void BM_RegroupAgainstQueryAndSort(benchmark::State& state) {
    World& world = TheWorld();
    using Clock = std::chrono::steady_clock;
    Clock::duration regroup{};
    Clock::duration baseline{};
    for (auto _ : state) {
        auto const t0 = Clock::now();
        world.model->SetNeedsSort(true);
        world.model->Update();
        auto const t1 = Clock::now();
        benchmark::DoNotOptimize(QueryAndSort(world));
        auto const t2 = Clock::now();
        regroup += t1 - t0;
        baseline += t2 - t1;
    }
    state.counters["rows"] = static_cast<double>(world.model->Rows());
    state.counters["regroup_ms"] =
        std::chrono::duration<double, std::milli>(regroup).count() / double(state.iterations());
    state.counters["baseline_ms"] =
        std::chrono::duration<double, std::milli>(baseline).count() / double(state.iterations());
    state.counters["regroup_ratio"] =
        std::chrono::duration<double>(regroup).count() / std::chrono::duration<double>(baseline).count();
}
BENCHMARK(BM_RegroupAgainstQueryAndSort)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace plx
