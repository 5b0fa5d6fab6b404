#pragma once

// The map's selection, zoom, tab and focus commands: select all or nothing ("selectAll:",
// "deselectAll:"), zoom in, out and back to the standard scale ("magnify:", "shrink:",
// "standardScale:"), open and switch tabs ("newTab:", "nextTab:", "previousTab:"), show the
// selected note's contents ("focus:") and step up one level ("expandView:").
//
// Main thread only.

#include <string_view>

#include "mapinteraction/PlxMapViewControllerAction.h"

namespace plx {

// Selects every note the view shows; a change is undone as "Select All", and selecting what is
// already selected files nothing.
class PlxMapViewControllerSelectAll : public PlxMapViewControllerAction {
public:
    static constexpr std::string_view kSelector = "selectAll:";
    using PlxMapViewControllerAction::PlxMapViewControllerAction;
    std::string_view SelectorString() const override { return kSelector; }
    bool ValidateMenuItem(QAction* item) override;
    void Do(QObject* sender) override;
};

// Selects nothing; undone as "Deselect All" when something was selected.
class PlxMapViewControllerDeselectAll : public PlxMapViewControllerAction {
public:
    static constexpr std::string_view kSelector = "deselectAll:";
    using PlxMapViewControllerAction::PlxMapViewControllerAction;
    std::string_view SelectorString() const override { return kSelector; }
    bool ValidateMenuItem(QAction* item) override;
    void Do(QObject* sender) override;
};

// The zoom commands: the map view's scale times 1.1, divided by 1.1, or the standard 32. The map
// view files the change for undo.
class PlxMapViewControllerMagnify : public PlxMapViewControllerAction {
public:
    static constexpr std::string_view kSelector = "magnify:";
    static constexpr double kStep = 1.1;
    using PlxMapViewControllerAction::PlxMapViewControllerAction;
    std::string_view SelectorString() const override { return kSelector; }
    bool ValidateMenuItem(QAction* item) override;
    void Do(QObject* sender) override;
};

class PlxMapViewControllerShrink : public PlxMapViewControllerAction {
public:
    static constexpr std::string_view kSelector = "shrink:";
    using PlxMapViewControllerAction::PlxMapViewControllerAction;
    std::string_view SelectorString() const override { return kSelector; }
    bool ValidateMenuItem(QAction* item) override;
    void Do(QObject* sender) override;
};

class PlxMapViewControllerStandardScale : public PlxMapViewControllerAction {
public:
    static constexpr std::string_view kSelector = "standardScale:";
    static constexpr double kStandardScale = 32.0;
    using PlxMapViewControllerAction::PlxMapViewControllerAction;
    std::string_view SelectorString() const override { return kSelector; }
    bool ValidateMenuItem(QAction* item) override;
    void Do(QObject* sender) override;
};

// A new tab showing the selected note's contents, or the shown container's when nothing is
// selected. Disabled for an adornment or an alias. Without a tab bar nothing happens.
class PlxMapViewControllerNewTab : public PlxMapViewControllerAction {
public:
    static constexpr std::string_view kSelector = "newTab:";
    using PlxMapViewControllerAction::PlxMapViewControllerAction;
    std::string_view SelectorString() const override { return kSelector; }
    bool ValidateMenuItem(QAction* item) override;
    void Do(QObject* sender) override;

    // The command's window opens a tab, which the map view then shows; false, and nothing
    // opened, when the window has no tab bar.
    static bool OpenNewTab(PlxMapViewControllerAction const& command);
};

// The window's tab bar moves to the next tab, or (PreviousTab) to the previous one.
class PlxMapViewControllerNextTab : public PlxMapViewControllerAction {
public:
    static constexpr std::string_view kSelector = "nextTab:";
    using PlxMapViewControllerAction::PlxMapViewControllerAction;
    std::string_view SelectorString() const override { return kSelector; }
    bool ValidateMenuItem(QAction* item) override;
    void Do(QObject* sender) override;
};

class PlxMapViewControllerPreviousTab : public PlxMapViewControllerAction {
public:
    static constexpr std::string_view kSelector = "previousTab:";
    using PlxMapViewControllerAction::PlxMapViewControllerAction;
    std::string_view SelectorString() const override { return kSelector; }
    bool ValidateMenuItem(QAction* item) override;
    void Do(QObject* sender) override;
};

// The view shows the selected note's contents with the note selected; undone as "Focus View".
// Disabled for an adornment.
class PlxMapViewControllerFocus : public PlxMapViewControllerAction {
public:
    static constexpr std::string_view kSelector = "focus:";
    using PlxMapViewControllerAction::PlxMapViewControllerAction;
    std::string_view SelectorString() const override { return kSelector; }
    bool ValidateMenuItem(QAction* item) override;
    void Do(QObject* sender) override;
};

// One level up. In the outline or chart with a note selected (not the container), the selection
// moves to the note's father ("Select"), or to nothing when that is the root. Otherwise the view
// shows the container's father ("Expand View"); in the outline or chart that father is then
// selected unless it is the root. Disabled when the root is shown.
class PlxMapViewControllerExpandView : public PlxMapViewControllerAction {
public:
    static constexpr std::string_view kSelector = "expandView:";
    using PlxMapViewControllerAction::PlxMapViewControllerAction;
    std::string_view SelectorString() const override { return kSelector; }
    bool ValidateMenuItem(QAction* item) override;
    void Do(QObject* sender) override;
};

}  // namespace plx
