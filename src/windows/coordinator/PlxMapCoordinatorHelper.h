#pragma once

// The base of the window coordinator's helpers: a helper knows only its coordinator, weakly, and
// derives every answer from it at the moment of the call. Once the coordinator has gone every
// question answers nothing (no map view, no hypertext, no view state, an all-zero rectangle).
//
// Main thread only.

#include <memory>

#include "graphics/SRect.h"

class QWidget;

namespace plx {

namespace platform {
class UndoManager;
}

class Hypertext;
class IMapViewController;
class IViewState;
class ITextTabs;
class Node;
class PlxMap;
class PlxMapCommands;
class PlxMapCoordinator;

class PlxMapCoordinatorHelper {
public:
    explicit PlxMapCoordinatorHelper(PlxMapCoordinator* coordinator);
    virtual ~PlxMapCoordinatorHelper() = default;
    PlxMapCoordinatorHelper(PlxMapCoordinatorHelper const&) = delete;
    PlxMapCoordinatorHelper& operator=(PlxMapCoordinatorHelper const&) = delete;

    // Null once the coordinator has gone.
    PlxMapCoordinator* Coordinator() const;
    void SetCoordinator(PlxMapCoordinator* coordinator);
    // The weak reference itself, for work posted from other threads.
    std::weak_ptr<PlxMapCoordinator*> CoordinatorLife() const { return coordinator_; }

    IMapViewController* MapController() const;
    PlxMap* MapView() const;
    PlxMap* GetMapView() const { return MapView(); }
    PlxMap* Linkable() const { return MapView(); }
    QWidget* Window() const;
    PlxMapCommands* MapCommands() const;
    Hypertext* GetHypertext() const;
    Node* Root() const;
    Node* Parent() const;
    Node* SelectedNote() const;
    SRect MapViewPortRect() const;
    IViewState* ViewState() const;
    platform::UndoManager* UndoManager() const;
    ITextTabs* TextTabs() const;

private:
    std::weak_ptr<PlxMapCoordinator*> coordinator_;
};

}  // namespace plx
