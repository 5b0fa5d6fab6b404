#pragma once

// The registered map commands that the controller's own gestures use: a new note ("createNote:",
// a double click on the background) and editing the selected note's name ("editName:", Enter,
// and after a note is made).
//
// Main thread only.

#include <string_view>

#include "mapinteraction/PlxMapViewControllerAction.h"

namespace plx {

class PlxMapViewNoteCreator;

// A note in the container the view shows: in a map at the menu position (by the selection when
// there is none), elsewhere after the selected note or the container's last note; a double click
// on the background of a view whose layout places notes (CanCreateAt) makes it there, with what
// that view shows at the point (a timeline: the date and band). Undone as
// "Create note". Nothing in reading mode, without a document, or where the container takes no
// children.
class PlxMapViewControllerCreateNote : public PlxMapViewControllerAction {
public:
    static constexpr std::string_view kSelector = "createNote:";
    using PlxMapViewControllerAction::PlxMapViewControllerAction;

    std::string_view SelectorString() const override { return kSelector; }
    void Do(QObject* sender) override;

protected:
    // The note that receives the new note.
    virtual Node* Target() const { return Parent(); }
    virtual bool CreatingChildNote() const { return false; }
    PlxMapViewNoteCreator MapViewNoteCreator() const;
};

// The selected note's name is edited in place. Enabled while a note is selected.
class PlxMapViewControllerEditName : public PlxMapViewControllerAction {
public:
    static constexpr std::string_view kSelector = "editName:";
    using PlxMapViewControllerAction::PlxMapViewControllerAction;

    std::string_view SelectorString() const override { return kSelector; }
    bool ValidateMenuItem(QAction* item) override;
    void Do(QObject* sender) override;
};

}  // namespace plx
