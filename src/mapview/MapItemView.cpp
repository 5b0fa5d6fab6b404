#include "mapview/MapItemView.h"

#include <cmath>

#include <QPainter>

#include "drawing/layout/DrawingPolicy.h"
#include "drawing/layout/IItemController.h"
#include "drawing/layout/LayoutInfo.h"
#include "drawing/paint/DC.h"
#include "drawing/paint/QtGeometry.h"
#include "mapview/IMapItemFormatter.h"
#include "mapview/IMapViewController.h"
#include "mapview/MapItemCaptionFormatter.h"
#include "mapview/MapItemGeometry.h"
#include "mapview/MapItemPart.h"
#include "mapview/MapItemShadow.h"
#include "mapview/PlxMap.h"
#include "platform/core/Log.h"
#include "platform/core/MainQueue.h"
#include "widgets/PlxTextField.h"

namespace plx {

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
    name_->SetEditable(true);
    formatter_ = IMapItemFormatter::Make(this);
    RegisterDragTypes();
}

MapItemView::~MapItemView() = default;

// --- Life cycle ---

void MapItemView::RegisterDragTypes() {
    // A pooled view may be installed in another map: its types are asked again each time.
    if (PlxMap* map = MapView()) RegisterForDraggedTypes(map->RegisteredDraggedTypes());
}

void MapItemView::WillInstall(LayoutInfo* info) {
    info_ = info;
    SetViewFrame(info);
    UpdateValues();
    RegisterDragTypes();
    if (name_->Text() == kRecycledString) UpdateValues();
}

void MapItemView::WillBeRecycled() {
    // A click still in progress ends as its mouse-up would: the part is told, so no note is left
    // half-dragged by a view that now waits for another.
    if (std::unique_ptr<MapItemPart> part = std::move(draggedPart_)) {
        part->MouseUp(platform::PEvent::Mouse(platform::EventType::LeftMouseUp, window(), QPointF(),
                                              1, platform::ModifierFlags::None));
    }
    ReleaseFromSuperview();
    SetOpacity(1.0);
    if (shadow_) {
        shadow_->Unblur();
    }
    name_->SetText(kRecycledString);
    draggedPart_.reset();
    hasMoved_ = false;
    info_ = nullptr;
}

void MapItemView::ReleaseFromSuperview() {
    // The controller owns its item view. Should a superview have owned it all the same, letting
    // go of the answer would delete this view while it runs: the answer is released instead.
    if (std::unique_ptr<QWidget> owned = RemoveFromSuperview()) (void)owned.release();
}

void MapItemView::WillClose() {
    controller_ = nullptr;
    shadow_.reset();
    geometry_.reset();
    captionFormatter_.reset();
    formatter_.reset();
}

void MapItemView::FormatTexts() {
    if (formatter_) formatter_->Update();
}

bool MapItemView::IsEditing() const { return formatter_ && formatter_->IsEditing(); }

