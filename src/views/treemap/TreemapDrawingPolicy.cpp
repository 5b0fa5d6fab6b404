/*
 * Finish walks the tree twice from the shown container: PrepareTreemap lets the chooser see the
 * value of each note to be drawn, then DrawTreemap paints with the finished range. Both walks use
 * Drawn and stop at aliases, and they have to stay alike, or notes would be coloured against a
 * range that left them out. The frames, weights and in-use marks they read come from the layout,
 * so a layout has to come first. The chooser holds the colour settings and the range; the colour
 * setters here pass straight through to it.
 */
#include "views/treemap/TreemapDrawingPolicy.h"

#include "action/TrustGate.h"
#include "drawing/layout/LayoutInfo.h"
#include "drawing/layout/LayoutMap.h"
#include "drawing/paint/DC.h"
#include "drawing/paint/PColorDrawing.h"
#include "drawing/paint/SRectDrawing.h"
#include "graphics/PStyle.h"
#include "mapview/PlxMap.h"
#include "model/NodeFacade.h"
#include "model/NodeLook.h"
#include "views/treemap/PlxTreemapPopover.h"
#include "views/treemap/TreemapColorChooser.h"
#include "views/treemap/TreemapSurveyor.h"

namespace plx {

namespace {

// The frame's inset on every side: the outline's outer half shows between neighbours.
constexpr double kFrameInset = 2.0;
constexpr double kSmallest = 3.0;
// No title in less room than this.
constexpr double kTitleLeastHeight = 12.0;
constexpr double kTitleLeastWidth = 30.0;
constexpr double kTitleInset = 2.0;
// A leaf wider than this gets its title wrapped.
constexpr double kWrapWidth = 50.0;

std::unique_ptr<PStyle> TitleStyle(std::string const& font, PColor const& colour) {
    return PStyle::CreateStyleFor(font, TreemapDrawingPolicy::kTitleSize, colour, TextTraits{},
                                  Alignment::Left, 0);
}

}  // namespace

TreemapDrawingPolicy::TreemapDrawingPolicy()
    : titleStyle_(TitleStyle(PStyle::kDefaultFontName, PColor::Black())),
      lightTitleStyle_(TitleStyle(PStyle::kDefaultFontName, PColor::Yellow())),
      chooser_(std::make_unique<TreemapColorChooser>()) {}

TreemapDrawingPolicy::~TreemapDrawingPolicy() = default;

// The copy gets a chooser of its own, with the texts but no parsed expressions or range; those
// come with its first Finish. The text size goes across as well.
std::unique_ptr<DrawingPolicy> TreemapDrawingPolicy::Clone() const {
    auto copy = std::make_unique<TreemapDrawingPolicy>();
    copy->SetColorExpression(ColorExpression());
    copy->SetBorderColorExpression(BorderColorExpression());
    copy->SetTreemapColors(chooser_->StartColor(), chooser_->EndColor());
    copy->SetTextSize(DrawingPolicy::TextSize());
    return copy;
}

void TreemapDrawingPolicy::EditSettings(VaskelTab*, PlxMapView* view) {
    if (auto* map = dynamic_cast<PlxMap*>(view)) PlxTreemapPopover::For(*map);
}

std::string TreemapDrawingPolicy::ColorExpression() const { return chooser_->ColorExpression(); }

void TreemapDrawingPolicy::SetColorExpression(std::string const& text) {
    chooser_->SetColorExpression(text);
}

void TreemapDrawingPolicy::SetBorderColorExpression(std::string const& text) {
    chooser_->SetBorderColorExpression(text);
}

std::string TreemapDrawingPolicy::BorderColorExpression() const {
    return chooser_->BorderColorExpression();
}

void TreemapDrawingPolicy::SetTreemapColors(PColor const& start, PColor const& end) {
    chooser_->SetColors(start, end);
}

PColor TreemapDrawingPolicy::BorderColor(LayoutInfo const* info) const {
    return chooser_->BorderColorFor(info);
}

bool TreemapDrawingPolicy::TooSmall(LayoutInfo const* info) {
    if (!info) return true;
    SRect const& frame = info->Frame();
    // Written as a negated >= so that a NaN width or height counts as too small too.
    return !(frame.Width() >= kSmallest) || !(frame.Height() >= kSmallest);
}

bool TreemapDrawingPolicy::Drawn(LayoutInfo const* info) {
    return info && info->IsValid() && info->InUse() && info->TreemapWeight() != 0 &&
           !TooSmall(info) && !info->IsHidden();
}

PColor TreemapDrawingPolicy::ColorFor(LayoutInfo const* info) const {
    // Selection changes only this lookup. PrepareTreemap still evaluates a selected note, so
    // selecting one does not by itself shift the range or the other notes' fills.
    if (info && info->IsSelected()) return info->GetColor("Color");
    return chooser_->ColorFor(info);
}

void TreemapDrawingPolicy::Finish(LayoutMap& map, Node const* parent, SRect const&) {
    LayoutInfo* info = map.Get(parent);
    if (!info || !info->IsValid()) return;
    TrustGate::StWithoutQuestions painting;
    chooser_->Reset();
    PrepareTreemap(map, info);
    DrawTreemap(map, info);
}

void TreemapDrawingPolicy::PrepareTreemap(LayoutMap& map, LayoutInfo* info) {
    if (!Drawn(info)) return;
    chooser_->Evaluate(info);
    if (info->IsAlias()) return;
    for (Node* kid : TreemapSurveyor::Kids(info->GetNode())) PrepareTreemap(map, map.Get(kid));
}

void TreemapDrawingPolicy::DrawTreemap(LayoutMap& map, LayoutInfo* info) {
    if (!Drawn(info)) return;
    DC* dc = GetDC();
    if (!dc) return;
    StDrawingState state(dc);
    SRect r = info->Frame();
    r.Inset(kFrameInset, kFrameInset);
    paint::Stroke(dc, BorderColor(info));
    // The outline goes down before DrawTitle fills the same rectangle, so the fill covers its
    // inner half.
    paint::Frame(dc, r);
    DrawTitle(info, r);
    if (info->IsAlias()) return;
    for (Node* kid : TreemapSurveyor::Kids(info->GetNode())) DrawTreemap(map, map.Get(kid));
}

void TreemapDrawingPolicy::DrawTitle(LayoutInfo const* info, SRect r) {
    DC* dc = GetDC();
    PColor const fill = ColorFor(info);
    paint::Fill(dc, r, fill);
    bool const dark = fill.Luma() < kDarkLuma;
    PStyle const* style = dark ? lightTitleStyle_.get() : titleStyle_.get();
    // Declared out here because style may point to what it owns until the title is drawn.
    std::unique_ptr<PStyle> own;
    std::string const font = NodeLook(info->GetNode()).NameFont();
    if (font != PStyle::kDefaultFontName) {
        own = TitleStyle(font, dark ? PColor::Yellow() : PColor::Black());
        style = own.get();
    }
    // The fill is already down, so a small note still shows its colour. The rectangle has lost 2
    // on every side, so a title needs a frame at least 34 wide and 16 high.
    if (r.Height() < kTitleLeastHeight || r.Width() < kTitleLeastWidth) return;
    std::string const name = info->DisplayName();
    if (!TreemapSurveyor::Kids(info->GetNode()).empty()) {
        r.SetHeight(kTitleLeastHeight);
        r.Inset(kTitleInset, 0);
        paint::DrawLineP(dc, r, name, Alignment::Left, style);
        return;
    }
    r.Inset(kTitleInset, 0);
    // After both insets 8 of the frame's width is gone: a leaf 60 wide leaves 52 and wraps, one 58
    // wide leaves 50 and stays on a single line.
    if (r.Width() > kWrapWidth)
        paint::DrawP(dc, r, name, Alignment::Left, style);
    else
        paint::DrawLineP(dc, r, name, Alignment::Left, style);
}

}  // namespace plx
