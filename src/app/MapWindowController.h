#pragma once

// STAND-IN: replaced by PlxMapViewController. The main window's view controller, for the map's
// share: it owns the window's coordinator and passes what the map view reports on to the chrome
// (a new container to the backdrop and the breadcrumbs, the focus to the backdrop). The map's
// mouse and keyboard interaction comes with the real one.
//
// Main thread only.

#include <memory>

#include "mapview/IMapViewController.h"
#include "platform/qt/Responder.h"

class QWidget;

namespace plx {

class PlxMap;
class PlxMapCoordinator;

class MapWindowController : public platform::Responder, public IMapViewController {
public:
    MapWindowController();
    ~MapWindowController() override;
    MapWindowController(MapWindowController const&) = delete;
    MapWindowController& operator=(MapWindowController const&) = delete;

    PlxMapCoordinator* GetCoordinator() const { return coordinator_.get(); }
    // The map view it controls; it becomes the map's view controller, next in its chain.
    void SetMapView(PlxMap* map);

    platform::Responder& AsResponder() override { return *this; }
    IMapCoordinator* Coordinator() override;
    PlxMap* MapView() const override;
    bool WindowIsVisible() const override;
    void DidSetParent() override;
    void UpdateBackdrop() override;
    void UpdateBackdrop(BackdropFocus focus) override;
    void NeedsBackdrop(bool needs) override;
    void WillDelete(Node const* note) override;
    void DidSelectTextTabAtIndex(int index) override;

private:
    std::unique_ptr<PlxMapCoordinator> coordinator_;
    platform::Responder::Weak map_;
};

}  // namespace plx
