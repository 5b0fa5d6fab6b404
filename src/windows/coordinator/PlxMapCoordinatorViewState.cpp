/*
 * Keeps the map view, the selected tab, the splitter and the column header in step as the view
 * state changes. The map view works on a copy of the tab's state, so changes are carried across
 * explicitly: ViewStateHasChanged and SelectionHasChanged go from the map to the bar, Update goes
 * from a state to the map. The split is stored as the text pane's share, while the splitter is
 * moved by the width of its first pane. The rest serves the find bar and the steps around a change
 * of container.
 */
#include "windows/coordinator/PlxMapCoordinatorViewState.h"

#include <QList>
#include <QSplitter>
#include <QWidget>

#include <algorithm>
#include <cmath>

#include "drawing/layout/IItemView.h"
#include "drawing/layout/LayoutInfo.h"
#include "mapview/BreadcrumbView.h"
#include "mapview/MapItemView.h"
#include "mapview/PlxMap.h"
#include "mapview/PlxMapItemManager.h"
#include "mapview/PlxMapSelector.h"
#include "mapview/WithMap.h"
#include "model/Node.h"
#include "platform/qt/Responder.h"
#include "windows/VaskelView.h"
#include "windows/ViewState.h"
#include "windows/coordinator/PlxMapCoordinator.h"
#include "windows/coordinator/PlxMapCoordinatorBrowser.h"
#include "windows/coordinator/PlxMapCoordinatorErrors.h"
#include "windows/coordinator/PlxMapCoordinatorHints.h"
#include "windows/coordinator/PlxMapCoordinatorHover.h"
#include "windows/coordinator/PlxMapCoordinatorTabs.h"

