// Layout passes of the timeline: 2,000 dated notes spread over 4 bands, and 500 notes of one band
// whose bars all overlap (the stacking's worst case: each note is compared with every note placed
// before it). Each is timed beside its floor in the same run, measuring the same titles alone at
// the timeline's font (the line height and the title's width); the counters give both times per
// pass and their ratio (pass / floor).

#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>

#include "drawing/layout/LayoutInfo.h"
#include "drawing/layout/LayoutMap.h"
#include "drawing/paint/SFontMeasure.h"
#include "graphics/SFont.h"
#include "model/Hypertext.h"
#include "model/Node.h"
#include "model/NodeFacade.h"
#include "model/NodeSettings.h"
#include "platform/qt/AnimationContext.h"
#include "support/HeadlessMapHost.h"
#include "views/timeline/TimelineLayoutPolicy.h"

namespace plx {
namespace {

constexpr double kDay = 86400.0;
constexpr double kJanuary1 = 1704067200.0;

struct World {
    std::unique_ptr<Hypertext> document;
    Node* container = nullptr;
    test::HeadlessMapHost host{32, 32, SRect(0, 0, 1200, 800)};
    TimelineLayoutPolicy policy;
};

void StartApplication() {
    static int argc = 1;
    static char name[] = "bench_timeline_layout";
    static char* argv[] = {name, nullptr};
    static bool started = [] {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        new QGuiApplication(argc, argv);
        platform::AnimationContext::SetAnimations(platform::Animations::Off);
        return true;
    }();
    (void)started;
}

// `count` notes in `bands` bands; spread over two years, or all starting within a few days of
// each other when they are to overlap.
World* MakeWorld(int count, int bands, bool overlapping) {
    StartApplication();
    auto* made = new World;
    made->document = std::make_unique<Hypertext>();
    made->container = Node::Create("Timeline", made->document->GetRoot(), nullptr, 0, 0, false);
    Node* elder = nullptr;
    for (int i = 0; i < count; ++i) {
        std::string const title = "Event " + std::to_string(i) + " of the timeline";
        elder = Node::Create(title.c_str(), made->container, elder, 0, 0, false);
        NodeFacade note(elder);
        double const start = overlapping ? kJanuary1 + (i % 7) * kDay : kJanuary1 + i * 0.4 * kDay;
        note.SetTime("StartDate", STime(start));
        if (i % 3 == 0) note.SetTime("EndDate", STime(start + 20 * kDay));
        note.SetLong("TimelineBand", i % bands);
    }
    made->host.parent = made->container;
    return made;
}

template <class Work>
double Millis(Work const& work) {
    auto const start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

double Pass(World& world) {
    return Millis([&] {
        world.policy.Prepare(&world.host, &world.host, world.container);
        world.policy.Layout(&world.host, &world.host, world.container);
        world.policy.Finish(&world.host, &world.host, world.container);
    });
}

// What a pass cannot do without: each title's line height and width at the timeline's font.
double MeasureFloor(World& world) {
    return Millis([&] {
        double sum = 0;
        SFont const font(NodeSettings(world.container).MapFont(), 18);
        SRect const rect(0, 0, 150, 21);
        for (Node* note = NodeFacade(world.container).Son(); note;
             note = NodeFacade(note).Brother()) {
            sum += paint::LineHeight(font);
            sum += paint::Width(font, NodeFacade(note).DisplayName(), rect);
        }
        benchmark::DoNotOptimize(sum);
    });
}

void Run(benchmark::State& state, World& world) {
    std::lock_guard<Node::ModelLock> hold(world.document->Lock());
    double pass = 0;
    double floor = 0;
    for (auto _ : state) {
        world.host.map.Clear();
        pass += Pass(world);
        floor += MeasureFloor(world);
    }
    double const runs = double(state.iterations());
    state.counters["pass_ms"] = pass / runs;
    state.counters["floor_ms"] = floor / runs;
    state.counters["ratio"] = pass / floor;
}

void BM_TimelineFourBands(benchmark::State& state) {
    static World* world = MakeWorld(2000, 4, false);
    Run(state, *world);
}
BENCHMARK(BM_TimelineFourBands)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_TimelineOverlappingBand(benchmark::State& state) {
    static World* world = MakeWorld(500, 1, true);
    Run(state, *world);
}
BENCHMARK(BM_TimelineOverlappingBand)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace
}  // namespace plx
