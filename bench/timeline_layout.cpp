// Layout passes of the timeline: 2,000 dated notes spread over 4 bands, and 500 notes of one band
// whose bars all overlap (the stacking's worst case: each note is compared with every note placed
// before it). Each is timed beside its floor in the same run, measuring the same titles alone at
// the timeline's font (the line height and the title's width); the counters give both times per
// pass and their ratio (pass / floor).

#include <benchmark/benchmark.h>

#include <string>

#include "LayoutBench.h"
#include "drawing/paint/SFontMeasure.h"
#include "graphics/SFont.h"
#include "model/NodeSettings.h"
#include "views/timeline/TimelineLayoutPolicy.h"

namespace plx {
namespace {

constexpr double kDay = 86400.0;
constexpr double kJanuary1 = 1704067200.0;

using World = bench::LayoutWorld<TimelineLayoutPolicy>;

// `count` notes in `bands` bands; spread over two years, or all starting within a few days of
// each other when they are to overlap.
World* MakeWorld(int count, int bands, bool overlapping) {
    bench::StartLayoutApplication("bench_timeline_layout");
    auto* made = new World(32, SRect(0, 0, 1200, 800));
    Node* container = Node::Create("Timeline", made->document->GetRoot(), nullptr, 0, 0, false);
    Node* elder = nullptr;
    for (int i = 0; i < count; ++i) {
        std::string const title = "Event " + std::to_string(i) + " of the timeline";
        elder = Node::Create(title.c_str(), container, elder, 0, 0, false);
        NodeFacade note(elder);
        double const start = overlapping ? kJanuary1 + (i % 7) * kDay : kJanuary1 + i * 0.4 * kDay;
        note.SetTime("StartDate", STime(start));
        if (i % 3 == 0) note.SetTime("EndDate", STime(start + 20 * kDay));
        note.SetLong("TimelineBand", i % bands);
    }
    made->Show(container);
    return made;
}

// What a pass cannot do without: each title's line height and width at the timeline's font.
void Run(benchmark::State& state, World& world) {
    SFont const font(NodeSettings(world.container).MapFont(), 18);
    SRect const rect(0, 0, 150, 21);
    bench::RunAgainstFloor(state, world, bench::Records::kCold, [&] {
        return world.MeasuringFloor(bench::Walk::kChildren, [&](Node* note) {
            return paint::LineHeight(font) +
                   paint::Width(font, NodeFacade(note).DisplayName(), rect);
        });
    });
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
