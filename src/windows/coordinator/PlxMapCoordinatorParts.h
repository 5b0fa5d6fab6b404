#pragma once

// The coordinator's helpers that the document window brings (its tabs, the view state applied to
// the window, the view pane, the error list): their bases here hold what the coordinator asks of
// them, neutral; the window's folder derives the real ones and the window hands their makers to
// its coordinator (WindowParts).
//
// Main thread only.

#include <string>

#include "graphics/SPoint.h"
#include "windows/coordinator/PlxMapCoordinatorHelper.h"

namespace plx {

class IItemView;
class IViewState;

class IMapCoordinatorTabs : public PlxMapCoordinatorHelper {
public:
    using PlxMapCoordinatorHelper::PlxMapCoordinatorHelper;
    virtual void RestoreTabsForDocument(Hypertext* /*document*/, std::string const& /*windowId*/) {}
    virtual SPoint CurrentScrollPosition() const { return SPoint(); }
    virtual void WillDelete(Node const* /*note*/) {}
    virtual void WillClose() {}
    // Whether the window has a tab bar to open tabs in.
    virtual bool CanOpenTabs() const { return false; }
    // The window's tab bar opens a tab (on the container shown) or moves to the next or previous.
    virtual void NewTab() {}
    virtual void NextTab() {}
    virtual void PreviousTab() {}
};

class IMapCoordinatorViewState : public PlxMapCoordinatorHelper {
public:
    using PlxMapCoordinatorHelper::PlxMapCoordinatorHelper;
    virtual void AddMapItem(IItemView& /*view*/) {}
    virtual void DidSetParent(Node* /*container*/) {}
    virtual void SetSearchText(std::string const& /*text*/) {}
    virtual void PerformFindPanelAction(Node* /*chosen*/) {}
    virtual void UpdateRecentSearches() {}
    virtual void WillClose() {}
    // The map view's state changed, or a tab's is about to be put back into it.
    virtual void ViewStateHasChanged(IViewState* /*state*/) {}
    virtual void WillRestoreViewState(IViewState* /*state*/) {}
    // The map view's selection changed: the tab shown keeps it, to be saved with it.
    virtual void SelectionHasChanged(IViewState* /*state*/) {}
    // The share of the split view's width the text pane has (0.5 without a split view), and
    // the map view's report that the split view has resized its panes.
    virtual double SplitViewRatio() const { return 0.5; }
    virtual void SplitViewDidResize() {}
};

class IMapCoordinatorViewPane : public PlxMapCoordinatorHelper {
public:
    using PlxMapCoordinatorHelper::PlxMapCoordinatorHelper;
    virtual void SetDocument(Hypertext* /*document*/) {}
    virtual void DidChangeSelection() {}
    virtual void WillExport() {}
    virtual void WillClose() {}
};

class IMapCoordinatorErrors : public PlxMapCoordinatorHelper {
public:
    using PlxMapCoordinatorHelper::PlxMapCoordinatorHelper;
};

}  // namespace plx
