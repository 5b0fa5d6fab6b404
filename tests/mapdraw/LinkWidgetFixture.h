#pragma once

// Two notes side by side on a map whose window has a real coordinator (so the tracking part
// answers the map's selected note), each with its item view and parts, and a link widget 20
// points square at each body's top right: `child` at (10, 10) and `second` at (250, 10), both
// 200 by 100. Header only.

#include <memory>

#include "../mapview/ItemInteractionKit.h"
#include "mapdraw/MapItemParts.h"
#include "support/PlxMapTestApi.h"
#include "windows/ViewState.h"
#include "windows/coordinator/PlxMapCoordinator.h"

namespace plx::linkwidgetkit {

class LinkWidgetPolicy : public mapkit::PlainDrawingPolicy {
public:
    std::unique_ptr<DrawingPolicy> Clone() const override {
        return std::make_unique<LinkWidgetPolicy>();
    }
    SRect LinkWidgetRect(LayoutInfo const*, SRect const& rect) const override {
        return SRect(rect.Right() - 30, rect.Top() + 10, rect.Right() - 10, rect.Top() + 30);
    }
};

class CoordinatedController : public mapkit::RecordingController {
public:
    using RecordingController::RecordingController;
    IMapCoordinator* Coordinator() override { return coordinator; }
    PlxMapCoordinator* coordinator = nullptr;
};

class LinkWidgetFixture : public mapkit::ItemFixture {
protected:
    void SetUp() override {
        ItemFixture::SetUp();
        for (auto& maker : policies->makers) {
            maker = [] {
                return ViewState::Policies{
                    std::make_unique<LinkWidgetPolicy>(),
                    std::make_unique<mapkit::RecordingLayoutPolicy>("map", 0, nullptr)};
            };
        }
        auto coordinated = std::make_unique<CoordinatedController>(log);
        map->SetViewController(coordinated.get());
        coordinated->mapView = map;
        coordinator = std::make_unique<PlxMapCoordinator>(windowParts);
        coordinated->coordinator = coordinator.get();
        coordinator->ForMapController(coordinated.get());
        controller = std::move(coordinated);
        map->BeOutline();
        map->BeMap();
        ProvideMapItemParts(test::PlxMapTestApi(*map).Services());
        second = Make("second", container, 2, 2);
        a = Place(child, mapkit::ItemBox(10, 10, 200, 100));
        b = Place(second, mapkit::ItemBox(250, 10, 200, 100));
    }
    void TearDown() override {
        map->SetViewController(nullptr);
        coordinator.reset();
        ItemFixture::TearDown();
    }
    // A mouse event at a point of the view.
    platform::PEvent Event(platform::PView* view, platform::EventType type, QPointF at) {
        return platform::PEvent::Mouse(type, window.get(), view->ConvertToWindow(at), 1,
                                       platform::ModifierFlags::None);
    }

    // What the window brings to the coordinator, set before SetUp.
    PlxMapCoordinator::WindowParts windowParts;
    std::unique_ptr<PlxMapCoordinator> coordinator;
    Node* second = nullptr;
    LayoutInfo* a = nullptr;
    LayoutInfo* b = nullptr;
};

}  // namespace plx::linkwidgetkit
