#pragma once

// What the map view asks of its view controller, which sits right after it in the responder
// chain and owns the window's coordinator. The map interaction's controller implements it; tests
// hand in recording ones. Every operation but AsResponder is optional: the defaults do nothing
// and answer no, none or null, as a view without a controller would get.
//
// Main thread only.

#include <QCursor>

#include <optional>
#include <string>
#include <vector>

#include "graphics/SPoint.h"
#include "mapview/IMapCoordinator.h"
#include "model/NodeVector.h"
#include "platform/qt/PDragInfo.h"

namespace plx {

namespace platform {
class PEvent;
class Responder;
}  // namespace platform

class DC;
class IItemView;
class IViewState;
class LayoutInfo;
class Node;
class PlxMap;

// The window's view-type control: the toolbar item whose identifier is "Views".
class IToolbarItem {
public:
    virtual ~IToolbarItem() = default;
    virtual std::string Identifier() const = 0;
    // Selects the segment at the index.
    virtual void SelectSegment(int index) = 0;
};

class IMapViewController {
public:
    virtual ~IMapViewController() = default;

    virtual platform::Responder& AsResponder() = 0;
    virtual IMapCoordinator* Coordinator() { return nullptr; }
    // The map view it controls; null when none.
    virtual PlxMap* MapView() const { return nullptr; }

    // Made by its plain initialiser rather than loaded with its window.
    virtual bool IsTest() const { return false; }
    virtual bool WindowIsVisible() const { return false; }
    virtual bool IsReading() const { return false; }
    // The note being dragged; null when none.
    virtual Node* Dragging() const { return nullptr; }
    virtual void SetDragging(Node* /*note*/) {}
    // The view is being scrolled by dragging.
    virtual bool DragScrolling() const { return false; }
    // A link is being dragged from a note.
    virtual bool IsTrackingLink() const { return false; }
    // The cursor over the view's background; none leaves the default.
    virtual std::optional<QCursor> ChosenCursor() const { return std::nullopt; }
    // Draws the selection marquee, while there is one.
    virtual void DrawMarquee(DC* /*dc*/) {}

    // The selection is about to change, and has changed.
    virtual void WillChangeSelection() {}
    virtual void DidChangeSelection() {}
    virtual void WillUpdateLayout() {}
    virtual void DidUpdateLayout() {}
    virtual void WillSetParent() {}
    // A tab's saved view state is about to be applied.
    virtual void WillRestoreViewState(IViewState* /*saved*/) {}
    // Where the last contextual menu was opened on the background, in map units; none once a
    // note has been clicked since (new notes then go where the keyboard puts them).
    virtual void SetMenuPos(std::optional<SPoint> const& /*point*/) {}
    virtual std::optional<SPoint> MenuPos() const { return std::nullopt; }
    // The same click in view coordinates, and that a contextual menu is in use.
    virtual void SetMenuLocal(SPoint const& /*point*/) {}
    virtual void SetUsingContextualMenu(bool /*using*/) {}
    // A link drag from a note ends.
    virtual void DontTrackLink() {}
    // A note's name or size changed through its record.
    virtual void Renamed(LayoutInfo* /*info*/) {}
    virtual void Resized(LayoutInfo* /*info*/) {}
    // Notes were expanded or collapsed in the view.
    virtual void UpdateExpansionState() {}
    // The split between the view pane and the text pane: its ratio, and that it was resized.
    virtual double SplitViewRatio() const { return 0.5; }
    virtual void SplitViewDidResize() {}
    virtual void DidSetParent() {}
    virtual void WillDelete(Node const* /*note*/) {}
    virtual void AttributesHaveChanged() {}

    virtual void UpdateBackdrop() {}
    virtual void UpdateBackdrop(BackdropFocus /*focus*/) {}
    virtual void NeedsBackdrop(bool /*needs*/) {}
    virtual void UseAttributeBrowser(bool /*use*/) {}
    virtual void ViewStateHasChanged(IViewState* /*state*/) {}

    virtual Node* AttributeBrowserNodeAt(SPoint const& /*point*/) { return nullptr; }
    virtual Node* TreemapNodeAt(SPoint const& /*point*/) { return nullptr; }

    // The items of the window's toolbar, in order.
    virtual std::vector<IToolbarItem*> ToolbarItems() { return {}; }

    // Commands the map view passes on: the background editor, moving the selection up or down,
    // and passing clicks on while a popover from the map is open.
    virtual void EditBackground() {}
    virtual void EditSummaryTable() {}
    // A new container was shown: the current tab's thumbnail is drawn again, and the text tab
    // the view state names was selected.
    virtual void UpdateCurrentThumbnail() {}
    virtual void DidSelectTextTabAtIndex(int /*index*/) {}
    virtual void MoveUp() {}
    virtual void MoveDown() {}
    virtual void IgnoreMouseDuringPopover() {}
    // While a popover opened from the map is shown, clicks on notes pass on unhandled.
    virtual bool IgnoreClicks() const { return false; }
    // Shows the container as one undoable step; answers whether it did (without a controller the
    // map shows it itself).
    virtual bool FocusOn(Node* /*container*/) { return false; }

    // Drops on the map's background: the view passes its drag-destination messages on. The
    // defaults refuse every drag.
    virtual platform::DragOperation DraggingEntered(platform::PDragInfo const& /*info*/) {
        return platform::DragOperation::None;
    }
    virtual void DraggingExited(platform::PDragInfo const* /*info*/) {}
    virtual bool PerformDragOperation(platform::PDragInfo const& /*info*/) { return false; }
    virtual void ConcludeDragOperation(platform::PDragInfo const& /*info*/) {}
    // Files what is dragged into `father`, after `elder` (first when null).
    virtual void Import(platform::PDragInfo const& /*info*/, Node* /*father*/, Node* /*elder*/) {}
};

}  // namespace plx
