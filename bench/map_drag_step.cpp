// One step of a note drag on the map with 1,000 dragged notes: the pressed note's body part takes
// the drag event inside the item view's change batch, looks for a drop target under the pointer
// (the highlight), files its "Move" on the first step and moves the pressed note with the other
// 999 selected notes through a posted BundleMoveAction. Beside it, in the same run and on the same
// notes, the bare BundleMoveAction of the same move. The counters give both times per step and
// their ratio (part / bare).
//
// BM_MapDragStepOnMap drags one note instead, on maps of 1,000 and 100,000 titled notes linked to
// their right-hand neighbours, with the map's own policies, in a shown window, the mouse events
// sent to the map as the window system sends them: each step is the map's handling of the
// move, the posted work and the repaint that follows, in the main thread's CPU time (so
// that other processes on a busy machine do not blur it). The counters give the step and, at
// 100,000 notes, the step against the step at 1,000 (goal: at most 1.3).

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMouseEvent>
#include <QScrollArea>

#include <chrono>
#include <cstdint>
#include <ctime>
#include <memory>
#include <string>

#include "MapBench.h"
#include "drawing/layout/LayoutInfo.h"
#include "editing/BundleMoveAction.h"
#include "mapdraw/MapItemPartBody.h"
#include "mapdraw/MapItemParts.h"
#include "mapview/MapItemController.h"
#include "mapview/MapItemView.h"
#include "mapview/PlxMap.h"
#include "mapview/PlxMapGeometry.h"
#include "model/NodeFacade.h"
#include "model/NodeSelection.h"
#include "model/StChanges.h"
#include "platform/core/MainQueue.h"
#include "platform/core/UndoManager.h"
#include "platform/qt/PEvent.h"

