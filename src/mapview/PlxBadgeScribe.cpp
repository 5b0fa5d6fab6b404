/*
 * Paints one badge in the first form that applies: the plus widget when there is no name, then the
 * image of that name, then the name as text. Draw makes the choice from the stored name, and the
 * helpers take their size from the stored rectangle. Drawing changes none of the painter's own
 * fields, so name, rectangle and colour must be set beforehand.
 */
#include "mapview/PlxBadgeScribe.h"

#include "graphics/PStyle.h"
#include "drawing/layout/LayoutInfo.h"
#include "drawing/paint/DC.h"
#include "drawing/paint/PColorDrawing.h"
#include "drawing/paint/PNGImage.h"
#include "drawing/paint/PText.h"
#include "drawing/paint/SLineDrawing.h"
#include "drawing/paint/SRectDrawing.h"
#include "foundation/UnicodeString.h"

namespace plx {

void PlxBadgeScribe::Draw(DC* dc, LayoutInfo const* info, DarkBackground dark) const {
    if (rect_.IsEmpty()) return;
    StDrawingState state(dc);
    if (badge_.empty()) {
        DrawWidget(dc, info);
        return;
    }
    PNGBadge* image = PNGBadge::Get(badge_);
    if (image) {
        image->Draw(dc, rect_,
                    dark == DarkBackground::kYes ? PNGImage::Compositing::KnockOut
                                                 : PNGImage::Compositing::Over);
        // A badge entry may have no image behind it; its name then still gets its turn as text.
        if (image->Image()) return;
    }
    DrawText(dc, dark);
}

void PlxBadgeScribe::DrawText(DC* dc, DarkBackground dark) const {
    UnicodeString const text(badge_);
    if (text.size() > kLongestTextBadge) return;
    double const size = rect_.Height() - 4.0;
    PColor const colour = dark == DarkBackground::kYes ? PColor::White() : PColor::Black();
    std::unique_ptr<PStyle> style = PStyle::CreateStyleFor(PStyle::kDefaultFontName, size, colour,
                                                           TextTraits{}, Alignment::Left, 0);
    // Set from the corner and not cut at the badge's edge: four letters are wider than a badge.
    SRect box = rect_;
    // For a badge 16 wide and 16 high the type size is 12, so the box becomes 16 + 4 * 12 = 64
    // wide.
    box.SetWidth(rect_.Width() + kLongestTextBadge * size);
    PText(text).DrawLine(dc, Alignment::Left, *style, box);
}

void PlxBadgeScribe::DrawWidget(DC* dc, LayoutInfo const* info) const {
    if (!info || !info->IsSelected() || !badge_.empty()) return;
    SRect r = rect_;
    // Takes a square at the bottom: a width of 24 gives a 24 square, which is then inset by 4 a
    // side to 16.
    r.SetTop(r.Bottom() - r.Width());
    if (r.Width() > kWidgetSide) {
        double const d = (r.Width() - kWidgetSide) * 0.5;
        r.Inset(d, d);
    }
    StDrawingState state(dc);
    paint::Stroke(dc, FontColor(info), 0.5);
    // A 16 square leaves a circle 10 across, and the later inset of 2 a plus 6 long. A square of 6
    // or less leaves nothing to draw.
    r.Inset(3.0, 3.0);
    if (r.IsEmpty()) return;
    paint::FrameOval(dc, r);
    r.Inset(2.0, 2.0);
    paint::Draw(dc, r.MidTop(), r.MidBottom());
    paint::Draw(dc, r.MidLeft(), r.MidRight());
}

PColor PlxBadgeScribe::FontColor(LayoutInfo const*) const { return color_; }

}  // namespace plx
