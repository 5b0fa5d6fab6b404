#pragma once

// What a document's windows are made with: the services of each window's map view and the
// makers of the helpers the window brings to its coordinator, and its print dialog. The application
// makes them once and hands them to each document's view manager (DocumentServices); a window made
// without them has a map with the plain stand-ins and a coordinator with neutral helpers.
//
// Main thread only.

#include <functional>

#include "mapview/MapServices.h"
#include "windows/coordinator/PlxMapCoordinator.h"
#include "windows/PlxWindowController.h"

class QMenu;
class QWidget;

namespace plx {

class Hypertext;

struct WindowServices {
    MapServices map;
    PlxMapCoordinator::WindowParts coordinator;
    // Who asks about printing (empty: Qt's dialogs).
    PlxWindowController::PrintDialog printDialog;
    // Opens a settings window for the document's preferences, shown; empty: none opens.
    std::function<QWidget*(Hypertext* hypertext)> settingsWindow;
    // The File menu's Share menu, made as a submenu of the parent; empty: no Share menu.
    std::function<QMenu*(QWidget* parent)> shareMenu;
};

}  // namespace plx
