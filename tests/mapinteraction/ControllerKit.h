#pragma once

// What the controller's tests share: the map fixture with an undo manager and a real view
// controller connected to the map; and the same with the document object that carries the
// change mark.

#include <memory>

#include "document/PlxDocument.h"
#include "mapinteraction/PlxMapViewController.h"
#include "mapview/MapTestKit.h"
#include "model/NodeFacade.h"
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

class ControllerFixture : public ControllerMapFixture {
protected:
    void SetUp() override {
        ControllerMapFixture::SetUp();
        // The change mark lives on the document object.
        owner = PlxDocument::Create();
        doc->SetDocument(owner);
    }
    void TearDown() override {
        ControllerMapFixture::TearDown();
        owner.reset();
    }
    std::size_t Children(Node* note) const { return NodeFacade(note).ChildCount(); }

    std::shared_ptr<PlxDocument> owner;
};

}  // namespace plx::controllerkit
