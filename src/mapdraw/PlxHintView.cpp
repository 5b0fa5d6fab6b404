/*
 * Shows first-use hints as a see-through layer, mixing fixed hints about the text pane and tabs
 * with ones that depend on the view type. Styles are built once in the constructor and lent to the
 * strategy, which is replaced when the type changes. A drawing pass lends its context to both view
 * and strategy and takes it back at the end, so nothing may be drawn through either outside a
 * pass.
 */
#include "mapdraw/PlxHintView.h"

#include <QPainter>

#include <algorithm>

#include "graphics/PColor.h"
#include "graphics/PStyle.h"
#include "drawing/paint/DC.h"
#include "drawing/paint/QtGeometry.h"
#include "drawing/paint/SRectDrawing.h"
#include "mapdraw/PlxHintStrategy.h"
#include "platform/core/MainQueue.h"
#include "platform/qt/AnimationContext.h"

namespace plx {

namespace {

std::unique_ptr<PStyle> HintStyleOf(char const* font, double size, PColor const& colour,
                                    Alignment alignment) {
    return PStyle::CreateStyleFor(font, size, colour, TextTraits{}, alignment, 0);
}

SRect HintViewBox(SPoint const& topLeft, double width, double height) {
    return SRect(topLeft.x, topLeft.y, topLeft.x + width, topLeft.y + height);
}

}  // namespace

PlxHintView::PlxHintView(QRectF const& frame, QWidget* parent)
    : PView(frame, parent),
      style_(HintStyleOf(kTextFont, 13.0, PColor::Gray(8), Alignment::Left)),
      headline_(HintStyleOf(kSquareFont, 18.0, PColor::SketchColor(), Alignment::Left)),
      noteTitle_(HintStyleOf(kTextFont, 11.0, PColor::Gray(6), Alignment::Center)),
      noteSubtitle_(HintStyleOf(kTextFont, 9.0, PColor::Gray(6), Alignment::Center)),
      outlineStyle_(HintStyleOf(kTextFont, 11.0, PColor::Gray(6), Alignment::Left)) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

// Defined here, where the strategy and style types are complete, because the header only declares
// them and their owning pointers need the full types to delete them.
PlxHintView::~PlxHintView() { strategy_.reset(); }

void PlxHintView::AnimateOpacity(double opacity, std::function<void()> done) {
    platform::AnimationContext::RunAnimationGroup(
        [this, opacity](platform::AnimationContext&) { Animator().SetOpacity(opacity); },
        [done = std::move(done)] {
            if (done) done();
        });
}

void PlxHintView::SetViewType(int type) {
    // An unsupported type leaves no strategy, so repeating it does not stop here and asks for
    // another redraw.
    if (strategy_ && strategy_->Type() == type) return;
    strategy_ = PlxHintStrategy::StrategyFor(type);
    SetNeedsDisplay();
}

// A result of 0 can mean either a map or no strategy at all; Strategy() tells them apart.
int PlxHintView::ViewType() const { return strategy_ ? strategy_->Type() : 0; }

void PlxHintView::WillClose() {
    strategy_.reset();
    // Out of its superview without drawing again; let go once the caller has returned.
    hide();
    // Ownership comes back from the superview. Letting the unique_ptr run out would delete this
    // object inside its own method, so it is released and left to Qt's event loop.
    if (std::unique_ptr<QWidget> self = RemoveFromSuperview()) self.release()->deleteLater();
}

QWidget* PlxHintView::HitTest(QPointF const&) { return nullptr; }

SRect PlxHintView::BoundsRect() const { return ToSRect(Bounds()); }

void PlxHintView::Draw(QPainter& painter, QRectF const&) {
    StDC dc(DC::For(&painter));
    DrawInto(dc);
}

void PlxHintView::DrawInto(DC* dc) {
    platform::AssertMainThread();
    dc_ = dc;
    if (strategy_) {
        // This must come before the fixed hints too, as they draw their pointers through the
        // strategy.
        strategy_->For(dc, this);
        strategy_->CreateHint();
    }
    TextHint();
    if (strategy_) strategy_->DrawHint();
    TabHint();
    if (strategy_) strategy_->For(nullptr, this);
    dc_ = nullptr;
}

SRect PlxHintView::TextHintBox(SRect const& bounds) {
    SRect b = bounds;
    b.SetRight(b.Right() - 12);
    // The left edge is the middle of the bounds after the 12 points are taken off. Bounds of 800
    // by 600 give x 394 to 594; a width of 300 gives 144 to 288, cut at the right; a width of 150
    // would leave 69, so the box is widened to 100.
    SRect box = HintViewBox(SPoint{b.MidBottom().x, b.Bottom() - 200}, 200, 100);
    box.SetRight(std::min(box.Right(), b.Right()));
    if (box.Width() < 100) box.SetWidth(100);
    return box;
}

SRect PlxHintView::TabHintBox(SRect const& bounds) {
    return HintViewBox(SPoint{bounds.Left() + 150, bounds.Top() + 30}, 200, 100);
}

void PlxHintView::TextHint() {
    StDrawingState state(dc_);
    SRect const bounds = BoundsRect();
    SRect const box = TextHintBox(bounds);
    paint::DrawP(dc_, box, std::string("Text inside the selected note appears in the right pane"),
                 Alignment::Left, style_.get());
    if (!strategy_) return;
    SPoint const start{box.Left() + 10, box.Top() + 20};
    strategy_->DrawPointer(start, SPoint{bounds.Right() - 12, start.y});
}

void PlxHintView::TabHint() {
    StDrawingState state(dc_);
    SRect const bounds = BoundsRect();
    SRect const box = TabHintBox(bounds);
    paint::DrawP(dc_, box,
                 std::string("Tabs remind where you are, and let you move quickly to different "
                             "parts of your document"),
                 Alignment::Left, style_.get());
    if (!strategy_) return;
    SPoint const from{box.Left() - 10, box.Top() + 20};
    strategy_->DrawLine(from, SPoint{from.x, bounds.Top() + 10});
    SPoint const s{box.Right(), box.Top() + 20};
    // The end lies as far to the right of the start as the start's own y: with bounds at the
    // origin the curve goes from (350, 50) to (400, 5).
    strategy_->DrawVerticalPointer(s, SPoint{s.x + s.y, 5});
}

}  // namespace plx
