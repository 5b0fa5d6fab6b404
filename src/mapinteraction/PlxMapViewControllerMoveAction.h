#pragma once

// The commands that change where notes stand among their siblings and in the outline tree: one
// place earlier or later, first or last, one level deeper or shallower. Sibling order is also the
// map's stacking order. Adornments are ordered only among adornments: one moves past the
// neighbouring adornment, whatever ordinary notes lie between.
//
// Each command files one snapshot of the moved notes' places before moving them, so one undo puts
// them all back; the moves themselves file no undo of their own. A selected note does not pass a
// selected neighbour, so a run of selected notes moves as one block. Every command is disabled
// while no container is shown.
//
// Main thread only.

#include <string_view>

#include "mapinteraction/PlxMapViewControllerAction.h"

namespace plx {

// One place earlier ("Move").
class PlxMapViewControllerMoveNoteUp : public PlxMapViewControllerAction {
public:
    static constexpr std::string_view kSelector = "moveNoteUp:";
    using PlxMapViewControllerAction::PlxMapViewControllerAction;
    std::string_view SelectorString() const override { return kSelector; }
    bool ValidateMenuItem(QAction* item) override;
    void Do(QObject* sender) override;
};

// One place later ("Move").
class PlxMapViewControllerMoveNoteDown : public PlxMapViewControllerAction {
public:
    static constexpr std::string_view kSelector = "moveNoteDown:";
    using PlxMapViewControllerAction::PlxMapViewControllerAction;
    std::string_view SelectorString() const override { return kSelector; }
    bool ValidateMenuItem(QAction* item) override;
    void Do(QObject* sender) override;
};

// The selected note first among its siblings (an adornment: first among the adornments). The
// item's title is the view's ("Move To Front", or "Move To First" in outlines).
class PlxMapViewControllerMoveToFront : public PlxMapViewControllerAction {
public:
    static constexpr std::string_view kSelector = "moveToFront:";
    using PlxMapViewControllerAction::PlxMapViewControllerAction;
    std::string_view SelectorString() const override { return kSelector; }
    bool ValidateMenuItem(QAction* item) override;
    void Do(QObject* sender) override;
};

// The selected note last among its siblings (an adornment: last among the adornments).
class PlxMapViewControllerSendToBack : public PlxMapViewControllerAction {
public:
    static constexpr std::string_view kSelector = "sendToBack:";
    using PlxMapViewControllerAction::PlxMapViewControllerAction;
    std::string_view SelectorString() const override { return kSelector; }
    bool ValidateMenuItem(QAction* item) override;
    void Do(QObject* sender) override;
};

// Each selected note becomes the last child of the nearest earlier sibling that can hold
// children, which opens in the view ("Indent"). Only where the view indents (outline, chart).
class PlxMapViewControllerIndent : public PlxMapViewControllerAction {
public:
    static constexpr std::string_view kSelector = "indentSelectedNotes:";
    using PlxMapViewControllerAction::PlxMapViewControllerAction;
    std::string_view SelectorString() const override { return kSelector; }
    bool ValidateMenuItem(QAction* item) override;
    void Do(QObject* sender) override;

    bool EveryNoteCanBeIndented() const;
    // The sibling the note would go into; null when it cannot be indented.
    static Node* IndentTarget(Node const* note);
    static bool CanIndent(Node const* note) { return IndentTarget(note) != nullptr; }
    void IndentNote(Node* note);

protected:
    bool ViewIndents() const;
};

// Each selected note follows its former father, in the order they had ("Unindent"). Notes that
// are the root or its children stay; the others must share one father.
class PlxMapViewControllerOutdent : public PlxMapViewControllerIndent {
public:
    static constexpr std::string_view kSelector = "outdentSelectedNotes:";
    using PlxMapViewControllerIndent::PlxMapViewControllerIndent;
    std::string_view SelectorString() const override { return kSelector; }
    bool ValidateMenuItem(QAction* item) override;
    void Do(QObject* sender) override;

    void OutdentNote(Node* note);

private:
    // The selected notes that may be outdented; empty unless they share one father.
    NodeVector Outdentable() const;
};

}  // namespace plx
