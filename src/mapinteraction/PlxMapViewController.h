#pragma once

// The controller of a window's map view: it sits right after the view in the responder chain,
// owns the window's coordinator and the map's commands, turns each registered action that
// reaches it into its command (ActionFor), validates their menu items, and records selection
// changes for undo.
//
// Dispatch of a command: find it by the action's name, run it, clear the contextual-menu flag,
// and mark the document changed only when the command changed it: it filed an undo entry other
// than the selection steps it asked this controller for. (Edits that file nothing but change
// a note mark the document themselves through the change dispatch; copying, selection moves,
// no-ops and unknown actions leave it unmarked.)
//
// The view keeps the controller weakly; the window owns it and drops it after the view.
//
// Main thread only.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "mapinteraction/Actionable.h"
#include "mapinteraction/MapDropImport.h"
#include "mapinteraction/PlxMapCursor.h"
#include "mapinteraction/PlxMapDrag.h"
#include "mapinteraction/PlxMapViewControllerAction.h"
#include "mapinteraction/SelectionMarquee.h"
#include "mapinteraction/Typer.h"
#include "mapview/IMapViewController.h"
#include "mapview/PlxMapSelector.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/Timer.h"
#include "platform/qt/Responder.h"

namespace plx {

class LinkInfo;
class PlxMapViewLinkWidgetTracker;

namespace platform {
class UndoManager;
}

class PlxMapViewController : public platform::Responder,
                             public IMapViewController,
                             public Actionable,
                             public PlxActor,
                             public Tellable,
                             public SelectionMarqueeUser {
public:
    // Made without a window (tests): layout does not animate.
    enum class Made { kForWindow, kForTest };

    // It owns the window's coordinator; without one it has the neutral base, as a controller
    // without a window.
    explicit PlxMapViewController(Made made = Made::kForWindow,
                                  std::unique_ptr<IMapCoordinator> coordinator = nullptr);
    ~PlxMapViewController() override;

    // Connects the map view: the view-bound parts are made again and the controller joins the
    // responder chain after the view. Null disconnects.
    void SetMapView(PlxMap* map);

    // --- Commands. ---
    // The registered command for the action; null when none. (The responder's ActionFor answers
    // a handler that dispatches it.)
    PlxMapViewControllerAction* CommandFor(std::string_view selector) const;
    // Runs the registered command for the action as a menu item would.
    virtual void Dispatch(std::string_view selector, QObject* sender);
    ActionHandler ActionFor(std::string_view name) const override;
    bool ValidateMenuItem(QAction& item) override;
    PlxMapViewActions const& Actions() const { return *actions_; }
    // Adds a command after the registered ones (commands of families not listed yet).
    void AddCommand(std::unique_ptr<PlxMapViewControllerAction> command) {
        actions_->Add(std::move(command));
    }

    // --- Selection, recorded for undo as "Select". ---
    void Select(Node* note) override;
    void Select(Node* note, Extend extend);
    void ClearSelection() override;

    // --- Actionable. ---
    Hypertext* GetHypertext() const override;
    Node* SelectedNote() const override;
    NodeVector SelectedNotes() const override;
    std::optional<SPoint> MenuPos() const override { return menuPos_; }
    void SetMenuPos(std::optional<SPoint> const& point) override { menuPos_ = point; }
    std::optional<SPoint> DoubleClickPoint() const override { return doubleClickPoint_; }
    bool UsingContextualMenu() const override { return usingContextualMenu_; }
    Node* MenuClickNote() const override { return menuClickNote_; }
    void SetMenuClickNote(Node* note) { menuClickNote_ = note; }
    Node* Parent() const override;
    void SetParent(Node* container) override;
    // Shows the container; undoing shows the one shown now again (and redoing this one).
    bool FocusOn(Node* container) override;
    LayoutInfo* InfoFor(Node const* note) const override;
    PlxMap* MapView() const override;
    PlxMapViewController* WindowController() override { return this; }
    IMapCoordinator* Coordinator() override;
    IMapCoordinator* Coordinator() const override;
    // The window's undo manager (the view's); without one, a private manager made on first use.
    platform::UndoManager* UndoManager() override;
    // Clicks on the map are ignored until any popover of the application closes.
    void IgnoreMouseDuringPopover() override;
    void PopoverDismissed();
    bool IgnoreClicks() const override { return ignoreClicks_; }
    double Margin() const override;
    bool IsReader() const override;
    PlxActorRef Actor() const override { return actor_; }

    // --- Keys. ---
    // Tab, Return, Enter, the Delete keys, Shift with the arrows, Home and End become commands;
    // letters, digits and a space go to the type-ahead; an unmodified arrow, Page Up or Page
    // Down goes to the command it stands for when someone takes it; the rest passes on.
    void KeyDown(platform::PEvent const& event) override;
    // ASCII letters, digits and space; Escape and Delete while the type-ahead is active.
    bool IsTypeable(char16_t character) const;
    // Return: a note placed by the keys held and the selection, undone as "Create note".
    void CreateNewNote(platform::PEvent const* event);
    // The keyboard focus goes to the text pane.
    virtual void SwitchToTextPane();
    Typer& GetTyper() { return *typer_; }

    // --- Tellable: the type-ahead's client. ---
    // The typed text is shown behind the view.
    void ShowTypeahead() override;
    // In an empty container the typed text names a new note (undone as "Create note").
    void DoTypeahead() override;
    // The notes the typed text may choose among: descendants of the container shown whose
    // records are valid, visible and not drawn inside another note, in pre-order.
    NodeVector TypeaheadCandidates() const;

    // --- Mouse on the background, the wheel, and the cursor (PlxMapViewControllerMouse.cpp).
    // Item views take the clicks on their notes; the rest reaches here. A press on the widget
    // of a link tracks it, the click's drags and release following while it lasts. Otherwise a
    // plain drag scrolls the map by hand, an Option-drag draws a marquee, a click deselects
    // everything, a double click creates a note there. In the treemap every click selects. ---
    void MouseDown(platform::PEvent const& event) override;
    void MouseDragged(platform::PEvent const& event) override;
    void MouseUp(platform::PEvent const& event) override;
    // The map counts as drag-scrolling until 0.15 s after the last wheel event.
    void ScrollWheel(platform::PEvent const& event) override;
    void ScrollTimer();
    void FlagsChanged(platform::PEvent const& event) override;
    std::optional<QCursor> ChosenCursor() const override;
    bool IsDragging(Node const* note) const { return note && dragging_ == note; }
    bool DragScrolling() const override { return dragPolicy_->DragScrolling(); }
    void SetDragScrolling(bool flag) { dragPolicy_->SetDragScrolling(flag); }
    void DrawMarquee(DC* dc) override;
    SelectionMarquee& Marquee() { return *marquee_; }
    PlxMapDrag& DragPolicy() { return *dragPolicy_; }
    PlxMapCursor& Cursor() { return *cursor_; }
    // --- SelectionMarqueeUser, in the records' coordinates. ---
    NodeVector NotesThatOverlap(SRect const& rect) override;
    NodeVector AdornmentsInside(SRect const& rect) override;
    void SelectNotes(NodeVector const& notes, platform::ModifierFlags modifiers) override;

    // --- PlxActor: a command's new note is in place. ---
    void DidCreate(Node* note, bool editName) override;

    // --- Links. ---
    // A press on the widgets of a selected link's record (null: nothing); the map hands the
    // click's drags and release to LinkWidgetTracker() while it IsTracking().
    void TrackLinkWidgets(LinkInfo* info);
    PlxMapViewLinkWidgetTracker& LinkWidgetTracker();
    virtual void WillDeleteLinks();
    virtual void DidDeleteLinks();
    // The info widget's action: opens the link browser on the record's link, its row selected.
    // The record (a click's clone) is the current link only while the browse command runs.
    void BrowseLinksAndSelect(LinkInfo* info);
    LinkInfo* CurrentLink() const { return currentLink_; }
    LinkInfo* TakeCurrentLink() override { return std::exchange(currentLink_, nullptr); }

    // --- Drops on the map's background (PlxMapViewControllerDrops.cpp): copies only, of a drag
    // whose source allows copying and that offers a type the drop import reads. Without an
    // import every drag is refused. ---
    platform::DragOperation DraggingEntered(platform::PDragInfo const& info) override;
    void DraggingExited(platform::PDragInfo const* info) override;
    // Whether anything was imported: after the note dropped on (not an adornment), else after
    // the container's last note.
    bool PerformDragOperation(platform::PDragInfo const& info) override;
    void ConcludeDragOperation(platform::PDragInfo const& info) override;
    void Import(platform::PDragInfo const& info, Node* father, Node* elder) override;
    void SetDropImport(std::unique_ptr<MapDropImport> import);
    MapDropImport* DropImport() const { return dropImport_.get(); }

    // --- IMapViewController. ---
    platform::Responder& AsResponder() override { return *this; }
    bool IsTest() const override { return made_ == Made::kForTest; }
    bool IsReading() const override { return IsReader(); }
    void SetMenuLocal(SPoint const& point) override { menuLocal_ = point; }
    SPoint MenuLocal() const { return menuLocal_; }
    void SetUsingContextualMenu(bool flag) override { usingContextualMenu_ = flag; }
    void WillSetParent() override {}
    void DidUpdateLayout() override;
    // The window around the map follows the map's view state: the tab bar, the split view, the
    // toolbar's view control.
    void ViewStateHasChanged(IViewState* state) override;
    // The window's toolbar items, in order; not owned: the window takes them away only with
    // this controller.
    void SetToolbarItems(std::vector<IToolbarItem*> items) { toolbar_ = std::move(items); }
    std::vector<IToolbarItem*> ToolbarItems() override { return toolbar_; }
    void WillRestoreViewState(IViewState* saved) override;
    // The selected tab keeps the map's new selection.
    void DidChangeSelection() override;
    // Keeps the notes open in a view that opens and closes them (the outline) with its tab.
    void UpdateExpansionState() override;
    double SplitViewRatio() const override;
    void SplitViewDidResize() override;
    void WillDelete(Node const* note) override;
    // The note an item view is dragging: the map keeps its frame and offset still meanwhile.
    Node* Dragging() const override { return dragging_; }
    // A change tells the document which notes are dragged (the selection; none for null) and
    // redraws the view.
    void SetDragging(Node* note) override;
    bool WindowIsVisible() const override;
    // A new container, the focus and the text tab reach the window's chrome through the
    // coordinator's helpers.
    void DidSetParent() override;
    void UpdateBackdrop() override;
    void UpdateBackdrop(BackdropFocus focus) override;
    void NeedsBackdrop(bool needs) override;
    void DidSelectTextTabAtIndex(int index) override;
    // The first-use hints show exactly while the shown container is the document's empty root.
    void UpdateHints();
    // Unless a note is being dragged, the hints follow the document.
    void WillUpdateLayout() override;
    void UseAttributeBrowser(bool use) override;
    Node* AttributeBrowserNodeAt(SPoint const& point) override;
    // "editSummaryTable:" for the selected note.
    void EditSummaryTable() override;

private:
    Made made_;
    Responder::Weak<PlxMap> mapRef_;
    PlxMap* map_ = nullptr;
    std::unique_ptr<IMapCoordinator> coordinator_;  // never null
    std::unique_ptr<PlxMapViewActions> actions_;
    Node* dragging_ = nullptr;  // cleared when it, or a container of it, is deleted
    // A layout pass ran while a note was pressed: what it held back is owed at the release.
    bool laidOutWhileDragging_ = false;
    // Made once; survives connecting the view.
    std::unique_ptr<Typer> typer_;
    std::unique_ptr<platform::UndoManager> privateUndo_;
    // What a command's note creation holds: reads as gone once the controller is.
    std::shared_ptr<PlxActor> actor_;
    std::optional<SPoint> menuPos_;
    std::optional<SPoint> doubleClickPoint_;
    Node* menuClickNote_ = nullptr;    // not owned; read against the document before use
    LinkInfo* currentLink_ = nullptr;  // not owned; set only during BrowseLinksAndSelect
    SPoint menuLocal_;
    bool usingContextualMenu_ = false;
    bool ignoreClicks_ = false;
    // The mouse's helpers: made once, they survive connecting the view.
    std::unique_ptr<SelectionMarquee> marquee_ = std::make_unique<SelectionMarquee>();
    std::unique_ptr<PlxMapDrag> dragPolicy_ = std::make_unique<PlxMapDrag>();
    std::unique_ptr<PlxMapCursor> cursor_ = std::make_unique<PlxMapCursor>();
    // Armed from a wheel event until 0.15 s after the last one.
    platform::Timer scrollTimer_;
    platform::Observation popoverClosed_;
    std::unique_ptr<MapDropImport> dropImport_;
    std::vector<IToolbarItem*> toolbar_;
    // Last: a click under way goes before the rest of the controller.
    std::unique_ptr<PlxMapViewLinkWidgetTracker> linkWidgetTracker_;
};

}  // namespace plx
