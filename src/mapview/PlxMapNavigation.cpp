// The map view's navigation between containers, note drags, autoscroll and contextual menu.

#include <QAction>
#include <QMenu>

#include <array>
#include <charconv>
#include <string>

#include "drawing/layout/DrawingPolicy.h"
#include "drawing/layout/LayoutInfo.h"
#include "drawing/layout/LayoutPolicy.h"
#include "mapview/ILinkAnimator.h"
#include "mapview/IMapViewController.h"
#include "mapview/PlxMap.h"

#include "drawing/layout/TimelineInfo.h"
#include "mapview/PlxMapGeometry.h"
#include "mapview/PlxMapGuides.h"
#include "mapview/PlxMapHighlighter.h"
#include "mapview/PlxMapLayout.h"
#include "mapview/PlxMapSelector.h"
#include "model/Hypertext.h"
#include "model/HypertextFacade.h"
#include "model/Link.h"
#include "model/NodeActions.h"
#include "model/NodeFacade.h"
#include "model/NodeFinder.h"
#include "model/NodeLook.h"
#include "platform/core/MainQueue.h"
#include "platform/qt/PEvent.h"
#include "platform/qt/Workspace.h"

namespace plx {

namespace {

// Two decimals whatever the locale.
std::string TwoDecimals(double value) {
    // Fixed notation writes out each digit before the point: 1234.5 becomes "1234.50", while 1e61
    // would need 65 characters, does not fit the buffer and yields "nan".
    std::array<char, 64> buffer{};
    auto const [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                            std::chars_format::fixed, 2);
    if (error != std::errc()) return "nan";
    return std::string(buffer.data(), end);
}

}  // namespace

// --- Navigation ---

void PlxMap::Navigate(Link const* link) {
    platform::AssertMainThread();
    if (!link) return;
    std::string const url = link->URL();
    // The URL wins: a link that has one does not go on to Visit, even if it also has a destination
    // note.
    if (!url.empty()) {
        // A refused URL is logged by the gate; the map stays as it is.
        platform::Workspace::OpenURL(url);
        return;
    }
    Visit(link->DestNode());
}

void PlxMap::Visit(Node const* note) {
    platform::AssertMainThread();
    // The note may come from a history or a link kept across events.
    if (!DocumentHolds(note)) return;
    Node* const target = const_cast<Node*>(note);
    // The note's container is shown first, so that scrolling and selecting work on a view that
    // includes the note. The text pane follows once the new selection is in place.
    SetParent(NodeFacade(target).Father());
    ScrollTo(target);
    selector_->Select(target);
    UpdateTextPane();
}

void PlxMap::FollowLink(Node* note) {
    platform::AssertMainThread();
    if (!DocumentHolds(note)) return;
    LayoutInfo* info = InfoFor(note);
    // A valid record in use means the note is part of the present layout, so the shown container
    // is kept. Otherwise the view moves to the note's father. Unlike Visit, this method makes no
    // scroll call of its own.
    if (!(info->IsValid() && info->InUse())) SetParentSafely(NodeFacade(note).Father());
    selector_->Select(note);
}

std::string PlxMap::MoveToFrontTitle() const {
    DrawingPolicy* policy = GetDrawingPolicy();
    return policy ? policy->MoveToFrontTitle() : "Move To Front";
}

std::string PlxMap::SendToBackTitle() const {
    DrawingPolicy* policy = GetDrawingPolicy();
    return policy ? policy->SendToBackTitle() : "Send To Back";
}

// Without a container or an adornment the answer is the null object, not nullptr, so a caller may
// ask it questions without testing the pointer first.
LayoutInfo* PlxMap::TopAdornment() {
    Node* parent = Parent();
    if (!parent) return LayoutInfo::NullObject();
    Node* first = NodeFacade(parent).First([](Node* n) { return NodeFacade(n).IsAdornment(); });
    return first ? InfoFor(first) : LayoutInfo::NullObject();
}

// --- Forwarding ---

bool PlxMap::DocumentHolds(Node const* note) const {
    // Methods here use this as the gate for note pointers kept from earlier, which may name a note
    // deleted since. A null note or a view without a document gives false before any lookup.
    return note && document_ && NodeFinder(document_).HasNode(note);
}

// The policy changes the expansion first, so that the controller's update and the ItemHasMoved
// call that follow see the new state. Both still happen when there is no policy.
void PlxMap::ToggleExpand(NodeVector const& notes) {
    if (LayoutPolicy* policy = GetLayoutPolicy()) policy->ToggleExpand(this, this, notes);
    if (IMapViewController* controller = ViewController()) controller->UpdateExpansionState();
    ItemHasMoved();
}

bool PlxMap::CanExpandAll() const {
    LayoutPolicy* policy = GetLayoutPolicy();
    return policy && policy->CanExpandAll();
}

void PlxMap::ExpandAll() {
    if (LayoutPolicy* policy = GetLayoutPolicy()) policy->ExpandAll(this, this, Parent());
}

void PlxMap::CollapseAll() {
    if (LayoutPolicy* policy = GetLayoutPolicy()) policy->CollapseAll(this, this, Parent());
}

SRect PlxMap::CalculateSize(LayoutInfo* info) {
    LayoutPolicy* policy = GetLayoutPolicy();
    return policy ? policy->CalculateSize(info) : SRect();
}

// A miss, or a view without a policy, gives nullptr and not the null object TopAdornment uses, so
// callers must test the result.
LayoutInfo* PlxMap::ItemAt(SPoint const& point) {
    LayoutPolicy* policy = GetLayoutPolicy();
    Node* hit = policy ? policy->NodeHitBy(Parent(), point) : nullptr;
    return hit ? InfoFor(hit) : nullptr;
}

void PlxMap::TrackDrag(LayoutInfo* info, SPoint const& point, SPoint const& offset, bool shift) {
    if (LayoutPolicy* policy = GetLayoutPolicy())
        policy->TrackDrag(info, point, offset, static_cast<signed char>(shift ? 1 : 0));
}

void PlxMap::TrackStartDate(LayoutInfo* info, SPoint const& point, SPoint const& offset) {
    // Only the horizontal parts reach the policy: moving the pointer up or down does not affect
    // the date. TrackEndDate does the same.
    if (LayoutPolicy* policy = GetLayoutPolicy()) policy->TrackStartDate(info, point.x, offset.x);
}

void PlxMap::TrackEndDate(LayoutInfo* info, SPoint const& point, SPoint const& offset) {
    if (LayoutPolicy* policy = GetLayoutPolicy()) policy->TrackEndDate(info, point.x, offset.x);
}

std::string PlxMap::TimelineStartAttribute() const {
    return TimelineInfo::AttributeNamed(Parent(), "TimelineStartAttribute", "StartDate");
}

std::string PlxMap::TimelineEndAttribute() const {
    return TimelineInfo::AttributeNamed(Parent(), "TimelineEndAttribute", "EndDate");
}

double PlxMap::LayoutMargin() const {
    LayoutPolicy* policy = GetLayoutPolicy();
    return policy ? policy->Margin() : 0.0;
}

bool PlxMap::ExpandHorizontally(LayoutInfo* info) {
    DrawingPolicy* policy = GetDrawingPolicy();
    return policy && policy->ExpandHorizontal(info);
}

bool PlxMap::ExpandVertically(LayoutInfo* info) {
    DrawingPolicy* policy = GetDrawingPolicy();
    return policy && policy->ExpandVertical(info);
}

bool PlxMap::ExpandProportionately(LayoutInfo* info) {
    DrawingPolicy* policy = GetDrawingPolicy();
    return policy && policy->ExpandProportionately(info);
}

bool PlxMap::DoShrinkToFit(LayoutInfo* info) {
    DrawingPolicy* policy = GetDrawingPolicy();
    return policy && policy->ShrinkToFit(info);
}

void PlxMap::Renamed(LayoutInfo* info) {
    DocumentHasChanged();
    if (IMapViewController* controller = ViewController()) controller->Renamed(info);
}

// The controller hears of the new size before the document is marked as changed; Renamed does
// these in the opposite order.
void PlxMap::Resized(LayoutInfo* info) {
    if (IMapViewController* controller = ViewController()) controller->Resized(info);
    DocumentHasChanged();
}

void PlxMap::EditBackground() {
    if (IMapViewController* controller = ViewController()) controller->EditBackground();
}

void PlxMap::MoveUp() {
    if (IMapViewController* controller = ViewController()) controller->MoveUp();
}

void PlxMap::MoveDown() {
    if (IMapViewController* controller = ViewController()) controller->MoveDown();
}

void PlxMap::IgnoreMouseDuringPopover() {
    if (IMapViewController* controller = ViewController()) controller->IgnoreMouseDuringPopover();
}

bool PlxMap::RulerIsVisible() const {
    IMapCoordinator* coordinator = Coordinator();
    return coordinator && coordinator->RulerIsVisible();
}

void PlxMap::ShowRuler() {
    if (IMapCoordinator* coordinator = Coordinator()) coordinator->ShowRuler();
}

// Null when the view shows no document, so callers must test the queue before posting to it.
std::shared_ptr<platform::DispatchQueue> PlxMap::WorkQueue() const {
    return document_ ? HypertextFacade(document_).AgentQueue() : nullptr;
}

// --- Guides and links under the mouse ---

bool PlxMap::HasGuides() const { return IsMap() || IsTreemap(); }

// Guides need a view type that has them, a shown container, and that container's own look asking
// for them.
bool PlxMap::UsingGuides() const {
    Node* parent = Parent();
    return HasGuides() && parent && NodeLook(parent).UsingGuides();
}

// The guides show only during a drag, and give way while the highlighter holds a note.
bool PlxMap::ShouldDrawGuides() const {
    return UsingGuides() && Dragging() && !highlighter_->GetNode();
}

// Defined here so that the guides helper and the map view share one rule; it only forwards.
bool PlxMapGuides::ShouldDrawGuides() const { return Map().ShouldDrawGuides(); }

void PlxMap::MouseEntered(platform::PEvent const& event) {
    linkAnimator_->HighlightLinkAt(geometry_->LocalPointFor(event));
    PHostView::MouseEntered(event);
}

void PlxMap::MouseExited(platform::PEvent const& event) {
    linkAnimator_->RemoveHighlights();
    PHostView::MouseExited(event);
}

void PlxMap::DidDeleteLinks() {
    linkAnimator_->UpdateLinks();
    // The selection may name a note that is no longer in the document, so it is looked up before
    // being told that its links changed.
    if (Node* selected = selector_->SelectedNote(); DocumentHolds(selected))
        NodeFacade(selected).Changed(ChangeFacet::kChangedLink);
}

// --- The split view ---

void PlxMap::SplitViewDidResizeSubviews() {
    if (!layoutAfterResizing_ || !Parent()) return;
    IMapViewController* controller = ViewController();
    if (controller) {
        // The ratio goes into the view state before the controller and the coordinator are told of
        // the resize.
        State().SetSplitRatio(controller->SplitViewRatio());
        controller->SplitViewDidResize();
    }
    if (IMapCoordinator* coordinator = Coordinator()) coordinator->TextSplitViewDidResize();
    if (IsOutline()) {
        // Suspending animation makes CannotAnimate true, so the outline follows the divider at
        // once. This works because UpdateGeometry completes the pass before returning on the main
        // thread; a posted pass would run after the flag was put back. The earlier value is
        // restored, not false, so a suspension already in force outlasts this one.
        bool const was = suspendAnimation_;
        suspendAnimation_ = true;
        plxMapLayout_->UpdateGeometry();
        suspendAnimation_ = was;
    } else if (IsTreemap()) {
        // A treemap puts its pass off, and view types other than these two get none from this
        // method.
        UpdateGeometryWhenPractical();
    }
}

// --- Note drags ---

void PlxMap::DidBeginDrag() {
    platform::AssertMainThread();
    // Comes before the early return, so the guides are enabled on each move even though the agents
    // are suspended only once.
    mapGuides_->SetEnabled(true);
    // Sent with every move of the drag; the suspension is counted by the document, so only the
    // first may take one.
    if (dragSuspension_ || !document_ || closing_) return;
    // In a drag of ten moves the first suspends the agents and records the document; the other
    // nine find dragSuspension_ set and return above. DidEndDrag thus has exactly one suspension
    // to undo.
    NodeActions(document_->GetRoot()).SuspendAgents();
    dragSuspension_ = document_;
}

void PlxMap::DidEndDrag() {
    platform::AssertMainThread();
    if (IMapViewController* controller = ViewController()) controller->DontTrackLink();
    mapGuides_->SetEnabled(false);
    Hypertext* const suspended = dragSuspension_;
    // Cleared before the agents resume, so a repeated call finds nothing left to resume and the
    // count stays balanced.
    dragSuspension_ = nullptr;
    // The view's own document is the one suspended (SetDocument and closing end the drag
    // first); a document already gone has nothing to resume.
    if (suspended && suspended == document_ && !documentChanges_.expired())
        NodeActions(suspended->GetRoot()).ResumeAgents();
}

void PlxMap::EndDrag() {
    // Tells only the policy that no note is being dragged; guides and agents are the business of
    // DidEndDrag.
    if (LayoutPolicy* policy = GetLayoutPolicy()) policy->Dragging(nullptr);
}

// --- Contextual menu ---

std::string PlxMap::MenuTitleFor(SPoint const& mapPoint) const {
    // Views other than maps get an empty title. On a map the point 12.5, -3 reads "{ 12.50, -3.00
    // }".
    if (!IsMap()) return {};
    return "{ " + TwoDecimals(mapPoint.x) + ", " + TwoDecimals(mapPoint.y) + " }";
}

std::unique_ptr<QMenu> PlxMap::MakeBackgroundMenu() {
    struct Item {
        char const* title;
        char const* action;
    };
    // Empty actions stand for separators.
    static constexpr Item kItems[] = {
        {"&New Note", "createNote:"},
        {"New &Adornment", "createAdornment:"},
        {"&Paste", "paste:"},
        {nullptr, nullptr},
        {"Select A&ll", "selectAll:"},
        {"&Deselect All", "deselectAll:"},
        {nullptr, nullptr},
        {"Zoom &In", "magnify:"},
        {"Zoom &Out", "shrink:"},
        {"Actual &Size", "standardScale:"},
        {nullptr, nullptr},
        {"Map &Background…", "editBackground:"},
    };
    auto menu = std::make_unique<QMenu>(QStringLiteral("Map"));
    // The title, which MenuForEvent disables and names after the point.
    menu->addAction(QString());
    menu->addSeparator();
    // The action alone decides whether an entry is a separator. Titles are decoded as UTF-8
    // because one contains an ellipsis character.
    for (Item const& entry : kItems) {
        if (!entry.action) {
            menu->addSeparator();
            continue;
        }
        // The menu, and so the item, goes with the view.
        AddCommandItem(*menu, QString::fromUtf8(entry.title), entry.action);
    }
    return menu;
}

QMenu* PlxMap::MenuForEvent(platform::PEvent const& event) {
    IMapViewController* controller = ViewController();
    // While reading there is no menu, and the controller's stored menu position is left as it was.
    if (controller && controller->IsReading()) return nullptr;
    QPointF const window = event.LocationInWindow();
    SPoint const windowPoint(window.x(), window.y());
    SPoint const mapPoint = geometry_->MapPointForWindow(windowPoint);
    if (controller) {
        // The place is recorded before the menu is fetched, in map units and in the view's own
        // coordinates, so that a command chosen from the menu can act where the click fell.
        controller->SetMenuPos(mapPoint);
        controller->SetMenuLocal(ConvertWindowPoint(windowPoint));
        controller->SetUsingContextualMenu(true);
    }
    QMenu* menu = PHostView::MenuForEvent(event);
    if (menu && !menu->actions().isEmpty()) {
        // Whatever item stands first is disabled and renamed. MakeBackgroundMenu puts an empty
        // item there for this purpose, and a change to its order must keep that item in front.
        QAction* title = menu->actions().front();
        title->setEnabled(false);
        title->setText(QString::fromStdString(MenuTitleFor(mapPoint)));
    }
    return menu;
}

void PlxMap::DidClickOnItem() {
    // Drops the position MenuForEvent stored, so that a later command does not take an old click
    // for its place.
    if (IMapViewController* controller = ViewController()) controller->SetMenuPos(std::nullopt);
}

}  // namespace plx
