/*
 * Fills a rectangle from a note's attributes: Fill uses those of its map's background, DrawPlot
 * the note's own. Both load the colours and pattern into members and then call DoFill, so DoFill,
 * DrawGraph and DrawBar depend on one of them having run. FillTitleBar reads its own copies and
 * leaves the members alone. The record and context are borrowed for the call.
 */
#include "mapdraw/PlxContainerFill.h"

#include "drawing/layout/LayoutInfo.h"
#include "drawing/paint/DC.h"
#include "drawing/paint/Fill.h"
#include "drawing/paint/PColorDrawing.h"
#include "drawing/paint/SRectDrawing.h"
#include "drawing/paint/SShape.h"
#include "mapdraw/Plot.h"
#include "mapdraw/PlxPlot.h"
#include "model/NodeLook.h"

namespace plx {

PlxContainerFill::PlxContainerFill(LayoutInfo const* info, SRect const& bounds, DC* dc)
    : bounds_(bounds), dc_(dc), info_(info) {}

bool PlxContainerFill::IsPlot(std::string const& pattern) { return PlxPlot::IsPlot(pattern); }

void PlxContainerFill::Fill() {
    if (!info_) return;
    colour_ = info_->GetColor("MapBackgroundColor");
    colour2_ = info_->GetColor("MapBackgroundColor2");
    pattern_ = info_->GetString("MapBackgroundPattern");
    fill_ = info_->GetString("MapBackgroundFill");
    if (IsPlot(pattern_)) pattern_.clear();
    DoFill();
    float const opacity = float(info_->GetDouble("MapBackgroundFillOpacity"));
    // The picture goes over the colour or gradient already painted; at exactly 0.25 it is left
    // out.
    if (opacity > kLeastFillOpacity && !fill_.empty()) {
        plx::Fill picture(fill_);
        if (dc_) dc_->Opacity(opacity);
        picture.Draw(dc_, bounds_);
    }
}

void PlxContainerFill::DrawPlot() {
    if (!info_) return;
    colour_ = info_->GetColor("Color");
    colour2_ = info_->GetColor("Color2");
    pattern_ = info_->GetString("Pattern");
    DoFill();
}

// Charts and bars are tried first. GradientFill returns false when it has not painted the pattern,
// and the plain colour then covers the bounds.
void PlxContainerFill::DoFill() {
    if (PlxPlot::IsPlot(pattern_))
        DrawGraph();
    else if (PlxPlot::IsBar(pattern_))
        DrawBar();
    else if (!paint::GradientFill(dc_, bounds_, pattern_, colour_, colour2_))
        paint::Fill(dc_, bounds_, colour_);
}

void PlxContainerFill::DrawGraph() {
    if (dc_) PlxPlot(pattern_).CreatePlot(info_, bounds_)->Draw(dc_);
}

void PlxContainerFill::DrawBar() {
    PlxPlot(pattern_).DrawBar(dc_, info_ ? info_->GetNode() : nullptr, bounds_, colour_, colour2_);
}

void PlxContainerFill::FillTitleBar(SRect const& titleBar, SShape const& outline) {
    if (!info_ || !dc_) return;
    // Ends the clip and opacity set below when the method returns.
    StDrawingState state(dc_);
    PColor const colour = info_->GetColor("Color");
    PColor const colour2 = info_->GetColor("Color2");
    paint::Fill(dc_, colour);
    paint::Stroke(dc_, colour);
    outline.Clip(dc_);
    dc_->Opacity(Opacity());
    std::string pattern = info_->GetString("Pattern");
    if (PlxPlot::IsPlotOrBar(pattern)) pattern.clear();
    paint::GradientFill(dc_, titleBar, pattern, colour, colour2);
}

// Factors multiply: a note at 0.8, dimmed by 0.5, in a container at 50 percent gives 0.2. Without
// a valid record it is fully opaque.
double PlxContainerFill::Opacity() const {
    if (!info_ || !info_->IsValid()) return 1.0;
    double opacity = info_->Opacity();
    if (!info_->Neighborhood() && !info_->IsAdornment()) opacity *= neighborhoodOpacity_;
    if (info_->Inside()) opacity *= NodeFacade(info_->Father()).GetDouble("Opacity") / 100.0;
    return opacity;
}

}  // namespace plx
