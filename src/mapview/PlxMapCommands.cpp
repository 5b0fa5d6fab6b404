/*
 * Carries out requests made at the map view by passing them to the view controller, its
 * coordinator, the view state, the document or the map. These partners are looked up anew on each
 * call, and a request whose partner is absent usually ends quietly or answers false, null or
 * empty. Forward sends named actions through the controller's responder; other requests call a
 * typed method on the partner. Column changes are stored in the view state first and announced
 * afterwards. FileFocusBack has to run before FocusOn moves the view, because it records the
 * container shown at that moment.
 */
#include "mapview/PlxMapCommands.h"

#include <QPointer>

#include "document/PlxDocument.h"
#include "drawing/layout/DrawingPolicy.h"
#include "drawing/layout/LayoutInfo.h"
#include "mapview/IMapViewController.h"
#include "mapview/IViewState.h"
#include "mapview/PlxMap.h"
#include "mapview/PlxMapSelector.h"
#include "mapview/PlxMapValet.h"
#include "model/Hypertext.h"
#include "model/HypertextSearch.h"
#include "platform/core/Localized.h"
#include "platform/core/UndoManager.h"
#include "platform/qt/Responder.h"
#include "widgets/PlxTextField.h"

namespace plx {

namespace {

// A null controller gives a null coordinator, so callers need to test only the one pointer.
IMapCoordinator* CoordinatorOf(IMapViewController* controller) {
    return controller ? controller->Coordinator() : nullptr;
}

}  // namespace

void PlxMapCommands::Forward(std::string_view selector, QObject* sender) const {
    IMapViewController* controller = ViewController();
    if (!controller) return;
    // An empty handler means the controller has no such action; the request is then dropped and
    // the caller is not told.
    if (platform::Responder::ActionHandler handler = controller->AsResponder().ActionFor(selector))
        handler(sender);
}

void PlxMapCommands::Indent(PlxTextField* field) { Forward("indentSelectedNotes:", field); }

void PlxMapCommands::Outdent(PlxTextField* field) { Forward("outdentSelectedNotes:", field); }

void PlxMapCommands::NextColumn(PlxTextField* field) { Forward("nextColumn:", field); }

void PlxMapCommands::PreviousColumn(PlxTextField* field) { Forward("previousColumn:", field); }

void PlxMapCommands::ToggleUseColumns() {
    IViewState* state = ViewState();
    if (!state) return;
    // The setting is inverted before the change is announced, so that whoever reacts to it reads
    // the new value.
    state->SetShowColumns(!state->ShowColumns());
    UpdateColumns();
}

void PlxMapCommands::UpdateColumns() { ViewStateHasChanged(); }

void PlxMapCommands::SetColumnString(std::string const& columns) {
    IViewState* state = ViewState();
    if (!state || state->ColumnString() == columns) return;
    state->SetColumnString(columns);
    ViewStateHasChanged();
    RedrawItems();
}

void PlxMapCommands::Import(platform::PDragInfo const& info, Node* father, Node* elder) {
    if (IMapViewController* controller = ViewController()) controller->Import(info, father, elder);
}

bool PlxMapCommands::IgnoreClicks() const {
    IMapViewController* controller = ViewController();
    return controller && controller->IgnoreClicks();
}

void PlxMapCommands::IgnoreMouseDuringPopover() {
    if (IMapViewController* controller = ViewController()) controller->IgnoreMouseDuringPopover();
}

void PlxMapCommands::UpdateExpansionState() {
    if (IMapViewController* controller = ViewController()) controller->UpdateExpansionState();
}

Node* PlxMapCommands::Dragging() const {
    IMapViewController* controller = ViewController();
    // Null stands both for no drag and for no controller; callers cannot tell the two apart.
    return controller ? controller->Dragging() : nullptr;
}

void PlxMapCommands::SetDragging(Node* note) {
    if (IMapViewController* controller = ViewController()) controller->SetDragging(note);
}

void PlxMapCommands::DontTrackLink() {
    if (IMapViewController* controller = ViewController()) controller->DontTrackLink();
}

void PlxMapCommands::DisplayHoverExpressionFor(LayoutInfo* info) {
    if (IMapCoordinator* coordinator = CoordinatorOf(ViewController()))
        coordinator->DisplayHoverExpressionFor(info);
}

void PlxMapCommands::HideHoverExpressionFor(LayoutInfo* info) {
    if (IMapCoordinator* coordinator = CoordinatorOf(ViewController()))
        coordinator->HideHoverExpressionFor(info);
}

void PlxMapCommands::CancelEditing() {
    Hypertext* hypertext = GetHypertext();
    // The shared pointer keeps the document alive for the length of the call. A missing hypertext
    // and a hypertext without a document both end here.
    if (std::shared_ptr<PlxDocument> document = hypertext ? hypertext->GetDocument() : nullptr)
        document->CancelEditing();
}

bool PlxMapCommands::HasShadow() const {
    DrawingPolicy* policy = GetDrawingPolicy();
    return policy && policy->HasShadow();
}

void PlxMapCommands::FocusOn(Node* container) {
    // The controller is asked first, and a true answer settles the request. With no controller, or
    // on a false answer, the map is set directly, but only for a non-null container.
    if (IMapViewController* controller = ViewController();
        controller && controller->FocusOn(container))
        return;
    PlxMap& map = Map();
    if (container) map.SetParentSafely(container);
}

void PlxMapCommands::FileFocusBack(platform::UndoManager* undo) {
    if (!undo) return;
    // The undo step can outlive the map view: the QPointer turns null when the view is destroyed,
    // and the step then does nothing. The container is read now, not when the step runs: with A
    // shown and B about to be, the step holds A, and undoing calls FocusOn(A).
    QPointer<PlxMap> shown(&Map());
    Node* container = Map().Parent();
    undo->RegisterUndo(
        [shown, container](platform::UndoManager::Argument const&) {
            if (shown) shown->Commands().FocusOn(container);
        },
        nullptr);
    undo->SetActionName(platform::Localized("Focus View"));
}

void PlxMapCommands::Edited(Node* note) {
    if (LayoutInfo* info = note ? InfoFor(note) : nullptr) info->Edited();
}

void PlxMapCommands::DoExpand(NodeVector const& notes) { Map().ToggleExpand(notes); }

void PlxMapCommands::DidCreate(Node* note) {
    PlxMap& map = Map();
    if (!note) return;
    // The move is reported and the item order restored before the immediate update below, so that
    // this one pass takes in both. Selecting and scrolling come last because they work on what
    // that pass produced.
    map.ItemHasMoved();
    map.Valet().RestoreItemOrderAfterChange();
    map.RedrawItems();
    // The new note needs its record and item view now: its name is edited next.
    map.UpdateTextAndLayoutImmediately();
    map.Selector().Select(note);
    map.ScrollTo(note);
}

std::vector<std::string> PlxMapCommands::RecentSearches() const {
    Hypertext* document = GetHypertext();
    // The search object is a temporary made for this call, and SetRecentSearches makes another, so
    // the list itself has to live outside it.
    return document ? HypertextSearch(document).RecentSearches() : std::vector<std::string>();
}

void PlxMapCommands::SetRecentSearches(std::vector<std::string> const& searches) {
    Hypertext* document = GetHypertext();
    if (!document) return;
    // The overload with an argument stores the list, the one without reads it. Storing comes
    // before the coordinator is told, so that a refresh finds the new list.
    HypertextSearch(document).RecentSearches(searches);
    // The window's find bar lists them too.
    if (IMapCoordinator* coordinator = CoordinatorOf(ViewController()))
        coordinator->UpdateRecentSearches();
}

void PlxMapCommands::EditSummaryTable() {
    PlxMap& map = Map();
    if (IMapViewController* controller = map.ViewController()) controller->EditSummaryTable();
}

}  // namespace plx
