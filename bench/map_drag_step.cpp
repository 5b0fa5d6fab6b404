// One step of a note drag on the map with 1,000 dragged notes: the pressed note's body part takes
// the drag event inside the item view's change batch, looks for a drop target under the pointer
// (the highlight), files its "Move" on the first step and moves the pressed note with the other
// 999 selected notes through a posted BundleMoveAction. Beside it, in the same run and on the same
// notes, the bare BundleMoveAction of the same move. The counters give both times per step and
// their ratio (part / bare).

#include <benchmark/benchmark.h>

#include <QScrollArea>

#include <chrono>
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

}  // namespace
}  // namespace plx
