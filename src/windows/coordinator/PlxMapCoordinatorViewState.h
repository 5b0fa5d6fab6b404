#pragma once

// Applies a tab's view state to the window around the map view: the split between the view pane
// and the text pane, the tab bar, and the error button; carries the steps around a change of the
// shown container, the placing of note item views, and a window's start from one view state.
//
// The split view belongs to the window, which hands it in (SetSplitView); its first pane is the
// view pane, its second the text pane. Without one the split measurements use a width of 0 and
// the text share reads 0.5. The outline's column header, when the window has one, is handed every
// change of the view state and the split view's resizing, and told of the window's closing. The
// find bar is the coordinator's (FindBar): the Find command shows and hides it, and it closes
// with the window; a chosen find result is shown and selected in the view.
//
// Split ratios come two ways: the text share (a view state's split ratio, SplitViewRatio,
// SetSplitViewToDesiredSize) and the view share (SetSplitViewRatio, the text-only, view-only and
// both commands).
//
// Main thread only.

#include <QPointer>
#include <QSplitter>

#include "views/outline/ColumnHeaderView.h"
#include "windows/coordinator/PlxMapCoordinatorParts.h"

namespace plx {

class IFindBar;
class Node;
class VaskelView;
class ViewState;

class PlxMapCoordinatorViewState : public IMapCoordinatorViewState {
public:
    // Within this many points of the wanted divider place the split is left alone.
    static constexpr double kSplitTolerance = 1.5;

    using IMapCoordinatorViewState::IMapCoordinatorViewState;

    void SetSplitView(QSplitter* split) { splitView_ = split; }
    void SetColumnHeader(ColumnHeaderView* header) { columnHeader_ = header; }
    ColumnHeaderView* ColumnHeader() const { return columnHeader_.data(); }
    QSplitter* SplitView() const { return splitView_.data(); }
    VaskelView* TabView() const;

    // The map view shows a copy of the state.
    void Update(plx::ViewState const& state);
    // The window starts on the state alone: one tab, selected and shown.
    void UseViewState(plx::ViewState const& state);
    void ViewStateHasChanged(IViewState* state) override;
    void WillRestoreViewState(IViewState* state) override;
    void SelectionHasChanged(IViewState* state) override;
    void SplitViewDidResize() override;
    void SetSplitViewToDesiredSize(double textShare);
    void SetSplitViewRatio(double viewShare);
    double SplitViewRatio() const override;
    void WillSetParent(Node* note);
    void DoSetParent(Node* note);
    void DidSetParent(Node* container) override;
    void ScrollTo(Node* note);
    void AddMapItem(IItemView& view) override;
    void WillClose() override;
    void PerformFindPanelAction(Node* chosen) override;
    void UpdateRecentSearches() override;
    void SetSearchText(std::string const& text) override;

private:
    IFindBar* FindBar() const;
    double SplitWidth() const;
    void MoveDivider(double position);
    // The header takes the map view's state.
    void UpdateColumnHeader();

    QPointer<QSplitter> splitView_;
    QPointer<ColumnHeaderView> columnHeader_;
};

}  // namespace plx
