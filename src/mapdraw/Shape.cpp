/*
 * Turns a shape name into an object that can outline, clip, fill and draw itself and say where its
 * title goes. Create picks the class and reads from the note the numbers that class needs. Most
 * silhouettes supply just an SShape through Outline, and OutlineShape derives path, clip, frame
 * and fill from it; rectangles and ovals work on their rectangle directly. Shape::Draw layers the
 * body, while RectShape has its own version with a border. KeptOutline shares a list of recent
 * paths, keyed by what ReadsDirection and ReadsLeafNumbers report, so those two must stay in step
 * with Create.
 */
#include "mapdraw/Shape.h"

#include <QImage>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "drawing/layout/LayoutInfo.h"
#include "drawing/layout/LayoutNumbers.h"
#include "drawing/paint/DC.h"
#include "drawing/paint/Fill.h"
#include "drawing/paint/PColorDrawing.h"
#include "drawing/paint/QtGeometry.h"
#include "drawing/paint/QuartzDC.h"
#include "drawing/paint/SRectDrawing.h"
#include "drawing/paint/SShape.h"
#include "mapdraw/Plot.h"
#include "mapdraw/PlxPlot.h"
#include "model/NodeLook.h"
#include "platform/core/MainQueue.h"

namespace plx {

namespace {

using platform::FillRule;
using platform::GraphicsContext;

// Margin around the bounds within which the map's colour washes the outside of a shape.
constexpr double kOutsideWash = 32.0;
constexpr double kStandardScale = 32.0;

// The record's bounds, or the shape's own rectangle for a note without an item view (one drawn
// inside its container).
SRect BoundsOf(LayoutInfo const* record, SRect const& rect) {
    // An empty rectangle stands for both a missing record and a record without bounds, so one test
    // covers the two cases.
    SRect const bounds = record ? record->Bounds() : SRect();
    return bounds.IsEmpty() ? rect : bounds;
}

ShapeDirection AsDirection(bool set) { return set ? ShapeDirection::Set : ShapeDirection::NotSet; }

// Adds a path made elsewhere to the context's current path.
void AddPath(GraphicsContext* cg, QPainterPath const& path) {
    // Qt stores a cubic curve as three elements, a CurveToElement followed by two
    // CurveToDataElements, which is why the loop counts by index and not by element.
    for (int i = 0; i < path.elementCount(); ++i) {
        QPainterPath::Element const& e = path.elementAt(i);
        switch (e.type) {
            case QPainterPath::MoveToElement:
                cg->MoveToPoint(e);
                break;
            case QPainterPath::LineToElement:
                cg->AddLineToPoint(e);
                break;
            case QPainterPath::CurveToElement:
                if (i + 2 < path.elementCount()) {
                    cg->AddCurveToPoint(e, path.elementAt(i + 1), path.elementAt(i + 2));
                    // Steps over the two data elements just used; the loop's own increment then
                    // lands on the next segment.
                    i += 2;
                }
                break;
            case QPainterPath::CurveToDataElement:
                break;
        }
    }
}

// Runs the outline builder on the context (a scratch one without), leaving the outline as its
// current path, and answers a copy of it.
template <typename Build>
QPainterPath PathOn(DC* dc, Build const& build) {
    GraphicsContext scratch;
    QuartzDC scratchDC(&scratch);
    // A DC that has no graphics context is treated like no DC at all, so an outline can be had
    // before anything is painted.
    DC* target = dc && dc->GetCG() ? dc : &scratchDC;
    GraphicsContext* cg = target->GetCG();
    // Drops the path the context held, so a caller that is putting together a path of its own has
    // to ask for the outline first, as Shape::Draw does.
    cg->BeginPath();
    build(target);
    return cg->Path();
}

}  // namespace

// ---- Making shapes ---------------------------------------------------------------------------

std::unique_ptr<Shape> Shape::Create(std::string const& named, Node const* note,
                                     SRect const& rect) {
    // Asked several times for each note shown, nearly always of a rectangle: the names are told
    // apart by their length first, and only the shapes that point somewhere read the direction.
    std::string_view const name(named);
    NodeLook look(note);
    // The attributes are looked up through these two helpers only when a branch calls them, so an
    // oval or a diamond reads none.
    auto direction = [&look] { return look.GetBoolean("Direction"); };
    auto number = [&look](char const* attribute) { return look.GetDouble(attribute); };
    if (name == "oval") return std::make_unique<OvalShape>(rect);
    if (name == "diamond") return std::make_unique<DiamondShape>(rect);
    // With the direction set a tag becomes a left tag and otherwise a right one; "right tag" below
    // is the mirror image, and "vertical tag" chooses between down and up.
    if (name == "tag" || name == "left tag") {
        if (direction()) return std::make_unique<TagLeftShape>(rect);
        return std::make_unique<TagRightShape>(rect);
    }
    if (name == "right tag") {
        if (direction()) return std::make_unique<TagRightShape>(rect);
        return std::make_unique<TagLeftShape>(rect);
    }
    if (name == "down tag") return std::make_unique<TagDownShape>(rect);
    if (name == "up tag") return std::make_unique<TagUpShape>(rect);
    if (name == "vertical tag") {
        if (direction()) return std::make_unique<TagDownShape>(rect);
        return std::make_unique<TagUpShape>(rect);
    }
    if (name == "bubble") return std::make_unique<BubbleShape>(rect, direction());
    if (name == "hex") return std::make_unique<BiTagShape>(rect);
    if (name == "lozenge") return std::make_unique<LozengeShape>(rect);
    if (name == "cloud") return std::make_unique<CloudShape>(rect);
    // Bend is still read under its former name, which the attribute table forwards.
    if (name == "leaf")
        return std::make_unique<LeafShape>(rect, number("Base"), number("Tip"), number("LeafBend"),
                                           direction());
    if (name == "lotus")
        return std::make_unique<LotusShape>(rect, number("Base"), number("Tip"), number("LeafBend"),
                                            direction());
    if (name == "banner")
        return std::make_unique<BannerShape>(rect, number("Base"), number("Tip"),
                                             number("LeafBend"), direction());
    if (name == "arrow")
        return std::make_unique<ArrowShape>(rect, number("Base"), number("Tip"), direction());
    if (name == "container") return std::make_unique<ContainerShape>(rect);
    if (name == "agent") return std::make_unique<AgentShape>(rect);
    // Any name not matched above, the empty one included, becomes a rectangle, so the caller gets
    // a shape for whatever the note says.
    return std::make_unique<RectShape>(rect);
}

// Has to name each shape for which Create calls direction(). If one were left out, KeptOutline
// would not see its direction change and would go on answering the old outline. "up tag" and "down
// tag" are absent because their direction is fixed.
bool Shape::ReadsDirection(std::string_view name) {
    return name == "tag" || name == "left tag" || name == "right tag" || name == "vertical tag" ||
           name == "bubble" || name == "arrow" || ReadsLeafNumbers(name);
}

bool Shape::ReadsLeafNumbers(std::string_view name) {
    // The arrow takes base and tip but no bend. Being listed here puts its bend into the key as
    // well, which costs at most an extra kept entry.
    return name == "leaf" || name == "lotus" || name == "banner" || name == "arrow";
}

std::unique_ptr<Shape> Shape::Create(LayoutInfo const* record) {
    // Callers can use the result without a null check: no record gives a rectangle of no size.
    if (!record) return std::make_unique<RectShape>(SRect());
    return Create(record->GetShape(), record->GetNode(), record->Bounds());
}

QPainterPath Shape::Outline(std::string const& name, Node const* note, SRect const& rect) {
    // Passing no DC makes the shape build its path away from any paint in progress, so this can be
    // called outside drawing.
    return Create(name, note, rect)->CreatePath(nullptr);
}

Shape::Numbers Shape::NumbersFor(Node const* note, std::initializer_list<std::string_view> names) {
    // One name that needs a group of numbers is enough to read that group; numbers nobody needs
    // keep their defaults, so they cannot make two keys differ.
    bool const turns = std::any_of(names.begin(), names.end(), &ReadsDirection);
    bool const bends = std::any_of(names.begin(), names.end(), &ReadsLeafNumbers);
    Numbers numbers;
    // Plain shapes such as rectangles and ovals leave here, before a NodeLook is made.
    if (!turns && !bends) return numbers;
    NodeLook const look(note);
    if (turns) numbers.direction = look.GetBoolean("Direction");
    if (bends) {
        numbers.base = look.GetDouble("Base");
        numbers.tip = look.GetDouble("Tip");
        numbers.bend = look.GetDouble("LeafBend");
    }
    return numbers;
}

namespace {

// What decides a kept outline.
struct OutlineKey {
    std::string name;
    double left = 0, top = 0, width = 0, height = 0;
    Shape::Numbers numbers;
    // Compares the doubles exactly: a rectangle moved or resized by a fraction is a different key
    // and gets its own outline.
    bool operator==(OutlineKey const&) const = default;
};

struct KeptOutlineEntry {
    OutlineKey key;
    QPainterPath path;
};

}  // namespace

QPainterPath Shape::KeptOutline(std::string const& name, Node const* note, SRect const& rect) {
    // The list below is shared by all callers and has no lock, so it relies on a single thread
    // using it.
    platform::AssertMainThread();
    // A map shows few looks at a time: a short list, the latest first.
    constexpr std::size_t kKept = 8;
    static std::vector<KeptOutlineEntry> kept;
    OutlineKey key{.name = name,
                   .left = rect.Left(),
                   .top = rect.Top(),
                   .width = rect.Width(),
                   .height = rect.Height(),
                   .numbers = NumbersFor(note, {name})};
    auto const found =
        std::find_if(kept.begin(), kept.end(),
                     [&key](KeptOutlineEntry const& entry) { return entry.key == key; });
    if (found != kept.end()) {
        // Brings the entry found to the front and keeps the others in order: finding C in A, B, C
        // gives C, A, B. The entry is then answered from the front, since the iterator no longer
        // points at it.
        std::rotate(kept.begin(), found, found + 1);
        return kept.front().path;
    }
    QPainterPath path = Outline(name, note, rect);
    // The last entry is the one unused for longest, because each hit moves to the front. Dropping
    // it before the insertion holds the list at eight.
    if (kept.size() == kKept) kept.pop_back();
    kept.insert(kept.begin(), KeptOutlineEntry{std::move(key), path});
    return path;
}

Shape::~Shape() = default;

// ---- The body --------------------------------------------------------------------------------

void Shape::Draw(DC* dc, LayoutInfo const* record, double opacity, Fills* fills) {
    // The layers go down in a fixed order: wash, solid body, then, within the clip, the pattern
    // and last the fill image.
    if (!dc) return;
    StDrawingState state(dc);
    Node const* note = record ? record->GetNode() : nullptr;
    NodeLook look(note);
    PColor border = GetBorderColor(note);
    border.SetAlpha(opacity);
    paint::Stroke(dc, border);
    // A transparent note has its stroke colour set but gets no wash, body, pattern or fill.
    if (look.GetString("Color") == "transparent") return;
    if (GraphicsContext* cg = dc->GetCG()) {
        // The map's own colour over the edge just outside the outline: what the outline's
        // antialiasing would leave of an earlier paint there is covered.
        StDrawingState wash(dc);
        SRect grown = BoundsOf(record, rect_);
        grown.Inflate(kOutsideWash, kOutsideWash);
        // Fetched before BeginPath because CreatePath builds on this same context and would wipe
        // out the rectangle added next.
        QPainterPath const outline = CreatePath(dc);
        cg->BeginPath();
        cg->AddRect(ToQRectF(grown));
        AddPath(cg, outline);
        // Under the even-odd rule a point inside the outline is enclosed twice, by rectangle and
        // outline, and so falls out of the clip. Only the surrounding band is left to paint.
        cg->Clip(FillRule::EvenOdd);
        paint::Fill(dc, look.MapBackgroundColor());
        // The shape is filled in the map's colour while the clip shuts out its inside, so only the
        // soft edge pixels take paint. The wash state ends with this block and takes the clip with
        // it.
        Fill(dc);
    }
    paint::Fill(dc, look.GetColor("Color"), opacity);
    dc->Opacity(opacity);
    // The pattern is painted over the whole of rect_, so without this clip a gradient would fill
    // the corners outside an oval or a leaf.
    Clip(dc);
    FillWithGradient(dc, record);
    DrawFill(dc, record, fills, opacity);
}

void Shape::FillWithGradient(DC* dc, LayoutInfo const* record) const {
    if (!record || record->Invalid()) return;
    std::string const pattern = record->GetString("Pattern");
    PColor const colour = record->GetColor("Color");
    PColor const colour2 = record->GetColor("Color2");
    PlxPlot const plot(pattern);
    if (IsBarPattern(pattern)) {
        BarRect(dc, record->GetNode(), plot, colour, colour2);
    } else if (!paint::GradientFill(dc, rect_, pattern, colour, colour2)) {
        paint::Fill(dc, rect_, colour);
    }
    // Tested apart from the branches above, so a pie or ring goes on top of the colour or gradient
    // already laid down.
    if (plot.IsPie() || plot.IsRing()) plot.CreatePlot(record, rect_)->Draw(dc);
}

void Shape::DrawFill(DC* dc, LayoutInfo const* record, Fills* fills, double opacity) const {
    if (!record || !fills) return;
    SRect const bounds = BoundsOf(record, rect_);
    // Under 4 units in either direction nothing is drawn, and the fill is not even looked up by
    // name.
    if (bounds.Width() < 4.0 || bounds.Height() < 4.0) return;
    std::string const name = record->GetString("Fill");
    if (name.empty()) return;
    StDrawingState state(dc);
    // The two opacities multiply: a fill at 0.5 in a shape drawn at 0.8 comes out at 0.4.
    dc->Opacity(record->GetDouble("FillOpacity") * opacity);
    fills->Draw(dc, name, bounds);
}

PColor Shape::GetBorderColor(Node const* note) const {
    NodeFacade facade(note);
    // An automatic border takes the note's own body colour.
    if (facade.GetString("BorderColor") == "automatic") return facade.GetColor("Color");
    return facade.GetColor("BorderColor");
}

int Shape::ScaledBorder(LayoutInfo const* record) const {
    if (!record) return 0;
    std::string const bevel = record->GetString("BorderBevel");
    long const border = record->GetLong("Border");
    // Comes before the Inside test, so a note with no border or no bevel keeps a width of 0 inside
    // a container, where others get 1.
    if (bevel.empty() || bevel == "none" || border == 0) return 0;
    if (record->Inside()) return 1;
    // The border is given for a scale of 32: a border of 3 at scale 64 is 6 wide.
    return layout::SaturatingInt(double(border) * record->Scale() / kStandardScale);
}

bool Shape::IsBarPattern(std::string const& pattern) const { return PlxPlot::IsBar(pattern); }

void Shape::BarRect(DC* dc, Node const* note, PlxPlot const& plot, PColor const& colour,
                    PColor const& colour2) const {
    plot.DrawBar(dc, note, rect_, colour, colour2);
}

// ---- Rectangles ------------------------------------------------------------------------------

QPainterPath RectShape::CreatePath(DC* dc) const {
    // Without a context the path is the scratch context's, which maps nothing: the outline the
    // item shadow asks for on every paint is made directly, as that context would make it.
    if (!dc || !dc->GetCG()) {
        QPainterPath path;
        path.addPolygon(QPolygonF(ToQRectF(rect_)));
        path.closeSubpath();
        return path;
    }
    return PathOn(dc, [this](DC* target) { target->GetCG()->AddRect(ToQRectF(rect_)); });
}

void RectShape::Frame(DC* dc) const { paint::Frame(dc, rect_); }

void RectShape::Draw(DC* dc, LayoutInfo const* record, double opacity, Fills* fills) {
    if (!dc) return;
    StDrawingState state(dc);
    dc->Opacity(opacity);
    Node const* note = record ? record->GetNode() : nullptr;
    NodeLook look(note);
    std::string pattern = look.GetString("Pattern");
    // Clearing the pattern makes DoFillWithGradient return at once, which leaves the plain body
    // colour in place of the chart.
    if (PlxPlot::IsPlot(pattern) && NoHistogram()) pattern.clear();
    BevelRect(dc, record, rect_, GetBorderColor(note), look.GetColor("Color"),
              look.GetColor("Color2"), pattern, ScaledBorder(record), look.BevelType(), opacity,
              record && record->Inside());
    DrawFill(dc, record, fills, opacity);
}

void RectShape::BevelRect(DC* dc, LayoutInfo const* record, SRect const& given,
                          PColor const& border, PColor const& colour, PColor const& /*colour2*/,
                          std::string const& pattern, int borderWidth, int bevel, double opacity,
                          bool /*inside*/) const {
    StDrawingState state(dc);
    paint::Stroke(dc, border);
    dc->Opacity(opacity);
    SRect r = given;
    if (bevel != NodeLook::kBevelNone) {
        // The width is held to 20 and then to a quarter of each side, so that the border leaves
        // room for a body: 30 on a 40 by 100 rectangle becomes 20, then 10.
        int b = std::clamp(borderWidth, 0, 20);
        b = std::min(b, layout::SaturatingInt(r.Width() / 4));
        b = std::min(b, layout::SaturatingInt(r.Height() / 4));
        b = std::max(b, 0);
        if (bevel == NodeLook::kBevelPlain) {
            // Whole-number division: a width of 5 gives 2, so the frame is drawn 2 in and the
            // body, after the second inset, starts 4 in.
            int const k = (b - 1) / 2;
            r.Inset(k, k);
            dc->Dash(record ? record->GetDouble("BorderDash") : 0.0);
            dc->PenSize(b);
            paint::Frame(dc, r);
            dc->Dash(0);
            r.Inset(k, k);
        }
        // A picture covers the body: only its border shows.
        if (record && record->GetPicture()) return;
    }
    paint::Fill(dc, r, colour, opacity);
    // Comes after the body's fill, so that whatever is drawn on the body adds no shadow of its
    // own.
    dc->NoShadow();
    dc->PenSize(1.0);
    DoFillWithGradient(dc, record, r, pattern);
}

void RectShape::DoFillWithGradient(DC* dc, LayoutInfo const* record, SRect const& r,
                                   std::string const& pattern) const {
    // An empty pattern needs no work, because BevelRect has already filled the body.
    if (!record || record->Invalid() || pattern.empty()) return;
    PColor const colour = record->GetColor("Color");
    PColor const colour2 = record->GetColor("Color2");
    PlxPlot const plot(pattern);
    if (IsBarPattern(pattern)) {
        BarRect(dc, record->GetNode(), plot, colour, colour2);
    } else if (plot.IsPie() || plot.IsRing()) {
        plot.CreatePlot(record, r)->Draw(dc);
    } else if (!paint::GradientFill(dc, r, pattern, colour, colour2)) {
        paint::Fill(dc, r, colour);
    }
}

// ---- Ovals -----------------------------------------------------------------------------------

QPainterPath OvalShape::CreatePath(DC* dc) const {
    return PathOn(dc, [this](DC* target) { paint::OvalPath(target, rect_); });
}
void OvalShape::Clip(DC* dc) const { paint::ClipOval(dc, rect_); }
void OvalShape::Frame(DC* dc) const { paint::FrameOval(dc, rect_); }
void OvalShape::Fill(DC* dc) const { paint::PaintOval(dc, rect_); }

SRect OvalShape::AdjustTitleRect(SRect const& given) const {
    SRect r = given;
    // An 80 by 40 oval is inset by 10 and 5, which leaves 60 by 30 for the title.
    r.Inset(r.Width() / 8, r.Height() / 8);
    return r;
}

// ---- Outline objects -------------------------------------------------------------------------

QPainterPath OutlineShape::CreatePath(DC* dc) const {
    // Held in a local because the builder refers to it; PathOn runs the builder before it returns.
    std::unique_ptr<SShape> const outline = Outline();
    return PathOn(dc, [&outline](DC* target) { outline->Path(target); });
}
// Clip, Frame and Fill each make a fresh SShape, so no outline is kept that could fall behind the
// rectangle.
void OutlineShape::Clip(DC* dc) const { Outline()->Clip(dc); }
void OutlineShape::Frame(DC* dc) const { Outline()->Frame(dc); }
void OutlineShape::Fill(DC* dc) const { Outline()->Fill(dc); }

std::unique_ptr<SShape> DiamondShape::Outline() const {
    return std::make_unique<SDiamondShape>(rect_);
}
std::unique_ptr<SShape> TagLeftShape::Outline() const {
    return std::make_unique<SLeftTagShape>(rect_);
}
std::unique_ptr<SShape> TagRightShape::Outline() const {
    return std::make_unique<SRightTagShape>(rect_);
}
std::unique_ptr<SShape> TagDownShape::Outline() const {
    return std::make_unique<SDownTagShape>(rect_);
}
std::unique_ptr<SShape> TagUpShape::Outline() const { return std::make_unique<SUpTagShape>(rect_); }
std::unique_ptr<SShape> LozengeShape::Outline() const {
    return std::make_unique<SLozengeShape>(rect_);
}
std::unique_ptr<SShape> BiTagShape::Outline() const { return std::make_unique<SBiTagShape>(rect_); }
std::unique_ptr<SShape> ArrowShape::Outline() const {
    return std::make_unique<SArrowShape>(rect_, base_, tip_, AsDirection(direction_));
}
std::unique_ptr<SShape> BubbleShape::Outline() const {
    return std::make_unique<SBubbleShape>(
        rect_, direction_ ? SBubbleShape::Tail::Right : SBubbleShape::Tail::Left);
}
std::unique_ptr<SShape> CloudShape::Outline() const { return std::make_unique<SCloudShape>(rect_); }
std::unique_ptr<SShape> LeafShape::Outline() const {
    return std::make_unique<SLeafShape>(rect_, base_, tip_, bend_, AsDirection(direction_));
}
std::unique_ptr<SShape> LotusShape::Outline() const {
    return std::make_unique<SLotusShape>(rect_, base_, tip_, bend_, AsDirection(direction_));
}
std::unique_ptr<SShape> BannerShape::Outline() const {
    return std::make_unique<SBannerShape>(rect_, base_, tip_, bend_, AsDirection(direction_));
}

// The two cases meet at a width of 20, where a quarter is also 5; a width of 12 gives a radius of
// 3.
ContainerShape::ContainerShape(SRect const& rect)
    : OutlineShape(rect), radius_(rect.Width() < 20.0 ? rect.Width() / 4 : 5.0) {}

std::unique_ptr<SShape> ContainerShape::Outline() const {
    return std::make_unique<SContainerShape>(rect_, radius_);
}
std::unique_ptr<SShape> AgentShape::Outline() const {
    return std::make_unique<SAgentShape>(rect_, radius_);
}

// ---- Title rectangles ------------------------------------------------------------------------

SRect DiamondShape::AdjustTitleRect(SRect const& given) const {
    SRect r = given;
    // A diamond 60 wide gives up 10 on each side and keeps its full height.
    r.Inset(r.Width() / 6, 0);
    return r;
}

SRect TagLeftShape::AdjustTitleRect(SRect const& given) const {
    SRect r = given;
    double const h = r.Height() / 2;
    // Long tags, wider than one and a half times their height, give up half the height at each
    // end: 100 by 40 leaves 60 by 40. A shorter one, 50 by 40, is inset by 5 and 10 instead.
    if (r.Width() > 3 * h)
        r.Inset(h, 0);
    else
        r.Inset(h / 4, h / 2);
    return r;
}

SRect BiTagShape::AdjustTitleRect(SRect const& given) const {
    // A shape pointed at both ends borrows the left tag's rule, which is already the same on both
    // sides.
    return TagLeftShape(given).AdjustTitleRect(given);
}

SRect TagRightShape::AdjustTitleRect(SRect const& given) const {
    SRect r = given;
    int n = layout::SaturatingInt(std::round(r.Height() / 2));
    n = std::min(n, layout::SaturatingInt(r.Width() - 5));
    // Both numbers are whole, so the half is rounded down: a tag 100 by 50 has n at 25 and loses
    // 12 on the right.
    r.SetRight(r.Right() - n / 2);
    return r;
}

SRect TagDownShape::AdjustTitleRect(SRect const& given) const {
    SRect r = given;
    r.SetHeight(0.75 * r.Height());
    return r;
}

SRect TagUpShape::AdjustTitleRect(SRect const& given) const {
    SRect r = given;
    // Kept before the top moves, so that the quarter taken off and the three quarters left are
    // parts of the same height.
    double const h = r.Height();
    r.SetTop(r.Top() + h / 4);
    r.SetHeight(0.75 * h);
    return r;
}

SRect LozengeShape::AdjustTitleRect(SRect const& given) const {
    SRect r = given;
    double const w = r.Width(), h = r.Height();
    // The long direction gives up half the short side at each end: 100 by 40 leaves 60 by 40.
    // Nearly square ones lose a sixteenth all round, so 64 by 48 leaves 56 by 42.
    if (w > 2 * h)
        r.Inset(h / 2, 0);
    else if (h > 2 * w)
        r.Inset(0, w / 2);
    else
        r.Inset(w / 16, h / 16);
    return r;
}

SRect ArrowShape::AdjustTitleRect(SRect const& given) const {
    SRect r = given;
    double const a = 0.2 * base_ + 0.1;
    r.Inset(0, a * r.Height());
    // Read again after the inset. With a base of 0.5, a is 0.2, so a height of 100 becomes 60, and
    // it is this 60 that sets the trim at the side.
    double const h = r.Height();
    if (direction_)
        r.SetWidth(r.Width() - h * (0.5 - a));
    else
        r.SetLeft(r.Left() + h * (1 - a));
    return r;
}

namespace {
// Bubbles and clouds: the lower fifth is the tail or the puffs.
SRect PuffedTitle(SRect r) {
    double const h = 0.8 * r.Height();
    r.SetHeight(h);
    // The height is already cut here: 80 by 50 becomes 80 by 40, then 60 by 30 after an inset of
    // 10 and 5.
    r.Inset(r.Width() / 8, h / 8);
    return r;
}

// Containers and agents: the title keeps clear of the rounded corners.
SRect RoundedTitle(SRect r) {
    double const h = r.Height();
    r.Inset(r.Width() / 8, 0);
    r.SetHeight(0.8 * h);
    return r;
}
}  // namespace

SRect BubbleShape::AdjustTitleRect(SRect const& given) const { return PuffedTitle(given); }
SRect CloudShape::AdjustTitleRect(SRect const& given) const { return PuffedTitle(given); }

SRect LeafShape::AdjustTitleRect(SRect const& given) const {
    SRect r = given;
    if (direction_) {
        // The tip is on the left when the direction is set, and a smaller tip value trims more:
        // 0.4 on a leaf 90 wide moves the left edge in by 18. The base side loses at most an
        // eighth for a base up to 1.
        r.SetLeft(r.Left() + r.Width() * (1 - tip_) / 3);
        r.SetRight(r.Right() - r.Width() * base_ / 8);
    } else {
        r.SetLeft(r.Left() + r.Width() * base_ / 8);
        r.SetRight(r.Right() - r.Width() * (1 - tip_) / 3);
    }
    return r;
}

SRect LotusShape::AdjustTitleRect(SRect const& given) const {
    SRect r = given;
    if (direction_) {
        r.SetLeft(r.Left() + r.Width() / 4);
    } else {
        r.SetLeft(r.Left() + 0.15 * r.Width());
        r.SetRight(r.Right() - 0.15 * r.Width());
    }
    return r;
}

SRect BannerShape::AdjustTitleRect(SRect const& given) const {
    SRect r = given;
    // A tip of 1 leaves the full height; 0.2 on a banner 100 high takes 20 from top and bottom.
    r.Inset(0, (1 - tip_) * r.Height() / 4);
    return r;
}

SRect ContainerShape::AdjustTitleRect(SRect const& given) const { return RoundedTitle(given); }
SRect AgentShape::AdjustTitleRect(SRect const& given) const { return RoundedTitle(given); }

}  // namespace plx
