/*
 * Paints an adornment and says where its title, badge and widgets lie. DrawBody puts down the
 * shape at the reduced opacity, then the picture, the shine and last the grid. The three widgets
 * take their places from the badge: each rectangle is the badge's moved down by a fixed drop, so a
 * frame too small for a badge gives them no place either. Drawing asks the same rectangle methods,
 * which keeps the pictures where those methods say they are.
 */
#include "mapdraw/AdornmentScribe.h"

#include "drawing/layout/DrawingPolicy.h"
#include "drawing/layout/LayoutInfo.h"
#include "drawing/paint/DC.h"
#include "drawing/paint/PNGImage.h"
#include "drawing/paint/SRectDrawing.h"

namespace plx {

namespace {
// The badge is 32 high and ends 34 below the top of the rectangle, so steps of 34 leave 2 between
// neighbours: the lock spans 36 to 68, the sticky widget 70 to 102, the grid widget 104 to 136.
constexpr double kLockDrop = 34.0;
constexpr double kStickyDrop = 68.0;
constexpr double kGridDrop = 102.0;

// Made on first use and kept for the program's life, shared by every adornment painter.
PNGImage& Image(char const* name) {
    struct Images {
        PNGImage locked{"locked.png"};
        PNGImage unlocked{"unlocked.png"};
        PNGImage sticky{"sticky.png"};
        PNGImage unsticky{"unsticky.png"};
    };
    static Images* images = new Images;  // never freed: painters use them to the end
    std::string const n(name);
    if (n == "locked.png") return images->locked;
    if (n == "unlocked.png") return images->unlocked;
    if (n == "sticky.png") return images->sticky;
    // Any other name ends here too, so a new picture needs its own test above.
    return images->unsticky;
}
}  // namespace

// The base is constructed before grid_, so dc_ can be handed on here.
AdornmentScribe::AdornmentScribe(MapDrawingPolicy const* policy, LayoutInfo const* info,
                                 SRect const& rect, LayoutMap& map, bool selected, bool keyWindow)
    : MapScribe(policy, info, rect, map, selected, keyWindow), grid_(info, rect, dc_) {}

SRect AdornmentScribe::TitleBarRect() const {
    SRect r = ShapedTitleBar();
    // DrawTitle clips to this rectangle, so nothing of the title shows in the top 10 of the shaped
    // bar.
    r.SetTop(r.Top() + 10);
    return r;
}

SRect AdornmentScribe::BadgeRect() const {
    if (frame_.Width() < kLeastBadgeFrame || frame_.Height() < kLeastBadgeFrame)
        return DrawingPolicy::NoRect();
    return SRect(rect_.Right() - 34, rect_.Top() + 2, rect_.Right() - 2, rect_.Top() + 34);
}

SRect AdornmentScribe::WidgetBelowBadge(double drop) const {
    if (!info_ || !info_->IsValid() || !info_->IsAdornment()) return SRect(0, 0, 0, 0);
    SRect r = BadgeRect();
    // An unselected adornment gets the badge rectangle itself, not moved.
    if (r.IsEmpty() || !info_->IsSelected()) return r;
    r.Offset(0, drop);
    if (r.Bottom() > rect_.Bottom()) return DrawingPolicy::NoRect();
    return r;
}

SRect AdornmentScribe::LockWidgetRect(SRect const&) const { return WidgetBelowBadge(kLockDrop); }
SRect AdornmentScribe::StickyWidgetRect(SRect const&) const {
    return WidgetBelowBadge(kStickyDrop);
}
SRect AdornmentScribe::GridWidgetRect(SRect const&) const { return WidgetBelowBadge(kGridDrop); }

// With an opacity of 0.8, a plain adornment gets 0.3 and one with a picture or inside a container
// 0.2.
double AdornmentScribe::AdornmentOpacity() const {
    double const o = Opacity();
    if (info_->OpaqueAdornments()) return o;
    if (info_->GetPicture() || info_->Inside()) return o * 0.25;
    return o * 0.375;
}

PColor AdornmentScribe::BorderColor() const {
    PColor c = MapScribe::BorderColor();
    c.SetAlpha(Opacity() * 0.75);
    return c;
}

void AdornmentScribe::DrawBody() {
    if (info_->Invalid()) return;
    StDrawingState state(dc_);
    std::unique_ptr<Shape> shape = CreateShape();
    DrawShapeBody(*shape);
    DrawShine();
    state.Reset();
    grid_.Draw();
}

void AdornmentScribe::DrawShapeBody(Shape& shape) {
    if (info_->Invalid()) return;
    shape.Draw(dc_, info_, AdornmentOpacity(), GetFills());
    DrawPicture(&shape);
}

void AdornmentScribe::DrawTitle() {
    StDrawingState state(dc_);
    paint::Clip(dc_, TitleBarRect());
    DoDrawTitle();
}

void AdornmentScribe::DrawAdditionalControls() {
    DrawLock();
    DrawSticky();
    DrawGridWidget();
}

PNGImage& AdornmentScribe::GetLockImage() const {
    return Image(info_->IsLocked() ? "locked.png" : "unlocked.png");
}

PNGImage& AdornmentScribe::GetStickyImage() const {
    return Image(info_->IsSticky() ? "sticky.png" : "unsticky.png");
}

void AdornmentScribe::DrawLock() {
    SRect const r = LockWidgetRect(rect_);
    if (!r.IsEmpty()) GetLockImage().Draw(dc_, r);
}

void AdornmentScribe::DrawSticky() {
    SRect const r = StickyWidgetRect(rect_);
    if (!r.IsEmpty()) GetStickyImage().Draw(dc_, r);
}

void AdornmentScribe::DrawGridWidget() { grid_.DrawWidget(GridWidgetRect(rect_)); }

}  // namespace plx
