/*
 * Carries out the map's commands for selecting all or nothing, zooming, switching tabs and
 * changing the shown container. Most items are enabled by the same test, that a map view and a
 * container exist, and some add conditions on the selected note. The work is handed on: selection
 * to the map's selector and layout policy, tabs to the coordinator, the change of container to the
 * window controller. Where a step can fail, the later ones depend on its answer, so a refused tab
 * or focus leaves the view as it was.
 */
#include "mapinteraction/PlxMapViewControllerNavigationActions.h"

#include <string>

#include "drawing/layout/LayoutPolicy.h"
#include "mapinteraction/PlxMapViewController.h"
#include "mapview/PlxMap.h"
#include "mapview/PlxMapSelector.h"
#include "model/Node.h"
#include "model/NodeFacade.h"
#include "model/StChanges.h"
#include "platform/core/Localized.h"
#include "platform/core/UndoManager.h"

namespace plx {

namespace {

// Whether a container is shown, which every command here needs.
bool ViewShowsContainer(PlxMapViewControllerAction const& command) {
    return command.MapView() && command.Parent();
}

// Selects everything or nothing as one change of the document, filed for undo when the
// selection changed.
enum class SelectionSweep { kEverything, kNothing };

void SweepSelection(PlxMapViewControllerAction const& command, SelectionSweep sweep,
                    std::string const& undoName) {
    // The batch is opened outside the undoable sweep, so it encloses both the selection change and
    // its filing.
    command.WithMap([&](PlxMap& map) {
        Node* shown = command.Parent();
        if (!shown) return;
        StChanges batch(shown);
        PlxMapSelector& selector = map.Selector();
        selector.SweepUndoably(command.UndoManager(), undoName, [&] {
            // The view type may clear the selection before it selects: one change for the
            // listeners.
            selector.WillChangeSelection();
            // The layout policy decides what "everything" covers in its kind of view. Without a
            // policy, selecting all leaves the selection alone; clearing needs none.
            LayoutPolicy* policy = map.GetLayoutPolicy();
            if (sweep == SelectionSweep::kEverything) {
                if (policy) policy->SelectAll();
            } else
                selector.SelectNodes(NodeVector(), Extend::kNo);
            selector.DidChangeSelection();
        });
    });
}

bool ShowsRowsOfNotes(PlxMap const& map) { return map.IsOutline() || map.IsChart(); }

}  // namespace

// ---- Select all, deselect all ----------------------------------------------------------------

bool PlxMapViewControllerSelectAll::ValidateMenuItem(QAction* /*item*/) {
    return ViewShowsContainer(*this);
}

void PlxMapViewControllerSelectAll::Do(QObject* /*sender*/) {
    SweepSelection(*this, SelectionSweep::kEverything, "Select All");
}

bool PlxMapViewControllerDeselectAll::ValidateMenuItem(QAction* /*item*/) {
    return ViewShowsContainer(*this);
}

void PlxMapViewControllerDeselectAll::Do(QObject* /*sender*/) {
    SweepSelection(*this, SelectionSweep::kNothing, "Deselect All");
}

// ---- Zoom ------------------------------------------------------------------------------------

bool PlxMapViewControllerMagnify::ValidateMenuItem(QAction* /*item*/) {
    return ViewShowsContainer(*this);
}

void PlxMapViewControllerMagnify::Do(QObject* /*sender*/) {
    if (MapView()) SetScale(Scale() * kStep);
}

bool PlxMapViewControllerShrink::ValidateMenuItem(QAction* /*item*/) {
    return ViewShowsContainer(*this);
}

void PlxMapViewControllerShrink::Do(QObject* /*sender*/) {
    // Divides by the factor Magnify multiplies by, so a step out mirrors a step in and a change to
    // kStep affects both.
    if (MapView()) SetScale(Scale() / PlxMapViewControllerMagnify::kStep);
}

bool PlxMapViewControllerStandardScale::ValidateMenuItem(QAction* /*item*/) {
    return ViewShowsContainer(*this);
}

void PlxMapViewControllerStandardScale::Do(QObject* /*sender*/) {
    if (MapView()) SetScale(kStandardScale);
}

// ---- Tabs ------------------------------------------------------------------------------------

bool PlxMapViewControllerNewTab::ValidateMenuItem(QAction* /*item*/) {
    if (!ViewShowsContainer(*this)) return false;
    // With nothing selected the command stays enabled, since Do then opens the shown container in
    // the new tab.
    Node* selected = SelectedNote();
    if (!selected) return true;
    NodeFacade const note(selected);
    return !note.IsAdornment() && !note.IsAlias();
}

bool PlxMapViewControllerNewTab::OpenNewTab(PlxMapViewControllerAction const& command) {
    // False when there is no coordinator as well as when it opens no tab; Do treats both alike.
    IMapCoordinator* coordinator = command.Coordinator();
    return coordinator && coordinator->OpenNewTab();
}

void PlxMapViewControllerNewTab::Do(QObject* /*sender*/) {
    if (!ValidateMenuItem(nullptr)) return;
    // The note is picked before the tab opens. Afterwards the selection and the container would be
    // read from the new tab.
    Node* shown = SelectedNote();
    if (!shown) shown = Parent();
    // Without a tab the note would replace what this tab shows.
    if (!OpenNewTab(*this)) return;
    // The map view now shows the new tab.
    WithMap([shown](PlxMap& map) { map.SetParentSafely(shown); });
}

bool PlxMapViewControllerNextTab::ValidateMenuItem(QAction* /*item*/) {
    return ViewShowsContainer(*this);
}

void PlxMapViewControllerNextTab::Do(QObject* /*sender*/) {
    if (IMapCoordinator* coordinator = Coordinator()) coordinator->NextTab();
}

bool PlxMapViewControllerPreviousTab::ValidateMenuItem(QAction* /*item*/) {
    return ViewShowsContainer(*this);
}

void PlxMapViewControllerPreviousTab::Do(QObject* /*sender*/) {
    if (IMapCoordinator* coordinator = Coordinator()) coordinator->PreviousTab();
}

// ---- Focus, expand view ----------------------------------------------------------------------

bool PlxMapViewControllerFocus::ValidateMenuItem(QAction* /*item*/) {
    Node* selected = SelectedNote();
    return ViewShowsContainer(*this) && selected && !NodeFacade(selected).IsAdornment();
}

void PlxMapViewControllerFocus::Do(QObject* /*sender*/) {
    if (!ValidateMenuItem(nullptr)) return;
    Node* selected = SelectedNote();
    auto* controller = WindowController();
    WithMap([&](PlxMap& map) {
        // Focusing on the container already shown is a no-op and leaves no undo name behind.
        if (!controller || selected == Parent()) return;
        // The controller files the way back to the container shown now.
        if (!controller->FocusOn(selected)) return;
        // The name is set only after FocusOn has succeeded, because it labels the step filed
        // there. Set earlier, it could rename an unrelated one.
        if (platform::UndoManager* undo = UndoManager())
            undo->SetActionName(platform::Localized("Focus View"));
        map.Selector().Select(selected);
    });
}

bool PlxMapViewControllerExpandView::ValidateMenuItem(QAction* /*item*/) {
    Node* shown = Parent();
    return MapView() && shown && !shown->IsRoot();
}

// Climbs one level per call. In an outline showing F, with b selected inside a inside F, the first
// call selects a and the second selects F. The third finds F itself selected and shows F's father
// instead. Other kinds of view go straight to the father of the shown container.
void PlxMapViewControllerExpandView::Do(QObject* /*sender*/) {
    WithMap([&](PlxMap& map) {
        Node* shown = Parent();
        if (!shown) return;
        Node* selected = SelectedNote();
        if (ShowsRowsOfNotes(map) && selected && selected != shown) {
            Node* father = selected->Father();
            // The root is never a row: selecting it would change nothing worth undoing.
            if (!father || father->IsRoot()) return;
            // Only the selection moves here, and it files its own undo; the container stays the
            // same.
            map.Selector().SelectUndoably(father, UndoManager());
            return;
        }
        if (shown->IsRoot()) return;
        Node* father = shown->Father();
        auto* controller = WindowController();
        if (!father || !controller || !controller->FocusOn(father)) return;
        if (platform::UndoManager* undo = UndoManager())
            undo->SetActionName(platform::Localized("Expand View"));
        // The former container's father is now the one shown. Selecting it lets the next call
        // climb again from there.
        if (ShowsRowsOfNotes(map) && !father->IsRoot()) map.Selector().Select(father);
    });
}

}  // namespace plx
