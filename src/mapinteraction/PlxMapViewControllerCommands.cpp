/*
 * Creates a note in the shown container and starts in-place editing of a name. Creation first
 * fills a PlxMapViewNoteCreator from the view's state, then picks one of three placements: the
 * double-clicked point, the menu position on a map, or a place in the list of siblings. Each
 * yields an action that is filed for undo at one common exit.
 */
#include "mapinteraction/PlxMapViewControllerCommands.h"

#include "drawing/layout/LayoutInfo.h"
#include "drawing/layout/LayoutPolicy.h"
#include "editing/NodeCreateAction.h"
#include "editing/UndoableLAction.h"
#include "mapview/PlxMap.h"
#include "mapview/PlxMapViewNoteCreator.h"
#include "model/HypertextFacade.h"
#include "model/Node.h"
#include "model/NodeFacade.h"
#include "model/StIgnoreChanges.h"

namespace plx {

PlxMapViewNoteCreator PlxMapViewControllerCreateNote::MapViewNoteCreator() const {
    PlxMapViewNoteCreator creator;
    creator.shownAs = ShowsMap() ? ShownAs::kMap : ShownAs::kOther;
    creator.selected = SelectedNote();
    creator.container = Target();
    creator.viewParent = Target();
    if (Actionable* controller = Controller()) creator.actor = controller->Actor();
    creator.shift = CreatingChildNote();
    return creator;
}

void PlxMapViewControllerCreateNote::Do(QObject* /*sender*/) {
    Node* target = Target();
    if (IsReader() || HypertextFacade(GetHypertext()).Invalid() || !target ||
        !target->CanReceiveChildren())
        return;
    PlxMapViewNoteCreator creator = MapViewNoteCreator();
    std::unique_ptr<NodeCreateAction> action;
    Actionable* const controller = Controller();
    std::optional<SPoint> const clicked =
        controller ? controller->DoubleClickPoint() : std::nullopt;
    LayoutPolicy* const layout = GetLayoutPolicy();
    double x = 0;
    double y = 0;
    // CanCreateAt fills x and y, which are used only when it returns true. The tests before it
    // keep it from being called without a click or a layout; otherwise the ordinary placements
    // below apply.
    if (clicked && layout &&
        layout->CanCreateAt(WithMap(0.0, [](PlxMap& map) { return map.MapScale(); }), *clicked,
                            target, x, y)) {
        // The view places the note: it goes into the shown container, clear of its siblings on
        // the container's map, and takes what the view shows at the point before it appears.
        creator.shownAs = ShownAs::kMap;
        // Dropping the selection keeps it from influencing a note whose place comes from the
        // click.
        creator.selected = nullptr;
        action = creator.ActionForPoint(SPoint(0, 0));
        if (!action) return;
        if (Node* made = action->CreatedNode()) layout->NewlyCreated(made, x, y);
    } else if (creator.shownAs == ShownAs::kMap) {
        action = creator.ActionForPoint(controller ? controller->MenuPos() : std::nullopt);
    } else {
        // With nothing selected the new note goes after the container's last ordinary child,
        // passing over adornments.
        if (!creator.selected) creator.selected = NodeFacade(Parent()).YoungestSonNotAdornment();
        action = creator.Action();
    }
    if (!action) return;
    // Must stay in scope until UndoFor returns, so that it spans the running of the action.
    StIgnoreChanges ignore(target);
    UndoableLAction::UndoFor(std::move(action), UndoManager(), "Create note");
}

bool PlxMapViewControllerEditName::ValidateMenuItem(QAction* /*item*/) { return HasSelection(); }

void PlxMapViewControllerEditName::Do(QObject* /*sender*/) {
    if (LayoutInfo* info = InfoFor(SelectedNote())) info->EditName();
}

}  // namespace plx