void MapItemView::SetDraggedPart(std::unique_ptr<MapItemPart> part) {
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

SRect MapItemView::BodyRect() const { return geometry_ ? geometry_->BodyRect() : SRect(); }
SRect MapItemView::TitleBarRect() const { return geometry_ ? geometry_->TitleBarRect() : SRect(); }

std::unique_ptr<MapItemPart> MapItemView::PartHitBy(SPoint const& point) const {
    return geometry_ ? geometry_->PartHitBy(point) : MapItemPart::For(0, nullptr);
}

double MapItemView::Margin() const {
    if (!info_ || !info_->IsValid()) return kDefaultMargin;
    PlxMap* map = MapView();
    return map ? map->Margin() : kDefaultMargin;
}

void MapItemView::MouseDown(platform::PEvent const& event) {
    SPoint const local = ToSPoint(ConvertFromWindow(event.LocationInWindow()));
    draggedPart_ = PartHitBy(local);
    hasMoved_ = false;
    if (draggedPart_ && draggedPart_->MouseDown(event)) return;
    if (!draggedPart_ || draggedPart_->PartCode() == static_cast<int>(ItemPartCode::kNothing)) {
        draggedPart_ = MapItemPart::For(static_cast<int>(ItemPartCode::kBody), this);
        if (draggedPart_ && draggedPart_->MouseDown(event)) return;
    }
    // A part that declined had no effect; it takes no drags either.
    draggedPart_.reset();
    PView::MouseDown(event);
}

void MapItemView::MouseDragged(platform::PEvent const& event) {
    if (!draggedPart_) {
        PView::MouseDragged(event);
        return;
    }
    draggedPart_->MouseDragged(event);
}

void MapItemView::MouseUp(platform::PEvent const& event) {
    std::unique_ptr<MapItemPart> part = std::move(draggedPart_);
    if (!part) {
        PView::MouseUp(event);
        return;
    }
    part->MouseUp(event);
    UpdateValues();
    if (part->PartCode() != static_cast<int>(ItemPartCode::kNothing)) SetNeedsDisplay();
}

QWidget* MapItemView::HitTest(QPointF const& point) {
    if (!controller_ || !info_ || !geometry_ || isHidden()) return nullptr;
    SPoint const local = ToSPoint(ConvertFromSuperview(point));
    auto const code = static_cast<ItemPartCode>(geometry_->PartHitBy(local)->PartCode());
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

void MapItemView::UpdateValues() {
    if (CanUpdateValues()) {
        FormatTexts();
        if (captionFormatter_) captionFormatter_->Update();
        Adjust();
        SetNeedsDisplay();
    } else if (!IsEditing()) {
        FormatTexts();
        if (captionFormatter_) captionFormatter_->Update();
    }
}

void MapItemView::ChangedScale() {
    if (info_) info_->ResetTitleCache();
    ValuesHaveChanged();
}

// --- Focus ---

bool MapItemView::BecomeFirstResponder() {
    if (PlxMap* map = MapView()) map->UpdateBackdrop(BackdropFocus::kActive);
    return platform::PView::BecomeFirstResponder();
}

bool MapItemView::ResignFirstResponder() {
    if (PlxMap* map = MapView()) map->UpdateBackdrop(BackdropFocus::kInactive);
    return platform::PView::ResignFirstResponder();
}

// --- Collaborators ---

PlxMap* MapItemView::MapView() const { return dynamic_cast<PlxMap*>(Superview()); }

DrawingPolicy* MapItemView::GetDrawingPolicy() const {
    PlxMap* map = MapView();
    return map ? map->GetDrawingPolicy() : nullptr;
}

ViewType MapItemView::GetViewType() const {
    PlxMap* map = MapView();
    return map ? map->GetViewType() : ViewType::kNone;
}

Node* MapItemView::DraggedNote() const {
    PlxMap* map = MapView();
    IMapViewController* controller = map ? map->ViewController() : nullptr;
    return controller ? controller->Dragging() : nullptr;
}

LayoutMap* MapItemView::Layout() const {
    PlxMap* map = MapView();
    return map ? map->GetLayout() : nullptr;
}

// --- Drawing ---

void MapItemView::Draw(QPainter& painter, QRectF const&) {
    if (!info_) return;
    PlxMap* map = MapView();
    if (!map) {
        platform::Log::Write("Map item " + info_->DebugName() + " has no mapView");
        return;
    }
    PaintItem(painter, map->IsReading() ? Reading::kYes : Reading::kNo,
              map->IsKeyWindow() ? KeyWindow::kYes : KeyWindow::kNo, ToSRect(map->Bounds()));
}

void MapItemView::PaintItem(QPainter& painter, Reading reading, KeyWindow keyWindow,
                            SRect const& mapBounds) {
    DrawingPolicy* policy = GetDrawingPolicy();
    LayoutMap* layout = Layout();
    if (!info_ || !policy || !layout) return;
    policy->IsReading(reading == Reading::kYes);
    StDC dc(DC::For(&painter));
    policy->WillDraw(mapBounds);
    policy->SetDC(dc);
    bool const selected = info_->IsSelected();
    bool const key = keyWindow == KeyWindow::kYes;
    SRect const body = BodyRect();
    info_->BodyRect(body);
    if (shadow_) {
        shadow_->WithShadow();
        shadow_->Paint(painter, Bounds().size());
    }
    if (NeedsToDrawRect(Bounds())) {
        QSize const size = Bounds().size().toSize();
        bool const blur = shadow_ && shadow_->TitleBlurRadius() > 0 && !size.isEmpty() &&
                          size.width() <= MapItemShadow::kMaxImageSide &&
                          size.height() <= MapItemShadow::kMaxImageSide;
        if (!blur) {
            policy->Draw(info_, body, *layout, selected, key);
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
