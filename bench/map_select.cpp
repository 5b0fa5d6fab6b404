// Selecting one note by a click on its body, with 100 and with 10,000 notes shown in the same
// visible area: the press and the release reach the note's item view and its body part, the
// selector files the "Select" step and tells the view controller, and the change batch's dispatch
// runs. A click costs what it changes, so the two sizes should take about the same time; the
// counter gives the microseconds per click.

#include <benchmark/benchmark.h>

#include <QScrollArea>

#include <chrono>
#include <map>
#include <memory>
#include <string>

#include "MapBench.h"
#include "drawing/layout/LayoutInfo.h"
#include "mapdraw/MapItemParts.h"
#include "mapinteraction/PlxMapViewController.h"
#include "mapview/MapItemController.h"
#include "mapview/MapItemView.h"
#include "mapview/PlxMap.h"
#include "mapview/PlxMapGeometry.h"
#include "platform/core/MainQueue.h"
#include "platform/core/UndoManager.h"
#include "platform/qt/PEvent.h"

namespace plx {
namespace {

constexpr int kColumns = 10;
constexpr double kViewMargin = 16;

PStyle const& TitleStyle() {
    static std::unique_ptr<PStyle> style =
        PStyle::CreateStyleFor("HelveticaNeue", 10, PColor::Black(), {}, Alignment::Left, 0);
    return *style;
}

struct SelectWorld {
    std::unique_ptr<Hypertext> document;
    platform::UndoManager undo;
    std::unique_ptr<QScrollArea> area;
    std::unique_ptr<PlxMapViewController> controller;
    PlxMap* map = nullptr;  // owned by the area
    // Two notes in sight, clicked in turn.
    MapItemView* views[2] = {nullptr, nullptr};
};

std::unique_ptr<SelectWorld> MakeWorld(int notes) {
    bench::StartApplication("bench_map_select");
    bench::UseBenchPolicies(TitleStyle(), kViewMargin);
    ProvideMapItemParts(bench::BenchServices());
    auto world = std::make_unique<SelectWorld>();
    world->document = std::make_unique<Hypertext>();
    Node* root = world->document->GetRoot();
    Node* container = Node::Create("Map", root, root->YoungestSon(), 0, 0, false);
    NodeVector made;
    for (int i = 0; i < notes; ++i) {
        made.push_back(bench::MakeNote(container, "Note " + std::to_string(i), (i % kColumns) * 4.0,
                                       (i / kColumns) * 2.5, 3, 1.5));
    }
    world->area = std::make_unique<QScrollArea>();
    world->map = bench::ShowMap(*world->area, world->document.get(), container, 1000, 700);
    world->map->SetUndoManager(&world->undo);
    world->controller =
        std::make_unique<PlxMapViewController>(PlxMapViewController::Made::kForTest);
    world->controller->SetMapView(world->map);
    platform::MainQueue::Get().RunUntilIdle();
    for (int i = 0; i < 2; ++i) {
        LayoutInfo* info = world->map->InfoFor(made[i]);
        auto* controller =
            info ? dynamic_cast<MapItemController*>(info->GetController().get()) : nullptr;
        world->views[i] = controller ? controller->MapItem() : nullptr;
    }
    return world;
}

platform::PEvent MouseAt(SelectWorld& world, MapItemView& view, platform::EventType type) {
    // The middle of the note's body.
    SRect const body = view.Info()->BodyFrame();
    QPointF const window = world.map->ConvertToWindow(QPointF(body.Center().x, body.Center().y));
    return platform::PEvent::Mouse(type, world.area.get(), window, 1,
                                   platform::ModifierFlags::None);
}

void BM_MapSelectByClick(benchmark::State& state) {
    // For the whole run, as the application is: the notification centre the maps observe is
    // gone before statics would destroy them.
    static auto* worlds = new std::map<int, std::unique_ptr<SelectWorld>>;
    int const notes = int(state.range(0));
    std::unique_ptr<SelectWorld>& world = (*worlds)[notes];
    if (!world) world = MakeWorld(notes);
    if (!world->views[0] || !world->views[1]) {
        state.SkipWithError("no item views for the clicked notes");
        return;
    }
    int turn = 0;
    double us = 0;
    for (auto _ : state) {
        MapItemView& view = *world->views[turn++ % 2];
        auto const start = std::chrono::steady_clock::now();
        view.MouseDown(MouseAt(*world, view, platform::EventType::LeftMouseDown));
        view.MouseUp(MouseAt(*world, view, platform::EventType::LeftMouseUp));
        platform::MainQueue::Get().RunUntilIdle();
        us += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                  .count();
        world->undo.RemoveAllActions();
    }
    state.counters["click_us"] = us / double(state.iterations());
}
BENCHMARK(BM_MapSelectByClick)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

}  // namespace
}  // namespace plx
