#pragma once

// What a document's windows are made with: the services of each window's map view and the
// makers of the helpers the window brings to its coordinator, and its print dialog. The application
// makes them once, adds its own parts (who answers the windows' questions, the responder after
// them, who fills their favourites and templates menus), and hands them to each document's view
// manager; a window made without them has a map with the plain stand-ins, a coordinator with
// neutral helpers, and no application behind it.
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

    // --- What the application adds. ---
    // Who answers the window's questions (save before closing, where to save, errors), asked
    // each time one comes up; empty, or none answered: the last window of an edited document
    // closes without asking, Save As does nothing, and errors go to standard error.
    std::function<platform::DocumentQuestions*()> questions;
    // The responder after the window (the application); none: the window ends the chain.
    platform::Responder::Weak<platform::Responder> applicationResponder;
    // Who fills the favourites and templates menus as they are about to show; empty: they stay
    // empty.
    PlxWindowController::MenuFiller menuFiller;
};

}  // namespace plx
