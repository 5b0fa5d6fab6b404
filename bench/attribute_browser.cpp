// Regrouping the attribute browser over 10,000 notes with a query (pick, sort, bundle, as the
// browser's model rebuilds), beside what it cannot do without: evaluating the same query on the
// same notes and one sort of the matching notes with the same comparator, under the model lock.
// Both run in each iteration of one benchmark; the counter regroup_ratio is the regrouping's time
// over the baseline's, in real time (goal: close to 1).
//
// A scroll step of the browser's table (one note row down or back up, the cells of the rows that
// come in made or taken from the pool) on 10,000 notes against the same step on 100; the counter
// scroll_ratio is the large table's time over the small one's (goal: equal, 1).

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QScrollBar>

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
#include "OffscreenApplication.h"
#include "browser/PlxAttributeBrowserController.h"
#include "browser/PlxAttributeBrowserModel.h"
#include "browser/PlxTableView.h"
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

// A box of `count` notes below the document's root, each with a random name, one of twenty
// Kinds and a Score below 1000.
Node* MakeBox(Hypertext& doc, int count) {
    NodeMaker maker(&doc);
    maker.MakeAttribute("Score", "User", true, AttributeType::kNumber);
    maker.MakeAttribute("Kind", "User", true, AttributeType::kString);
    maker.SortAttributes();
    StIgnoreChanges quiet(&doc);
    Node* box = Node::Create("box", doc.GetRoot(), nullptr, 0, 0, false);
    std::mt19937 random(7);
    Node* elder = nullptr;
    for (int i = 0; i < count; ++i) {
        std::string name = "n";
        name += std::to_string(random() % 100000);
        Node* note = Node::Create(name.c_str(), box, elder, 0, 0, false);
        std::string kind = "kind ";
        kind += std::to_string(random() % 20);
        note->Set("Kind", kind);
        note->SetDouble("Score", static_cast<double>(random() % 1000));
        elder = note;
    }
    return box;
}

struct World {
    World() {
        box = MakeBox(doc, kNotes);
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
// A single regrouping takes milliseconds: the run lasts long enough for a steady ratio.
BENCHMARK(BM_RegroupAgainstQueryAndSort)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

// A browser shown offscreen on `count` notes in twenty groups, with three columns.
struct ShownBrowser {
    explicit ShownBrowser(int count) {
        box = MakeBox(doc, count);
        state.SetParent(box);
        state.SetBrowserSetting(BrowserText::kAttribute, "Kind");
        state.SetColumnString("Name(150;2);Kind(90;2);Score(90;2);");
        browser = std::make_unique<PlxAttributeBrowserController>();
        browser->View()->resize(600, 400);
        browser->View()->show();
        browser->ForViewState(&state);
        QApplication::processEvents();
    }
    ~ShownBrowser() { browser.reset(); }

    // One row down, or back up on every other step.
    void Step() {
        QScrollBar* bar = browser->TableView()->verticalScrollBar();
        down = !down;
        bar->setValue(bar->value() + (down ? 20 : -20));
    }

    Hypertext doc;
    Node* box = nullptr;
    ViewState state;
    std::unique_ptr<PlxAttributeBrowserController> browser;
    bool down = false;
};

void BM_ScrollStepLargeAgainstSmall(benchmark::State& state) {
    bench::EnsureApplication<QApplication>("attribute_browser");
    static ShownBrowser* large = new ShownBrowser(10000);
    static ShownBrowser* small = new ShownBrowser(100);
    using Clock = std::chrono::steady_clock;
    Clock::duration largeTime{};
    Clock::duration smallTime{};
    for (auto _ : state) {
        auto const t0 = Clock::now();
        large->Step();
        auto const t1 = Clock::now();
        small->Step();
        auto const t2 = Clock::now();
        largeTime += t1 - t0;
        smallTime += t2 - t1;
    }
    state.counters["large_us"] =
        std::chrono::duration<double, std::micro>(largeTime).count() / double(state.iterations());
    state.counters["small_us"] =
        std::chrono::duration<double, std::micro>(smallTime).count() / double(state.iterations());
    state.counters["scroll_ratio"] = std::chrono::duration<double>(largeTime).count() /
                                     std::chrono::duration<double>(smallTime).count();
}
BENCHMARK(BM_ScrollStepLargeAgainstSmall)->Unit(benchmark::kMicrosecond)->UseRealTime()->MinTime(1.0);

}  // namespace
}  // namespace plx
