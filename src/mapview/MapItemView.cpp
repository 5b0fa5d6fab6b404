#include "mapview/MapItemView.h"

#include <cmath>

#include <QMenu>
#include <QPointer>

#include <QPainter>

#include "drawing/layout/DrawingPolicy.h"
#include "drawing/layout/IItemController.h"
#include "drawing/layout/LayoutInfo.h"
#include "drawing/layout/LayoutPolicy.h"
#include "drawing/links/DocumentHold.h"
#include "drawing/paint/DC.h"
#include "drawing/paint/QtGeometry.h"
#include "editing/BundleDeleteAction.h"
#include "editing/UndoableLAction.h"
#include "mapview/IMapItemFormatter.h"
#include "mapview/IMapViewController.h"
#include "mapview/IViewState.h"
#include "mapview/KeptItemLooks.h"
#include "mapview/MapItemCaptionFormatter.h"
#include "mapview/MapItemController.h"
#include "mapview/MapItemGeometry.h"
#include "mapview/MapItemPart.h"
#include "mapview/MapItemShadow.h"
#include "mapview/MapServices.h"
#include "mapview/PlxMap.h"
#include "mapview/PlxMapCommands.h"
#include "mapview/PlxMapItemManager.h"
#include "mapview/WithMap.h"
#include "model/NodeFacade.h"
#include "model/NodeVector.h"
#include "model/StChanges.h"
#include "platform/core/Localized.h"
#include "platform/core/Log.h"
#include "platform/core/MainQueue.h"
#include "platform/core/NumberText.h"
#include "platform/core/Questions.h"
#include "platform/core/UndoManager.h"
#include "platform/qt/AnimationContext.h"
#include "widgets/PlxTextField.h"