namespace plx {
namespace {

constexpr int kNotes = 1000;
constexpr int kColumns = 40;
constexpr double kViewMargin = 16;

PStyle const& TitleStyle() {
    static std::unique_ptr<PStyle> style =
        PStyle::CreateStyleFor("HelveticaNeue", 10, PColor::Black(), {}, Alignment::Left, 0);
    return *style;
}

// Boxes as the other map benchmarks draw them; drags go to the part as on the map.
class DragBoxPolicy : public bench::BoxPolicy {
public:
    using BoxPolicy::BoxPolicy;
    std::unique_ptr<DrawingPolicy> Clone() const override {
        return std::make_unique<DragBoxPolicy>(TitleStyle());
    }
    void MouseDragged(platform::PEvent const& event, MapItemPart* part) override {
        if (part) part->MouseDraggedMap(event);
    }
};

struct DragWorld {
    std::unique_ptr<Hypertext> document;
    std::unique_ptr<QScrollArea> area;
    platform::UndoManager undo;
    PlxMap* map = nullptr;  // owned by the area
    Node* container = nullptr;
    Node* pressed = nullptr;
    NodeVector notes;
    MapItemView* view = nullptr;
};

std::unique_ptr<DragWorld> MakeWorld() {
    bench::StartApplication("bench_map_drag_step");
    bench::UseBenchPolicies(TitleStyle(), kViewMargin);
    bench::UseMapMaker([] {
        return ViewState::Policies{std::make_unique<DragBoxPolicy>(TitleStyle()),
                                   std::make_unique<bench::GridLayoutPolicy>(kViewMargin)};
    });
    ProvideMapItemParts(bench::BenchServices());
    auto world = std::make_unique<DragWorld>();
    world->document = std::make_unique<Hypertext>();
    Node* root = world->document->GetRoot();
    world->container = Node::Create("Map", root, root->YoungestSon(), 0, 0, false);
    for (int i = 0; i < kNotes; ++i) {
        Node* note = bench::MakeNote(world->container, "Note " + std::to_string(i),
                                     (i % kColumns) * 4.0, (i / kColumns) * 2.5, 3, 1.5);
        world->notes.push_back(note);
    }
    world->area = std::make_unique<QScrollArea>();
    world->map = bench::ShowMap(*world->area, world->document.get(), world->container, 1000, 700);
    world->map->SetUndoManager(&world->undo);
    platform::MainQueue::Get().RunUntilIdle();
    for (Node* note : world->notes) NodeSelection(note).Select(true);
    world->pressed = world->notes[0];
    LayoutInfo* info = world->map->InfoFor(world->pressed);
    auto* controller =
        info ? dynamic_cast<MapItemController*>(info->GetController().get()) : nullptr;
    world->view = controller ? controller->MapItem() : nullptr;
    return world;
}

platform::PEvent MouseAt(DragWorld& world, platform::EventType type, SPoint const& mapPoint) {
    PlxMapGeometry* geometry = &world.map->Geometry();
    SPoint const inView = geometry->ScreenPointFor(mapPoint);
    QPointF const window = world.map->ConvertToWindow(QPointF(inView.x, inView.y));
    return platform::PEvent::Mouse(type, world.area.get(), window, 1,
                                   platform::ModifierFlags::None);
}

double Since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
        .count();
}

void BM_MapDragStep(benchmark::State& state) {
    static std::unique_ptr<DragWorld> world = MakeWorld();
    if (!world->view) {
        state.SkipWithError("no item view for the pressed note");
        return;
    }
    // Pressed in the middle of the note's body; the part drags as a title bar does.
    world->view->MouseDown(MouseAt(*world, platform::EventType::LeftMouseDown, SPoint(1.5, 0.75)));
    MapItemPart* part = world->view->DraggedPart();
    if (!dynamic_cast<MapItemPartBody*>(part) ||
        static_cast<MapItemPartBody*>(part)->AlsoDragging().size() != std::size_t(kNotes)) {
        state.SkipWithError("the press did not gather the dragged notes");
        return;
    }
    part->SetPartCode(ItemPartCode::kTitleBar);
    NodeVector const dragged = static_cast<MapItemPartBody*>(part)->AlsoDragging();
    double partUs = 0;
    double bareUs = 0;
    int step = 0;
    for (auto _ : state) {
        // Back and forth by half a map unit, clear of the other notes' bodies.
        double const dx = (step++ % 2) * 0.5;
        auto const partStart = std::chrono::steady_clock::now();
        world->view->MouseDragged(
            MouseAt(*world, platform::EventType::LeftMouseDragged, SPoint(1.5 + dx, 0.75)));
        partUs += Since(partStart);

        NodeFacade const facade(world->pressed);
        auto const bareStart = std::chrono::steady_clock::now();
        {
            StChanges changes(world->pressed);
            facade.PostAction(std::make_unique<BundleMoveAction>(
                world->pressed, dragged, facade.Father(), facade.ElderBrother(), dx, 0.0));
        }
        bareUs += Since(bareStart);
        platform::MainQueue::Get().RunPending();
    }
    world->view->MouseUp(MouseAt(*world, platform::EventType::LeftMouseUp, SPoint(1.5, 0.75)));
    world->undo.RemoveAllActions();
    double const steps = double(state.iterations());
    state.counters["part_us"] = partUs / steps;
    state.counters["bare_us"] = bareUs / steps;
    state.counters["ratio"] = partUs / bareUs;
}
BENCHMARK(BM_MapDragStep)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// ---- One note dragged on maps of different sizes ----

constexpr int kSteps = 40;

double ThreadMilliseconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

void Drain() {
    for (int i = 0; i < 3; ++i) {
        platform::MainQueue::Get().RunUntilIdle();
        QApplication::processEvents();
    }
}

double& StepAt1k() {
    static double step = 0;
    return step;
}

void BM_MapDragStepOnMap(benchmark::State& state) {
    bench::StartApplication("bench_map_drag_step");
    bench::UseMapPolicies();
    int const count = int(state.range(0));
    for (auto _ : state) {
        bench::LinkedGrid grid = bench::MakeLinkedGrid(count);
        platform::UndoManager undo;
        auto area = std::make_unique<QScrollArea>();
        PlxMap* map = bench::ShowMap(*area, grid.document.get(), grid.container, 1200, 800);
        map->SetUndoManager(&undo);
        area->show();
        Drain();
        // A note in the third row and column: on screen, away from the map's edges.
        SPoint const at(2 * bench::LinkedGrid::kCellWidth, 2 * bench::LinkedGrid::kCellHeight);
        Node* note = grid.container->Son();
        for (int i = 0; note && i < 2 * grid.columns + 2; ++i) note = note->Brother();
        LayoutInfo* info = note ? map->InfoFor(note) : nullptr;
        auto* controller =
            info ? dynamic_cast<MapItemController*>(info->GetController().get()) : nullptr;
        MapItemView* view = controller ? controller->MapItem() : nullptr;
        if (!view) {
            state.SkipWithError("no item view for the dragged note");
            return;
        }
        // Through the map as the window system sends them: the map routes the press, the
        // drags and the release to the pressed note's item view, and tracks the pointer.
        std::uint64_t time = 0;
        auto mouse = [&](QEvent::Type type, SPoint const& mapPoint) {
            SPoint const inView = map->Geometry().ScreenPointFor(mapPoint);
            QPointF const at(inView.x, inView.y);
            bool const up = type == QEvent::MouseButtonRelease;
            QMouseEvent event(type, at, map->mapToGlobal(at), Qt::LeftButton,
                              up ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
            event.setTimestamp(time += 1000);  // never a double click
            QCoreApplication::sendEvent(map, &event);
        };
        SPoint const middle =
            at + SPoint(bench::LinkedGrid::kNoteWidth / 2, bench::LinkedGrid::kNoteHeight / 2);
        mouse(QEvent::MouseButtonPress, middle);
        Drain();
        if (view->DraggedPart() == nullptr) {
            state.SkipWithError("the press did not reach the note's item view");
            return;
        }
        double total = 0;
        for (int step = 0; step < kSteps; ++step) {
            double const dx = (step % 2) * 0.5 + 0.25;
            double const start = ThreadMilliseconds();
            mouse(QEvent::MouseMove, middle + SPoint(dx, 0));
            // The posted work, then the events that follow, the repaint among them.
            platform::MainQueue::Get().RunPending();
            QApplication::processEvents();
            total += ThreadMilliseconds() - start;
        }
        mouse(QEvent::MouseButtonRelease, middle + SPoint(0.25, 0));
        Drain();
        if (!undo.CanUndo()) {
            state.SkipWithError("the drag moved nothing");
            return;
        }
        undo.RemoveAllActions();
        double const step = total / kSteps;
        if (count == 1000) StepAt1k() = step;
        state.counters["step_ms"] = step;
        if (StepAt1k() > 0) state.counters["step_vs_1k"] = step / StepAt1k();
        area.reset();
        Drain();
    }
}
BENCHMARK(BM_MapDragStepOnMap)
    ->Arg(1000)
    ->Arg(100000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace plx
