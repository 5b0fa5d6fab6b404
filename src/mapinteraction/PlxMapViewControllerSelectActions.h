#pragma once

// The keyboard's selection commands: the arrows, Page Up and Page Down, Home and End, and Shift
// with the vertical arrows. Outside the map they move or extend the selection along the rows the
// view shows, in outline order; on the map Up and Down step out of and into containers and Left
// and Right go to the neighbouring sibling. None of them moves a note. Every selection they make
// of one note is undone as "Select"; a note taken out of a Shift range files nothing.
//
// The anchor of a Shift range and the way it was last extended are the document's (its
// selection's anchor and its two extending flags), so they last between key presses.
//
// Main thread only.

#include <string_view>

#include "mapinteraction/PlxMapViewControllerAction.h"

namespace plx {

class LayoutInfo;

// Which way Shift with the arrows last extended the selection.
enum class KeyExtension { kNone = 0, kUp = 1, kDown = 2 };

// What the selection commands share; registers nothing itself. Enabled with a selection.
class PlxMapViewControllerSelectActions : public PlxMapViewControllerAction {
public:
    // The steps Home and End take: enough to reach either end.
    static constexpr int kToTheEnd = 9999;

    using PlxMapViewControllerAction::PlxMapViewControllerAction;
    bool ValidateMenuItem(QAction* item) override;

    Node* Anchor() const;
    void SetAnchor(Node* note) const;
    KeyExtension Extension() const;
    void SetExtension(KeyExtension extension) const;

    // The note alone, filed as "Select" unless it already is the whole selection.
    // With extend the note is toggled: added (filed as "Select") or taken out (nothing filed).
    void ToggleNote(Node* note) const;

    // With nothing selected, the container's first row. Otherwise up to `count` rows up from
    // the first selected row (down from the last), stopping at the last valid one; on the map,
    // down opens the last selected note instead.
    void MoveUpBy(QObject* sender, int count) const;
    void MoveDownBy(QObject* sender, int count) const;
    // One visible height of rows at the selected note's scale, less one.
    int PageCount() const;
    // Shift with Up or Down outside the map.
    void ExtendUp() const;
    void ExtendDown() const;

private:
    enum class Walk { kUp, kDown };
    void MoveBy(QObject* sender, int count, Walk walk) const;
    void ExtendTowards(Walk walk) const;
    bool SelectFirstRow() const;
    LayoutInfo* Step(LayoutInfo* from, Walk walk) const;
};

class PlxMapViewControllerSelectExtendUp : public PlxMapViewControllerSelectActions {
public:
    static constexpr std::string_view kSelector = "moveUpAndExtendSelection:";
    using PlxMapViewControllerSelectActions::PlxMapViewControllerSelectActions;
    std::string_view SelectorString() const override { return kSelector; }
    void Do(QObject* sender) override;
};

class PlxMapViewControllerSelectExtendDown : public PlxMapViewControllerSelectActions {
public:
    static constexpr std::string_view kSelector = "moveDownAndExtendSelection:";
    using PlxMapViewControllerSelectActions::PlxMapViewControllerSelectActions;
    std::string_view SelectorString() const override { return kSelector; }
    void Do(QObject* sender) override;
};

// On the map: the container's container is shown with the former container selected.
class PlxMapViewControllerMoveUpAction : public PlxMapViewControllerSelectActions {
public:
    static constexpr std::string_view kSelector = "moveUp:";
    using PlxMapViewControllerSelectActions::PlxMapViewControllerSelectActions;
    std::string_view SelectorString() const override { return kSelector; }
    void Do(QObject* sender) override;
};

class PlxMapViewControllerMoveDownAction : public PlxMapViewControllerSelectActions {
public:
    static constexpr std::string_view kSelector = "moveDown:";
    using PlxMapViewControllerSelectActions::PlxMapViewControllerSelectActions;
    std::string_view SelectorString() const override { return kSelector; }
    void Do(QObject* sender) override;
};

// Enabled outside the attribute browser when the selected note has children. On the map: the
// elder sibling; in the outline: the row's parent (the parent level shown first when the row is
// the container itself); elsewhere one row up.
class PlxMapViewControllerMoveLeftAction : public PlxMapViewControllerSelectActions {
public:
    static constexpr std::string_view kSelector = "moveLeft:";
    using PlxMapViewControllerSelectActions::PlxMapViewControllerSelectActions;
    std::string_view SelectorString() const override { return kSelector; }
    bool ValidateMenuItem(QAction* item) override;
    void Do(QObject* sender) override;
};

// Enabled as Left. On the map: the next sibling; elsewhere a closed row opens and the selection
// steps one row down.
class PlxMapViewControllerMoveRightAction : public PlxMapViewControllerMoveLeftAction {
public:
    static constexpr std::string_view kSelector = "moveRight:";
    using PlxMapViewControllerMoveLeftAction::PlxMapViewControllerMoveLeftAction;
    std::string_view SelectorString() const override { return kSelector; }
    void Do(QObject* sender) override;
};

// Page Up does nothing on the map.
class PlxMapViewControllerPageUpAction : public PlxMapViewControllerSelectActions {
public:
    static constexpr std::string_view kSelector = "pageUp:";
    using PlxMapViewControllerSelectActions::PlxMapViewControllerSelectActions;
    std::string_view SelectorString() const override { return kSelector; }
    void Do(QObject* sender) override;
};

class PlxMapViewControllerPageDownAction : public PlxMapViewControllerSelectActions {
public:
    static constexpr std::string_view kSelector = "pageDown:";
    using PlxMapViewControllerSelectActions::PlxMapViewControllerSelectActions;
    std::string_view SelectorString() const override { return kSelector; }
    void Do(QObject* sender) override;
};

class PlxMapViewControllerStartAction : public PlxMapViewControllerSelectActions {
public:
    static constexpr std::string_view kSelector = "moveToStart:";
    using PlxMapViewControllerSelectActions::PlxMapViewControllerSelectActions;
    std::string_view SelectorString() const override { return kSelector; }
    void Do(QObject* sender) override;
};

class PlxMapViewControllerEndAction : public PlxMapViewControllerSelectActions {
public:
    static constexpr std::string_view kSelector = "moveToEnd:";
    using PlxMapViewControllerSelectActions::PlxMapViewControllerSelectActions;
    std::string_view SelectorString() const override { return kSelector; }
    void Do(QObject* sender) override;
};

}  // namespace plx
