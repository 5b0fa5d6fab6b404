// The treemap over 10,000 notes: a hundred containers of a hundred notes each, weighed by an
// expression. In one run: the layout pass (prepare and layout) beside its floor, the surveyor's
// weighing of the same tree alone; and the drawing pass beside its floor, a bare QPainter loop
// that fills and outlines the same rectangles. The counters give each time per pass and both
// ratios (pass / floor).

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "LayoutBench.h"
#include "drawing/layout/LayoutInfo.h"
#include "drawing/layout/LayoutMap.h"
#include "drawing/paint/DC.h"
#include "views/treemap/TreemapDrawingPolicy.h"
#include "views/treemap/TreemapLayoutPolicy.h"
#include "views/treemap/TreemapSurveyor.h"

namespace plx {
namespace {

constexpr int kGroups = 100;
constexpr int kPerGroup = 100;
constexpr double kWidth = 1600;
constexpr double kHeight = 1200;
// The floor's surveyor is given the same expression as the layout policy, so both weigh alike.
// Adding 1 keeps a note whose Width is 0 from weighing nothing.
constexpr char kWeight[] = "$Width+1";

using bench::Millis;

struct World : bench::LayoutWorld<TreemapLayoutPolicy> {
    World() : LayoutWorld(0, SRect(0, 0, kWidth, kHeight)) {}
    TreemapDrawingPolicy drawing;
    // As large as the layout's bounds, and shared by the drawing pass and its floor, so both paint
    // onto the same surface.
    QImage image{int(kWidth), int(kHeight), QImage::Format_ARGB32_Premultiplied};
};

World& TheWorld() {
    // Built on the first call and never deleted. The application is started before the world is
    // made, and later calls return the same notes.
    static World* world = [] {
        bench::StartLayoutApplication("bench_treemap_pass");
        auto* made = new World;
        Node* const root = made->document->GetRoot();
        Node* group = nullptr;
        for (int g = 0; g < kGroups; ++g) {
            std::string const title = "Group " + std::to_string(g);
            group = Node::Create(title.c_str(), root, group, 0, 0, false);
            NodeFacade(group).SetDouble("Width", g % 7);
            Node* elder = nullptr;
            // The group itself counts as one of its hundred notes, so it gets 99 children: 100 *
            // (1 + 99) = 10,000 notes in all.
            for (int i = 0; i < kPerGroup - 1; ++i) {
                std::string const note = "Note " + std::to_string(i);
                elder = Node::Create(note.c_str(), group, elder, 0, 0, false);
                // Spreads the widths over 0 to 10 without randomness, so each run weighs the same
                // tree. In group 3, note 2 gets (74 + 3) % 11 = 0 and so weighs 1; note 3 gets
                // (111 + 3) % 11 = 4 and weighs 5.
                NodeFacade(elder).SetDouble("Width", (i * 37 + g) % 11);
            }
        }
        made->Show(root);
        made->policy.SetWeightExpression(kWeight);
        made->drawing.SetColorExpression("$Width");
        made->drawing.SetBorderColorExpression("$Color");
        made->drawing.SetTreemapColors(PColor(65535, 65534, 63993), PColor(52428, 54741, 49087));
        return made;
    }();
    return *world;
}

double LayoutPass(World& world) { return world.Pass(bench::PassStages::kPrepareAndLayout); }

// The weighing alone, over records that already exist.
double WeighingFloor(World& world) {
    return Millis([&] {
        TreemapSurveyor surveyor(world.host);
        surveyor.SetWeightExpression(kWeight);
        benchmark::DoNotOptimize(surveyor.Measure(world.host.InfoFor(world.container)));
    });
}

double DrawingPass(World& world) {
    return Millis([&] {
        // Making and destroying the DC falls within the timed part, as the painter's does in the
        // floor.
        std::unique_ptr<DC> dc = DC::For(&world.image);
        world.drawing.SetDC(dc.get());
        world.drawing.Finish(world.host.map, world.container, SRect(0, 0, kWidth, kHeight));
        // The policy outlives the DC, which dies at the end of this block, so it must not keep the
        // pointer.
        world.drawing.SetDC(nullptr);
    });
}

// The same rectangles filled and outlined by a bare painter.
double PainterFloor(World& world, std::vector<QRectF> const& rects) {
    return Millis([&] {
        QPainter painter(&world.image);
        painter.setPen(QColor(0, 0, 0));
        for (QRectF const& r : rects) {
            painter.fillRect(r, QColor(250, 250, 240));
            painter.drawRect(r);
        }
    });
}

std::vector<QRectF> Rectangles(World& world) {
    std::vector<QRectF> rects;
    world.host.map.Apply([&](LayoutInfo* info) {
        // Leaves out records not in use, those without weight and frames under 3 points on a side,
        // so the floor paints only what has a visible area.
        if (!info->InUse() || info->TreemapWeight() == 0) return;
        SRect r = info->Frame();
        if (r.Width() < 3 || r.Height() < 3) return;
        r.Inset(2, 2);
        rects.emplace_back(r.Left(), r.Top(), r.Width(), r.Height());
    });
    return rects;
}

void BM_TreemapPass(benchmark::State& state) {
    World& world = TheWorld();
    // Held through the setup and every iteration, so taking the lock is in none of the four times.
    std::lock_guard<Node::ModelLock> hold(world.document->Lock());
    world.host.map.Clear();
    // An untimed pass after the clearing makes the records anew: Rectangles reads their frames,
    // and the weighing floor needs them to exist.
    LayoutPass(world);
    std::vector<QRectF> const rects = Rectangles(world);
    double layout = 0, weighing = 0, drawing = 0, painter = 0;
    // Each iteration runs both passes and both floors, so a slow spell of the machine tends to
    // touch all four. The benchmark's own time is their sum; the counters tell them apart.
    for (auto _ : state) {
        layout += LayoutPass(world);
        weighing += WeighingFloor(world);
        drawing += DrawingPass(world);
        painter += PainterFloor(world, rects);
    }
    double const runs = double(state.iterations());
    state.counters["layout_ms"] = layout / runs;
    state.counters["weighing_ms"] = weighing / runs;
    // A ratio of totals, in which the number of iterations cancels out.
    state.counters["layout_ratio"] = layout / weighing;
    state.counters["drawing_ms"] = drawing / runs;
    state.counters["painter_ms"] = painter / runs;
    state.counters["drawing_ratio"] = drawing / painter;
    state.counters["rectangles"] = double(rects.size());
}
BENCHMARK(BM_TreemapPass)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace
}  // namespace plx
