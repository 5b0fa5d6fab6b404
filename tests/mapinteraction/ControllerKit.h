#pragma once

// What the controller's tests share: the map fixture with an undo manager and a real view
// controller connected to the map.

#include <memory>

#include "mapinteraction/PlxMapViewController.h"
#include "mapview/MapTestKit.h"
#include "platform/core/MainQueue.h"
#include "platform/core/UndoManager.h"

namespace plx::controllerkit {

class ControllerMapFixture : public mapkit::MapFixture {
protected:
    void SetUp() override {
        mapkit::MapFixture::SetUp();
        map->SetUndoManager(&undo);
        ours = std::make_unique<PlxMapViewController>(PlxMapViewController::Made::kForTest);
        ours->SetMapView(map);
    }
    void TearDown() override {
        window.reset();
        ours.reset();
        undo.RemoveAllActions();
        platform::MainQueue::Get().RunUntilIdle();
        mapkit::MapFixture::TearDown();
    }

    platform::UndoManager undo;
    std::unique_ptr<PlxMapViewController> ours;
};

}  // namespace plx::controllerkit
