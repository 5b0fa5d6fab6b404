// A layout pass of the outline over 10,000 rows, every container open: a hundred notes of a
// hundred children each, all records made afresh so every title is measured. Timed beside its
// floor in the same run, SFont::NeededHeight of the same names at the outline's font in the
// rectangles the rows measure them in; the counters give both times per pass and their ratio
// (pass / floor).

#include <benchmark/benchmark.h>

#include <string>

#include "LayoutBench.h"
#include "drawing/paint/SFontMeasure.h"
#include "graphics/SFont.h"
#include "model/NodeLook.h"
#include "views/outline/QelvoOutlineLayoutPolicy.h"

namespace plx {
namespace {

constexpr int kGroups = 100;
constexpr int kPerGroup = 99;  // with its group's own row, a hundred rows a group
constexpr double kWidth = 800;
constexpr double kTextSize = 11;

// The outline's policy, every note opened as its record is made.
class OpenOutline : public QelvoOutlineLayoutPolicy {
protected:
    bool InitiallyExpanded(Node const*, Node const*) const override { return true; }
};

using World = bench::LayoutWorld<OpenOutline>;

World& TheWorld() {
    static World* world = [] {
        bench::StartLayoutApplication("bench_outline_layout");
        auto* made = new World(0, SRect(0, 0, kWidth, 800));
        Node* const root = made->document->GetRoot();
        Node* group = nullptr;
        for (int g = 0; g < kGroups; ++g) {
            std::string const title = "Group " + std::to_string(g) + " of the outline";
            group = Node::Create(title.c_str(), root, group, 0, 0, false);
            Node* elder = nullptr;
            for (int i = 0; i < kPerGroup; ++i) {
                std::string const row = "Row " + std::to_string(i) + " of group " +
                                        std::to_string(g) + ", a title of a few words";
                elder = Node::Create(row.c_str(), group, elder, 0, 0, false);
            }
        }
        made->Show(root);
        made->policy.SetTextSize(kTextSize);
        return made;
    }();
    return *world;
}

// What the pass cannot do without: measuring each title at the outline's font in the width
// its row gives it (the port less the margins, the indent, the measuring room and the icons).
double MeasureFloor(World const& world) {
    return world.MeasuringFloor(bench::Walk::kDescendants, [&](Node* note) {
        NodeFacade const facade(note);
        double const indent = facade.Father() == world.container ? 0 : 22;
        SFont const font(NodeLook(note).NameFont(), kTextSize);
        SRect const rect(indent + 90, 0, kWidth - 12, 1000);
        return paint::NeededHeight(font, facade.DisplayName(), rect);
    });
}

void BM_OutlineLayoutPass(benchmark::State& state) {
    World& world = TheWorld();
    bench::RunAgainstFloor(state, world, bench::Records::kCold,
                           [&] { return MeasureFloor(world); });
}
BENCHMARK(BM_OutlineLayoutPass)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace
}  // namespace plx
