// The appearance pane's refresh over 10,000 selected notes, beside what it cannot do without:
// the same shared reads of the same selection (NodeVector's common values, the selection taken
// as the pane takes it), under the model lock. Both run in each iteration of one benchmark; the
// counter refresh_ratio is the refresh's time over the reads', in real time (goal: close to 1).

#include <benchmark/benchmark.h>

#include <QApplication>

#include <chrono>
#include <memory>
#include <random>
#include <string>

#include "OffscreenApplication.h"
#include "inspectors/AppearanceController.h"
#include "inspectors/InspectorController.h"
#include "model/Hypertext.h"
#include "model/HypertextFacade.h"
#include "model/ModelLock.h"
#include "model/Node.h"
#include "model/NodeSelection.h"
#include "model/StIgnoreChanges.h"

namespace plx {
namespace {

constexpr int kSelected = 10000;

struct World {
    World() {
        bench::EnsureApplication<QApplication>("bench_inspector_refresh");
        StIgnoreChanges quiet(&doc);
        std::mt19937 random(11);
        Node* elder = nullptr;
        for (int i = 0; i < kSelected; ++i) {
            Node* note = Node::Create("n", doc.GetRoot(), elder, 0, 0, false);
            // Mixed values, so that every read walks the whole selection.
            note->Set("Opacity", std::to_string(40 + random() % 60));
            note->Set("Color", i % 2 ? std::string("red") : std::string("blue"));
            note->Set("Pattern", i % 3 ? std::string("bar($Xpos)") : std::string("radial"));
            note->Set("BorderBevel", i % 5 ? std::string("raised") : std::string("plain"));
            NodeSelection(note).Select(true);
            elder = note;
        }
        inspector = std::make_unique<InspectorController>();
        inspector->SetTesting(true);
        inspector->ForHypertext(&doc);
        inspector->Inspect();
        inspector->UseInspector(InspectorSegment::kAppearance);
    }

    Hypertext doc;
    std::unique_ptr<InspectorController> inspector;
};

World& TheWorld() {
    static World* world = new World();
    return *world;
}

// The reads the pane makes of the selection, and nothing else.
double SharedReads(Hypertext& doc) {
    ModelHold hold(doc.Lock());
    NodeVector const notes = HypertextFacade(&doc).SelectedNodes();
    double sum = notes.SharedNumber("Opacity");
    for (char const* name : {"Color", "Color2", "MapBackgroundColor", "MapBackgroundColor2",
                             "PlotColor", "PlotBackgroundColor", "Pattern", "MapBackgroundPattern",
                             "Shape", "BorderColor", "BorderBevel", "ShadowColor", "Pattern"})
        sum += static_cast<double>(notes.SharedValue(name).size());
    sum += notes.SharedDouble("PlotBackgroundOpacity") + notes.SharedDouble("MapBackgroundFillOpacity");
    for (char const* name : {"Border", "BorderDash", "ShadowDistance", "ShadowBlur"})
        sum += notes.SharedNumber(name);
    sum += notes.SharedBoolean("Shadow");
    return sum;
}

void BM_AppearanceRefreshAgainstSharedReads(benchmark::State& state) {
    World& world = TheWorld();
    using Clock = std::chrono::steady_clock;
    Clock::duration refresh{};
    Clock::duration baseline{};
    for (auto _ : state) {
        auto const t0 = Clock::now();
        world.inspector->Update();
        auto const t1 = Clock::now();
        benchmark::DoNotOptimize(SharedReads(world.doc));
        auto const t2 = Clock::now();
        refresh += t1 - t0;
        baseline += t2 - t1;
    }
    state.counters["refresh_ms"] =
        std::chrono::duration<double, std::milli>(refresh).count() / double(state.iterations());
    state.counters["reads_ms"] =
        std::chrono::duration<double, std::milli>(baseline).count() / double(state.iterations());
    state.counters["refresh_ratio"] =
        std::chrono::duration<double>(refresh).count() / std::chrono::duration<double>(baseline).count();
}
BENCHMARK(BM_AppearanceRefreshAgainstSharedReads)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace plx
