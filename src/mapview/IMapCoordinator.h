#pragma once

// What the map view, its parts and its controller ask of the window's coordinator. The
// coordinator lives with the window, above them; they reach it only through this, from the
// controller that owns it. Every request is optional: the defaults do nothing and answer no,
// none or null, as a window without the piece concerned would, so the base itself is the
// coordinator of a controller made without a window.
//
// Main thread only.

#include <string>

#include "graphics/SPoint.h"
#include "model/NodeVector.h"

namespace plx {

namespace platform {
class PEvent;
}

// Whether the backdrop is shown with the focus (the map view is first responder) or without.
enum class BackdropFocus { kInactive, kActive };

class IItemView;
class ILinkTracking;
class IMapViewController;
class IViewState;
class LayoutInfo;
class LinkRecord;
class Node;
class PlxMap;
class PlxProgressBarView;

class IMapCoordinator {
public:
    virtual ~IMapCoordinator() = default;

    // The controller that owns it, held weakly.
    virtual void ForMapController(IMapViewController* /*controller*/) {}
    // Builds the text tabs over the map view.
    virtual void UseMapView(PlxMap& /*map*/) {}

    // --- The text pane. ---
    virtual void TextWillClose() {}
    virtual void TextSplitViewDidResize() {}
    virtual void UpdateTextPane(NodeVector const& /*selected*/) {}
    // The text pane shows the selected note's text anew (after a command changed it).
    virtual void UpdateText() {}
    virtual void HighlightText(std::string const& /*text*/) {}
    virtual void TextWillChangeSelection() {}
    // A modifier key went down or up alone; the text part sees it before the map view.
    virtual void TextFlagsChanged(platform::PEvent const& /*event*/) {}
    // The text part's ruler.
    virtual bool RulerIsVisible() const { return false; }
    virtual void ShowRuler() {}
    // The text pane's tab view shows the tab at the index; the map view's report that the user
    // picked one.
    virtual void SelectTextTab(int /*index*/) {}
    virtual void DidSelectTextTabAtIndex(int /*index*/) {}
    // The text pane is read, not edited.
    virtual bool IsReader() const { return false; }
    virtual void SwitchToTextPane() {}
    // A link parked from the text pane goes into the window's main parking space.
    virtual void Park(LinkRecord const* /*record*/) {}

    // --- The view state applied to the window. ---
    // Adds an item view to the map view, in front of those already there.
    virtual void AddMapItem(IItemView& /*view*/) {}
    virtual void DidSetParent(Node* /*container*/) {}
    // The Find command (no note: the find bar shows or hides) or a chosen find result (the note
    // shown and selected); and the view's commands have stored new recent searches.
    virtual void PerformFindPanelAction(Node* /*chosen*/) {}
    virtual void UpdateRecentSearches() {}
    // The map view's state changed, or a tab's is about to be put back into it.
    virtual void ViewStateHasChanged(IViewState* /*state*/) {}
    virtual void WillRestoreViewState(IViewState* /*state*/) {}
    // The map view's selection changed: the tab shown keeps it, to be saved with it.
    virtual void SelectionHasChanged(IViewState* /*state*/) {}
    // The share of the split view's width the text pane has, and the map view's report that the
    // split view has resized its panes.
    virtual double SplitViewRatio() const { return 0.5; }
    virtual void SplitViewDidResize() {}

    // --- The window's tabs. ---
    // Opens a tab on the container shown; false where the window has no tab bar.
    virtual bool OpenNewTab() { return false; }
    virtual void NextTab() {}
    virtual void PreviousTab() {}
    virtual void WillDelete(Node const* /*note*/) {}

    // --- The first-use hints and the backdrop. ---
    // The hints show exactly while the shown container is the document's empty root.
    virtual void UpdateHints() {}
    // The hint view shows the typed text.
    virtual void TellHints(std::string const& /*text*/) {}
    virtual void UpdateBackdrop(Node* /*container*/) {}
    virtual void UpdateBackdrop(Node* /*container*/, BackdropFocus /*focus*/) {}
    // The backdrop draws only while the view type asks for it.
    virtual void NeedsBackdrop(bool /*needs*/) {}

    // --- The hover text. ---
    // The panel beside the record's body; hiding cancels only for the pending or shown note.
    virtual void DisplayHoverExpressionFor(LayoutInfo* /*info*/) {}
    virtual void HideHoverExpressionFor(LayoutInfo* /*info*/) {}
    virtual void HideHoverExpression() {}

    // --- The attribute browser, which stands in for the map view while a tab shows it. ---
    // Shows the browser (and hides the map view) or the reverse.
    virtual void UseAttributeBrowser(bool /*use*/) {}
    // The document changed: the browser regroups.
    virtual void UpdateAttributeBrowser() {}
    // The note of the browser's row under the point of the map view; null for none.
    virtual Node* AttributeBrowserNodeAt(SPoint const& /*point*/) { return nullptr; }

    // --- Other pieces. ---
    // What a link dragged from a note draws and parks through; null without one.
    virtual ILinkTracking* LinkTracking() { return nullptr; }
    // The strip that shows a long task's progress; null without one.
    virtual PlxProgressBarView* ProgressBarView() const { return nullptr; }
    virtual void WillExport() {}
};

}  // namespace plx