namespace plx {

namespace {

// The document of the note the record is for; none without a record or a document.
Hypertext* DocumentOf(LayoutInfo const* info) {
    Node const* note = info ? info->GetNode() : nullptr;
    return note ? note->Document() : nullptr;
}

// What a view's painting starts with, of all that the note's drawing may leave changed: it sets
// what it needs as it goes, and leaves it so. Saving and restoring the painter's whole state
// would cost more than drawing the note's name.
class PainterStart {
public:
    explicit PainterStart(QPainter& painter)
        : transform_(painter.transform()),
          font_(painter.font()),
          hints_(painter.renderHints()),
          clipped_(painter.hasClipping()) {
        // A clip of the painter's own is rare (a picture painted into another): kept whole.
        if (clipped_) painter.save();
    }
    void Restore(QPainter& painter) const {
        if (clipped_) {
            painter.restore();
            return;
        }
        if (painter.hasClipping()) painter.setClipping(false);
        if (painter.transform() != transform_) painter.setTransform(transform_);
        if (painter.opacity() != 1) painter.setOpacity(1);
        if (painter.compositionMode() != QPainter::CompositionMode_SourceOver)
            painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        if (painter.renderHints() != hints_) {
            painter.setRenderHints(~hints_, false);
            painter.setRenderHints(hints_, true);
        }
        if (painter.font() != font_) painter.setFont(font_);
    }

private:
    QTransform transform_;
    QFont font_;
    QPainter::RenderHints hints_;
    bool clipped_;
};

}  // namespace

MapItemView::MapItemView(QWidget* parent)
    : platform::PView(QRectF(), parent),
      // The fields are Qt children of the view, which deletes them.
      name_(new PlxTextField(QRectF(), this)),
      subtitle_(new PlxTextField(QRectF(), this)),
      caption_(new PlxTextField(QRectF(), this)),
      captionFormatter_(std::make_unique<MapItemCaptionFormatter>(this)),
      shadow_(std::make_unique<MapItemShadow>(this)),
      geometry_(std::make_unique<MapItemGeometry>(this)) {
    platform::AssertMainThread();
    captionFormatter_->OwnedBy(this);
    shadow_->OwnedBy(this);
    geometry_->OwnedBy(this);
    name_->SetEditable(true);
    name_->SetDelegate(this);
    // The view paints its fields with the note, until one is edited.
    for (PlxTextField* field : {name_, subtitle_, caption_})
        field->SetPainting(PlxTextField::Painting::kBySuperviewUnlessEdited);
    RegisterDragTypes();
    // The note's own Get Info: its contextual menu, and the menu bar while it is first responder.
    SetAction("getInfo:", [this](QObject*) { GetInfo(); });
}

MapItemView::~MapItemView() {
    name_->SetDelegate(nullptr);
    // Gone mid-drag (its note deleted, say): no mouse-up will end the drag the map began.
    if (auto* map = draggedPart_ ? dragMap_.Get() : nullptr) map->DidEndDrag();
}

// --- Life cycle ---

void MapItemView::RegisterDragTypes() {
    // A pooled view may be installed in another map: its types are asked again each time.
    WithMap(MapView(),
            [this](PlxMap& map) { RegisterForDraggedTypes(map.RegisteredDraggedTypes()); });
}

void MapItemView::WillInstall(LayoutInfo* info) {
    info_ = info;
    SetViewFrame(info);
    // Outside a map the texts have no policy to be formatted with: the item manager fills the
    // view once it has placed it. So it does a view handed on within its map's pass.
    bool const handedOn = handedOn_;
    handedOn_ = false;
    if (!MapView() || handedOn) return;
    UpdateValues();
    RegisterDragTypes();
    if (name_->Text() == kRecycledString) UpdateValues();
}

void MapItemView::WillBeRecycled(Recycling how) {
    // A zoom under way ends here: its completion finds the view showing no note.
    platform::AnimationContext::StopAnimations(*this);
    // A click still in progress ends as its mouse-up would: the part is told, so no note is left
    // half-dragged by a view that now waits for another.
    if (draggedPart_) {
        MouseUp(platform::PEvent::Mouse(platform::EventType::LeftMouseUp, window(), QPointF(), 1,
                                        platform::ModifierFlags::None));
    }
    if (how == Recycling::kSetAside) SetAsideInMap();
    handedOn_ = how == Recycling::kStaysShown;
    values_ = Values::kFilled;
    SetOpacity(1.0);
    if (shadow_) {
        shadow_->Unblur();
    }
    // A view handed on is filled for its next note, where it is moved to, or put away at the
    // pass's end: either repaints its name.
    name_->SetText(kRecycledString, how == Recycling::kStaysShown ? PlxTextField::Repaint::kLater
                                                                  : PlxTextField::Repaint::kNow);
    draggedPart_.reset();
    hasMoved_ = false;
    if (editing_) editing_->WillBeRecycled();
    info_ = nullptr;
}

void MapItemView::SetAsideInMap(platform::PView::Aside how) {
    // Kept in its map, where it most likely comes back; the controller still owns it.
    if (std::unique_ptr<QWidget> owned = SetAside(how)) (void)owned.release();
    handedOn_ = false;
}

void MapItemView::ReleaseFromSuperview() {
    // The controller owns its item view. Should a superview have owned it all the same, letting
    // go of the answer would delete this view while it runs: the answer is released instead.
    if (std::unique_ptr<QWidget> owned = RemoveFromSuperview()) (void)owned.release();
}

void MapItemView::WillClose() {
    if (auto* controller = controller_) controller->WillClose();
    controller_ = nullptr;
    shadow_.reset();
    geometry_.reset();
    captionFormatter_.reset();
    formatter_.reset();
}

void MapItemView::SetTextLayouts(std::shared_ptr<TextLayoutCache> const& layouts) {
    for (PlxTextField* field : {name_, subtitle_, caption_}) {
        if (field->LayoutCache() != layouts) field->SetLayoutCache(layouts);
    }
}

void MapItemView::FormatTexts() {
    // Made by the first map that formats the texts: the maps of a document share their pool of
    // item views and are made with the same services.
    if (!formatter_) {
        WithMap(MapView(), [this](PlxMap& map) {
            if (map.Services().formatter) formatter_ = map.Services().formatter(this);
            if (auto* helper = dynamic_cast<MapItemHelper*>(formatter_.get()))
                helper->OwnedBy(this);
        });
    }
    if (!formatter_) return;
    // Showing the subtitle only for the placing to hide it again costs a show and a hide a frame.
    if (PlacesFields())
        formatter_->UpdateBeforePlacing();
    else
        formatter_->Update();
}

bool MapItemView::IsEditing() const { return formatter_ && formatter_->IsEditing(); }

std::unique_ptr<MapItemPart> MapItemView::TakeDraggedPart() { return std::move(draggedPart_); }

void MapItemView::SetDraggedPart(std::unique_ptr<MapItemPart> part) {
    if (draggedPart_) replacedParts_.push_back(std::move(draggedPart_));
    draggedPart_ = std::move(part);
}

// --- Geometry ---

void MapItemView::SetItemFrame(SRect const& frame) {
    QSizeF const old = Bounds().size();
    double const distance = std::hypot(frame.Width() - old.width(), frame.Height() - old.height());
    SetFrame(ToQRectF(frame));
    if (distance > kAdjustDistance) Adjust();
}

void MapItemView::SetViewFrame(LayoutInfo const* info) {
    if (!info) return;
    SRect const frame = info->Frame();
    if (ToSRect(Frame()) != frame) SetItemFrame(frame);
}

void MapItemView::Adjust() {
    if (!GetDrawingPolicy() || GetViewType() == ViewType::kNone) return;
    AdjustFields();
    if (shadow_) shadow_->UpdateFilters();
}

MapItemView::Editing* MapItemView::GetEditing() {
    if (editing_) return editing_.get();
    WithMap(MapView(), [this](PlxMap& map) {
        if (map.Services().editing) editing_ = map.Services().editing(*this);
    });
    return editing_.get();
}

void MapItemView::AdjustFields() {
    WithMap(MapView(), [this](PlxMap& map) {
        if (map.Services().fieldAdjuster) map.Services().fieldAdjuster(*this);
    });
}

SRect MapItemView::BodyRect() const { return geometry_ ? geometry_->BodyRect() : SRect(); }
SRect MapItemView::TitleBarRect() const { return geometry_ ? geometry_->TitleBarRect() : SRect(); }

std::unique_ptr<MapItemPart> MapItemView::PartHitBy(SPoint const& point) const {
    return geometry_ ? geometry_->PartHitBy(point)
                     : MapItemPart::For(ItemPartCode::kNothing, nullptr);
}

double MapItemView::Margin() const {
    if (!info_ || !info_->IsValid()) return kDefaultMargin;
    return WithMap(MapView(), kDefaultMargin, [](PlxMap& map) { return map.Margin(); });
}

void MapItemView::MouseDown(platform::PEvent const& event) {
    PlxMap* map = MapView();
    PlxMapCommands* commands = map ? &map->Commands() : nullptr;
    if (commands && info_) commands->HideHoverExpressionFor(info_);
    // While a popover from the map is open, clicks pass on.
    if (commands && commands->IgnoreClicks()) {
        PView::MouseDown(event);
        return;
    }
    SPoint const local = ToSPoint(ConvertFromWindow(event.LocationInWindow()));
    draggedPart_ = PartHitBy(local);
    // The note is dragged from here on, unless it is locked.
    IMapViewController* controller = map ? map->ViewController() : nullptr;
    if (controller && info_ && info_->IsValid() && !info_->IsLocked()) {
        controller->SetDragging(info_->GetNode());
    }
    hasMoved_ = false;
    dragMap_ = map;
    if (draggedPart_ && draggedPart_->MouseDown(event)) return;
    if (!draggedPart_ || draggedPart_->PartCode() == ItemPartCode::kNothing) {
        draggedPart_ = MapItemPart::For(ItemPartCode::kBody, this);
    } else {
        // A part that declined is pressed once more, as from a clean start.
        hasMoved_ = false;
    }
    if (draggedPart_ && draggedPart_->MouseDown(event)) return;
    // A part that declined had no effect; it takes no drags either.
    draggedPart_.reset();
    if (controller) controller->SetDragging(nullptr);
    PView::MouseDown(event);
}

bool MapItemView::IsLocked() const { return info_ && info_->IsValid() && info_->IsLocked(); }

void MapItemView::DoMouseUp(platform::PEvent const& event, MapItemPart* part) {
    if (DrawingPolicy* policy = GetDrawingPolicy()) policy->MouseUp(event, part);
}

void MapItemView::GetInfo() {
    if (auto* controller = controller_) controller->GetInfo();
}

void MapItemView::KeyDown(platform::PEvent const& event) {
    auto* controller = controller_;
    if (controller && event.KeyCode() == Qt::Key_Escape) {
        controller->CancelOperation();
        return;
    }
    PView::KeyDown(event);
}

void MapItemView::MouseDragged(platform::PEvent const& event) {
    // A locked note does not move: its drags are the map's.
    if (IsLocked()) {
        WithMap(MapView(), [&event](PlxMap& map) { map.MouseDragged(event); });
        return;
    }
    if (!draggedPart_) {
        PView::MouseDragged(event);
        return;
    }
    // Every move: the map turns its guides on and holds the agents until the release.
    WithMap(MapView(), [](PlxMap& map) { map.DidBeginDrag(); });
    if (info_ && info_->IsValid()) {
        StChanges changes(info_->GetNode());
        draggedPart_->MouseDragged(event);
    } else {
        draggedPart_->MouseDragged(event);
    }
}

void MapItemView::MouseUp(platform::PEvent const& event) {
    // The map ends what it took of a locked note's click (its drags) first.
    bool const locked = IsLocked();
    if (locked) WithMap(MapView(), [&event](PlxMap& map) { map.MouseUp(event); });
    std::unique_ptr<MapItemPart> part = std::move(draggedPart_);
    // What the gesture replaced goes with it, after the release.
    std::vector<std::unique_ptr<MapItemPart>> const replaced = std::move(replacedParts_);
    replacedParts_.clear();
    if (!part) {
        if (!locked) PView::MouseUp(event);
        return;
    }
    PlxMap* map = MapView();
    if (IMapViewController* controller = map ? map->ViewController() : nullptr) {
        controller->SetDragging(nullptr);
    }
    part->MouseUp(event);
    // After the part has snapped the note: the guides go off and the agents run again.
    if (map) map->DidEndDrag();
    UpdateValues();
    if (part->PartCode() != ItemPartCode::kNothing) SetNeedsDisplay();
}

QWidget* MapItemView::HitTest(QPointF const& point) {
    if (!controller_ || !info_ || !geometry_ || isHidden()) return nullptr;
    // A field being edited takes the presses on it, as its text would: the press neither ends
    // the editing nor reaches a part.
    QPointF const inItem = ConvertFromSuperview(point);
    for (PlxTextField* field : {name_, subtitle_, caption_}) {
        if (field && field->IsEditing() && !field->isHidden() && field->Frame().contains(inItem))
            return field;
    }
    SPoint const local = ToSPoint(inItem);
    ItemPartCode const code = geometry_->PartHitBy(local)->PartCode();
    // Clicks on a locked note's body fall through to the map; its other parts stay live.
    bool const locked = info_->IsLocked();
    if (locked && code == ItemPartCode::kBody) return nullptr;
    if (code != ItemPartCode::kNothing) return this;
    if (!BodyRect().HitBy(local)) return nullptr;
    QWidget* hit = platform::PView::HitTest(point);
    // The view itself under a point of no part is its body.
    return locked && hit == this ? nullptr : hit;
}

void MapItemView::UpdateTrackingAreas() {
    if (trackingArea_ != 0) RemoveTrackingArea(trackingArea_);
    SRect area = BodyRect();
    area.Inflate(kTrackingInset, kTrackingInset);
    trackingArea_ =
        AddTrackingArea(ToQRectF(area), platform::TrackingOptions::MouseEnteredAndExited |
                                            platform::TrackingOptions::CursorUpdate |
                                            platform::TrackingOptions::ActiveInKeyWindow);
}

void MapItemView::ResetCursorRects() {
    if (geometry_) geometry_->ResetCursorRects();
}

// --- Values ---

bool MapItemView::CanUpdateValues() const {
    if (!info_ || !info_->InUse() || !MapView() || !GetDrawingPolicy() || IsEditing()) return false;
    Node* dragged = DraggedNote();
    return !dragged || dragged == info_->GetNode();
}

bool MapItemView::PlacesFields() const {
    // What UpdateValues and Adjust ask before the adjuster is called.
    if (!CanUpdateValues() || GetViewType() == ViewType::kNone) return false;
    return WithMap(MapView(), false,
                   [](PlxMap& map) { return static_cast<bool>(map.Services().fieldAdjuster); });
}

KeptItemLooks* MapItemView::KeptLooks() const {
    // Asked within a refill that may update values: the rest of PlacesFields holds already.
    PlxMap* map = MapView();
    if (!map || map->GetViewType() != ViewType::kMap || !map->Services().fieldAdjuster)
        return nullptr;
    return &map->ItemManager().KeptLooks();
}

MapItemView::LookKey MapItemView::LookKeyNow() const {
    LookKey key;
    if (!info_) return key;
    key.values = info_->StampOfValues();
    key.policy = GetDrawingPolicy();
    SRect const frame = info_->Frame();
    key.width = frame.Width();
    key.height = frame.Height();
    key.scale = info_->MapScale();
    key.selected = info_->IsSelected();
    return key;
}

bool MapItemView::ShowKept(KeptLook const* kept, LookKey const& key) {
    if (!kept || !(kept->key == key)) return false;
    name_->ShowLook(kept->name);
    subtitle_->ShowLook(kept->subtitle);
    caption_->ShowLook(kept->caption);
    info_->BodyRect(kept->bodyRect);
    info_->TitleRect(kept->titleRect);
    info_->SetTitleHeight(kept->titleHeight);
    info_->SetSubtitleHeight(kept->subtitleHeight);
    OrderFieldsForTab();
    if (shadow_) shadow_->UpdateFilters();
    return true;
}

void MapItemView::KeepLook(KeptItemLooks& looks, LookKey const& key) const {
    // A display expression may read what no stamp follows (the clock, say): worked out afresh.
    if (!info_->GetString("DisplayExpression").empty()) return;
    looks.Keep(info_->GetNode(),
               KeptLook{key, name_->TakeLook(), subtitle_->TakeLook(), caption_->TakeLook(),
                        info_->BodyRect(), info_->TitleRect(), info_->TitleHeight(),
                        info_->SubtitleHeight()});
}

void MapItemView::OrderFieldsForTab() {
    QWidget::setTabOrder(name_, subtitle_->IsShown() ? subtitle_ : caption_);
    QWidget::setTabOrder(caption_, name_);
}

void MapItemView::UpdateValues(Fill fill) {
    // Nothing of a view that owed its values was ever shown (its first paint fills it): it needs
    // no repaint, and is painted as it is now once it comes into sight.
    bool const mayBeShown = !OwesValues();
    values_ = Values::kFilled;
    // Formatting the note's texts is laying it out: a display expression never asks from here.
    platform::StNoQuestions layingOut;
    DocumentHold const hold(DocumentOf(info_));
    // The values the formatters and the adjuster each read are read once for all of them; a
    // refill within a refill goes on with the outer one's.
    RefillValues values;
    struct StRefill {
        MapItemView& view;
        RefillValues* outer;
        ~StRefill() { view.refill_ = outer; }
    } const refilling{*this, refill_};
    if (!refill_) refill_ = &values;
    if (CanUpdateValues()) {
        // Read before the look is worked out: a change made meanwhile moves the stamp past it.
        KeptItemLooks* const looks = KeptLooks();
        LookKey const key = looks ? LookKeyNow() : LookKey();
        if (!looks || fill != Fill::kKeptServes || !ShowKept(looks->Find(info_->GetNode()), key)) {
            FormatTexts();
            if (captionFormatter_) captionFormatter_->Update();
            Adjust();
            if (looks) KeepLook(*looks, key);
        }
        if (mayBeShown) SetNeedsDisplay();
    } else if (!IsEditing()) {
        FormatTexts();
        if (captionFormatter_) captionFormatter_->Update();
    }
}

void MapItemView::ChangedScale() {
    if (info_) info_->ResetTitleCache();
    ValuesHaveChanged();
}

// --- Title editing and columns ---

void MapItemView::UpdateTitleForEditing() {
    // The plain name, not what a display expression made of it.
    if (info_ && info_->IsValid()) name_->SetText(info_->GetString("Name"));
    UpdateInsertionPointColor(*name_);
}

void MapItemView::UpdateInsertionPointColor(PlxTextField& field) {
    // The field draws its caret in its text colour while edited (PlxTextField::CaretColor), so a
    // repaint shows the colour the formatter gave it.
    field.Redraw();
}

void MapItemView::BeginEditingName() {
    ValuesHaveChanged();
    UpdateTitleForEditing();
    if (platform::Responder::FirstResponder(window()) != name_) {
        platform::Responder::MakeFirstResponder(window(), name_);
    }
    if (Editing* editing = GetEditing()) editing->SetEditingName(true);
}

void MapItemView::EditColumn(int column) {
    LayoutInfo* info = Info();
    IColumnView* cell = info ? info->GetColumnView(column) : nullptr;
    if (!cell) return;
    bool const began = cell->DoClick();
    if (Editing* editing = GetEditing()) editing->SetEditingColumn(began);
}

bool MapItemView::HasColumns() const {
    LayoutPolicy* policy = GetLayoutPolicy();
    return policy && policy->HasColumns();
}

int MapItemView::ColumnCount() const {
    LayoutPolicy* policy = GetLayoutPolicy();
    return policy ? policy->ColumnCount() : 0;
}

SRect MapItemView::ColumnRect(LayoutInfo const* info, int column) const {
    DrawingPolicy* policy = GetDrawingPolicy();
    if (!policy || !info) return SRect();
    return policy->ColumnRect(info, info->BodyRect(), column);
}

// --- Field commands ---

namespace {

// Lets go of a controller once the event being handled has returned.
void ReleaseLater(std::shared_ptr<IItemController> controller) {
    platform::MainQueue::Get().Async([held = std::move(controller)]() mutable { held.reset(); });
}

}  // namespace

bool MapItemView::DoCommand(PlxTextField& field, FieldCommand command) {
    PlxMap* map = MapView();
    PlxMapCommands* commands = map ? &map->Commands() : nullptr;
    LayoutPolicy* layout = map ? map->GetLayoutPolicy() : nullptr;
    bool const canIndent = layout && layout->CanIndent();
    bool const columns = commands && commands->HasColumns();
    switch (command) {
        case FieldCommand::kInsertTab:
            if (!canIndent) {
                if (&field == name_) subtitle_->setVisible(true);
                return false;
            }
            if (commands) columns ? commands->NextColumn(&field) : commands->Indent(&field);
            return true;
        case FieldCommand::kInsertBacktab:
            if (!canIndent) return false;
            if (commands) columns ? commands->PreviousColumn(&field) : commands->Outdent(&field);
            return true;
        case FieldCommand::kDeleteBackward:
            return field.Text().empty() && DeleteIfEmpty();
        case FieldCommand::kInsertNewline:
            if (auto* controller = controller_) {
                controller->Edited(&field);
                controller->CloseEditor();
            }
            return true;
        case FieldCommand::kCancelOperation:
            if (auto* controller = controller_) {
                controller->CancelOperation();
                return true;
            }
            return false;
    }
    return false;
}

bool MapItemView::DeleteIfEmpty() {
    // Only this note, and only an empty one: a key in a name field never takes the rest of the
    // selection, nor text or children that the user may not see.
    if (!info_ || !info_->IsValid() || info_->HasText()) return false;
    Node* note = info_->GetNode();
    if (NodeFacade(note).HasChildren()) return false;
    PlxMap* map = MapView();
    // The deletion lets go of the note's record, and with it of this view's controller, while a
    // key of this view's field is being handled: the controller (and the view it owns) is released
    // from the main queue instead, once the event has returned.
    std::shared_ptr<IItemController> keep = info_->GetController();
    UndoableLAction::UndoFor(std::make_unique<BundleDeleteAction>(NodeVector(note)),
                             map ? map->UndoManager() : nullptr, platform::Localized("Delete"));
    if (keep) ReleaseLater(std::move(keep));
    return true;
}

// --- Zoom ---

namespace {

// The shown container's kept place, shown and held as any container's is.
void ScrollToKept(PlxMap& map) {
    map.RestoreScrollPosition();
    IViewState const* state = map.ViewState();
    SPoint const point = state ? state->ScrollPos() : map.ScrollPos();
    platform::Log::Write("scroll to " + number_text::FormatFixed(point.x, 2) + " " +
                         number_text::FormatFixed(point.y, 2));
}

// An undo that focuses the map on `container` again, and whose own undo comes back here.
void RegisterFocusUndo(PlxMap& map, Node* container) {
    platform::UndoManager* undo = map.UndoManager();
    if (!undo || !container) return;
    undo->RegisterUndo(
        [weak = platform::Responder::Weak<PlxMap>(&map),
         container](platform::UndoManager::Argument const&) {
            auto* target = weak.Get();
            if (!target) return;
            RegisterFocusUndo(*target, target->Parent());
            if (PlxMapCommands* commands = &target->Commands()) commands->FocusOn(container);
        },
        nullptr);
    undo->SetActionName(platform::Localized(MapItemView::kFocusViewAction));
}

}  // namespace

void MapItemView::ZoomIn() {
    if (!info_ || !info_->IsValid()) return;
    WithMap(MapView(), [this](PlxMap& map) { ZoomInOn(map); });
}

void MapItemView::ZoomInOn(PlxMap& map) {
    // The view may show another note, or none, by the time the animation completes.
    Node* const note = info_->GetNode();
    QRectF const start = Frame();
    QPointer<MapItemView> self(this);
    platform::Responder::Weak<PlxMap> const mapRef(&map);
    platform::AnimationContext::RunAnimationGroup(
        [&](platform::AnimationContext&) {
            Animator().SetFrame(
                start.adjusted(-start.width(), -start.height(), start.width(), start.height()));
            Animator().SetOpacity(0.0);
        },
        [self, mapRef, note, start] {
            if (!self) return;
            auto* shown = mapRef.Get();
            LayoutInfo* info = self->info_;
            if (!shown || self->MapView() != shown || !info || info->GetNode() != note ||
                !info->IsValid() || NodeFacade(note).IsHidden()) {
                self->SetFrame(info ? ToQRectF(info->Frame()) : start);
                self->SetOpacity(1.0);
                return;
            }
            if (Node* container = shown->Parent()) {
                shown->RecordScrollPosition();
                RegisterFocusUndo(*shown, container);
            }
            // Showing the note lets go of this view's record and may free its controller and
            // view, while a click on the view may still be handled: they are released from the
            // main queue, and nothing of the view is touched from here on.
            std::shared_ptr<IItemController> keep = info->GetController();
            shown->SetParentSafely(note);
            ScrollToKept(*shown);
            // The keyboard was this view's, which no longer shows: the map takes it, so keys
            // (the quick zoom-out among them) work without a click first.
            platform::Responder::MakeFirstResponder(shown->window(), shown);
            if (keep) ReleaseLater(std::move(keep));
        });
}

void MapItemView::ZoomOut() {
    WithMap(MapView(), [](PlxMap& map) {
        Node* container = map.Parent();
        Node* father = container ? NodeFacade(container).Father() : nullptr;
        // The root has no parent to show.
        if (!father || NodeFacade(container).IsRoot()) return;
        RegisterFocusUndo(map, container);
        map.SetParentSafely(father);
        ScrollToKept(map);
        platform::Responder::MakeFirstResponder(map.window(), &map);
    });
}

// --- Drops ---

platform::DragOperation MapItemView::DraggingEntered(platform::PDragInfo const& info) {
    auto* controller = controller_;
    return controller ? controller->DraggingEntered(info) : platform::DragOperation::None;
}

platform::DragOperation MapItemView::DraggingUpdated(platform::PDragInfo const& info) {
    auto* controller = controller_;
    return controller ? controller->DraggingUpdated(info) : platform::DragOperation::None;
}

void MapItemView::DraggingExited(platform::PDragInfo const* info) {
    if (auto* controller = controller_) {
        controller->DraggingExited(info);
    }
}

bool MapItemView::PerformDragOperation(platform::PDragInfo const& info) {
    auto* controller = controller_;
    return controller && controller->PerformDragOperation(info);
}

// --- Hover and menu ---

void MapItemView::MouseEntered(platform::PEvent const& event) {
    if (info_)
        WithMap(MapView(),
                [this](PlxMap& map) { map.Commands().DisplayHoverExpressionFor(info_); });
    PView::MouseEntered(event);
}

void MapItemView::MouseExited(platform::PEvent const& event) {
    if (info_)
        WithMap(MapView(), [this](PlxMap& map) { map.Commands().HideHoverExpressionFor(info_); });
    PView::MouseExited(event);
}

QMenu* MapItemView::MenuForEvent(platform::PEvent const& event) {
    PlxMap* map = MapView();
    if (map && map->IsReading()) return nullptr;
    // The part under the mouse answers first (selecting its note), as a press would make it.
    std::unique_ptr<MapItemPart> part =
        PartHitBy(ToSPoint(ConvertFromWindow(event.LocationInWindow())));
    if (!part || part->PartCode() == ItemPartCode::kNothing) {
        part = MapItemPart::For(ItemPartCode::kBody, this);
    }
    if (QMenu* menu = part ? part->MenuForEvent(event) : nullptr) return menu;
    if (!info_ || !info_->IsValid()) return PView::MenuForEvent(event);
    // The click was on a note: a note made from the menu goes where the keys would put it, not
    // to a point of the background clicked before.
    if (map) map->DidClickOnItem();
    return NoteMenu();
}

QMenu* MapItemView::NoteMenu() {
    if (!Menu()) {
        struct Item {
            char const* title;
            char const* action;
        };
        // Null actions stand for separators.
        static constexpr Item kItems[] = {
            {"Cu&t", "cut:"},          {"&Copy", "copy:"},
            {"&Delete", "delete:"},    {nullptr, nullptr},
            {"&Rename", "editName:"},  {"New C&hild", "createChildNote:"},
            {nullptr, nullptr},        {"&Open in Text Window", "textWindow:"},
            {"Get &Info", "getInfo:"}, {nullptr, nullptr},
        };
        auto menu = std::make_unique<QMenu>(QStringLiteral("Note"));
        for (Item const& entry : kItems) {
            if (entry.action)
                AddCommandItem(*menu, QString::fromUtf8(entry.title), entry.action);
            else
                menu->addSeparator();
        }
        SetMenu(std::move(menu));
    }
    QMenu* menu = Menu();
    // The prototypes are listed afresh: the document's, and the note's checked. The list this
    // view showed for another note goes first.
    for (QAction* item : menu->actions())
        if (item->menu()) menu->removeAction(item);
    if (auto* controller = controller_) {
        QMenu* prototypes = controller->PrototypeContextMenu();
        prototypes->setTitle(QStringLiteral("&Prototype"));
        menu->addMenu(prototypes);
    }
    return menu;
}

// --- Focus ---

bool MapItemView::BecomeFirstResponder() {
    WithMap(MapView(), [](PlxMap& map) { map.UpdateBackdrop(BackdropFocus::kActive); });
    return platform::PView::BecomeFirstResponder();
}

bool MapItemView::ResignFirstResponder() {
    WithMap(MapView(), [](PlxMap& map) { map.UpdateBackdrop(BackdropFocus::kInactive); });
    return platform::PView::ResignFirstResponder();
}

// --- Collaborators ---

PlxMap* MapItemView::MapView() const {
    PView* super = Superview();
    if (!super) return nullptr;
    // Asked many times for each note a scroll shows: the cast is made once per superview.
    std::uint64_t const serial = SuperviewSerial();
    if (serial != mapSerial_) {
        mapSerial_ = serial;
        map_ = dynamic_cast<PlxMap*>(super);
    }
    return map_;
}

DrawingPolicy* MapItemView::GetDrawingPolicy() const {
    return WithMap<DrawingPolicy*>(MapView(), nullptr,
                                   [](PlxMap& map) { return map.GetDrawingPolicy(); });
}

LayoutPolicy* MapItemView::GetLayoutPolicy() const {
    return WithMap<LayoutPolicy*>(MapView(), nullptr,
                                  [](PlxMap& map) { return map.GetLayoutPolicy(); });
}

ViewType MapItemView::GetViewType() const {
    return WithMap(MapView(), ViewType::kNone, [](PlxMap& map) { return map.GetViewType(); });
}

Node* MapItemView::DraggedNote() const {
    return WithMap<Node*>(MapView(), nullptr, [](PlxMap& map) {
        IMapViewController* controller = map.ViewController();
        return controller ? controller->Dragging() : nullptr;
    });
}

LayoutMap* MapItemView::Layout() const {
    return WithMap<LayoutMap*>(MapView(), nullptr, [](PlxMap& map) { return map.GetLayout(); });
}

// --- Drawing ---

void MapItemView::Draw(QPainter& painter, QRectF const&) {
    if (!info_) return;
    PlxMap* map = MapView();
    if (!map) {
        platform::Log::Write("Map item " + info_->DebugName() + " has no mapView");
        return;
    }
    // Shown before its item manager saw it come into sight (a scroll that went round the
    // manager): filled now, so that its fields, painted after it, show its note.
    if (OwesValues()) UpdateValues(Fill::kKeptServes);
    PainterStart const start(painter);
    PaintItem(painter, map->IsReading() ? Reading::kYes : Reading::kNo,
              map->IsKeyWindow() ? KeyWindow::kYes : KeyWindow::kNo, ToSRect(map->Bounds()));
    // The fields are drawn over the note as they would be over the view.
    start.Restore(painter);
    for (PlxTextField* field : {name_, subtitle_, caption_}) field->DrawInSuperview(painter);
}

void MapItemView::PaintItem(QPainter& painter, Reading reading, KeyWindow keyWindow,
                            SRect const& mapBounds) {
    DrawingPolicy* policy = GetDrawingPolicy();
    LayoutMap* layout = Layout();
    if (!info_ || !policy || !layout) return;
    // The note's values are read under one hold of the model lock, not one hold a read.
    DocumentHold const hold(DocumentOf(info_));
    policy->IsReading(reading == Reading::kYes);
    StDC dc(DC::For(&painter));
    policy->WillDraw(mapBounds);
    policy->SetDC(dc);
    // The painters of the map the view shows in now: a document's maps share their item views.
    WithMap(MapView(), [policy](PlxMap& map) { policy->SetPainting(map.Services().painting); });
    bool const selected = info_->IsSelected();
    bool const key = keyWindow == KeyWindow::kYes;
    SRect const body = BodyRect();
    info_->BodyRect(body);
    bool const drawing = NeedsToDrawRect(Bounds());
    QSize const size = Bounds().size().toSize();
    bool const blur = shadow_ && shadow_->TitleBlurRadius() > 0 && !size.isEmpty() &&
                      size.width() <= MapItemShadow::kMaxImageSide &&
                      size.height() <= MapItemShadow::kMaxImageSide;
    if (shadow_) {
        shadow_->WithShadow();
        // Handed to the note's drawing, which lays its kept body over it in one picture.
        std::optional<DevicePicture> under;
        if (drawing && !blur && policy->DrawsUnderlays())
            under = shadow_->KeptPicture(painter, Bounds().size());
        if (under) {
            policy->SetUnderlay(std::move(under));
        } else {
            shadow_->Paint(painter, Bounds().size());
        }
    }
    if (drawing) {
        if (!blur) {
            policy->Draw(info_, body, *layout, selected, key);
            // A drawing that stopped before the note drew nothing over where it lies.
            if (std::optional<DevicePicture> const left = policy->TakeUnderlay()) {
                if (platform::GraphicsContext* cg = dc->GetCG())
                    cg->DrawImageAtDevicePixel(left->pixel, left->image, left->part);
            }
        } else {
            // The note is painted aside, and what lies under the name field is blurred.
            QImage aside(size, QImage::Format_ARGB32_Premultiplied);
            aside.fill(Qt::transparent);
            {
                QPainter asidePainter(&aside);
                StDC asideDC(DC::For(&asidePainter));
                policy->SetDC(asideDC);
                policy->Draw(info_, body, *layout, selected, key);
                policy->SetDC(dc);
            }
            MapItemShadow::BlurArea(aside, name_->Frame().toAlignedRect(),
                                    shadow_->TitleBlurRadius());
            painter.drawImage(QPointF(0, 0), aside);
        }
    }
    policy->SetDC(nullptr);
}

// --- What records ask ---

SRect MapItemView::ItemViewAnswer::Frame() const { return ToSRect(view_.Frame()); }

void MapItemView::ItemViewAnswer::RemoveFromSuperview() { view_.ReleaseFromSuperview(); }

}  // namespace plx
