// A layout pass of a small policy over 10,000 notes of one container: records made and marked in
// use, each note's rectangle read from its Xpos, Ypos and Width, its title measured through the
// record's cache and its frame set. Cold passes start from an empty layout map, so every title is
// measured; warm passes find every height cached. Each is timed beside its floor in the same
// run: for cold passes, SFont::NeededHeight of the same names in the same rectangles; for warm
// ones, reading Xpos, Ypos and Width through NodeFacade. The counters give both times per pass
// and their ratios (pass / floor).

#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>

#include "graphics/SFont.h"
#include "drawing/layout/LayoutHolder.h"
#include "drawing/layout/LayoutInfo.h"
#include "drawing/layout/LayoutMap.h"
#include "drawing/layout/LayoutPolicy.h"
#include "drawing/layout/PlxMapItemHolder.h"
#include "drawing/paint/SFontMeasure.h"
#include "model/Hypertext.h"
#include "model/Node.h"
#include "model/NodeFacade.h"
#include "model/NodeLook.h"
#include "platform/qt/AnimationContext.h"
#include "support/HeadlessMapHost.h"

namespace plx {
namespace {

constexpr int kNotes = 10000;
constexpr int kPerRow = 100;
constexpr double kScale = 32;
constexpr float kTitleSize = 12;

using Host = test::HeadlessMapHost;

// The note's rectangle on the map, in points.
SRect MapFrame(NodeFacade const& note) {
    double const x = note.GetDouble("Xpos") * kScale;
    double const y = note.GetDouble("Ypos") * kScale;
    double const w = note.GetDouble("Width") * kScale;
    return SRect(x, y, x + w, y + kScale);
}

// Places every child of the shown container at its map rectangle, as high as its title.
class TitlePolicy : public LayoutPolicy {
public:
    std::unique_ptr<LayoutPolicy> Clone() const override { return std::make_unique<TitlePolicy>(); }
    SRect TitleRect(LayoutInfo*, SRect const& rect) const override { return rect; }

protected:
    void DoPrepare(Node* parent) override {
        NodeFacade(parent).ApplyToChildren([this](Node* child) {
            LayoutInfo* info = GetLayout()->CreateFor(child);
            info->SetInUse(true);
            info->CacheTextSize(kTitleSize);
        });
    }
    void DoLayout(Node* parent) override {
        NodeFacade(parent).ApplyToChildren([this](Node* child) {
            LayoutInfo* info = GetLayout()->Get(child);
            SRect const rect = MapFrame(*info);
            if (TitleHeightIsCached(info, rect)) return;
            FinishMeasurement(info, DoMeasure(info, rect), rect);
        });
    }
};

struct World {
    std::unique_ptr<Hypertext> document;
    Node* container = nullptr;
    Host host{kScale, 0, SRect(0, 0, 1000, 1000)};
    TitlePolicy policy;
};

World& TheWorld() {
    static int argc = 1;
    static char name[] = "bench_layout_pass";
    static char* argv[] = {name, nullptr};
    static World* world = [] {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        new QGuiApplication(argc, argv);
        platform::AnimationContext::SetAnimations(platform::Animations::Off);
        auto* made = new World;
        made->document = std::make_unique<Hypertext>();
        made->container =
            Node::Create("Container", made->document->GetRoot(), nullptr, 0, 0, false);
        Node* elder = nullptr;
        for (int i = 0; i < kNotes; ++i) {
            double const x = (i % kPerRow) * 4.0;
            double const y = (i / kPerRow) * 2.0;
            std::string const title = "Note " + std::to_string(i) + " of the pass";
            elder = Node::Create(title.c_str(), made->container, elder, x, y, false);
        }
        made->host.parent = made->container;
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

// What a cold pass cannot do without: measuring each name in its rectangle.
double MeasureFloor(World& world) {
    return Millis([&] {
        double sum = 0;
        NodeFacade(world.container).ApplyToChildren([&](Node* child) {
            NodeFacade const note(child);
            SFont const font(NodeLook(child).NameFont(), kTitleSize);
            sum += paint::NeededHeight(font, note.DisplayName(), MapFrame(note));
        });
        benchmark::DoNotOptimize(sum);
    });
}

// What a warm pass cannot do without: reading each note's place.
double ReadFloor(World& world) {
    return Millis([&] {
        double sum = 0;
        NodeFacade(world.container).ApplyToChildren([&](Node* child) {
            sum += MapFrame(NodeFacade(child)).Width();
        });
        benchmark::DoNotOptimize(sum);
    });
}

// Milliseconds per pass of each, and the pass's time as a ratio of the floor's in the same run.
void ReportAgainstFloor(benchmark::State& state, double pass, double floor) {
    double const runs = double(state.iterations());
    state.counters["pass_ms"] = pass / runs;
    state.counters["floor_ms"] = floor / runs;
    state.counters["ratio"] = pass / floor;
}

void BM_LayoutPassCold(benchmark::State& state) {
    World& world = TheWorld();
    std::lock_guard<Node::ModelLock> hold(world.document->Lock());
    double pass = 0;
    double floor = 0;
    for (auto _ : state) {
        world.host.map.Clear();
        pass += Pass(world);
        floor += MeasureFloor(world);
    }
    ReportAgainstFloor(state, pass, floor);
}
BENCHMARK(BM_LayoutPassCold)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_LayoutPassWarm(benchmark::State& state) {
    World& world = TheWorld();
    std::lock_guard<Node::ModelLock> hold(world.document->Lock());
    Pass(world);
    double pass = 0;
    double floor = 0;
    for (auto _ : state) {
        pass += Pass(world);
        floor += ReadFloor(world);
    }
    ReportAgainstFloor(state, pass, floor);
}
BENCHMARK(BM_LayoutPassWarm)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace
}  // namespace plx
