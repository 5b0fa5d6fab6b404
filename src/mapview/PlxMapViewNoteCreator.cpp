/*
 * Works out where a new note belongs and builds the action that creates it. Prepare, or
 * CreateNoteInMap for a given point, turns the selection, the view parent and the modifier keys
 * into container, elder and pos, and Build makes the action from them. These fields carry the
 * state between the steps, so the inputs must be set before Action or ActionForPoint runs.
 */
#include "mapview/PlxMapViewNoteCreator.h"

#include "editing/NodeCreateAction.h"
#include "model/NodeDefaults.h"
#include "model/NodeFacade.h"
#include "model/NodePosition.h"
#include "platform/qt/PEvent.h"

namespace plx {

namespace {

constexpr char const* kNewNoteName = "untitled";
// The gap left between a note placed before the selected one and the selected one.
constexpr double kElderGap = 0.5;

}  // namespace

void PlxMapViewNoteCreator::ForEvent(platform::PEvent const& event) {
    using platform::ModifierFlags;
    shift = Has(event.Modifiers(), ModifierFlags::Shift);
    option = Has(event.Modifiers(), ModifierFlags::Option);
    control = Has(event.Modifiers(), ModifierFlags::Control);
}

void PlxMapViewNoteCreator::Prepare() {
    if (shownAs == ShownAs::kMap)
        CreateNoteInMap();
    else if (selected)
        CreateNoteWithSelection();
    else
        CreateNoteWithoutSelection();
}

void PlxMapViewNoteCreator::CreateNoteWithSelection() {
    // Shift is tested first, so it wins when Control is held too.
    if (shift)
        CreateChildNote();
    else if (control)
        CreateElderSiblingNote();
    else
        CreateSiblingNote();
}

void PlxMapViewNoteCreator::CreateSiblingNote() {
    // A sibling of the view parent would lie outside the shown container, so it gets a first child
    // instead.
    if (selected == viewParent) {
        CreateFirstChildNote();
        return;
    }
    container = NodeFacade(selected).Father();
    elder = selected;
    pos = NodePosition(selected).NearbyPlace();
}

SPoint PlxMapViewNoteCreator::BeforeSelected() const {
    NodeFacade const note(selected);
    // With Xpos 10 and a default Width of 4, the new note goes to 10 - 4 - 0.5 = 5.5, at the same
    // Ypos.
    double const width = NodeDefaults(selected).GetDefaultAsDouble("Width");
    return SPoint(note.GetDouble("Xpos") - width - kElderGap, note.GetDouble("Ypos"));
}

void PlxMapViewNoteCreator::CreateElderSiblingNote() {
    container = NodeFacade(selected).Father();
    elder = NodeFacade(selected).ElderBrother();
    pos = BeforeSelected();
}

void PlxMapViewNoteCreator::CreateFirstChildNote() {
    container = selected;
    pos = SPoint();
    elder = nullptr;
}

void PlxMapViewNoteCreator::CreateChildNote() {
    container = selected;
    pos = SPoint();
    // Option leaves the note without an elder, ahead of the other children; otherwise it follows
    // the youngest.
    elder = option ? nullptr : NodeFacade(selected).YoungestSon();
}

void PlxMapViewNoteCreator::CreateNoteWithoutSelection() {
    container = viewParent;
    elder = selected;
}

void PlxMapViewNoteCreator::CreateNoteInMap() {
    container = viewParent;
    elder = selected == viewParent ? nullptr : selected;
    if (!selected || selected == viewParent) {
        pos = SPoint();
        return;
    }
    // Shift and Option play no part on the map.
    if (control) {
        elder = NodeFacade(elder).ElderBrother();
        pos = BeforeSelected();
    } else {
        pos = NodePosition(selected).NearbyPlace();
    }
}

std::unique_ptr<NodeCreateAction> PlxMapViewNoteCreator::Build(SPoint const& at) const {
    // Null when there is no container or it takes no children, so callers must check the result.
    if (!container || !NodeFacade(container).CanReceiveChildren()) return nullptr;
    return std::make_unique<NodeCreateAction>(kNewNoteName, container, elder, at.x, at.y, actor);
}

std::unique_ptr<NodeCreateAction> PlxMapViewNoteCreator::Action() {
    Prepare();
    return Build(pos);
}

std::unique_ptr<NodeCreateAction> PlxMapViewNoteCreator::ActionForPoint(
    std::optional<SPoint> const& point) {
    if (!point) return Action();
    // For its choice of container and elder only: the note goes where the menu was.
    CreateNoteInMap();
    pos = *point;
    // With nothing selected, the note follows the last child that is not an adornment.
    if (selected != viewParent && !elder && viewParent)
        elder = NodeFacade(viewParent).YoungestSonNotAdornment();
    return Build(*point);
}

}  // namespace plx
