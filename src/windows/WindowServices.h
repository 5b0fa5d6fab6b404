#pragma once

// What a document's windows are made with: the services of each window's map view and the
// makers of the helpers the window brings to its coordinator, and its print dialog. The application
// makes them once, adds its own parts (who answers the windows' questions, the responder after
// them, who fills their favourites and templates menus), and hands them to each document's view
// manager; a window made without them has a map with the plain stand-ins, a coordinator with
// neutral helpers, and no application behind it. The application also reads here who answers the
// dialogs it puts over them (Open…, the trust question).
//
// Main thread only.

#include <functional>

#include "mapview/MapServices.h"
#include "windows/coordinator/PlxMapCoordinator.h"
#include "windows/PlxWindowController.h"

class QFileDialog;
class QMenu;
class QMessageBox;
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

    // --- Who answers the application's own dialogs. ---
    // Handed the Open… panel, or the question whether a document made elsewhere may reach
    // outside the program, once it is up, to answer it as the user would (a test's); empty: the
    // user answers.
    std::function<void(QFileDialog& dialog)> openPanelAnswerer;
    std::function<void(QMessageBox& dialog)> trustAnswerer;
};

}  // namespace plx
