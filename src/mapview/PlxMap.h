#pragma once

// The one host view in the view pane of a document window. It shows one container of a
// document, its parent note, through the policies of the shown tab's view state: as a map,
// outline, chart, attribute browser, timeline or treemap. It owns the layout records of that view
// (its LayoutMap), one helper per concern (scale, selection, geometry, change notices, layout
// pass, commands, guides, item views, z-order, drop highlight, note location, links), and is the
// hub through which item views, policies, commands, the view controller and the window's
// coordinator reach the view. Its coordinates are flipped: y grows downward.
//
// Life: made and set up in one step (the constructor runs the whole set-up); wired by its
// controller (SetViewController) and by the window (SetDocument); shows containers and view types
// until the window closes; closed once (WillClose), after which layout passes and resets do
// nothing and no change notice reaches it; destroyed.
//
// Ownership: the parts are owned here, made with the view and hold it by reference; only the
// change answers, shared with the change receiver and the work posted for the view, hold it
// weakly. The change receiver registered with the document is owned here and leaves the
// document's list, under the document's model lock, before it goes: a dispatch asks its views
// under that lock, so none can still be asking it. The view state is shared with the tab that
// owns it (and may be none: the map then asks an inert one); the controller is not owned.
//
// Main thread only, except what PlxMapChanges and PlxMapLayout::UpdateGeometry say.

#include <QSize>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "drawing/layout/LayoutHolder.h"
#include "drawing/layout/LayoutMap.h"
#include "drawing/layout/PlxMapItemHolder.h"
#include "mapview/IViewState.h"
#include "mapview/InertViewState.h"
#include "mapview/PlxColumnable.h"
#include "platform/core/NotificationCenter.h"
#include "platform/qt/PHostView.h"