namespace plx {

namespace {

// Null and a state of another class both give null, so callers need only one test.
plx::ViewState const* TabStateOf(IViewState const* state) {
    return dynamic_cast<plx::ViewState const*>(state);
}

}  // namespace

VaskelView* PlxMapCoordinatorViewState::TabView() const {
    return PlxMapCoordinatorTabs::TabBarOf(Coordinator());
}

void PlxMapCoordinatorViewState::Update(plx::ViewState const& state) {
    // The copy keeps later changes in the map view from writing into the caller's state.
    WithMap(MapView(), [&](PlxMap& map) { map.SetViewState(state.Copy()); });
}

void PlxMapCoordinatorViewState::UseViewState(plx::ViewState const& state) {
    VaskelView* bar = TabView();
    if (bar) {
        bar->RemoveAllTabs();
        // The window's first tab registers no undo: undo must not empty the bar.
        bar->NewTab(Undoable::kNo);
        // The tab holds the state itself, whether or not the map view reports it back.
        if (auto tab = bar->Tab(0)) tab->SetViewState(&state);
    }
    Update(state);
    // The tab is selected last, when both it and the map view already have the state.
    if (bar) bar->Clicked(bar->Tab(0).get());
}

void PlxMapCoordinatorViewState::ViewStateHasChanged(IViewState* given) {
    plx::ViewState const* state = TabStateOf(given);
    if (!state) return;
    if (VaskelView* bar = TabView()) bar->UpdateViewState(*state);
    // The divider follows the state's ratio, which is the text pane's share of the width.
    SetSplitViewToDesiredSize(state->SplitRatio());
    UpdateColumnHeader();
    PlxMapCoordinator* coordinator = Coordinator();
    if (auto* errors =
            coordinator ? dynamic_cast<PlxMapCoordinatorErrors*>(coordinator->Errors()) : nullptr)
        errors->UpdateErrorButton();
}

void PlxMapCoordinatorViewState::SelectionHasChanged(IViewState* given) {
    // The map view shows a copy of the selected tab's state: only the selection goes across, the
    // tab bar is not redrawn for it.
    if (!given) return;
    if (VaskelView* bar = TabView()) bar->UpdateSelection(given->Selection());
}

void PlxMapCoordinatorViewState::WillRestoreViewState(IViewState* given) {
    if (!given) return;
    SetSplitViewToDesiredSize(given->SplitRatio());
    PlxMapCoordinator* coordinator = Coordinator();
    // A state of the attribute browser also concerns the browser part, which is told in advance.
    if (given->GetViewType() == ViewType::kAttributeBrowser && coordinator &&
        coordinator->Browser())
        coordinator->Browser()->WillRestoreViewState(given);
}

void PlxMapCoordinatorViewState::UpdateColumnHeader() {
    ColumnHeaderView* header = columnHeader_.data();
    if (!header) return;
    WithMap(MapView(), [header](PlxMap& map) {
        // The header gets its map before it is updated for that map's state.
        header->SetOutline(&map);
        header->UpdateForViewState(map.SharedViewState());
    });
}

void PlxMapCoordinatorViewState::WillClose() {
    if (IFindBar* bar = FindBar()) bar->Closing();
    if (ColumnHeaderView* header = columnHeader_.data()) header->WillClose();
}

IFindBar* PlxMapCoordinatorViewState::FindBar() const {
    PlxMapCoordinator* coordinator = Coordinator();
    return coordinator ? coordinator->FindBar() : nullptr;
}

void PlxMapCoordinatorViewState::PerformFindPanelAction(Node* chosen) {
    PlxMap* map = MapView();
    if (chosen) {
        // A chosen find result: its container shown when the view has not laid it out.
        if (!map) return;
        LayoutInfo* info = map->InfoFor(chosen);
        // A note without a valid layout is not in the view at present, so its container is opened
        // first and the selection made there. A note without a father leaves the container as it
        // is.
        if ((!info || !info->IsValid()) && chosen->Father()) map->SetParent(chosen->Father());
        map->Selector().Select(chosen, Extend::kNo);
        if (map->window()) platform::Responder::MakeFirstResponder(map->window(), map);
        return;
    }
    IFindBar* bar = FindBar();
    if (!bar || bar->ToggleVisibility()) return;
    // The bar has just been hidden: the selected note's item view takes the keys, when it can.
    Node* selected = map ? map->Selector().SelectedNote() : nullptr;
    LayoutInfo* info = selected ? map->InfoFor(selected) : nullptr;
    // A selected note may have no layout, and a layout may have no item view; in either case the
    // keyboard focus stays where it is.
    MapItemView* item = info ? map->ItemManager().ItemViewOf(info) : nullptr;
    if (item && map->window()) platform::Responder::MakeFirstResponder(map->window(), item);
}

void PlxMapCoordinatorViewState::UpdateRecentSearches() {
    if (IFindBar* bar = FindBar()) bar->UpdateRecentSearches();
}

void PlxMapCoordinatorViewState::SetSearchText(std::string const& text) {
    if (IFindBar* bar = FindBar()) bar->SetSearchText(text);
}

void PlxMapCoordinatorViewState::SplitViewDidResize() {
    // The header is brought up to date whatever the state; the bar hears of the resize only when
    // the map's state is a tab's.
    UpdateColumnHeader();
    plx::ViewState const* state = WithMap<plx::ViewState const*>(
        MapView(), nullptr, [](PlxMap& map) { return TabStateOf(map.ViewState()); });
    if (!state) return;
    if (VaskelView* bar = TabView()) bar->UpdateViewState(*state);
}

double PlxMapCoordinatorViewState::SplitWidth() const {
    QSplitter const* split = splitView_.data();
    if (!split) return 0.0;
    double width = 0;
    // The panes are added up instead of taking the splitter's own width, which would include the
    // handle between them.
    for (int size : split->sizes()) width += size;
    return width;
}

void PlxMapCoordinatorViewState::MoveDivider(double position) {
    QSplitter* split = splitView_.data();
    if (!split || split->count() < 2) return;
    double const width = SplitWidth();
    // The position is held within the width, and the second pane takes the exact remainder, so
    // rounding never changes the total: 333.4 of 1000 gives 333 and 667.
    int const first = static_cast<int>(std::lround(std::clamp(position, 0.0, width)));
    int const total = static_cast<int>(std::lround(width));
    QList<int> sizes = split->sizes();
    sizes[0] = first;
    sizes[1] = total - first;
    split->setSizes(sizes);
}

double PlxMapCoordinatorViewState::SplitViewRatio() const {
    double const width = SplitWidth();
    QSplitter const* split = splitView_.data();
    // Before the splitter has any width there is nothing to divide by, and an even split is
    // reported.
    if (!split || !(width > 0)) return 0.5;
    // The text pane's share is what the first pane leaves: 700 of 1000 gives 0.3.
    return 1.0 - split->sizes()[0] / width;
}

void PlxMapCoordinatorViewState::SetSplitViewToDesiredSize(double textShare) {
    QSplitter const* split = splitView_.data();
    if (!split || !std::isfinite(textShare)) return;
    double const width = SplitWidth();
    // One point is added to the text's width, and the sum is capped at the whole. A share of 0.3
    // of 1000 gives 301 for the text and a divider at 699; a share of 1 gives 1000 and a divider
    // at 0.
    double const text = std::min(width, textShare * width + 1);
    double const position = width - text;
    // A state that asks for nearly the present split therefore causes no resize.
    if (std::abs(split->sizes()[0] - position) < kSplitTolerance) return;
    MoveDivider(position);
}

void PlxMapCoordinatorViewState::SetSplitViewRatio(double viewShare) {
    if (!std::isfinite(viewShare)) return;
    // Here the share is the first pane's, the opposite of SetSplitViewToDesiredSize: 0.25 of 800
    // puts the divider at 200. MoveDivider limits a share outside 0 to 1.
    MoveDivider(viewShare * SplitWidth());
    PlxMapCoordinator* coordinator = Coordinator();
    if (!coordinator) return;
    // Only the extremes switch panes: a share of exactly 0 leaves no room for the view, and one
    // above 0.98 hardly any for the text.
    if (viewShare == 0.0)
        coordinator->SwitchToTextPane();
    else if (viewShare > 0.98)
        coordinator->SwitchToMapView();
}

void PlxMapCoordinatorViewState::WillSetParent(Node* note) {
    WithMap(MapView(), [note](PlxMap& map) { map.WillSetParent(note); });
}

void PlxMapCoordinatorViewState::DoSetParent(Node* note) {
    WithMap(MapView(), [note](PlxMap& map) { map.DoSetParent(note); });
}

void PlxMapCoordinatorViewState::DidSetParent(Node* container) {
    PlxMapCoordinator* coordinator = Coordinator();
    if (!coordinator) return;
    PlxMap* map = MapView();
    // The hover view, the hints and the breadcrumbs are separate parts, and each may be absent
    // without stopping the others.
    if (map && coordinator->Hover()) coordinator->Hover()->InstallHoverView(*map);
    if (coordinator->Hints()) coordinator->Hints()->Set(container);
    if (BreadcrumbView* bar = coordinator->GetBreadcrumbView()) {
        // Animation is turned on before the bar hears of the new container, so that it applies to
        // this very change.
        bar->SetAnimate(BreadcrumbView::Animate::kYes);
        bar->ParentDidChange();
    }
    // The map view takes the keyboard focus last, after the other parts have been updated.
    if (map && map->window()) platform::Responder::MakeFirstResponder(map->window(), map);
}

void PlxMapCoordinatorViewState::ScrollTo(Node* note) {
    WithMap(MapView(), [&](PlxMap& map) {
        // The map view is told of the move before it is asked to scroll to the note.
        map.ItemHasMoved();
        map.ScrollTo(note);
    });
}

void PlxMapCoordinatorViewState::AddMapItem(IItemView& view) {
    // The item interface is not itself a widget, so the cast looks for the QWidget side of the
    // same object; an item view without one is not added.
    if (auto* widget = dynamic_cast<QWidget*>(&view))
        WithMap(MapView(), [widget](PlxMap& map) { map.AddSubview(*widget); });
}

}  // namespace plx
