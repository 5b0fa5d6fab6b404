#pragma once

// Where a new note goes when the user asks for one: the container that receives it, the sibling
// it follows, and its map position. One request each: the caller fills the fields from the view
// (view type, selected note, shown container, modifier keys), asks once for the action, performs
// it with undo, and drops the creator. Choosing changes nothing in the document; building the
// action makes the note (hidden until the action is performed).
//
// The place of a contextual menu is an optional point: a menu opened at the map's origin places
// the note there, and no menu at all places it as the keyboard does.
//
// Main thread only. The note pointers are borrowed for the one request.

#include <memory>
#include <optional>

#include "graphics/SPoint.h"
#include "editing/PlxActor.h"

namespace plx {

namespace platform {
class PEvent;
}

class Node;
class NodeCreateAction;

enum class ShownAs { kMap, kOther };

class PlxMapViewNoteCreator {
public:
    PlxMapViewNoteCreator() = default;

    // Shift, Option and Control from the event's modifier keys.
    void ForEvent(platform::PEvent const& event);
    // Chooses container, elder and position by the view and the keys.
    void Prepare();
    // Prepare, then the action; null when the container takes no children.
    std::unique_ptr<NodeCreateAction> Action();
    // The action for a note at a map point where a menu was opened; with no point, Action.
    std::unique_ptr<NodeCreateAction> ActionForPoint(std::optional<SPoint> const& point);

    // The placement rules Prepare chooses between.
    void CreateNoteInMap();
    void CreateNoteWithSelection();
    void CreateNoteWithoutSelection();
    void CreateSiblingNote();
    void CreateElderSiblingNote();
    void CreateChildNote();
    void CreateFirstChildNote();

    ShownAs shownAs = ShownAs::kOther;
    Node* selected = nullptr;
    Node* viewParent = nullptr;
    Node* container = nullptr;
    Node* elder = nullptr;
    SPoint pos;
    PlxActorRef actor;
    bool shift = false;
    bool option = false;
    bool control = false;

private:
    // One default width and half a unit to the left of the selected note, at its height.
    SPoint BeforeSelected() const;
    std::unique_ptr<NodeCreateAction> Build(SPoint const& at) const;
};

}  // namespace plx
