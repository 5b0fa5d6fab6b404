/*
 * Shows a note's hover text in a fading panel after a delay. DisplayAt picks the text and a place
 * for the panel, then StartTimerFor arms the timer; when it fires, DisplaySelf checks pointer,
 * buttons, cancellation and document before it shows anything. node_ stays set while the panel is
 * shown, which is how Cancel and CancelFor recognise it. Fade completions reach the controller
 * through a weak hold on life_. InstallIn has to come first, because without a map StillHeld
 * refuses every note.
 */
#include "mapview/HoverController.h"

#include <QCursor>
#include <QGuiApplication>
#include <QPainter>

#include <chrono>

#include "drawing/paint/DC.h"
#include "drawing/paint/PlatformFont.h"
#include "drawing/paint/QtGeometry.h"
#include "drawing/paint/SRectDrawing.h"
#include "graphics/PColor.h"
#include "graphics/PStyle.h"
#include "mapview/PlxMap.h"
#include "model/NodeFacade.h"
#include "model/NodeLook.h"
#include "model/NodeName.h"
#include "platform/core/MainQueue.h"
#include "platform/qt/AnimationContext.h"

namespace plx {

namespace {

constexpr double kFontSize = 11.0;
constexpr double kTextMargin = 20.0;
constexpr double kDefaultOpacity = 0.5;

// Moves the panel's opacity over `seconds`; `done` runs when it has arrived.
void FadeTo(HoverView& view, double opacity, double seconds, std::function<void()> done) {
    platform::AnimationContext::RunAnimationGroup(
        [&](platform::AnimationContext& group) {
            // A negative duration leaves the group's own default in force.
            if (seconds >= 0) group.SetDuration(seconds);
            group.Animate(view, "opacity", view.Opacity(), opacity,
                          [&view](QVariant const& v) { view.SetOpacity(v.toDouble()); });
        },
        std::move(done));
}

}  // namespace

void HoverView::SetText(std::string const& text, std::string const& fontName, double size) {
    text_ = text;
    fontName_ = fontName;
    size_ = size;
    SetNeedsDisplay();
}

double HoverView::TextHeight(double width) const {
    auto const font = PlatformFont::Make(fontName_, size_, false, false);
    if (!font || width <= 0) return 0;
    // The huge height leaves the width as the only limit, so the box grows with the wrapped lines.
    QRectF const box = font->metrics.boundingRect(QRectF(0, 0, width, 1e6), Qt::TextWordWrap,
                                                  QString::fromStdString(text_));
    return box.height();
}

void HoverView::Draw(QPainter& painter, QRectF const&) {
    StDC dc(DC::For(&painter));
    SRect bounds = ToSRect(Bounds());
    paint::Fill(dc, bounds, PColor::Black());
    if (text_.empty()) return;
    bounds.Inset(kMargin, kMargin);
    std::unique_ptr<PStyle> style =
        PStyle::CreateStyleFor(fontName_, size_, PColor::White(), TextTraits{}, Alignment::Left, 0);
    paint::DrawP(dc, bounds, text_, Alignment::Left, style.get());
}

HoverController::HoverController()
    : view_(std::make_unique<HoverView>(QRectF(0, 0, kPanelWidth, kPanelHeight))) {
    view_->hide();
    pointer_ = [this]() -> std::optional<SPoint> {
        PlxMap* map = MapView();
        if (!map) return std::nullopt;
        QPointF const local = map->FromWidget(map->mapFromGlobal(QCursor::pos()));
        return SPoint(local.x(), local.y());
    };
    buttons_ = [] { return QGuiApplication::mouseButtons() != Qt::NoButton; };
}

HoverController::~HoverController() {
    // Expires the weak holds first, so a fade completion that runs from here on does nothing.
    life_.reset();
    timer_.Invalidate();
    Uninstall();
}

void HoverController::InstallIn(PlxMap& map) {
    map_ = &map;
    map.AddSubview(*view_);
    view_->hide();
}

void HoverController::Uninstall() {
    if (view_ && view_->Superview()) view_->RemoveFromSuperview();
    map_ = {};
}

PlxMap* HoverController::MapView() const { return map_.Get(); }

bool HoverController::StillHeld(Node const* note) const {
    PlxMap* map = MapView();
    return map && map->DocumentHolds(note);
}

void HoverController::DisplayAt(SRect const& itemFrame, Node* note, SRect const& area) {
    platform::AssertMainThread();
    itemFrame_ = itemFrame;
    SRect panel(0, 0, kPanelWidth, kPanelHeight);
    // A null note yields an empty text and returns below, before NodeLook is given it.
    std::string const text = note ? NodeName(note).HoverTitle() : std::string();
    if (text.empty()) return;
    message_ = text;
    fontName_ = NodeLook(note).NameFont();
    if (area.Width() < kPanelWidth) return;
    panel.Offset(itemFrame.Right() + kGap, itemFrame.Top());
    // With the area ending at 800 and the item at 700, the panel spans 710 to 910 and moves by
    // -120, to 590 to 790.
    if (panel.Right() > area.Right()) panel.Offset(area.Right() - kGap - panel.Right(), 0);
    if (panel.Bottom() > area.Bottom()) panel.Offset(0, area.Bottom() - kGap - panel.Bottom());
    // Runs after the bottom check, so in an area too short for both the top edge wins.
    if (panel.Top() < area.Top()) panel.Offset(0, area.Top() + kGap - panel.Top());
    SRect item = itemFrame;
    // A wide item counts as only 200 units wide here, so the panel may cover the rest of it; one
    // that still overlaps drops below the item.
    if (item.Width() > kPanelWidth) item.SetWidth(kPanelWidth);
    if (panel.Overlaps(item)) panel.Offset(0, itemFrame.Bottom() + kGap - panel.Top());
    location_ = panel;
    StartTimerFor(note);
}

void HoverController::StartTimerFor(Node* note) {
    timer_.Invalidate();
    node_ = note;
    cancelled_ = false;
    timer_.Start(std::chrono::duration_cast<platform::Clock::Interval>(
                     std::chrono::duration<double>(waitingTime_)),
                 [this] { DisplaySelf(); });
}

bool HoverController::MouseHasMoved() const {
    std::optional<SPoint> const at = pointer_ ? pointer_() : std::nullopt;
    // An unknown position counts as not moved, so the panel can still show.
    if (!at) return false;
    return !(at->x >= itemFrame_.Left() && at->x < itemFrame_.Right() &&
             at->y >= itemFrame_.Top() && at->y < itemFrame_.Bottom());
}

void HoverController::DisplaySelf() {
    platform::AssertMainThread();
    bool const pressed = buttons_ && buttons_();
    // node_ was kept across the delay and its note may be gone, so StillHeld has to pass before
    // NodeFacade reads it below.
    if (MouseHasMoved() || cancelled_ || pressed || !StillHeld(node_)) {
        node_ = nullptr;
        cancelled_ = false;
        return;
    }
    // Made transparent before show(), or the panel could flash at its previous opacity.
    view_->SetOpacity(0);
    view_->show();
    BringToFront();
    view_->SetFrame(ToQRectF(location_));
    view_->SetText(message_, fontName_, kFontSize);
    // Text wraps at 180, the 200 width less two margins; kTextMargin adds the same 20 to the
    // height.
    double const textHeight = view_->TextHeight(location_.Width() - 2 * HoverView::kMargin);
    view_->SetFrameSize(QSizeF(location_.Width(), textHeight + kTextMargin));
    double target = NodeFacade(node_).GetDouble("HoverOpacity");
    if (target == 0) target = kDefaultOpacity;
    // The fade may end after the controller has gone.
    std::weak_ptr<HoverController*> const weak = life_;
    FadeTo(*view_, target, kFadeIn, [weak] {
        std::shared_ptr<HoverController*> const held = weak.lock();
        // A Cancel during the fade-in leaves cancelled_ set; this fade has then just reached its
        // target, so the panel is faded out again.
        if (!held || !(*held)->cancelled_) return;
        (*held)->cancelled_ = false;
        FadeTo(*(*held)->view_, 0.0, -1, {});
    });
}

void HoverController::Cancel() {
    if (!timer_.IsArmed() && !node_) return;
    // Clearing node_ and the timer makes a second Cancel return at once, so the fade-out is not
    // started twice.
    node_ = nullptr;
    cancelled_ = true;
    timer_.Invalidate();
    if (view_->isHidden()) return;
    std::weak_ptr<HoverController*> const weak = life_;
    FadeTo(*view_, 0.0, kFadeOut, [weak] {
        if (std::shared_ptr<HoverController*> const held = weak.lock()) (*held)->view_->hide();
    });
}

void HoverController::CancelFor(Node const* note) {
    if (!note || note == node_) Cancel();
}

void HoverController::BringToFront() {
    PlxMap* map = MapView();
    if (map) map->AddSubview(*view_);
}

}  // namespace plx
