#pragma once

// The map's commands that make agents, aliases, separators, adornments, child notes and
// duplicates, and that delete the selection, in every view type. Each change is one undoable
// action of the editing layer, filed under the command's name; a creation that yields no action
// files nothing.
//
// A deletion animates for 0.25 s before the notes go (at once while animation is off, or for a
// sender whose "isTest" property is true). Its completion keeps the notes, looks each up again in
// the document and skips those gone; once the window's map view or the controller has gone it
// does nothing.
//
// Main thread only.

#include <string>
#include <string_view>

#include "mapinteraction/PlxMapViewControllerCommands.h"

namespace plx {

// A note inside the selected note; not on the map.
class PlxMapViewControllerCreateChildNote : public PlxMapViewControllerCreateNote {
public:
    static constexpr std::string_view kSelector = "createChildNote:";
    using PlxMapViewControllerCreateNote::PlxMapViewControllerCreateNote;
    std::string_view SelectorString() const override { return kSelector; }
    bool ValidateMenuItem(QAction* item) override;

protected:
    Node* Target() const override { return SelectedNote(); }
    bool CreatingChildNote() const override { return true; }
};

// An agent named "agent" at the menu position: on the map after the selected note when it lies
// in the shown container; elsewhere after the selected row ("Create agent").
class PlxMapViewControllerCreateAgent : public PlxMapViewControllerAction {
public:
    static constexpr std::string_view kSelector = "createAgent:";
    using PlxMapViewControllerAction::PlxMapViewControllerAction;
    std::string_view SelectorString() const override { return kSelector; }
    bool ValidateMenuItem(QAction* item) override;
    void Do(QObject* sender) override;
};

// One alias of each selected note, beside the selected note ("Create Alias"). Not for
// adornments.
class PlxMapViewControllerCreateAlias : public PlxMapViewControllerAction {
public:
    static constexpr std::string_view kSelector = "createAlias:";
    using PlxMapViewControllerAction::PlxMapViewControllerAction;
    std::string_view SelectorString() const override { return kSelector; }
    bool ValidateMenuItem(QAction* item) override;
    void Do(QObject* sender) override;
};

// In the outline a separator after the selected row ("Create Separator"); on the map, where
// notes have adornments, an adornment by the selected note instead ("Create Adornment").
// Disabled in the other views.
class PlxMapViewControllerCreateSeparator : public PlxMapViewControllerAction {
public:
    static constexpr std::string_view kSelector = "createSeparator:";
    using PlxMapViewControllerAction::PlxMapViewControllerAction;
    std::string_view SelectorString() const override { return kSelector; }
    bool ValidateMenuItem(QAction* item) override;
    void Do(QObject* sender) override;

    // An adornment named "untitled" at the menu position, first among the shown container's
    // adornments.
    void CreateAdornment();

protected:
    // Moves the menu position half a unit left of and one and a half above the selected note.
    void PlaceBySelectedNote();
};

// An adornment; from the main menu by the selected note, from the contextual menu at the click.
class PlxMapViewControllerCreateAdornment : public PlxMapViewControllerCreateSeparator {
public:
    static constexpr std::string_view kSelector = "createAdornment:";
    using PlxMapViewControllerCreateSeparator::PlxMapViewControllerCreateSeparator;
    std::string_view SelectorString() const override { return kSelector; }
    bool ValidateMenuItem(QAction* item) override;
    void Do(QObject* sender) override;
};

// A copy of each selected note beside it ("Duplicate").
class PlxMapViewControllerDuplicate : public PlxMapViewControllerAction {
public:
    static constexpr std::string_view kSelector = "duplicate:";
    using PlxMapViewControllerAction::PlxMapViewControllerAction;
    std::string_view SelectorString() const override { return kSelector; }
    bool ValidateMenuItem(QAction* item) override;
    void Do(QObject* sender) override;
};

// Deletes the selected notes ("Delete"). Outside the map the selection moves first to the
// elder sibling, else the next sibling, else the father unless that is the shown container.
class PlxMapViewControllerDeleteAction : public PlxMapViewControllerAction {
public:
    static constexpr std::string_view kSelector = "delete:";
    using PlxMapViewControllerAction::PlxMapViewControllerAction;
    std::string_view SelectorString() const override { return kSelector; }
    bool ValidateMenuItem(QAction* item) override;
    void Do(QObject* sender) override;

    // Shrinks and fades the notes' item views over 0.25 s, then deletes the notes still there.
    void AnimateDeletion(NodeVector const& notes);
    // Deletes those of the notes the document still holds, as one undo step.
    void PerformDeletion(NodeVector const& notes);

    // Deletes those of the notes the document still holds, as one undo step under the name.
    static void DeleteThrough(Actionable* controller, NodeVector const& notes,
                              std::string const& undoName = "Delete");
    // The sender asks for the deletion at once.
    static bool Immediately(QObject const* sender);
};

// As Delete, but in the outline the next row (not an adornment) is selected afterwards; in the
// attribute browser nothing is deleted.
class PlxMapViewControllerDeleteForwardAction : public PlxMapViewControllerDeleteAction {
public:
    static constexpr std::string_view kSelector = "deleteForward:";
    using PlxMapViewControllerDeleteAction::PlxMapViewControllerDeleteAction;
    std::string_view SelectorString() const override { return kSelector; }
    void Do(QObject* sender) override;
};

}  // namespace plx
