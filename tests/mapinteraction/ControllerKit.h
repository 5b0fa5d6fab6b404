#pragma once

// What the map controller's tests share: the map view fixture with a controller made for tests
// connected to it, the window's undo manager, and the document object that carries the change
// mark.

#include <memory>

#include "document/PlxDocument.h"
#include "mapinteraction/PlxMapViewController.h"
#include "mapview/MapTestKit.h"
#include "model/NodeFacade.h"
#include "platform/core/UndoManager.h"

namespace plx::controllerkit {

class ControllerFixture : public mapkit::MapFixture {
protected:
    void SetUp() override {
        MapFixture::SetUp();
        map->SetUndoManager(&undo);
        ours = std::make_unique<PlxMapViewController>(PlxMapViewController::Made::kForTest);
        ours->SetMapView(map);
        // The change mark lives on the document object.
        owner = PlxDocument::Create();
        doc->SetDocument(owner);
    }
    void TearDown() override {
        window.reset();
        ours.reset();
        undo.RemoveAllActions();
        MapFixture::TearDown();
        owner.reset();
    }
    std::size_t Children(Node* note) const { return NodeFacade(note).ChildCount(); }

    platform::UndoManager undo;
    std::unique_ptr<PlxMapViewController> ours;
    std::shared_ptr<PlxDocument> owner;
};

}  // namespace plx::controllerkit
