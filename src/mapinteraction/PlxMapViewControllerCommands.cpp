#include "mapinteraction/PlxMapViewControllerCommands.h"

#include "drawing/layout/LayoutInfo.h"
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
    if (creator.shownAs == ShownAs::kMap) {
        Actionable* controller = Controller();
        action = creator.ActionForPoint(controller ? controller->MenuPos() : std::nullopt);
    } else {
        if (!creator.selected) creator.selected = NodeFacade(Parent()).YoungestSonNotAdornment();
        action = creator.Action();
    }
    if (!action) return;
    StIgnoreChanges ignore(target);
    UndoableLAction::UndoFor(std::move(action), UndoManager(), "Create note");
}

bool PlxMapViewControllerEditName::ValidateMenuItem(QAction* /*item*/) { return HasSelection(); }

void PlxMapViewControllerEditName::Do(QObject* /*sender*/) {
    if (LayoutInfo* info = InfoFor(SelectedNote())) info->EditName();
}

}  // namespace plx