namespace plx {

namespace test {
class PlxMapTestApi;
}

namespace platform {
enum class BoundsChange;
class DispatchQueue;
class PEvent;
class ScrollBoundsObserver;
class Timer;
class UndoManager;
}  // namespace platform

class Change;
class Link;
class LinkInfo;
class NodeLook;
struct MapServices;

enum class BackdropFocus;

class ChangeableView;
class DC;
class IContainerSettingsEditor;
class IItemView;
class ILinkAnimator;
class IMapCoordinator;
class IMapViewController;
class PlxMapBackgroundEditor;
class PlxMapChanges;
class PlxMapCommands;
class PlxMapGeometry;
class PlxMapGuides;
class PlxMapHighlighter;
class UndoExpandTarget;
class PlxMapItemManager;
class PlxMapLayout;
class PlxMapNodeLocator;
class PlxMapScale;
class PlxMapSelector;
class PlxMapValet;
class PlxNodeQuadTree;

// Whether the links a redraw shows may have changed (another link, note or container) or are
// as they were (notes moved, resized or given other values).
enum class LinksChanged { kNo, kYes };

// A type the view accepts in drags and pastes: the system's name and the MIME name Qt offers it
// under.
struct PasteboardType {
    char const* name;
    char const* mime;
};

// The view's own base, and the two through which the layout policies and records below this
// folder reach their host; everything else reaches the map, or its parts, by name.
class PlxMap : public platform::PHostView,
               public PlxMapItemHolder,
               public LayoutHolder,
               public PlxColumnable {
public:
    static constexpr double kMapMargin = 128.0;

    // Without services the map's parts are this folder's plain stand-ins.
    explicit PlxMap(QRectF const& frame = QRectF(), QWidget* parent = nullptr);
    PlxMap(QRectF const& frame, QWidget* parent, MapServices services);
    ~PlxMap() override;

    // What the map was given when it was made; its item views and their parts ask it too.
    MapServices const& Services() const { return *services_; }

    // The drag and paste types, in order of preference.
    static std::array<PasteboardType, 12> const& PasteboardTypes();

    // --- Wiring and teardown. ---
    // Keeps the controller right after the view in the responder chain.
    void SetViewController(IMapViewController* controller);
    // Null once the controller is gone.
    IMapViewController* ViewController() const;
    // With a controller, the controller's next responder; otherwise the view's own.
    void SetNextResponder(platform::Responder* responder);
    // Deletes the current receiver when the pointer differs.
    void SetChangeable(std::unique_ptr<ChangeableView> receiver);
    ChangeableView* Changeable() const { return changeable_.get(); }
    // Registers the change receiver with the document (nothing for null), taking it out of the
    // list of the document shown before.
    void SetDocument(Hypertext* document);
    Hypertext* Document() const { return document_; }
    // Takes the change receiver out of the document's list.
    void RemoveFromDocument();
    void SetUndoManager(platform::UndoManager* undo) { undoManager_ = undo; }
    platform::UndoManager* UndoManager() const { return undoManager_; }
    // The window closes: see the steps in the source. A second call does nothing.
    void WillClose();
    bool Closing() const { return closing_; }
    // The map view takes the keyboard when no note has it.
    bool AcceptsFirstResponder() const override { return true; }
    bool BecomeFirstResponder() override;
    bool ResignFirstResponder() override;
    // The visible part changed size: on the map the view is placed anew round its notes, which
    // leave half the visible part round them.
    void PortResized();
    // The view moved within its scroll area: its views are managed for the place shown, and
    // the links are told that the pixels both places show were kept.
    void Scrolled();
    // The application stops being, or becomes, the active one: links animate only while it is.
    void Deactivate();
    void Activate();

    // --- Parts (tests replace them through PlxMapTestApi). Callers reach a part through its
    // accessor rather than through members of the map that only pass the call on. Every part is
    // made with the map and lives as long as it; closing the view stops the work of those that
    // work on their own (item views, drop highlight, link animation) without destroying them. ---
    PlxMapScale& Scale() const { return *plxMapScale_; }
    PlxMapSelector& Selector() const { return *selector_; }
    PlxMapGeometry& Geometry() const { return *geometry_; }
    PlxMapChanges& Changes() const { return *changes_; }
    PlxMapLayout& MapLayout() const { return *plxMapLayout_; }
    PlxMapItemManager& ItemManager() const { return *itemManager_; }
    PlxMapValet& Valet() const { return *mapValet_; }
    PlxMapCommands& Commands() const override { return *commands_; }
    PlxMapGuides& Guides() const { return *mapGuides_; }
    PlxMapHighlighter& Highlighter() const { return *highlighter_; }
    // What "Expand" steps toggle the notes' expansion in this map through; it goes with the map
    // (PlxMapExpand.cpp).
    std::shared_ptr<UndoExpandTarget> ExpandTarget();
    PlxMapNodeLocator& NodeLocator() const { return *nodeLocator_; }
    ILinkAnimator& LinkAnimator() const { return *linkAnimator_; }
    // The index of the shown container's notes, built when first asked for after a pass (only
    // the guides ask, while a note is dragged or resized); null before the first pass.
    PlxNodeQuadTree* QuadTree() const;

    // --- View types and policies. ---
    // The shown tab's view state; null while the map shows none (made without services, or
    // closed).
    IViewState* ViewState() const { return viewState_.get(); }
    std::shared_ptr<IViewState> SharedViewState() const { return viewState_; }
    // What the map reads and writes: the tab's view state, or while it shows none the map's inert
    // one, whose reads answer what no state answers and whose writes are dropped.
    IViewState& State() const { return viewState_ ? *viewState_ : noViewState_; }
    // Installs the view state (null allowed), activates it and tells the controller; the view
    // state's scroll position stays what it was.
    void SetViewState(std::shared_ptr<IViewState> state);
    void UpdateViewState();
    ViewType GetViewType() const;
    bool IsMap() const { return GetViewType() == ViewType::kMap; }
    bool IsOutline() const { return GetViewType() == ViewType::kOutline; }
    bool IsChart() const { return GetViewType() == ViewType::kChart; }
    bool IsTimeline() const override { return GetViewType() == ViewType::kTimeline; }
    bool IsTreemap() const { return GetViewType() == ViewType::kTreemap; }
    bool UsingAttributeBrowser() const { return GetViewType() == ViewType::kAttributeBrowser; }
    bool HasSeparators() const { return IsOutline(); }
    bool HasAdornments() const;
    bool UsesBackdrop() const;
    int ColumnCount() const;
    DrawingPolicy* GetDrawingPolicy() const override;
    LayoutPolicy* GetLayoutPolicy() const override;
    void BeMap();
    void BeOutline();
    void BeChart();
    void BeAttributeBrowser();
    void BeTimeline();
    void BeTreemap();
    void UpdatePolicies();
    void SetupLayoutPolicy();
    void ViewStateHasChanged();
    void DocumentHasChanged();
    void UpdateColumnLayout() override;
    void UpdateBackdrop(BackdropFocus focus);
    void UpdateToolbar();

    // --- The shown container, scrolling and placing. ---
    Node* Parent() const override;
    Hypertext* GetHypertext() const override;
    NodeLook ParentLook() const;
    void SetParent(Node* container);
    void SetParentSafely(Node* container);
    void DoSetParent(Node* container);
    // In the map, the shown container keeps its place (MapScrollX and MapScrollY), except while
    // the place it was shown at is held: then it keeps the one it has.
    void RecordScrollPosition();
    // In the map, shows the container's kept place and holds it: until the user scrolls, the
    // notes move or the window is resized, every new size of the visible part (the window first
    // shown, the breadcrumb bar growing or going, the text pane) shows that place again.
    void RestoreScrollPosition();
    bool HoldsPlace() const { return placeHeld_; }
    // Some of the note's body lies in the visible part.
    bool InSight(Node const* note);
    SPoint ScrollPos() const;
    // Scrolls as the user asks (a drag, a zoom, a note brought into sight): a held place is let
    // go.
    void ScrollPoint(SPoint const& point);
    SPoint ConvertWindowPoint(SPoint const& windowPoint) const;

    // --- Saved view state, zoom and scrolling into sight (PlxMapViewState.cpp). ---
    // Applies a tab's saved view state (null: nothing): the old position is recorded, the copy
    // installed, its container (or the root, when the document no longer holds it) shown with
    // the stored notes that still exist selected.
    void RestoreSavedViewState(std::shared_ptr<IViewState> const& saved);
    // SetParentSafely, then selects `note`; nothing at all when `container` is already shown.
    void SetParentSafely(Node* container, Node* note);
    // Binds the layout policy and stores the container in the view state, without laying out.
    void WillSetParent(Node* container);
    // The middle of DoSetParent: the container stored, laid out, views managed.
    void ChangeParentAndLayout(Node* container);
    // Null for null; the note while the document holds it; otherwise the document's root.
    Node* ValidatedParent(Node* note) const;
    // What a picture or a print of the view shows: the bounds; on the map the notes' bounding
    // box (the view covers its scroll area, so its bounds less half the visible rectangle on
    // every side may leave notes out), and without laid-out notes the bounds less half the
    // visible rectangle on every side.
    SRect ImageBounds() const;
    // Scrolls the record's body, grown by 8 points, into the visible rectangle; nothing for an
    // invalid record or the dragged note's.
    void ScrollToInfo(LayoutInfo* info);
    void ScrollTo(Node const* note);
    // Scrolls the least that brings `rect` into the visible rectangle, within the scrollable
    // range.
    void ScrollRectToVisible(SRect const& rect);
    // Trackpad zoom by e^magnification, and the double tap (48 near the standard scale, else 32).
    void MagnifyWithEvent(double magnification);
    void SmartMagnifyWithEvent();
    // Modifier keys alone: the quick zoom-out while Option, Command and Control are all held.
    void FlagsChanged(platform::PEvent const& event) override;

    // --- Navigation, note drags and the contextual menu (PlxMapNavigation.cpp). ---
    // A link with a URL opens it through the workspace's gate (refused kinds are logged, nothing
    // more); a link without one shows its destination note. Nothing for null.
    void Navigate(Link const* link);
    // Shows the note in its container, scrolled into sight and selected; nothing for a note the
    // document no longer holds.
    void Visit(Node const* note);
    // Selects a link's target: in place when this view shows it, else after showing its container.
    void FollowLink(Node* note);
    // The date attributes the shown container's timeline reads and its drags write: its
    // TimelineStartAttribute and TimelineEndAttribute, "StartDate" and "EndDate" when they name
    // no known attribute.
    std::string TimelineStartAttribute() const;
    std::string TimelineEndAttribute() const;
    std::string MoveToFrontTitle() const;
    std::string SendToBackTitle() const;
    // The record of the shown container's first adornment; the null record without one.
    LayoutInfo* TopAdornment() override;
    // Item views send DidBeginDrag with every move of a note drag and DidEndDrag once at its end:
    // the agents are suspended once per drag and resumed once. A drag also ends when the focus or
    // the window goes, the application goes inactive, or the view closes.
    void DidBeginDrag();
    void DidEndDrag();
    bool DragSuspendsAgents() const { return dragSuspension_ != nullptr; }
    // Tells the layout policy that no note is dragged.
    void EndDrag();
    // Records where the menu was opened, then answers the view's menu with its first item
    // disabled and titled with the map point (empty outside the map); null while reading.
    QMenu* MenuForEvent(platform::PEvent const& event) override;
    // "{ x, y }" with two decimals on the map; empty in the other view types.
    std::string MenuTitleFor(SPoint const& mapPoint) const;
    // The background's menu: its first item is the title MenuForEvent sets, the others run map
    // commands along this view's chain (new notes go where the menu was opened).
    std::unique_ptr<QMenu> MakeBackgroundMenu();
    // A note was clicked: the next note made from a menu goes where the keyboard puts it.
    void DidClickOnItem();
    // Drops on the background go to the view controller, which answers (PlxMapDrops.cpp);
    // without one every drag is refused.
    platform::DragOperation DraggingEntered(platform::PDragInfo const& info) override;
    void DraggingExited(platform::PDragInfo const* info) override;
    bool PerformDragOperation(platform::PDragInfo const& info) override;
    void ConcludeDragOperation(platform::PDragInfo const& info) override;

    // --- Forwarding to the view state's policies and the controller (PlxMapNavigation.cpp). ---
    // Whether the document shown still holds the note (notes kept across events are asked).
    bool DocumentHolds(Node const* note) const;
    // Then the controller updates its expansion state and the layout follows.
    void ToggleExpand(NodeVector const& notes);
    bool CanExpandAll() const;
    void ExpandAll();
    void CollapseAll();
    SRect CalculateSize(LayoutInfo* info);
    // The record of the shown container's note at the point; null for none.
    LayoutInfo* ItemAt(SPoint const& point);
    void TrackDrag(LayoutInfo* info, SPoint const& point, SPoint const& offset, bool shift);
    void TrackStartDate(LayoutInfo* info, SPoint const& point, SPoint const& offset);
    void TrackEndDate(LayoutInfo* info, SPoint const& point, SPoint const& offset);
    double LayoutMargin() const;
    bool ExpandHorizontally(LayoutInfo* info);
    bool ExpandVertically(LayoutInfo* info);
    bool ExpandProportionately(LayoutInfo* info);
    bool DoShrinkToFit(LayoutInfo* info);
    // The document is edited, then the controller is told; resized the other way round.
    void Renamed(LayoutInfo* info);
    void Resized(LayoutInfo* info);
    // The view controller's commands of the same names.
    void EditBackground();
    void MoveUp();
    void MoveDown();
    void IgnoreMouseDuringPopover();
    // The text part's ruler, through the coordinator; hidden without one.
    bool RulerIsVisible() const;
    void ShowRuler();
    // The document's work queue; null without a document or once it is closing.
    std::shared_ptr<platform::DispatchQueue> WorkQueue() const;
    // A further window on the map's document (PlxMapViewStateAnswers.cpp), through the
    // services' maker; nothing without one.
    void NewWindowFor(QObject* sender);
    // The note's text window, through the services' opener; false when none was opened (the map
    // has no opener).
    bool OpenTextWindow(Node* note) override;
    // The view state's answers: whether a note is expanded, and a note's font (null without
    // a view state, or where it has none).
    bool IsExpanded(Node const* note) const override;
    std::shared_ptr<PlatformFont const> GetFont(LayoutInfo const* info) const;

    // --- Guides and links under the mouse (PlxMapNavigation.cpp). ---
    // Guides belong to the map's commands: the map and the treemap.
    bool HasGuides() const;
    // And the shown container uses them.
    bool UsingGuides() const;
    // And a note is being dragged with no drop target highlighted.
    bool ShouldDrawGuides() const;
    void MouseEntered(platform::PEvent const& event) override;
    void MouseExited(platform::PEvent const& event) override;
    // Links have gone: the records are gathered again and the selected note's links count as
    // changed. (Before they go, callers ask the link animator for a new layout.)
    void DidDeleteLinks();

    // --- The split view between the view pane and the text pane (PlxMapNavigation.cpp). ---
    bool SplitViewCanCollapseSubview() const { return true; }
    // After a resize, with a container shown and layout after resizing on: the tab keeps the
    // ratio, the controller and the text pane are told; the outline lays out at once without
    // animation, the treemap when practical.
    void SplitViewDidResizeSubviews();
    void SetLayoutAfterResizing(bool flag) { layoutAfterResizing_ = flag; }

    // --- PlxMapView / PlxMapItemHolder / LayoutHolder. ---
    // The scale, the offset and the selection as the layout policies, the records and the links'
    // layout ask them; the map's own callers ask the scale, geometry and selector parts.
    double MapScale() const override;
    SPoint Offset() const override;
    NodeVector SelectedNotes() const override;
    void SetSelection(NodeVector const& notes) override;
    void SetMapScale(double scale);
    double Margin() const override { return theMargin_; }
    SRect PortRect() const override;
    SRect BoundingBox() const override;
    void SetFrameWithOffset(SRect const& frame, SPoint const& offset) override;
    std::optional<SRect> ViewBounds() const override;
    void AddItemView(IItemView& view) override;
    void RecycleView(LayoutInfo* info) override;
    void InstallViewIfVisible(LayoutInfo* info) override;
    LayoutInfo* InfoFor(Node const* note) override;
    LayoutInfo* InfoFor(Node const* note, CanCreate create) override;
    // Takes out the records of notes deleted meanwhile first.
    LayoutMap* GetLayout() override;

    // --- Item views, the text pane, a drag and animation. ---
    // Nothing once the view is closing.
    void ManageViews(SRect const& port);
    void InstallView(LayoutInfo* info);
    // A view was installed for the record: on the map, the whole view is drawn again, unless
    // the install is a scroll's, which draws only where the view lands (the links it moves are
    // drawn again as they are routed anew).
    void Installed(LayoutInfo* info);
    void Deleted(NodeVector const& notes);
    // The text pane's tab the user chose: kept with the view and shown.
    void WillSetTextTabPane(int index);
    void UpdateTextPane();
    void UpdateTextAndLayout();
    void UpdateTextAndLayoutImmediately();
    void WillChangeSelection();
    // The font panel shows the selected note's font (PlxMapCurrentFont.cpp); nothing without a
    // drawing policy or a valid selected record.
    void UpdateCurrentFont();
    bool IsReading() const override;
    Node* Dragging() const;
    void SetDontManageViews(bool flag) { dontManageViews_ = flag; }
    bool SuspendAnimation() const { return suspendAnimation_; }
    void SetSuspendAnimation(bool flag) { suspendAnimation_ = flag; }
    bool LayoutAfterResizing() const { return layoutAfterResizing_; }
    bool IgnoreScrolling() const { return ignoreScrolling_; }

    // --- Refresh (change notices and user actions). ---
    // The items, the links (gathered again unless they are said to be as they were) and the
    // controller's attributes.
    void Redraw(LinksChanged links = LinksChanged::kYes);
    // After a change of the selection alone: the notes' records repainted, the links (whose
    // neighbourhood follows the selection) drawn again, the controller told; no item's values are
    // read again and no link is gathered again.
    void RedrawSelection(std::vector<Node const*> const& notes);
    void RedrawItems();
    void ItemHasMoved();
    // ItemHasMoved at most once every 0.1 s, timed by one stamp for the whole process; a call
    // dropped by that leaves one due 0.1 s after it, so the last resize is always laid out.
    void UpdateGeometryWhenPractical();
    // Forgets the process's stamp, as at start-up (tests).
    static void ForgetGeometryStamp();
    void ResetLayout();
    void DoLayout();
    void DoLayoutAndRedraw();
    // A pass ran: the notes' index is built again when next asked for.
    void DidUpdateLayout();
    void WillDelete(Node const* note);
    bool DocumentHasBeenClosed() const override;

    // --- The drawing pass: the view type's whole-view drawing, links, guides and marquee. The
    // notes are painted by their own item views, over this view. ---
    // Link drawing slower than this (seconds) gives up links during a note drag, and the whole
    // redraw during a drag-scroll.
    static constexpr double kLinkTimeLimit = 1.0 / 6.0;
    // The treemap's opacity while a link is tracked.
    static constexpr double kTrackingOpacity = 0.4;
    void DrawPass(DC* dc, SRect const& dirty);
    // No note dragged, or the last link drawing strictly quicker than the limit.
    bool CanDrawLinks() const;
    void DrawLinks(DC* dc, SRect const& dirty);
    // A new background editor for the shown container each time; the last one stays open.
    void EditBackground(VaskelTab* tab) override;
    PlxMapBackgroundEditor* BackgroundEditor() const { return backgroundEditor_.get(); }
    // The shown view type's settings popover, kept until the next one replaces it or the view
    // closes; it hears of deleted notes.
    void KeepSettingsEditor(std::unique_ptr<IContainerSettingsEditor> editor);
    IContainerSettingsEditor* SettingsEditor() const { return settingsEditor_.get(); }

    // --- What the links ask of their host. ---
    // The view state's drawing policy draws links.
    bool HasLinks() const override;
    // The document's link label size setting.
    double LinkLabelSize() const override;
    bool IsKeyWindow() const override;
    // Both the view's own and the links' host answer (one request).
    void SetNeedsDisplay() override;
    using platform::PHostView::SetNeedsDisplay;
    void SetNeedsDisplayIn(SRect const& rect) override;
    bool NeedsToDraw(SRect const& rect) const override;
    platform::PView* HostView() override { return this; }
    // The links' widgets give their areas and cursor rectangles.
    void UpdateTrackingAreas() override;
    // Built again when the pointer is next tracked, not at every drawing pass.
    void TrackingAreasChanged() override { InvalidateTrackingAreas(); }
    void TrackingAreasMoved() override { InvalidateOwnTrackingAreas(); }
    // Through the item manager's index of the records' frames.
    std::optional<std::vector<Node const*>> NotesNear(SRect const& rect) override;
    void ResetCursorRects() override;
    // The layout map changed (a pass, a reset): the change questions see it from now on.
    void LayoutHasChanged();
    // A pass placed these notes again and nothing else (their interiors with them): the indexes
    // follow them, the links are routed again; the records' flags are as they were.
    void NotesMoved(NodeVector const& notes);
    // The port's size alone changed and the container's notes moved by the offset: the frame
    // index follows, the links are routed again; the notes' index (map units) stays.
    void NotesShifted(SPoint const& by);
    // While set, GetLayout leaves the records of deleted notes for later: a pass or a reset is
    // walking the layout map (and holds the model lock, so no note is deleted meanwhile).
    void SetWalkingLayout(bool walking) { walkingLayout_ = walking; }
    bool WalkingLayout() const { return walkingLayout_; }

protected:
    friend class test::PlxMapTestApi;

    void Draw(QPainter& painter, QRectF const& dirtyRect) override;
    // Window deactivation ends the quick zoom-out and a note drag; trackpad gestures zoom; links
    // animate only while the view is in a window.
    bool event(QEvent* event) override;

private:
    void BoundsChanged(platform::BoundsChange change);
    // The scroll bars at the point, the view's own doing: a held place stays held.
    void PlaceAt(SPoint const& point);
    // Shows the shown container's kept place at the present visible part and holds it there.
    SPoint ShowPlace();
    void LetGoOfPlace() { placeHeld_ = false; }
    void SwitchViewType(void (IViewState::*be)(), ViewType type);
    void ForgetDeletedRecords();
    void RemoveObservations();
    IMapCoordinator* Coordinator() const;

    // Declared in the order they are made, so destroyed in reverse once ~PlxMap's body has run.
    // The order is what makes the teardown safe: the settings popover and the observations go
    // first, so nothing outside reaches the view while it goes; then the records, whose item
    // views may still end a note drag (which asks the guides) and go back to the item manager's
    // pool; then each part before the parts made earlier, which it may still ask as it goes; the
    // inert view state and the services last, since item views and parts ask them until the
    // end. Closing the view stops the parts' work (WillClose) and leaves them to this order.
    std::unique_ptr<MapServices> services_;
    // Stands in for viewState_ while it is null (State); it holds nothing.
    mutable InertViewState noViewState_;
    double theMargin_ = kMapMargin;
    bool layoutAfterResizing_ = false;
    bool closing_ = false;
    bool dontManageViews_ = false;
    bool ignoreScrolling_ = false;
    // The shown container's place is held (RestoreScrollPosition); the visible part's size and
    // the shown window's size it was last shown at.
    bool placeHeld_ = false;
    QSizeF heldPort_;
    std::optional<QSize> heldWindow_;
    // A pass for a new size of the visible part waits for the pass under way.
    bool portPassDue_ = false;
    // A new size of the visible part came while the window was hidden: one pass when it shows.
    bool portPassWhenShown_ = false;
    // The view moves the scroll bars itself.
    bool placing_ = false;
    // PlaceAt moves both bars: a move's notice only owes the views' management, which runs
    // once the second bar has moved.
    bool movingBars_ = false;
    bool scrolledOwed_ = false;
    // The views are being managed for a scroll (Scrolled).
    bool scrolling_ = false;
    // The view type the records were last reported in (LayoutHasChanged); none before.
    std::optional<ViewType> reportedViewType_;
    bool suspendAnimation_ = false;
    Hypertext* document_ = nullptr;
    // The document's dispatcher: reads as gone once the document is.
    std::weak_ptr<Change> documentChanges_;
    // The window's controller, which may go before the map.
    platform::Responder::Weak<IMapViewController> viewController_;
    bool walkingLayout_ = false;
    // The document whose agents a note drag holds suspended; null between drags.
    Hypertext* dragSuspension_ = nullptr;
    platform::UndoManager* undoManager_ = nullptr;
    std::unique_ptr<PlxMapNodeLocator> nodeLocator_;
    std::shared_ptr<UndoExpandTarget> expandTarget_;
    // The change receiver; taken out of the document's list and handed to the main queue when
    // the view closes or goes.
    std::unique_ptr<ChangeableView> changeable_;
    std::unique_ptr<PlxMapBackgroundEditor> backgroundEditor_;
    // Built on demand (QuadTree): a cache of the notes' map rectangles.
    mutable std::unique_ptr<PlxNodeQuadTree> quadtree_;
    mutable bool quadtreeOwed_ = false;
    // Made from the services once the parts below exist.
    std::unique_ptr<PlxMapGuides> mapGuides_;
    std::unique_ptr<PlxMapCommands> commands_;
    std::unique_ptr<PlxMapLayout> plxMapLayout_;
    // Shared with the change receiver, and weakly with work posted for the view.
    std::shared_ptr<PlxMapChanges> changes_;
    std::unique_ptr<PlxMapGeometry> geometry_;
    std::unique_ptr<PlxMapSelector> selector_;
    std::unique_ptr<PlxMapScale> plxMapScale_;
    std::unique_ptr<PlxMapValet> mapValet_;
    // Closed, not destroyed, when the view closes.
    std::unique_ptr<ILinkAnimator> linkAnimator_;
    std::unique_ptr<PlxMapHighlighter> highlighter_;
    std::shared_ptr<IViewState> viewState_;
    std::unique_ptr<PlxMapItemManager> itemManager_;
    // A record's item view may end a note drag as it goes, which asks the guides.
    LayoutMap layout_;
    // The pass left due by UpdateGeometryWhenPractical.
    std::unique_ptr<platform::Timer> trailingPass_;
    // What the view observes from set-up until it closes.
    std::unique_ptr<platform::ScrollBoundsObserver> scrollObservation_;
    platform::Observation resignObservation_;
    platform::Observation activeObservation_;
    // The shown view type's settings popover: it closes first, while the view is whole.
    std::unique_ptr<IContainerSettingsEditor> settingsEditor_;
};

}  // namespace plx
