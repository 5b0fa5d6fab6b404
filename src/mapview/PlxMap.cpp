#include "mapview/PlxMap.h"

#include <QAbstractScrollArea>
#include <QMenu>
#include <QScrollBar>

#include <chrono>
#include <cmath>
#include <utility>

#include "drawing/layout/DrawingPolicy.h"
#include "drawing/layout/LayoutInfo.h"
#include "drawing/layout/LayoutNumbers.h"
#include "drawing/layout/LayoutPolicy.h"
#include "drawing/links/LinkInfo.h"
#include "drawing/paint/DC.h"
#include "drawing/paint/QtGeometry.h"
#include "foundation/StRaised.h"
#include "mapview/ChangeableView.h"
#include "mapview/ILinkAnimator.h"
#include "mapview/IMapViewController.h"
#include "mapview/LinkAnimator.h"
#include "mapview/MapItemView.h"
#include "mapview/MapServices.h"
#include "mapview/IContainerSettingsEditor.h"
#include "mapview/PlxMapBackgroundEditor.h"
#include "mapview/PlxMapChanges.h"
#include "mapview/PlxMapCommands.h"
#include "mapview/PlxMapGeometry.h"
#include "mapview/PlxMapGuides.h"
#include "mapview/PlxMapHighlighter.h"
#include "mapview/PlxMapItemManager.h"
#include "mapview/PlxMapLayout.h"
#include "mapview/PlxMapNodeLocator.h"
#include "mapview/PlxMapScale.h"
#include "mapview/PlxMapSelector.h"
#include "mapview/PlxMapValet.h"
#include "mapview/PlxNodeQuadTree.h"
#include "model/Change.h"
#include "model/Hypertext.h"
#include "model/HypertextFacade.h"
#include "model/ModelLock.h"
#include "model/NodeFacade.h"
#include "model/NodeLook.h"
#include "platform/core/Clock.h"
#include "platform/core/MainQueue.h"
#include "platform/core/Pasteboard.h"
#include "platform/core/Timer.h"
#include "platform/qt/ApplicationActivity.h"
#include "platform/qt/PasteboardMirror.h"
#include "platform/qt/ScrollBoundsObserver.h"

