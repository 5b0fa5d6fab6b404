/*
 * Supplies the shared behaviour that derived drawing policies build on. A host sets the context
 * and painters, then calls Draw, which guards the context's state and hands the record's body to
 * the virtual DrawNode; the badge, icon, link widget and swatch helpers forward to the host's
 * painters and draw nothing when painters or context are missing. Measures start from the virtual
 * TitleRect, so overriding that one slot moves the drawing area, the column and editing rectangles
 * and the width fit together. Fonts, styles and colours are worked out from the note's attributes
 * at each call, none of them cached here.
 */
#include "drawing/layout/DrawingPolicy.h"

#include <cmath>

#include "graphics/PStyle.h"
#include "drawing/layout/ColumnLayout.h"
#include "drawing/layout/ItemPainters.h"
#include "drawing/layout/LayoutInfo.h"
#include "drawing/layout/LayoutMap.h"
#include "drawing/layout/LayoutNumbers.h"
#include "drawing/paint/DC.h"
#include "drawing/paint/Fill.h"
#include "drawing/paint/PlatformFont.h"
#include "drawing/paint/SFontMeasure.h"
#include "model/Node.h"
#include "model/NodeLook.h"
#include "model/NodePosition.h"
#include "platform/core/MainQueue.h"

namespace plx {

namespace {

// One thirty-second: a Border of 2 comes out as 2 at scale 32 and as 1 at scale 16.
constexpr double kBorderUnitsPerPoint = 0.03125;
constexpr double kWidestFit = 30.0;
constexpr double kWidthStep = 0.5;
// Steps from a width of 0 past kWidestFit: a loop that has taken this many has nowhere to go,
// whatever width (negative, infinite) the note started from.
constexpr int kMostWidthSteps = int(kWidestFit / kWidthStep) + 2;

// The opacity a document asks for, kept to 0..1; opaque when it names no number.
double ClampedAlpha(double alpha) {
    // NaN fails both comparisons below and would pass through unclamped, so it is caught first.
    if (std::isnan(alpha)) return 1.0;
    return alpha < 0 ? 0 : alpha > 1 ? 1 : alpha;
}

}  // namespace

DrawingPolicy::DrawingPolicy() : fills_(std::make_unique<Fills>()) { platform::AssertMainThread(); }

// Defined here because the header only forward-declares Fills, and its unique_ptr needs the
// complete type to delete it. The context belongs to the caller, so it is dropped, not deleted.
DrawingPolicy::~DrawingPolicy() {
    platform::AssertMainThread();
    dc_ = nullptr;
}

SRect DrawingPolicy::NoRect() { return SRect(-1, -1, -1, -1); }

// Returns the handle's number, or 0 for no hit, so a derived range has to start above 0. Where
// handles overlap, the lowest number wins.
int DrawingPolicy::ResizeHandleHitBy(LayoutInfo const* info, SPoint const& point) const {
    if (!info || !info->IsSelected()) return 0;
    for (int i = FirstResizeHandle(); i <= LastResizeHandle(); ++i) {
        // An empty rectangle is a handle the policy does not show.
        SRect const handle = ResizeHandleRect(info, i);
        if (!handle.IsEmpty() && handle.HitBy(point)) return i;
    }
    return 0;
}

std::shared_ptr<PlatformFont const> DrawingPolicy::GetFont(LayoutInfo const* info) const {
    if (info && info->IsValid()) return DoGetFont(info->GetNode());
    // The interface's own font stands in for the system font.
    return paint::AsNSFont(SFont(PStyle::kDefaultFontName, 11.0f));
}

std::shared_ptr<PlatformFont const> DrawingPolicy::DoGetFont(Node const* note) const {
    return GetFont(note, TextSize(note));
}

std::shared_ptr<PlatformFont const> DrawingPolicy::GetFont(Node const* note, double size) const {
    NodeFacade const facade(note);
    // SaturatingFloat narrows the size, since a plain cast of a double outside float's range is
    // undefined.
    SFont font(facade.GetString("NameFont"), layout::SaturatingFloat(size));
    font.SetStyle(TitleFace(note));
    return paint::AsNSFont(font);
}

// The rectangle and the selected flag go unused: the body comes from the record itself. A hidden
// record returns early, leaving both the context and the key flag as they were.
void DrawingPolicy::Draw(LayoutInfo const* info, SRect const&, LayoutMap& map, bool, bool key) {
    platform::AssertMainThread();
    if (!dc_ || !info) return;
    StDrawingState state(dc_);
    if (!info->Visible()) return;
    // Stored before DrawNode, which takes no such argument and can read it through IsKeyWindow().
    key_ = key;
    DrawNode(info, info->BodyRect(), map, info->Expanded());
    // A context serves one Draw; the state scope still holds it and restores it.
    dc_ = nullptr;
}

int DrawingPolicy::Justification(LayoutInfo const* info) const {
    return info ? info->GetNameAlignment() : 0;
}

double DrawingPolicy::ScaledBorder(Node const* note, double scale) const {
    double const border = NodeLook(note).GetDouble("Border");
    if (border == 0) return 0;
    return scale * border * kBorderUnitsPerPoint;
}

double DrawingPolicy::ScaledBorder(LayoutInfo const* info) const {
    return info ? info->ScaledBorder() : 0.0;
}

PColor DrawingPolicy::GetBackgroundColor(LayoutInfo const* info) const {
    return info ? info->GetColor("MapBackgroundColor") : PColor::Black();
}

// Widens the title in steps until the name's measured height fits the budget, counting w in map
// units and t in drawing units. The record must not be null. Policies whose CanComputeSize() is
// false, as in the base, get the stored width back.
double DrawingPolicy::GetWidthFor(LayoutInfo const* info, SRect const& rect) const {
    double w = NodePosition(info->GetNode()).GetWidth();
    if (TextSize() == 0) return w;
    SRect t = TitleDrawingRect(info, rect);
    // A second inset, on top of the one TitleDrawingRect made, so the name is measured narrower
    // than the area it is drawn in.
    t.Inset(kTitleDrawingInset, 0);
    if (!CanComputeSize()) return w;
    SFont const font = ChooseFont(info);
    double const h0 = t.Height();
    std::shared_ptr<PlatformFont const> platformFont = paint::AsNSFont(font);
    double const fb = platformFont ? platformFont->metrics.height() : 0.0;
    // A note already wider than the limit keeps its width; fitting never narrows one.
    if (w > kWidestFit) return w;
    // Room for about one line, or the title's own height if larger. With a font height of 14 and a
    // title 20 high the budget is 26: a needed height of 14 passes as 22, while 28 gives 36 and
    // widens the note.
    double const budget = std::max(fb + 12.0, h0);
    std::string const name = info->DisplayName();
    // Half a map unit at the record's scale, which keeps t and w growing in step.
    double const step = kWidthStep * info->Scale();
    for (int steps = 0; steps < kMostWidthSteps; ++steps) {
        double const needed = paint::NeededHeight(font, name, t);
        if (needed + 8.0 > 0 && needed + 8.0 <= budget) break;
        t.SetWidth(t.Width() + step);
        w += kWidthStep;
        // Tested after the step, so a name that never fits ends just past the limit: from 30 the
        // result is 30.5. Written as a negation so that a NaN width also stops here.
        if (!(w <= kWidestFit)) break;
    }
    return w;
}

SRect DrawingPolicy::ColumnRect(LayoutInfo const* info, SRect const& rect, int) const {
    return TitleDrawingRect(info, rect);
}

SRect DrawingPolicy::TitleEditingRect(LayoutInfo const* info, SRect const& rect, int) const {
    return TitleDrawingRect(info, rect);
}

SRect DrawingPolicy::PrototypeRect(LayoutInfo const*, SRect const&) const {
    return SRect(0, 0, 0, 0);
}
SRect DrawingPolicy::GetLeafDirectionWidgetRect(LayoutInfo const*, SRect const&) const {
    return SRect();
}
SRect DrawingPolicy::GetLeafShapeWidgetRect(LayoutInfo const*, SRect const&) const {
    return SRect();
}
SRect DrawingPolicy::ColumnCheckboxRect(LayoutInfo const*, SRect const&, int) const {
    return SRect();
}
SRect DrawingPolicy::SummaryTableWidgetRect(LayoutInfo const*, SRect const&) const {
    return NoRect();
}

void DrawingPolicy::UseColumnLayout(std::unique_ptr<ColumnLayout> columns) {
    // The base shows no columns: the layout given goes at once.
    columns.reset();
}

SFont DrawingPolicy::ChooseFont(LayoutInfo const* info) const {
    Node const* note = info->GetNode();
    SFont font(NodeLook(note).NameFont(), layout::SaturatingFloat(TextSize(note)));
    font.SetStyle(TitleFace(note));
    return font;
}

double DrawingPolicy::TextSize(Node const* note) const {
    return NodeLook(note).MapTextSize(textSize_);
}

// Goes through the virtual four-argument overload, so a derived policy that overrides it receives
// white and black as its light and dark choices.
PColor DrawingPolicy::ChooseTextColor(Node const* note, PColor const& background) const {
    return ChooseTextColor(note, background, PColor::White(), PColor::Black());
}

std::unique_ptr<PStyle> DrawingPolicy::CreatePStyleFor(LayoutInfo const* info, double size,
                                                       int spacing) const {
    NodeLook const look(info->GetNode());
    return look.CreateOutlineStyle(look.NameFont(), size, PColor::Black(), 0, double(spacing));
}

std::unique_ptr<PStyle> DrawingPolicy::CreatePStyleFor(LayoutInfo const* info,
                                                       std::string const& font, double size,
                                                       PColor const& colour, int justification,
                                                       int spacing) const {
    // Only 1 and -1 pass through; any other value, such as 2, becomes 0.
    int const alignment = justification == 1 || justification == -1 ? justification : 0;
    return NodeLook(info->GetNode())
        .CreateOutlineStyle(font, size, colour, alignment, double(spacing));
}

SRect DrawingPolicy::TitleDrawingRect(LayoutInfo const* info, SRect const& rect) const {
    return TitleDrawingArea(info, TitleRect(info, rect));
}

SRect DrawingPolicy::TitleDrawingArea(LayoutInfo const* info, SRect title) const {
    double const border = ScaledBorder(info->GetNode(), info->Scale());
    // The border counts on all four sides, the fixed inset only left and right: with a border of
    // 2, a title 100 by 20 becomes 88 by 16.
    title.Inset(kTitleDrawingInset + border, border);
    return title;
}

DrawingPolicy::TitleFieldAreas DrawingPolicy::TitleAreasForField(LayoutInfo* info,
                                                                SRect const& rect) const {
    TitleFieldAreas areas;
    // Keep this order: the record's rectangle is wanted as it stands once the drawing area has
    // been found, and reading it earlier could give a different one.
    areas.drawing = TitleDrawingRect(info, rect);
    areas.recorded = info->TitleRect();
    areas.bar = TitleBarRect(info, rect);
    return areas;
}

void DrawingPolicy::DrawBadge(LayoutInfo const* info, SRect const& rect, bool) const {
    ItemPainters* painters = painting_.items.get();
    if (!painters || !dc_ || !info) return;
    NodeLook const look(info->GetNode());
    painters->DrawBadge(*dc_, *info, info->GetString("Badge"), rect, look.GetOutlineTextColor(),
                        DarkBackground::kNo);
}

PColor DrawingPolicy::ChooseTextColor(Node const* note, PColor const& background, PColor const&,
                                      PColor const&) const {
    NodeLook const look(note);
    if (look.Invalid()) return PColor::Black();
    // TitleOpacity is a percentage, multiplied by the note's own opacity: 50 with 0.5 gives 0.25.
    double const alpha = ClampedAlpha(look.GetDouble("TitleOpacity") / 100.0 * look.Opacity());
    std::string const named = look.GetString("NameColor");
    // A colour named by the note wins over contrast, but its own alpha is replaced by the computed
    // one.
    if (!named.empty() && named != "automatic") {
        PColor colour = look.TranslateColor(named);
        colour.SetAlpha(alpha);
        return colour;
    }
    PColor start = background;
    // A transparent note shows what lies behind it, so contrast is taken against the map's
    // background instead. This needs a father and the explicit "automatic"; an empty NameColor
    // stays with the background passed in.
    if (named == "automatic" && look.GetString("Color") == "transparent" && look.Father())
        start = look.MapBackgroundColor();
    PColor answer = start.ChooseContrastingBlackOrWhite();
    answer.SetAlpha(alpha);
    return answer;
}

void DrawingPolicy::DrawIcon(Node const* note, SRect const& rect, bool) const {
    ItemPainters* painters = painting_.items.get();
    if (painters && dc_) painters->DrawIcon(*dc_, note, rect);
}

void DrawingPolicy::DrawLinkWidget(LayoutInfo const* info, SRect const& rect, bool) const {
    // The base LinkWidgetRect is empty, so nothing is drawn until a derived policy places the
    // widget.
    SRect const widget = LinkWidgetRect(info, rect);
    if (widget.IsEmpty()) return;
    ItemPainters* painters = painting_.items.get();
    if (painters && dc_) painters->DrawLinkWidget(*dc_, widget);
}

int DrawingPolicy::TitleFace(Node const* note) const {
    NodeFacade const facade(note);
    // The bits combine: an alias with NameBold set is both bold and italic.
    return (facade.GetBoolean("NameBold") ? SFont::kBold : 0) |
           (facade.IsAlias() ? SFont::kItalic : 0);
}

PColor DrawingPolicy::GetBorderColor(Node const* note) const {
    return NodeLook(note).GetBorderColor();
}

void DrawingPolicy::DrawSwatch(LayoutInfo const* info, SRect const& rect) const {
    ItemPainters* painters = painting_.items.get();
    // The policy lends its own fill table here, which the other painter calls do not need.
    if (painters && dc_ && info) painters->DrawSwatch(*dc_, *info, rect, *fills_);
}

}  // namespace plx
