// A layout pass of the outline over 10,000 rows, every container open: a hundred notes of a
// hundred children each, all records made afresh so every title is measured. Timed beside its
// floor in the same run, SFont::NeededHeight of the same names at the outline's font in the
// rectangles the rows measure them in; the counters give both times per pass and their ratio
// (pass / floor).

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
#include "model/NodeLook.h"
#include "platform/qt/AnimationContext.h"
#include "support/HeadlessMapHost.h"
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

struct World {
    std::unique_ptr<Hypertext> document;
    Node* container = nullptr;
    test::HeadlessMapHost host{32, 0, SRect(0, 0, kWidth, 800)};
    OpenOutline policy;
};

World& TheWorld() {
    static int argc = 1;
    static char name[] = "bench_outline_layout";
    static char* argv[] = {name, nullptr};
    static World* world = [] {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        new QGuiApplication(argc, argv);
        platform::AnimationContext::SetAnimations(platform::Animations::Off);
        auto* made = new World;
        made->document = std::make_unique<Hypertext>();
        made->container = made->document->GetRoot();
        Node* group = nullptr;
        for (int g = 0; g < kGroups; ++g) {
            std::string const title = "Group " + std::to_string(g) + " of the outline";
            group = Node::Create(title.c_str(), made->container, group, 0, 0, false);
            Node* elder = nullptr;
            for (int i = 0; i < kPerGroup; ++i) {
                std::string const row = "Row " + std::to_string(i) + " of group " +
                                        std::to_string(g) + ", a title of a few words";
                elder = Node::Create(row.c_str(), group, elder, 0, 0, false);
            }
        }
        made->host.parent = made->container;
        made->policy.SetTextSize(kTextSize);
        return made;
    }();
    return *world;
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

// What the pass cannot do without: measuring each title at the outline's font in the width
// its row gives it (the port less the margins, the indent, the measuring room and the icons).
double MeasureFloor(World& world) {
    return Millis([&] {
        double sum = 0;
        Node* const stop = NodeFacade(world.container).Sentinel();
        for (Node* note = NodeFacade(world.container).Son(); note && note != stop;
             note = NodeFacade(note).Next()) {
            NodeFacade const facade(note);
            double const indent = facade.Father() == world.container ? 0 : 22;
            SFont const font(NodeLook(note).NameFont(), kTextSize);
            SRect const rect(indent + 90, 0, kWidth - 12, 1000);
            sum += paint::NeededHeight(font, facade.DisplayName(), rect);
        }
        benchmark::DoNotOptimize(sum);
    });
}

void BM_OutlineLayoutPass(benchmark::State& state) {
    World& world = TheWorld();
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
BENCHMARK(BM_OutlineLayoutPass)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace
}  // namespace plx
