/*
 * Paints a note's prototype tab in two steps, first the tinted shape and then the title clipped to
 * it. DrawInRect decides whether there is a tab at all and saves the drawing state that both steps
 * change.
 */
#include "mapview/PlxPrototypeTab.h"

#include <cmath>
#include <memory>
#include <string>

#include "graphics/PStyle.h"
#include "graphics/SRect.h"
#include "drawing/layout/LayoutInfo.h"
#include "drawing/paint/DC.h"
#include "drawing/paint/PColorDrawing.h"
#include "drawing/paint/SRectDrawing.h"
#include "drawing/paint/SShape.h"
#include "model/NodeLook.h"
#include "model/NodeText.h"

namespace plx {

// With lumas of 0.9 and 0.8 the difference is below 0.2 and black or white is chosen; with 0.9 and
// 0.3 the background's colour stays.
PColor PlxPrototypeTab::TitleColor(PColor const& background, PColor const& note) {
    // The background's own colour, cut out of the tinted tab, unless the tab is too close to it.
    if (std::fabs(background.Luma() - note.Luma()) < kLeastContrast)
        return background.ChooseContrastingBlackOrWhite();
    return background;
}

void PlxPrototypeTab::DrawInRect(SRect const& rect, DC* dc) const {
    if (!info_ || info_->Invalid() || info_->Inside() || rect.IsEmpty() ||
        !info_->UsingPrototypes())
        return;
    // Also undoes the clip that DrawTitleInRect sets, which would otherwise limit later drawing.
    StDrawingState state(dc);
    paint::Fill(dc, info_->GetColor("Color"), 0.5);
    SContainerShape(rect, rect.Height() * 0.25).Fill(dc);
    DrawTitleInRect(rect, dc);
}

void PlxPrototypeTab::DrawTitleInRect(SRect const& rect, DC* dc) const {
    // The negated comparison also turns away a size that is not a number.
    if (!(textSize_ >= kSmallestTextSize) || !info_) return;
    SRect r = rect;
    // The narrowed rectangle serves for both clip and alignment, so a long name is cut at the
    // inset.
    r.SetRight(r.Right() - kTitleInset);
    Node const* prototype = info_->GetPrototype();
    std::string const title = prototype ? NodeText(prototype).Name() : std::string();
    paint::Clip(dc, r);
    PColor const background = NodeLook(info_->Father()).GetColor("MapBackgroundColor");
    NodeLook const look(info_->GetNode());
    PColor const noteColour = look.GetColor("Color");
    PColor const textColour = TitleColor(background, noteColour);
    std::unique_ptr<PStyle> style =
        look.CreateOutlineStyle(look.NameFont(), textSize_, textColour, int(Alignment::Right), 0.0);
    paint::DrawP(dc, r, title, Alignment::Right, style.get());
}

}  // namespace plx