namespace plx {

namespace {

constexpr std::chrono::duration<double> kPracticalInterval{0.1};

std::optional<platform::Clock::TimePoint>& GeometryStamp() {
    static std::optional<platform::Clock::TimePoint> stamp;
    return stamp;
}

// An observer of the application's activity, which may be posted on any thread: the view's
// operation runs on the main thread, in place there, otherwise at the main queue's next drain,
// and not at all once the view is gone.
platform::NotificationCenter::Observer OnMainThread(platform::Responder::Weak<PlxMap> weak,
                                                    void (PlxMap::*operation)()) {
    return [weak, operation](platform::Notification const&) {
        auto run = [weak, operation] {
            if (auto* map = weak.Get()) (map->*operation)();
        };
        if (platform::IsMainThread())
            run();
        else
            platform::MainQueue::Get().Async(run);
    };
}

QAbstractScrollArea* EnclosingScrollArea(QWidget const* view) {
    for (QWidget* w = view->parentWidget(); w; w = w->parentWidget())
        if (auto* area = qobject_cast<QAbstractScrollArea*>(w)) return area;
    return nullptr;
}

}  // namespace

std::array<PasteboardType, 12> const& PlxMap::PasteboardTypes() {
    static std::array<PasteboardType, 12> const types{{
        {platform::PasteboardItem::kRtfType, "text/rtf"},
        {platform::PasteboardItem::kStringType, "text/plain"},
        {"public.vcard", "text/vcard"},
        {"public.image", "application/x-qt-image"},
        {"NSFilesPromisePboardType", "application/x-plenthorn-files-promise"},
        {"com.apple.pasteboard.promised-file-content-type",
         "com.apple.pasteboard.promised-file-content-type"},
        {"public.file-url", "text/uri-list"},
        {"public.url", "text/x-moz-url"},
        {"public.url-name", "text/x-moz-url-desc"},
        {"com.morlenby.plenthorn.metadata", "com.morlenby.plenthorn.metadata"},
        {"com.delicious-monster.library3.attribute-dictionary",
         "com.delicious-monster.library3.attribute-dictionary"},
        {"com.apple.iCal.pasteboard.event", "com.apple.iCal.pasteboard.event"},
    }};
    return types;
}

// --- Set-up, wiring and teardown ---

PlxMap::PlxMap(QRectF const& frame, QWidget* parent) : PlxMap(frame, parent, MapServices()) {}

PlxMap::PlxMap(QRectF const& frame, QWidget* parent, MapServices services)
    : platform::PHostView(frame, parent),
      services_(std::make_unique<MapServices>(std::move(services))),
      nodeLocator_(std::make_unique<PlxMapNodeLocator>(*this)),
      commands_(std::make_unique<PlxMapCommands>(*this)),
      plxMapLayout_(std::make_unique<PlxMapLayout>(*this)),
      changes_(std::make_shared<PlxMapChanges>(*this)),
      geometry_(std::make_unique<PlxMapGeometry>(*this)),
      selector_(std::make_unique<PlxMapSelector>(*this)),
      plxMapScale_(std::make_unique<PlxMapScale>(PlxMapScale::kStandardScale, *this)),
      mapValet_(std::make_unique<PlxMapValet>(*this)),
      linkAnimator_(std::make_unique<plx::LinkAnimator>(*this)),
      highlighter_(std::make_unique<PlxMapHighlighter>(*this)),
      itemManager_(std::make_unique<PlxMapItemManager>(*this)),
      trailingPass_(std::make_unique<platform::Timer>()) {
    platform::AssertMainThread();
    mapGuides_ = PlxMapGuides::Make(*this, services_->guides);
    if (IMapCoordinator* coordinator = Coordinator()) coordinator->UseMapView(*this);
    theMargin_ = kMapMargin;
    if (services_->viewState) viewState_ = services_->viewState();
    State().SetScale(MapScale());
    State().BeMap();
    linkAnimator_->Start(*this);
    SetChangeable(std::make_unique<ChangeableView>(changes_));
    layoutAfterResizing_ = true;
    UpdatePolicies();
    QStringList mimes;
    for (PasteboardType const& type : PasteboardTypes())
        if (!mimes.contains(type.mime)) mimes.append(type.mime);
    RegisterForDraggedTypes(mimes);
    // Whatever the pasteboard's type table reads, a drop may bring.
    RegisterForDraggedTypes(platform::PasteboardMirror::MimeTypes());
    scrollObservation_ = std::make_unique<platform::ScrollBoundsObserver>(
        *this, [this](platform::BoundsChange change) { BoundsChanged(change); });
    platform::NotificationCenter& center = platform::NotificationCenter::Default();
    resignObservation_ =
        platform::Observation(center, platform::kApplicationWillResignActive,
                              OnMainThread(platform::Responder::Weak<PlxMap>(this), &PlxMap::Deactivate));
    activeObservation_ =
        platform::Observation(center, platform::kApplicationDidBecomeActive,
                              OnMainThread(platform::Responder::Weak<PlxMap>(this), &PlxMap::Activate));
    SetMenu(MakeBackgroundMenu());
}

bool PlxMap::HasLinks() const {
    DrawingPolicy* policy = GetDrawingPolicy();
    return policy && policy->DrawingLinks();
}

double PlxMap::LinkLabelSize() const {
    return document_ ? HypertextFacade(document_).LinkLabelSize() : 0.0;
}

bool PlxMap::IsKeyWindow() const {
    QWidget const* top = window();
    return top && top->isActiveWindow();
}

void PlxMap::SetNeedsDisplay() { platform::PHostView::SetNeedsDisplay(); }

void PlxMap::SetNeedsDisplayIn(SRect const& rect) { SetNeedsDisplayInRect(ToQRectF(rect)); }

bool PlxMap::NeedsToDraw(SRect const& rect) const { return NeedsToDrawRect(ToQRectF(rect)); }

void PlxMap::UpdateTrackingAreas() {
    // The links' widgets are the view's only areas: they replace those of the last time.
    RemoveAllTrackingAreas();
    linkAnimator_->UpdateTrackingAreas(*this);
}

std::optional<std::vector<Node const*>> PlxMap::NotesNear(SRect const& rect) {
    if (closing_) return std::nullopt;
    return itemManager_->NotesOverlapping(Parent(), rect);
}

void PlxMap::ResetCursorRects() {
    // The background's cursor first: the links' widgets lie in front of it.
    if (IMapViewController* controller = ViewController())
        if (std::optional<QCursor> cursor = controller->ChosenCursor())
            AddCursorRect(QRectF(0, 0, width(), height()), *cursor);
    linkAnimator_->AddCursorRectsFor(*this);
}

PlxMap::~PlxMap() {
    if (DragSuspendsAgents()) DidEndDrag();
    changes_->Close();
    if (IMapCoordinator* coordinator = Coordinator()) coordinator->TextWillClose();
    // The parts go without a controller to tell; the members' order does the rest.
    viewController_ = {};
    RemoveFromDocument();
    // Deleted later, on the main queue: a block already posted for it finds it unregistered.
    if (changeable_) {
        std::shared_ptr<ChangeableView> receiver(std::move(changeable_));
        platform::MainQueue::Get().Async([receiver] {});
    }
}

IMapViewController* PlxMap::ViewController() const {
    return viewController_.Get();
}

IMapCoordinator* PlxMap::Coordinator() const {
    IMapViewController* controller = ViewController();
    return controller ? controller->Coordinator() : nullptr;
}

void PlxMap::SetViewController(IMapViewController* controller) {
    IMapViewController* old = ViewController();
    if (old && old != controller) {
        Responder::SetNextResponder(old->AsResponder().NextResponder());
        old->AsResponder().SetNextResponder(nullptr);
    }
    viewController_ = controller ? platform::Responder::Weak<IMapViewController>(
                                       controller, &controller->AsResponder())
                                 : platform::Responder::Weak<IMapViewController>();
    if (controller && NextResponder() != &controller->AsResponder()) {
        platform::Responder* following = NextResponder();
        Responder::SetNextResponder(&controller->AsResponder());
        controller->AsResponder().SetNextResponder(following);
    }
}

void PlxMap::SetNextResponder(platform::Responder* responder) {
    if (IMapViewController* controller = ViewController())
        controller->AsResponder().SetNextResponder(responder);
    else
        Responder::SetNextResponder(responder);
}

void PlxMap::SetChangeable(std::unique_ptr<ChangeableView> receiver) {
    if (receiver.get() == changeable_.get()) {
        (void)receiver.release();
        return;
    }
    changeable_ = std::move(receiver);
}

void PlxMap::SetDocument(Hypertext* document) {
    platform::AssertMainThread();
    if (document != document_ && DragSuspendsAgents()) DidEndDrag();
    // The receiver leaves the list of a document it stops showing: that list must not keep it
    // after the view has gone.
    if (document != document_) RemoveFromDocument();
    document_ = document;
    documentChanges_ = document ? document->Changes() : nullptr;
    if (document_ && changeable_) HypertextFacade(document_).AddView(changeable_.get());
    LayoutHasChanged();
}

void PlxMap::RemoveFromDocument() {
    if (!document_ || !changeable_ || documentChanges_.expired()) return;
    // A dispatch asks its views holding this lock: once it is ours, none is asking the receiver.
    ModelHold hold(document_->Lock());
    HypertextFacade(document_).RemoveView(changeable_.get());
}

void PlxMap::RemoveObservations() {
    scrollObservation_.reset();
    resignObservation_.Reset();
    activeObservation_.Reset();
}

void PlxMap::BoundsChanged(platform::BoundsChange change) {
    switch (change) {
        case platform::BoundsChange::kMoved:
            // Moved by anyone but the view itself (the user's wheel, bars or drag, an editor
            // brought into sight): the place shown is no longer the kept one.
            if (!placing_ && !walkingLayout_) LetGoOfPlace();
            // Between the two bars' moves the place is one never shown: its views wait.
            if (movingBars_) {
                scrolledOwed_ = true;
                return;
            }
            Scrolled();
            return;
        case platform::BoundsChange::kResized:
            itemManager_->Scrolled();
            PortResized();
            return;
    }
}

void PlxMap::PortResized() {
    platform::AssertMainThread();
    if (closing_ || !IsMap() || !Parent() || Dragging()) return;
    QWidget const* shown = window();
    // A window being made is sized several times before it shows: its notes are laid out once,
    // for the size it shows at.
    if (!shown->isVisible()) {
        portPassWhenShown_ = true;
        return;
    }
    portPassWhenShown_ = false;
    // A window the user resized keeps its notes where they are on the screen.
    if (placeHeld_ && heldWindow_ && shown->isVisible() && shown->size() != *heldWindow_)
        LetGoOfPlace();
    if (walkingLayout_) {
        // A pass is under way, with the size before: the new one is laid out once it is done.
        if (portPassDue_) return;
        portPassDue_ = true;
        platform::MainQueue::Get().Async([weak = platform::Responder::Weak<PlxMap>(this)] {
            auto* map = weak.Get();
            if (!map) return;
            map->portPassDue_ = false;
            map->PortResized();
        });
        return;
    }
    // The margins round the notes are halves of the visible part: a pass places the view anew,
    // at once, so that no note drifts from where it is.
    bool const suspended = suspendAnimation_;
    suspendAnimation_ = true;
    // The size alone changed: the notes move with the margins, unless only a pass can tell.
    if (!plxMapLayout_->MoveWithPort()) plxMapLayout_->UpdateGeometry();
    suspendAnimation_ = suspended;
    // The notes that came into sight get their views where the pass left them.
    ManageViews(PortRect());
}

void PlxMap::Deactivate() {
    // The release of a press under way goes to the application that is now active.
    EndPress();
    linkAnimator_->Stop(*this);
    plxMapScale_->ZoomBack();
    if (DragSuspendsAgents()) DidEndDrag();
}

void PlxMap::Activate() { linkAnimator_->Start(*this); }

void PlxMap::WillClose() {
    platform::AssertMainThread();
    if (closing_) return;
    if (DragSuspendsAgents()) DidEndDrag();
    plxMapLayout_->ResetLayout();
    closing_ = true;
    settingsEditor_.reset();
    changes_->Close();
    trailingPass_->Invalidate();
    if (IMapCoordinator* coordinator = Coordinator()) coordinator->TextWillClose();
    itemManager_->Close();
    RemoveObservations();
    RemoveFromDocument();
    changeable_.reset();
    SetViewState(nullptr);
    SetViewController(nullptr);
    highlighter_->Close();
    linkAnimator_->WillClose();
    document_ = nullptr;
    documentChanges_.reset();
}

bool PlxMap::BecomeFirstResponder() {
    UpdateBackdrop(BackdropFocus::kActive);
    return PHostView::BecomeFirstResponder();
}

bool PlxMap::ResignFirstResponder() {
    UpdateBackdrop(BackdropFocus::kInactive);
    return PHostView::ResignFirstResponder();
}

// --- View types and policies ---

void PlxMap::SetViewState(std::shared_ptr<IViewState> state) {
    platform::AssertMainThread();
    // The state shown, activated again in the view type the records were reported in (every
    // scroll step does so to keep its position), changes neither records nor frames: reporting
    // them again would cost a walk of every record per step.
    bool const unchanged =
        state && state == viewState_ && reportedViewType_ == state->GetViewType();
    viewState_ = std::move(state);
    State().Activate();
    SPoint const position = State().ScrollPos();
    if (IMapViewController* controller = ViewController())
        controller->ViewStateHasChanged(ViewState());
    State().SetScrollPos(position);
    if (!unchanged) LayoutHasChanged();
}

void PlxMap::UpdateViewState() { SetViewState(viewState_); }

ViewType PlxMap::GetViewType() const { return State().GetViewType(); }

bool PlxMap::HasAdornments() const {
    DrawingPolicy* policy = GetDrawingPolicy();
    return policy && policy->IsMap();
}

bool PlxMap::UsesBackdrop() const {
    LayoutPolicy* policy = GetLayoutPolicy();
    return policy && policy->UsesBackdrop();
}

int PlxMap::ColumnCount() const {
    LayoutPolicy* policy = GetLayoutPolicy();
    return policy ? policy->ColumnCount() : 0;
}

DrawingPolicy* PlxMap::GetDrawingPolicy() const { return State().GetDrawingPolicy(); }

LayoutPolicy* PlxMap::GetLayoutPolicy() const { return State().GetLayoutPolicy(); }

void PlxMap::SwitchViewType(void (IViewState::*be)(), ViewType type) {
    platform::AssertMainThread();
    if (type != ViewType::kMap) RecordScrollPosition();
    if (IMapViewController* controller = ViewController())
        controller->UseAttributeBrowser(type == ViewType::kAttributeBrowser);
    (State().*be)();
    theMargin_ = type == ViewType::kMap ? kMapMargin : 0.0;
    UpdatePolicies();
    DocumentHasChanged();
}

void PlxMap::BeMap() { SwitchViewType(&IViewState::BeMap, ViewType::kMap); }
void PlxMap::BeOutline() { SwitchViewType(&IViewState::BeOutline, ViewType::kOutline); }
void PlxMap::BeChart() { SwitchViewType(&IViewState::BeChart, ViewType::kChart); }
void PlxMap::BeAttributeBrowser() {
    SwitchViewType(&IViewState::BeAttributeBrowser, ViewType::kAttributeBrowser);
}
void PlxMap::BeTimeline() { SwitchViewType(&IViewState::BeTimeline, ViewType::kTimeline); }
void PlxMap::BeTreemap() { SwitchViewType(&IViewState::BeTreemap, ViewType::kTreemap); }

void PlxMap::UpdatePolicies() {
    UpdateViewState();
    Hypertext* document = GetHypertext();
    if (!document || !document->IsValid() || !GetLayoutPolicy() || !GetDrawingPolicy()) return;
    if (IMapViewController* controller = ViewController())
        controller->NeedsBackdrop(UsesBackdrop());
    theMargin_ = State().ViewMargin();
    plxMapScale_->SetScale(State().Scale());
    UpdateColumnLayout();
    double const textSize = GetDrawingPolicy()->TextSize();
    State().UpdateScale(plxMapScale_->Scale(), document);
    // Views already showing notes took their fonts from the size before: they take them anew.
    if (DrawingPolicy* policy = GetDrawingPolicy(); policy && policy->TextSize() != textSize)
        plxMapScale_->NotifySubviews();
}

void PlxMap::SetupLayoutPolicy() {
    if (LayoutPolicy* policy = GetLayoutPolicy()) policy->ForView(this);
}

void PlxMap::ViewStateHasChanged() {
    UpdatePolicies();
    DocumentHasChanged();
}

void PlxMap::DocumentHasChanged() {
    if (Hypertext* document = GetHypertext()) HypertextFacade(document).DocumentHasChanged();
}

void PlxMap::UpdateColumnLayout() { State().UpdateColumnLayout(); }

void PlxMap::UpdateBackdrop(BackdropFocus focus) {
    if (!UsesBackdrop()) return;
    if (IMapViewController* controller = ViewController()) controller->UpdateBackdrop(focus);
}

void PlxMap::UpdateToolbar() {
    IMapViewController* controller = ViewController();
    if (!controller) return;
    for (IToolbarItem* item : controller->ToolbarItems()) {
        if (item && item->Identifier() == "Views") {
            item->SelectSegment(static_cast<int>(GetViewType()));
            return;
        }
    }
}

// --- The shown container, scrolling and placing ---

Node* PlxMap::Parent() const { return State().Parent(); }

NodeLook PlxMap::ParentLook() const { return NodeLook(Parent()); }

Hypertext* PlxMap::GetHypertext() const {
    Node* parent = Parent();
    return parent ? NodeFacade(parent).GetHypertext() : nullptr;
}

void PlxMap::SetParent(Node* container) {
    SetupLayoutPolicy();
    if (container == Parent()) return;
    RecordScrollPosition();
    DoSetParent(container);
}

void PlxMap::SetParentSafely(Node* container) {
    SetupLayoutPolicy();
    if (container == Parent()) return;
    auto change = [this, container] {
        RecordScrollPosition();
        DoSetParent(container);
    };
    if (container)
        HypertextFacade(container).WithAgentsSuspended(change);
    else
        change();
}

void PlxMap::DoSetParent(Node* container) {
    platform::AssertMainThread();
    // The place held was the container shown before.
    LetGoOfPlace();
    SetupLayoutPolicy();
    IMapViewController* controller = ViewController();
    if (controller) controller->SetDragging(nullptr);
    // The factor the helper holds is always sound; a tab's may come from a document.
    State().SetScale(PlxMapScale::Sanitized(State().Scale()));
    ignoreScrolling_ = true;
    if (controller) controller->WillSetParent();
    State().SetParent(container);
    DoLayout();
    if ((controller = ViewController())) controller->DidSetParent();
    selector_->ClearSelectionWithoutRedrawing();
    UpdatePolicies();
    if ((controller = ViewController())) controller->UpdateCurrentThumbnail();
    mapValet_->RestoreItemOrder();
    linkAnimator_->WillSetParent();
    int const textTab = State().TextTab();
    if (IMapCoordinator* coordinator = Coordinator()) coordinator->SelectTextTab(textTab);
    if ((controller = ViewController())) controller->DidSelectTextTabAtIndex(textTab);
    ignoreScrolling_ = false;
    RestoreScrollPosition();
}

void PlxMap::RecordScrollPosition() {
    if (IsMap()) {
        Node* parent = Parent();
        if (!parent || NodeFacade(parent).Invalid()) return;
        // The place held is the one the container keeps: the view may not show it yet (a window
        // not yet shown) or show it rounded to whole points.
        if (placeHeld_) return;
        double const scale = MapScale() == 0.0 ? PlxMapScale::kStandardScale : MapScale();
        SPoint const p = (ScrollPos() - Offset() / 2.0) / scale;
        NodeFacade facade(parent);
        facade.SetDouble("MapScrollX", p.x);
        facade.SetDouble("MapScrollY", p.y);
        return;
    }
    // No tab keeps the place of a map without a state, and its controller hears nothing.
    IViewState* const state = ViewState();
    if (!state) return;
    state->SetScrollPos(ScrollPos());
    UpdateViewState();
    if (IMapViewController* controller = ViewController())
        controller->ViewStateHasChanged(ViewState());
}

void PlxMap::RestoreScrollPosition() {
    if (IsMap()) {
        Node* parent = Parent();
        if (!parent || NodeFacade(parent).Invalid()) return;
        SPoint const p = ShowPlace();
        State().SetScrollPos(p);
        UpdateViewState();
        return;
    }
    ScrollPoint(State().ScrollPos());
}

SPoint PlxMap::ShowPlace() {
    NodeFacade const facade(Parent());
    double const scale = MapScale() == 0.0 ? PlxMapScale::kStandardScale : MapScale();
    // A document may store anything: what is not a number of points counts as 0.
    auto stored = [&facade](char const* name) {
        double const value = facade.GetDouble(name);
        return std::isfinite(value) ? value : 0.0;
    };
    SPoint const p = SPoint(stored("MapScrollX"), stored("MapScrollY")) * scale + Offset() / 2.0;
    PlaceAt(p);
    placeHeld_ = true;
    heldPort_ = QSizeF(PortRect().Width(), PortRect().Height());
    QWidget const* shown = window();
    heldWindow_ = shown->isVisible() ? std::optional<QSize>(shown->size()) : std::nullopt;
    return p;
}

bool PlxMap::InSight(Node const* note) {
    LayoutInfo* info = InfoFor(note);
    return info && info->IsValid() && PortRect().Overlaps(info->BodyFrame());
}

SPoint PlxMap::ScrollPos() const {
    SRect const port = PortRect();
    return SPoint(port.Left(), port.Top());
}

void PlxMap::ScrollPoint(SPoint const& point) {
    LetGoOfPlace();
    PlaceAt(point);
}

void PlxMap::PlaceAt(SPoint const& point) {
    StRaised const placing(placing_);
    QAbstractScrollArea* area = EnclosingScrollArea(this);
    if (!area) return;
    {
        // The point may come from a document's stored scroll position: saturate, and the bars
        // keep it within their range.
        StRaised const moving(movingBars_);
        area->horizontalScrollBar()->setValue(layout::SaturatingInt(point.x));
        area->verticalScrollBar()->setValue(layout::SaturatingInt(point.y));
    }
    // The views are managed once, for the place shown; a placing that encloses this one does
    // so when its own bars have moved.
    if (!movingBars_ && std::exchange(scrolledOwed_, false)) Scrolled();
}

void PlxMap::Scrolled() {
    {
        StRaised const scrolling(scrolling_);
        itemManager_->Scrolled();
    }
    // Qt moved the view by copying the pixels the old and new places both show.
    linkAnimator_->PortMoved();
}

SPoint PlxMap::Offset() const { return geometry_->Offset(); }

SPoint PlxMap::ConvertWindowPoint(SPoint const& windowPoint) const {
    return ToSPoint(ConvertFromWindow(ToQPointF(windowPoint)));
}

// --- PlxMapView / PlxMapItemHolder / LayoutHolder ---

double PlxMap::MapScale() const { return plxMapScale_->Scale(); }

void PlxMap::SetMapScale(double scale) { plxMapScale_->SetMapScale(scale); }

SRect PlxMap::PortRect() const {
    QAbstractScrollArea* area = EnclosingScrollArea(this);
    if (!area) return SRect();
    QWidget const* viewport = area->viewport();
    QPointF const topLeft = mapFrom(viewport, QPointF(0, 0));
    return ToSRect(QRectF(topLeft, QSizeF(viewport->size())));
}

SRect PlxMap::BoundingBox() const { return const_cast<LayoutMap&>(layout_).BoundingBox(); }

void PlxMap::SetFrameWithOffset(SRect const& frame, SPoint const& offset) {
    if (Dragging()) return;
    // Inside a scroll area the area places the view; the frame gives its size.
    QAbstractScrollArea* area = EnclosingScrollArea(this);
    QRectF placed = ToQRectF(frame);
    if (area) {
        placed.moveTopLeft(Frame().topLeft());
        // The view covers its area whatever the notes' extent, so that a click beside a small
        // map still reaches the map. It grows rightward and downward only: no note moves.
        QSizeF const port(area->viewport()->size());
        placed.setSize(placed.size().expandedTo(port));
    }
    SPoint const shift = offset - geometry_->Offset();
    SPoint const scrolled = ScrollPos();
    {
        // A view grown or shrunk may move the bars within their new range.
        StRaised const placing(placing_);
        SetFrame(placed);
    }
    geometry_->SetOffset(offset);
    if (!area) return;
    // A held place is shown again at each new size of the visible part.
    SRect const port = PortRect();
    if (placeHeld_ && IsMap() && Parent() && QSizeF(port.Width(), port.Height()) != heldPort_) {
        ShowPlace();
        return;
    }
    // Otherwise the notes stay where they were on screen when the view grows or shrinks round
    // them: the area scrolls by as much as the offset moved them, and the place the container
    // was shown at is no longer where its notes are.
    if (shift.x != 0 || shift.y != 0) {
        LetGoOfPlace();
        PlaceAt(scrolled + shift);
    }
}

std::optional<SRect> PlxMap::ViewBounds() const { return ToSRect(Bounds()); }

void PlxMap::AddItemView(IItemView& view) {
    // An item view already in this map moves to the front here, whether or not a coordinator
    // is there to hear of it.
    for (QWidget* subview : Subviews()) {
        auto* item = dynamic_cast<MapItemView*>(subview);
        if (item && &item->AsItemView() == &view) {
            AddSubview(*item);
            break;
        }
    }
    if (IMapCoordinator* coordinator = Coordinator()) coordinator->AddMapItem(view);
}

void PlxMap::RecycleView(LayoutInfo* info) { itemManager_->Recycle(info); }

void PlxMap::InstallViewIfVisible(LayoutInfo* info) {
    if (IsTreemap()) return;
    itemManager_->InstallViewIfVisible(info, PortRect());
}

LayoutInfo* PlxMap::InfoFor(Node const* note) { return GetLayout()->Get(note); }

LayoutInfo* PlxMap::InfoFor(Node const* note, CanCreate create) {
    if (create == CanCreate::kNo) return InfoFor(note);
    return GetLayout()->CreateFor(note);
}

LayoutMap* PlxMap::GetLayout() {
    if (!walkingLayout_) ForgetDeletedRecords();
    return &layout_;
}

void PlxMap::ForgetDeletedRecords() {
    std::vector<Node const*> const deleted = changes_->TakeDeleted();
    if (deleted.empty()) return;
    // By address: the note may be gone by now, and Remove reads nothing of it. The change
    // questions keep the records' last flags until the next refresh, so the batch that hid a
    // selected note still refreshes the text.
    for (Node const* note : deleted) layout_.Remove(note);
}

// --- Forwarding ---

void PlxMap::ManageViews(SRect const& port) {
    if (closing_ || dontManageViews_ || IsTreemap() || port.IsEmpty()) return;
    mapValet_->RestoreItemOrder();
    itemManager_->ManageViewsForNode(Parent(), port);
}

void PlxMap::InstallView(LayoutInfo* info) {
    if (IsTreemap()) return;
    itemManager_->Install(info);
}

void PlxMap::Installed(LayoutInfo*) {
    // A scroll's view is painted where it lands, as Qt places it; nothing else of the map
    // changes with it but the links to its note, which are drawn again as they are routed anew.
    if (IsMap() && !scrolling_) SetNeedsDisplay();
}

void PlxMap::Deleted(NodeVector const& notes) {
    for (Node* note : notes) {
        LayoutInfo* info = InfoFor(note);
        if (info->IsValid()) RecycleView(info);
    }
}

void PlxMap::WillSetTextTabPane(int index) {
    State().SetTextTab(index);
    UpdatePolicies();
    UpdateTextPane();
}

void PlxMap::UpdateTextPane() {
    if (IMapCoordinator* coordinator = Coordinator()) coordinator->UpdateTextPane(SelectedNotes());
}

void PlxMap::UpdateTextAndLayout() {
    linkAnimator_->Stop(*this);
    UpdateTextPane();
    plxMapLayout_->UpdateGeometry();
    linkAnimator_->Start(*this);
}

void PlxMap::UpdateTextAndLayoutImmediately() {
    LayoutPolicy* policy = GetLayoutPolicy();
    if (!policy) return;
    bool const was = policy->DontAnimate();
    policy->DontAnimate(true);
    UpdateTextAndLayout();
    if ((policy = GetLayoutPolicy())) policy->DontAnimate(was);
}

NodeVector PlxMap::SelectedNotes() const { return selector_->SelectedNotes(); }

void PlxMap::SetSelection(NodeVector const& notes) {
    selector_->ClearSelection();
    selector_->SetSelection(notes);
}

void PlxMap::WillChangeSelection() {
    if (IMapCoordinator* coordinator = Coordinator()) coordinator->TextWillChangeSelection();
    selector_->WillChangeSelection();
}

bool PlxMap::IsReading() const {
    IMapViewController* controller = ViewController();
    return controller && controller->IsReading();
}

Node* PlxMap::Dragging() const {
    IMapViewController* controller = ViewController();
    return controller ? controller->Dragging() : nullptr;
}

// --- Refresh ---

void PlxMap::Redraw(LinksChanged links) {
    platform::AssertMainThread();
    RedrawItems();
    if (links == LinksChanged::kYes) {
        linkAnimator_->LinksChanged();
        changes_->LinksGathered();
    } else {
        linkAnimator_->NotesChanged();
    }
    if (IMapViewController* controller = ViewController()) controller->AttributesHaveChanged();
    SetNeedsDisplay();
}

void PlxMap::RedrawSelection(std::vector<Node const*> const& notes) {
    platform::AssertMainThread();
    LayoutMap* layout = GetLayout();
    for (Node const* note : notes)
        if (LayoutInfo* info = layout->Get(note); info->IsValid()) info->NeedsDisplay();
    if (IMapViewController* controller = ViewController()) controller->AttributesHaveChanged();
    // The item views show the marks; only a view that paints its notes itself repaints whole.
    if (IsTreemap()) SetNeedsDisplay();
}

void PlxMap::RedrawItems() {
    if (!Dragging()) mapValet_->RefreshItems();
}

void PlxMap::NotesMoved(NodeVector const& notes) {
    if (quadtree_ && !quadtreeOwed_ && quadtree_->IndexedParent() == Parent()) {
        for (Node* note : notes) {
            if (!quadtree_->MoveNode(note)) {
                DidUpdateLayout();
                break;
            }
        }
    }
    itemManager_->NotesMoved(Parent(), notes);
    linkAnimator_->LayoutHasChanged();
}

void PlxMap::NotesShifted(SPoint const& by) {
    itemManager_->NotesShifted(Parent(), by);
    linkAnimator_->LayoutHasChanged();
}

void PlxMap::ItemHasMoved() {
    if (!UsingAttributeBrowser()) DocumentHasChanged();
    plxMapLayout_->UpdateGeometry();
}

void PlxMap::ForgetGeometryStamp() {
    platform::AssertMainThread();
    GeometryStamp().reset();
}

void PlxMap::UpdateGeometryWhenPractical() {
    platform::AssertMainThread();
    if (closing_) return;
    std::optional<platform::Clock::TimePoint>& stamp = GeometryStamp();
    platform::Clock::TimePoint const now = platform::Clock::Now();
    if (!stamp) stamp = now;
    if (now - *stamp < kPracticalInterval) {
        // Dropped: the pass still comes, once the calls have stopped for the interval.
        platform::Responder::Weak<PlxMap> weak(this);
        trailingPass_->Start(kPracticalInterval, [weak] {
            auto* map = weak.Get();
            if (!map || map->Closing()) return;
            GeometryStamp() = platform::Clock::Now();
            map->ItemHasMoved();
        });
        return;
    }
    stamp = now;
    trailingPass_->Invalidate();
    ItemHasMoved();
}

void PlxMap::ResetLayout() {
    // The records go: a highlight on one of them would dangle.
    highlighter_->Forget();
    plxMapLayout_->ResetLayout();
}

void PlxMap::DoLayout() {
    platform::AssertMainThread();
    NodeVector const selected = SelectedNotes();
    ResetLayout();
    plxMapLayout_->UpdateGeometry();
    ManageViews(PortRect());
    selector_->SelectNodes(selected, Extend::kNo);
}

void PlxMap::DoLayoutAndRedraw() {
    DoLayout();
    Redraw();
}

void PlxMap::DidUpdateLayout() { quadtreeOwed_ = true; }

PlxNodeQuadTree* PlxMap::QuadTree() const {
    if (!quadtreeOwed_) return quadtree_.get();
    platform::AssertMainThread();
    quadtreeOwed_ = false;
    auto index = std::make_unique<PlxNodeQuadTree>();
    Node* parent = Parent();
    if (Hypertext* document = GetHypertext()) {
        ModelHold hold(document->Lock());
        index->AddChildrenOfNode(parent);
    } else {
        index->AddChildrenOfNode(parent);
    }
    quadtree_ = std::move(index);
    return quadtree_.get();
}

void PlxMap::WillDelete(Node const* note) {
    platform::AssertMainThread();
    DocumentHasChanged();
    highlighter_->WillDelete(note);
    if (settingsEditor_) settingsEditor_->WillDelete(note);
    LayoutInfo* info = InfoFor(note);
    if (info != LayoutInfo::NullObject()) RecycleView(info);
}

bool PlxMap::DocumentHasBeenClosed() const {
    return !GetLayoutPolicy() || !document_ || closing_ || isHidden() || !parentWidget();
}

void PlxMap::LayoutHasChanged() {
    reportedViewType_ = GetViewType();
    itemManager_->LayoutDidChange();
    linkAnimator_->LayoutHasChanged();
    changes_->Refresh();
}

// --- The drawing pass ---

void PlxMap::Draw(QPainter& painter, QRectF const& dirtyRect) {
    StDC dc(DC::For(&painter));
    DrawPass(dc, ToSRect(dirtyRect));
}

void PlxMap::DrawPass(DC* dc, SRect const& dirty) {
    platform::AssertMainThread();
    DrawingPolicy* policy = GetDrawingPolicy();
    if (!policy) return;
    IMapViewController* controller = ViewController();
    double const linkTime = linkAnimator_->LinkDrawingTime();
    // Above the limit, not at it: the links stay at exactly the limit (CanDrawLinks then still
    // refuses them during a drag).
    bool const slowLinks = linkTime > kLinkTimeLimit;
    if (controller && controller->DragScrolling() && slowLinks) return;
    Node* const dragged = Dragging();
    bool const links = !(dragged && slowLinks);
    Hypertext* hypertext = GetHypertext();
    if (!hypertext || !hypertext->IsValid()) return;
    SRect const bounds = ToSRect(Bounds());
    policy->WillDraw(bounds);
    policy->SetDC(dc);
    policy->SetPainting(services_->painting);
    if (dc && IsTreemap() && controller && controller->IsTrackingLink()) {
        dc->Opacity(kTrackingOpacity);
    }
    policy->Finish(*GetLayout(), Parent(), bounds);
    if (links) DrawLinks(dc, dirty);
    if (mapGuides_->ShouldDrawGuides()) {
        mapGuides_->Draw(dragged ? InfoFor(dragged) : LayoutInfo::NullObject(), dc);
    }
    if (controller && !highlighter_->GetNode()) controller->DrawMarquee(dc);
    policy->SetDC(nullptr);
}

void PlxMap::EditBackground(VaskelTab*) {
    platform::AssertMainThread();
    Node* container = Parent();
    if (!container) return;
    backgroundEditor_ = std::make_unique<PlxMapBackgroundEditor>();
    backgroundEditor_->InstallColorControls();
    backgroundEditor_->For(container, *this);
}

void PlxMap::KeepSettingsEditor(std::unique_ptr<IContainerSettingsEditor> editor) {
    platform::AssertMainThread();
    settingsEditor_ = std::move(editor);
}

bool PlxMap::CanDrawLinks() const {
    if (!Dragging()) return true;
    double const linkTime = linkAnimator_->LinkDrawingTime();
    return linkTime < kLinkTimeLimit;
}

void PlxMap::DrawLinks(DC* dc, SRect const&) {
    DrawingPolicy* policy = GetDrawingPolicy();
    if (policy && policy->DrawingLinks() && CanDrawLinks()) linkAnimator_->Draw(dc);
}

}  // namespace plx
