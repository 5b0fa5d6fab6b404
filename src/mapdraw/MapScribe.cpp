/*
 * Paints one note of the map, layer upon layer, and answers where its parts lie. Create picks the
 * painter class from the layout record, and Draw runs the layers: underlay, body, border,
 * interior, text, then overlay, controls and dog-ear. A plain note's body and border may come from
 * a shared store of ready images instead of being drawn again. Containers and agents paint their
 * children through DrawInterior, which makes a further painter for each on a shifted copy of its
 * record. The layers draw on dc_, which is swapped for an image's context while a stored body is
 * made.
 */
#include "mapdraw/MapScribe.h"

#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

#include "drawing/layout/ItemPainters.h"
#include "drawing/layout/LayoutInfo.h"
#include "drawing/layout/LayoutMap.h"
#include "drawing/layout/LayoutNumbers.h"
#include "drawing/layout/MapOrnaments.h"
#include "drawing/paint/DC.h"
#include "drawing/paint/Fill.h"
#include "drawing/paint/Gradient.h"
#include "drawing/paint/PColorDrawing.h"
#include "drawing/paint/PictureCache.h"
#include "drawing/paint/QtGeometry.h"
#include "drawing/paint/SRectDrawing.h"
#include "drawing/paint/SShape.h"
#include "mapdraw/AdornmentScribe.h"
#include "mapdraw/AgentScribe.h"
#include "mapdraw/ContainerScribe.h"
#include "mapdraw/ItemScribe.h"
#include "mapdraw/MapDrawingPolicy.h"
#include "mapdraw/NoteBodyLayers.h"
#include "mapdraw/PlxContainerFill.h"
#include "mapdraw/PlxDogEar.h"
#include "mapdraw/PlxPlot.h"
#include "mapdraw/ResizeHandleScribe.h"
#include "mapdraw/TextScribe.h"
#include "mapdraw/TitleScribe.h"
#include "mapview/PlxLeafWidgets.h"
#include "model/NodeLook.h"
#include "platform/core/Image.h"
#include "platform/qt/GraphicsContext.h"

namespace plx {

namespace {

using platform::BlendMode;

// A scale read from a document divides interior distances; one that would not divide sensibly
// counts as 1.
double Divisor(double k) { return k > 0 && std::isfinite(k) ? k : 1.0; }

// An unset shape counts as plain too. Only plain notes get the bevelled border and the shine;
// other outlines are framed by their Shape.
bool IsPlainShape(std::string const& shape) {
    return shape.empty() || shape == "rectangle" || shape == "normal";
}

// The shine's bands: a strip along one edge in a blend mode, as a gradient across the strip.
void ShineBand(DC* dc, SRect const& band, BlendMode mode, PColor from, PColor to, SPoint start,
               SPoint end) {
    // The saved state confines the clip and the blend mode to this band; left in place, the mode
    // would affect whatever is painted next.
    StDrawingState state(dc);
    paint::Clip(dc, band);
    dc->BlendMode(mode);
    Gradient(from, to, band, start, end).Draw(dc);
}

PColor WithAlpha(PColor c, double alpha) {
    c.SetAlpha(alpha);
    return c;
}

}  // namespace

// True unless the target is known to be a printer, a recorded picture or a PDF. A missing context,
// device or engine therefore counts as the screen, and so does an image, which lets stored bodies
// be painted like the screen.
bool DrawsToScreen(DC* dc) {
    platform::GraphicsContext* cg = dc ? dc->GetCG() : nullptr;
    QPaintDevice* device = cg ? cg->Device() : nullptr;
    if (device &&
        (device->devType() == QInternal::Printer || device->devType() == QInternal::Picture))
        return false;
    // Printers and PDF writers paint through the PDF engine.
    QPainter* painter = cg ? cg->Painter() : nullptr;
    QPaintEngine* engine = painter ? painter->paintEngine() : nullptr;
    return !engine || engine->type() != QPaintEngine::Pdf;
}

// ---- Making painters -------------------------------------------------------------------------

std::unique_ptr<MapScribe> MapScribe::Create(MapDrawingPolicy const* policy, LayoutInfo const* info,
                                             SRect const& rect, LayoutMap& map, bool selected,
                                             bool keyWindow) {
    if (!policy || !info) return nullptr;
    // The order decides for a record that answers to more than one kind: agent before container
    // before adornment. A separator gets no painter, so callers must be ready for null.
    if (info->IsAgent())
        return std::unique_ptr<MapScribe>(
            new AgentScribe(policy, info, rect, map, selected, keyWindow));
    if (info->IsContainer())
        return std::unique_ptr<MapScribe>(
            new ContainerScribe(policy, info, rect, map, selected, keyWindow));
    if (info->IsAdornment())
        return std::unique_ptr<MapScribe>(
            new AdornmentScribe(policy, info, rect, map, selected, keyWindow));
    if (info->IsSeparator()) return nullptr;
    return std::unique_ptr<MapScribe>(new ItemScribe(policy, info, rect, map, selected, keyWindow));
}

std::unique_ptr<MapScribe> MapScribe::Create(MapDrawingPolicy const* policy, LayoutInfo const* info,
                                             LayoutMap& map) {
    // Checked here because the body rectangle is read from the record before the full Create can
    // test it. Painters made this way are unselected, so DrawControls paints nothing for them.
    if (!info) return nullptr;
    return Create(policy, info, info->BodyRect(), map, false, false);
}

// Reads through both pointers at once, so neither may be null; Create makes sure of that. The
// record is referred to, not copied, and must outlive the painter. A scale of 0 is replaced by the
// standard one in scale_ only; code that asks info_->Scale() still sees 0.
MapScribe::MapScribe(MapDrawingPolicy const* policy, LayoutInfo const* info, SRect const& rect,
                     LayoutMap& map, bool selected, bool keyWindow)
    : policy_(policy),
      info_(info),
      frame_(info->Frame()),
      rect_(rect),
      map_(map),
      selected_(selected),
      keyWindow_(keyWindow),
      scale_(info->Scale() != 0 ? double(info->Scale()) : kStandardScale),
      dc_(policy->GetDC()) {}

MapScribe::~MapScribe() = default;

// ---- The pipeline ----------------------------------------------------------------------------

namespace {

// Puts a colour into one 64-bit number for the key: red from bit 48, green from 32, blue from 16,
// alpha in the lowest 16 bits. Alpha is clamped first so it cannot spill into blue; 0.5 becomes
// 32768 and anything above 1 becomes 65535.
std::uint64_t Packed(PColor const& c) {
    auto const alpha = std::uint64_t(std::lround(std::clamp(c.Alpha(), 0.0, 1.0) * 65535));
    return std::uint64_t(c.Red()) << 48 | std::uint64_t(c.Green()) << 32 |
           std::uint64_t(c.Blue()) << 16 | alpha;
}

}  // namespace

// The attribute values that several layers need, read once for a painter. The key here holds only
// what comes from the note; DrawKeptBody adds size, position within the pixel and border width to
// a copy of it.
struct MapScribe::NoteValues {
    bool transparent = false;
    std::string badge;
    // A solid pattern, no fill, no dash: what a kept body can show.
    bool plain = false;
    // What a kept body is found by, of the note's values alone.
    NoteBodyLayers::Key key;
};

// Whatever attribute changes the pixels of the body or the border has to enter the key. Notes with
// equal keys are shown with the same stored image, so a value left out would give one note
// another's look.
MapScribe::NoteValues MapScribe::ReadValues(LayoutInfo const& info) {
    NoteValues values;
    Node const* note = info.GetNode();
    values.transparent = info.IsTransparent("Color");
    values.badge = info.GetString("Badge");
    std::string const pattern = info.GetString("Pattern");
    // An empty pattern, "plain" and "solid" all mean an even colour. Any other pattern, a named
    // fill or a dashed border makes the note paint its body afresh each time.
    values.plain = (pattern.empty() || pattern == "plain" || pattern == "solid") &&
                   info.GetString("Fill").empty() && info.GetDouble("BorderDash") == 0;
    NodeLook const look(note);
    NoteBodyLayers::Key& key = values.key;
    key.shape = info.GetShape();
    key.shapeName = info.GetString("Shape");
    key.pattern = pattern;
    key.borderColourName = info.GetString("BorderColor");
    key.bevelName = info.GetString("BorderBevel");
    // Only the shapes that read them are told apart by the direction and the leaf's numbers:
    // reading them for every note shown is most of the key's cost.
    key.numbers = Shape::NumbersFor(note, {key.shape, key.shapeName});
    key.border = info.GetDouble("Border");
    key.bevel = look.BevelType();
    key.colour = Packed(info.GetColor("Color"));
    key.borderColour = Packed(look.GetBorderColor());
    key.shapeBorderColour = Packed(info.GetColor("BorderColor"));
    key.mapColour = Packed(look.MapBackgroundColor());
    return values;
}

// Looks in three places in turn: the pointer this painter already has, the values kept with the
// record, and, if the record keeps none, a fresh reading owned by afresh_. Later calls on the same
// painter cost nothing.
MapScribe::NoteValues const& MapScribe::Values() {
    if (values_) return *values_;
    values_ = info_->KeptValues(LayoutInfo::KeptKind::kBody, [this] { return ReadValues(*info_); });
    if (!values_) {
        afresh_ = std::make_unique<NoteValues>(ReadValues(*info_));
        values_ = afresh_.get();
    }
    return *values_;
}

void MapScribe::Draw() {
    // Without a valid record or a context no note is painted, but a pending underlay is still
    // dealt with, so that it does not stay behind in the painter.
    if (info_->Invalid() || !dc_) {
        DrawUnderlay();
        return;
    }
    // Clips, opacity and pen settings made by the layers end with this call, so the next note
    // starts from the caller's state.
    StDrawingState state(dc_);
    DrawNode();
    DrawUnderlay();  // drawn by DrawNode, before the note, unless a kind draws no node
    BodyOverlay();
    DrawControls();
    DrawDogEar();
}

void MapScribe::DrawNode() {
    // A transparent note gets its underlay and border and nothing more from here: no body,
    // interior, drag highlight or text. Draw still adds overlay, controls and dog-ear afterwards.
    if (Values().transparent) {
        DrawUnderlay();
        DrawBorder();
        return;
    }
    DoDrawNode();
    DrawDragHighlight(rect_);
    TextScribe(policy_, info_).Draw();
}

// DrawKeptBody replaces the whole group of underlay, body, tab and border, or paints nothing and
// returns false. The group can thus be drawn from the start without anything appearing twice.
void MapScribe::DoDrawNode() {
    StDrawingState state(dc_);
    if (!DrawKeptBody()) {
        DrawUnderlay();
        DrawBody();
        DrawPrototypeTab();
        DrawBorder();
    }
    if (info_->Inside()) DrawTitle();
    DrawInterior();
}

// Paints body and border from a stored image, making that image on first use. Every return of
// false comes before the first mark on the context and before the underlay is used up; keep it so,
// since DoDrawNode then draws everything itself.
bool MapScribe::DrawKeptBody() {
    // Only a plain note on the map itself, unselected (no prototype tab), painted plainly to the
    // screen by a translation alone, with nothing in its body but its shape and colours.
    if (!KeepsBody() || !NoteBodyLayers::Shared().Keeping() || info_->Inside() ||
        info_->IsSelected() || info_->IsDivider())
        return false;
    platform::GraphicsContext* cg = dc_->GetCG();
    if (!cg || !cg->PaintsPlainly() || !DrawsToScreen(dc_)) return false;
    std::optional<QPointF> const origin = cg->DeviceOrigin();
    NoteValues const& values = Values();
    // Opacity must be exactly 1 because the image is made at full strength and the key has no
    // entry for opacity or for a picture.
    if (!origin || !values.plain || info_->GetPicture() || Opacity() != 1.0) return false;
    NoteBodyLayers::Key key = values.key;
    key.width = rect_.Width();
    key.height = rect_.Height();
    QPointF const corner = *origin + QPointF(rect_.Left(), rect_.Top());
    // Checked before the conversion to int, where an infinite or huge coordinate would be
    // undefined behaviour.
    if (!std::isfinite(corner.x()) || !std::isfinite(corner.y()) || std::fabs(corner.x()) > 1e6 ||
        std::fabs(corner.y()) > 1e6)
        return false;
    // Splits the corner into a whole pixel and a remainder from 0 up to 1. At 12.25 the pixel is
    // 12 and the offset 0.25; at -3.4 floor gives -4 and 0.6, where cutting off the decimals would
    // give a negative offset. The offset enters the key because edges are smoothed differently at
    // each fraction.
    QPoint const pixel(int(std::floor(corner.x())), int(std::floor(corner.y())));
    key.offsetX = corner.x() - pixel.x();
    key.offsetY = corner.y() - pixel.y();
    SRect const bounds = info_->Bounds();
    // Taken relative to the painter's corner, so moving the note by whole pixels leaves the key as
    // it was and the stored image is found again.
    key.boundsLeft = bounds.Left() - rect_.Left();
    key.boundsTop = bounds.Top() - rect_.Top();
    key.boundsWidth = bounds.Width();
    key.boundsHeight = bounds.Height();
    key.borderWidth = BorderWidth();
    key.scale = info_->Scale();
    NoteBodyLayers& layers = NoteBodyLayers::Shared();
    NoteBodyLayers::Kept const* layer = layers.Find(key);
    if (!layer) {
        // The outline (its control points hold its curves), the body, and room for the border's
        // mitred corners and the antialiased edges, in pixels from the body's corner pixel.
        double const widest = std::max(key.borderWidth, info_->ScaledBorder());
        // Written as a negation so that a width that is not a number is refused too; the size test
        // below does the same. Together they limit how large a stored image can get.
        if (!(widest < 64)) return false;
        QRectF covered = CreateShape()->CreatePath(nullptr).controlPointRect() | ToQRectF(rect_);
        // A border 3 wide gets 2.5 * 3 + 4 = 11.5 points of room on each side.
        double const room = 2.5 * widest + 4;
        covered.adjust(-room, -room, room, room);
        // Moves the area so that the body's corner pixel is the origin. With the corner offset at
        // 0.25 and 11.5 points of room, a body that fills its rectangle starts at -11.25, which
        // rounds outward to pixel -12.
        covered.translate(key.offsetX - rect_.Left(), key.offsetY - rect_.Top());
        if (!(covered.width() < 4096) || !(covered.height() < 4096)) return false;
        QRect const area = covered.toAlignedRect();
        layer = layers.Make(key, area, [&](QImage& image) {
            // Shifts the image's context so that the body's corner keeps its fraction of a pixel:
            // with the area starting at -12 and an offset of 0.25, the corner falls at 12.25 in
            // the image.
            std::unique_ptr<DC> onLayer = DC::For(&image);
            onLayer->Translate(SPoint(key.offsetX - rect_.Left() - area.left(),
                                      key.offsetY - rect_.Top() - area.top()));
            // DrawBody and DrawBorder paint on dc_, so it points at the image while they run and
            // is put back straight after; the painting that follows must reach the real target.
            DC* const target = dc_;
            dc_ = onLayer.get();
            DrawBody();
            DrawBorder();
            dc_ = target;
        });
        if (!layer) return false;
    }
    QPoint const layerPixel = pixel + layer->origin;
    if (underlay_) {
        if (std::optional<NoteBodyLayers::Stacked> const stacked =
                layers.Stack(*underlay_, *layer, layerPixel)) {
            // The stacked image already contains the underlay. If it were not dropped here, the
            // later DrawUnderlay in Draw would paint it over the finished note.
            underlay_.reset();
            cg->DrawImageAtDevicePixel(stacked->pixel, stacked->image);
            return true;
        }
        DrawUnderlay();
    }
    cg->DrawImageAtDevicePixel(layerPixel, layer->image);
    return true;
}

void MapScribe::DrawUnderlay() {
    if (!underlay_) return;
    // Emptied before it is painted, so the second call from Draw finds nothing. Without a context
    // the picture is given up unpainted.
    DevicePicture const under = *std::exchange(underlay_, std::nullopt);
    if (platform::GraphicsContext* cg = dc_ ? dc_->GetCG() : nullptr)
        cg->DrawImageAtDevicePixel(under.pixel, under.image, under.part);
}

// Multiplies the factors that apply. A note of opacity 0.8 inside a container of 0.5, with a
// neighbourhood opacity of 0.5, is painted at 0.2. Records marked as Neighborhood and adornments
// skip the neighbourhood factor.
double MapScribe::Opacity() const {
    if (info_->Invalid()) return 1.0;
    double o = info_->Opacity();
    if (!info_->Neighborhood() && !info_->IsAdornment()) o *= NeighborhoodOpacity();
    if (info_->Inside()) o *= NodeLook(info_->Father()).Opacity();
    return o;
}

double MapScribe::NeighborhoodOpacity() const { return policy_->NeighborhoodOpacity(); }
double MapScribe::TextSize() const { return policy_->TextSize(); }
Fills* MapScribe::GetFills() const { return policy_->GetFills(); }

PColor MapScribe::TextColor() const {
    return policy_->ChooseTextColor(info_->GetNode(), info_->GetColor("Color"));
}

bool MapScribe::IsPlot(std::string const& pattern) const { return PlxPlot::IsPlotOrBar(pattern); }

// ---- Geometry --------------------------------------------------------------------------------

void MapScribe::StoreTitleRect(SRect const& r) const {
    // The record keeps the last title rectangle any painter computed: the body text and the
    // title fields start from it.
    const_cast<LayoutInfo*>(info_)->TitleRect(r);
}

SRect MapScribe::ShapedTitleBar() const {
    return Shape::Create(info_->GetString("Shape"), info_->GetNode(), rect_)
        ->AdjustTitleRect(rect_);
}

// Asking for the rectangle also writes it to the record, and BodyRect does so too because it calls
// this method. Under DrawInteriorNode the record is a temporary copy, so the layout's own record
// stays untouched.
SRect MapScribe::TitleRect() const {
    SRect const r = TitleBarRect();
    StoreTitleRect(r);
    return r;
}

SRect MapScribe::BodyRect() const {
    SRect r = rect_;
    r.SetTop(TitleRect().Bottom());
    return r;
}

// A square at the top right, moved inward by the border. With the right edge at 100, the top at 0,
// a border of 3 and no BadgeSize, it runs from 81 to 97 across and from 3 to 19 down. The size is
// capped at the note's height.
SRect MapScribe::BadgeRect() const {
    double size = info_->GetDouble("BadgeSize");
    if (size == 0) size = 16;
    size = std::min(size, double(layout::SaturatingInt(rect_.Height())));
    double const b = double(layout::SaturatingInt(info_->ScaledBorder()));
    SRect r(rect_.Right() - size, rect_.Top(), rect_.Right(), rect_.Top() + size);
    r.Offset(-b, b);
    return r;
}

SRect MapScribe::PrototypeTabRect() const {
    // The record's selection, not the painter's flag: painters made for a question are never
    // selected, and the tab of a selected note must still be found.
    if (!info_->IsSelected()) return DrawingPolicy::NoRect();
    double const w = rect_.Width();
    // A note 200 wide gets a tab of 132 if it has a prototype and of 96 if not. The tab hangs
    // below the lower edge, flush right, and so lies outside the painter's rectangle.
    double const width = info_->GetPrototype() ? 0.66 * w : 0.5 * w - 4;
    double const height = double(layout::SaturatingInt(TextSize() + 2));
    return SRect(rect_.Right() - width, rect_.Bottom(), rect_.Right(), rect_.Bottom() + height);
}

// The widget rectangles come from the one drawer that also paints them, for the painter's rect.
SRect MapScribe::LeafWidgetRect(SRect const&) const {
    return PlxLeafWidgets(info_, rect_, dc_).LeafWidgetRect(rect_);
}

SRect MapScribe::LeafShapeWidgetRect(SRect const&) const {
    return PlxLeafWidgets(info_, rect_, dc_).LeafShapeWidgetRect(rect_);
}

SRect MapScribe::LeafDirectionWidgetRect(SRect const&) const {
    return PlxLeafWidgets(info_, rect_, dc_).LeafDirectionWidgetRect(rect_);
}

SRect MapScribe::SummaryTableWidgetRect(SRect const&) const {
    return PlxLeafWidgets(info_, rect_, dc_).SummaryTableWidgetRect(rect_);
}

SRect MapScribe::LinkWidgetRect(SRect const& r) const { return policy_->LinkWidgetRect(info_, r); }

// Takes the smaller of Height and TitleHeight at scale, unless the text needs more. At scale 32
// with a TitleHeight of 1 the bar is 32. Text of size 30 wants 38: a body 96 high grants it, being
// under three quarters, while in a body 48 high, where 38 exceeds 36, the bar falls back to a
// quarter, 12.
double MapScribe::TitleBarHeight() const {
    double const titleHeight = info_->GetDouble("TitleHeight");
    double const height = info_->GetDouble("Height");
    double const m = std::min(height, titleHeight);
    double h = scale_ * m;
    if (info_->Inside()) {
        double const own = info_->GetDouble("InteriorScale");
        if (own != 0) h /= Divisor(own);
    }
    double t = NodeLook(info_->GetNode()).MapTextSize(TextSize()) + 8;
    // Keeps the text's claim within the note's own scaled height, so a very low note does not get
    // a bar taller than itself.
    t = std::min(t, double(info_->Scale()) * height);
    double const body = info_->BodyFrame().Height();
    // A title height of zero still gives a bar: room for the text or a quarter of the body,
    // whichever is larger.
    if (m == 0) return std::max(t, body / 4);
    if (t > h) return t < 0.75 * body ? t : body / 4;
    return h;
}

double MapScribe::Radius() const {
    // An eighth of the width up to 16: a note 80 wide gets 10, and from 128 on the radius stays at
    // 16.
    double r = std::min(16.0, 0.125 * rect_.Width());
    if (info_->Inside()) {
        double const own = info_->GetDouble("InteriorScale");
        if (own > 1) r /= own;
    }
    return r;
}

// The scale belongs to the child's container, not to the child. A null or invalid child, and a
// scale that is zero, negative or infinite, give 1, so the caller can divide by the result.
double MapScribe::InteriorScale(LayoutInfo const* child) const {
    if (!child || !child->IsValid()) return 1.0;
    return Divisor(NodeFacade(child->Father()).GetDouble("InteriorScale"));
}

// ---- Layers ----------------------------------------------------------------------------------

std::unique_ptr<Shape> MapScribe::CreateShape() const {
    // The painter's rectangle, not the item view's bounds: a note drawn inside its container has
    // no item view of its own.
    return Shape::Create(info_->GetShape(), info_->GetNode(), rect_);
}

PColor MapScribe::BorderColor() const { return NodeLook(info_->GetNode()).GetBorderColor(); }

void MapScribe::BorderDash() { dc_->Dash(info_->GetDouble("BorderDash")); }

// Limited to half the body in each direction, so that opposite edges cannot overlap: a border of 8
// on a body 10 high becomes 5, and inside a container with InteriorScale 2 it becomes 2.5. A
// divider keeps at least 1 before that division, or it could vanish.
double MapScribe::BorderWidth() const {
    SRect const body = info_->BodyRect();
    double w = std::min({body.Height() / 2, body.Width() / 2, info_->ScaledBorder()});
    if (w < 1 && info_->IsDivider()) w = 1;
    if (info_->Inside()) w /= Divisor(NodeLook(info_->Father()).GetDouble("InteriorScale"));
    return w;
}

// Sets the fill colour as well as the stroke, because a divider's border is filled. The settings
// stay on the context, so the caller must have saved the state, as DrawBorder does.
void MapScribe::PrepareToDrawBorder() {
    PColor const c = BorderColor();
    paint::Stroke(dc_, c);
    paint::Fill(dc_, c);
    BorderDash();
    dc_->Opacity(Opacity());
    dc_->PenSize(BorderWidth());
}

void MapScribe::DrawBorder() {
    if (info_->Invalid()) return;
    std::string const borderColour = info_->GetString("BorderColor");
    if (borderColour == "transparent") return;
    // An automatic border follows the body: if the colour is transparent the border is left out
    // too, and DrawNode then shows neither.
    if (borderColour == "automatic" && info_->IsTransparent("Color")) return;
    if (info_->GetString("BorderBevel") == "blur") return;
    StDrawingState state(dc_);
    if (NodeLook(info_->GetNode()).BevelType() == NodeLook::kBevelNone) return;
    PrepareToDrawBorder();
    if (info_->IsDivider()) {
        SRect const body = info_->BodyRect();
        paint::Fill(dc_, body);
        paint::Frame(dc_, body);
        return;
    }
    // Containers and agents take the Shape route even when their shape is plain, since their
    // corners are rounded by Radius.
    if (!info_->IsContainer() && !info_->IsAgent() && IsPlainShape(info_->GetString("Shape"))) {
        BeveledBorder();
        return;
    }
    if (std::unique_ptr<Shape> shape = CreateShape()) {
        shape->SetRadius(Radius());
        shape->Frame(dc_);
    }
}

void MapScribe::BeveledBorder() {
    int const bevel = NodeLook(info_->GetNode()).BevelType();
    if (bevel == NodeLook::kBevelNone) return;
    SRect r = rect_;
    PColor const c = BorderColor();
    double const w = BorderWidth();
    // Besides leaving out borders of one point or less, this keeps w - 1 above zero for the
    // division in the loop.
    if (w <= 1) return;
    dc_->PenSize(w);
    if (bevel == NodeLook::kBevelRaised) {
        // Rings of one point from the outside in, fading from full strength to half.
        for (int i = 0; i < w; ++i) {
            // For a width of 3 the rings have strengths 1, 0.75 and 0.5, each one point further in
            // than the last.
            paint::Bevel(dc_, r, c, 1 - 0.5 * i / (w - 1));
            r.Inset(1, 1);
        }
    } else {
        paint::Frame(dc_, r);
    }
}

// Gives a raised, plain note on the map soft edges: the strips at the bottom and right darken
// toward the rim, those at the top and left lighten toward it. Multiply can only darken and Screen
// only lighten, so the colours beneath show through. Printers and PDFs are left out.
void MapScribe::DrawShine() {
    if (!IsPlainShape(info_->GetString("Shape")) || info_->Inside() || !DrawsToScreen(dc_)) return;
    if (NodeLook(info_->GetNode()).BevelType() != NodeLook::kBevelRaised) return;
    double const op = Opacity();
    PColor const c = BorderColor();
    PColor const light = c.Lighter(4.0);
    PColor const dark = c.Darker(1.0);
    SRect const& R = rect_;
    // A third of the height up to 8: a note 18 high gets strips of 6, one of 24 or more gets 8.
    double const s = std::min(R.Height() / 3, 8.0);
    SRect const bottom(R.Left(), R.Bottom() - s, R.Right(), R.Bottom());
    ShineBand(dc_, bottom, BlendMode::Multiply, WithAlpha(dark, 0), WithAlpha(dark, 0.15 * op),
              bottom.MidTop(), bottom.MidBottom());
    SRect const right(R.Right() - s, R.Top(), R.Right(), R.Bottom());
    ShineBand(dc_, right, BlendMode::Multiply, WithAlpha(dark, 0), WithAlpha(dark, 0.15 * op),
              right.MidLeft(), right.MidRight());
    SRect const top(R.Left(), R.Top(), R.Right(), R.Top() + s);
    ShineBand(dc_, top, BlendMode::Screen, WithAlpha(light, 0.3 * op), WithAlpha(light, 0),
              top.MidTop(), top.MidBottom());
    SRect const left(R.Left(), R.Top(), R.Left() + s, R.Bottom());
    ShineBand(dc_, left, BlendMode::Screen, WithAlpha(light, 0.3 * op), WithAlpha(light, 0),
              left.MidLeft(), left.MidRight());
}

void MapScribe::DrawDragHighlight(SRect const& r) {
    if (!info_->DragHighlight()) return;
    StDrawingState state(dc_);
    SRect grown = r;
    // The outline stands 8 points outside the note on each side, so the highlight does not cover
    // the note's own border.
    grown.Inflate(8, 8);
    std::string name = info_->GetString("Shape");
    if (info_->IsAgent()) name.clear();
    // Tested after the agent, so a record that is both gets the container's outline.
    if (info_->IsContainer()) name = "container";
    std::unique_ptr<Shape> shape = Shape::Create(name, info_->GetNode(), grown);
    paint::Stroke(dc_, info_->TrackingColor());
    // The outline is framed twice, once with a white shadow and once with a black one, so that it
    // stands out on dark and light maps alike.
    dc_->Shadow(-1, 1, 0.5, PColor::White(), 2.0);
    shape->Frame(dc_);
    dc_->Shadow(2, 2, 4, PColor::Black(), 1.0);
    shape->Frame(dc_);
}

void MapScribe::DrawPrototypeTab() {
    MapOrnaments* ornaments = policy_->Painting().ornaments.get();
    SRect const tab = PrototypeTabRect();
    // The rectangle is already empty for an unselected record; the other tests leave out interior
    // notes, documents without prototypes and policies without ornaments.
    if (!ornaments || tab.IsEmpty() || info_->Inside() || !info_->UsingPrototypes()) return;
    ornaments->DrawPrototypeTab(*dc_, *info_, tab, TextSize() - 2);
}

void MapScribe::DoDrawTitle() {
    if (!info_->Inside()) return;
    StDrawingState state(dc_);
    TitleScribe title(policy_, info_, info_->BodyRect());
    title.DrawMainTitle();
    title.DrawSubtitle();
}

// Painted after the node and its text, so a plot and the badge lie on top. Draw calls this for
// transparent notes as well, which can thus still show both.
void MapScribe::BodyOverlay() {
    StDrawingState state(dc_);
    if (IsPlot(Values().key.pattern)) DoPlot();
    DrawBadge();
}

void MapScribe::DrawPlot() {
    PlxContainerFill fill(info_, BodyRect(), dc_);
    fill.SetNeighborhoodOpacity(NeighborhoodOpacity());
    fill.DrawPlot();
}

void MapScribe::DrawBadge() {
    ItemPainters* painters = policy_->Painting().items.get();
    std::string const& badge = Values().badge;
    if (!painters || badge.empty()) return;
    SRect const b = BadgeRect();
    StDrawingState state(dc_);
    dc_->Opacity(Opacity());
    // A name of one byte counts as a single-colour badge, as does any badge with BadgeMonochrome
    // set. Only such a badge is told about a dark background, here a luma under 0.45.
    bool const monochrome = badge.size() == 1 || info_->GetBoolean("BadgeMonochrome");
    bool const dark = monochrome && info_->GetColor("Color").Luma() < 0.45;
    paint::Clip(dc_, rect_);
    // A badge taller than half the note could stick out past a curved outline, so it is also
    // clipped to the shape, drawn in by half the border.
    if (b.Height() > rect_.Height() / 2) {
        std::unique_ptr<Shape> shape = CreateShape();
        double const inset = info_->ScaledBorder() / 2;
        shape->Inset(inset, inset);
        shape->Clip(dc_);
    }
    painters->DrawBadge(*dc_, *info_, badge, b, TextColor(),
                        dark ? DarkBackground::kYes : DarkBackground::kNo);
}

void MapScribe::DrawPicture(Shape const* shape) {
    platform::Image const* image = info_->GetPicture();
    // The height test also guards the division below, which derives the width from the picture's
    // proportions.
    if (!image || image->IsEmpty() || image->Height() <= 0) return;
    SRect dest = rect_;
    // A picture of 300 by 200 in a note 100 high is drawn 150 wide; what exceeds the note is cut
    // off by the clip to rect_.
    dest.SetWidth(rect_.Height() * image->Width() / double(image->Height()));
    // Decoded and scaled once for the pixels it covers, not on every paint.
    QImage const* picture = PictureCache::Shared().Scaled(*image, DevicePixels(dest));
    if (!picture) return;
    StDrawingState state(dc_);
    if (shape) shape->Clip(dc_);
    paint::Clip(dc_, rect_);
    dc_->Opacity(Opacity());
    paint::DrawImage(dc_, dest, *picture);
}

QSize MapScribe::DevicePixels(SRect const& r) const {
    QTransform toDevice;
    if (platform::GraphicsContext* cg = dc_->GetCG()) {
        toDevice = cg->CTM();
        if (QPainter* painter = cg->Painter()) toDevice *= painter->deviceTransform();
    }
    QSizeF const size = toDevice.mapRect(ToQRectF(r)).size();
    // Rounded up and never below one, so a tiny or empty rectangle still asks the cache for a
    // valid size.
    return QSize(std::max(1, int(std::ceil(size.width()))),
                 std::max(1, int(std::ceil(size.height()))));
}

void MapScribe::DoDrawFill(SRect const& r) {
    SRect inner = r;
    double const b = info_->ScaledBorder();
    inner.Inset(b, b);
    // What the border leaves must be at least 4 points each way: a note 20 high with a border of 8
    // leaves 4 and is filled, with a border of 9 it leaves 2 and is not.
    if (inner.Width() < 4 || inner.Height() < 4) return;
    std::string const name = info_->GetString("Fill");
    Fills* fills = GetFills();
    if (name.empty() || !fills) return;
    StDrawingState state(dc_);
    dc_->Opacity(info_->GetDouble("FillOpacity"));
    fills->Draw(dc_, name, inner);
}

void MapScribe::DrawItemBody(double opacity, Histogram histogram) {
    std::unique_ptr<Shape> shape = CreateShape();
    shape->NoHistogram(histogram == Histogram::kNoCharts);
    shape->Draw(dc_, info_, opacity, GetFills());
}

void MapScribe::DrawTitleBar(SRect const& r, double opacity, Histogram histogram) {
    // The empty name asks for the plain shape whatever the note's own is; DrawContainerTitle
    // supplies the rounded corners by clipping to the outline first.
    std::unique_ptr<Shape> shape = Shape::Create("", info_->GetNode(), r);
    shape->NoHistogram(histogram == Histogram::kNoCharts);
    shape->Draw(dc_, info_, opacity, GetFills());
}

void MapScribe::DrawControls() {
    if (info_->Inside() || !selected_) return;
    DrawHandles();
    // While reading_ is set a selected note shows its handles, but no link widget, ornaments or
    // additional controls.
    if (reading_) return;
    DrawLinkWidget();
    if (MapOrnaments* ornaments = policy_->Painting().ornaments.get())
        ornaments->DrawWidgets(*dc_, *info_, rect_);
    DrawAdditionalControls();
}

void MapScribe::DrawHandles() {
    StDrawingState state(dc_);
    // A locked note shows no handles, although the rest of its controls are still painted.
    if (info_->IsLocked()) return;
    ResizeHandleScribe const handles(dc_, info_, true);
    for (int n = policy_->FirstResizeHandle(); n <= policy_->LastResizeHandle(); ++n)
        handles.DrawResizeHandle(n, policy_->ResizeHandleRect(info_, n), keyWindow_);
}

void MapScribe::DrawLinkWidget() {
    ItemPainters* painters = policy_->Painting().items.get();
    // Placed by the record's frame, while the ornaments' widgets are placed by the painter's
    // rectangle.
    SRect const widget = LinkWidgetRect(frame_);
    if (painters && !widget.IsEmpty()) painters->DrawLinkWidget(*dc_, widget);
}

void MapScribe::DrawDogEar() {
    if (info_->Inside()) return;
    PlxDogEar ear;
    ear.SetDc(dc_);
    // Choosing the text colour takes several look-ups, and most notes have no dog-ear.
    if (!ear.HasDogEar(info_)) return;
    ear.SetBounds(DogEarRect());
    ear.SetColor(info_->GetColor("Color"));
    ear.SetFrameColor(TextColor());
    ear.Draw(info_);
}

// ---- Containers and agents -------------------------------------------------------------------

void MapScribe::FillContainer(SShape const& outline, SRect const& r) {
    PlxContainerFill fill(info_, r, dc_);
    fill.SetNeighborhoodOpacity(NeighborhoodOpacity());
    StDrawingState state(dc_);
    outline.Clip(dc_);
    fill.Fill();
    // The saved state ends here rather than at the end of the method, so the title bar is filled
    // without the body's clip; it gets the outline as an argument instead. Coming second, it
    // covers the body's fill where the two meet.
    state.Reset();
    fill.FillTitleBar(TitleBarRect(), outline);
}

// Leaves both clips on the context when it returns, so the caller must hold a saved state around
// it.
void MapScribe::DrawContainerTitle(SShape const& outline) {
    SRect const t = TitleBarRect();
    paint::Clip(dc_, t);
    outline.Clip(dc_);
    DrawTitleBar(t, Opacity(), Histogram::kNoCharts);
    DoDrawFill(t);
    DoDrawTitle();
}

void MapScribe::PlotInOutline() {
    StDrawingState state(dc_);
    if (std::unique_ptr<SShape> outline = CreateShape(Radius())) outline->Clip(dc_);
    DrawPlot();
}

// ---- The interior ----------------------------------------------------------------------------

void MapScribe::DrawInterior() {
    // Interior notes are turned away, so nesting is painted one level deep: a container inside a
    // container appears without its children.
    if (info_->Invalid() || info_->Inside() || !(info_->IsContainer() || info_->IsAgent())) return;
    StDrawingState state(dc_);
    DrawBorder();
    ClipToInterior();
    SRect const t = TitleBarRect();
    // Cast once onto the empty ground, and again at half the depth after the children, so that
    // they too seem to lie below the title bar. Both calls need the clip from ClipToInterior.
    InteriorShadow(t, 6);
    Node const* original = NodeFacade(info_->GetNode()).GetOriginal();
    NodeFacade const container(info_->GetNode());
    // Adornments first: they lie beneath the other children.
    container.ApplyToChildrenConst([&](Node const* child) {
        LayoutInfo const* record = map_.Get(child);
        if (record && record->IsValid() && record->IsAdornment()) DrawInteriorNode(record, info_);
    });
    container.ApplyToChildrenConst([&](Node const* child) {
        LayoutInfo const* record = map_.Get(child);
        if (!record || !record->IsValid() || record->IsAdornment()) return;
        // An alias of the container inside it would draw the container again.
        if (NodeFacade(child).GetOriginal() == original) return;
        DrawInteriorNode(record, info_);
    });
    InteriorShadow(t, 3);
    // Drawn again, now within the interior's clip, because children that reach the edge have
    // covered the first one.
    DrawBorder();
}

// The clip remains for the caller, whose saved state has to remove it; it must be in force before
// any child is painted, or children would run over the title bar.
void MapScribe::ClipToInterior() {
    paint::Clip(dc_, BodyRect());
    if (std::unique_ptr<SShape> outline = CreateShape(Radius())) outline->Clip(dc_);
}

void MapScribe::InteriorShadow(SRect const& titleBar, int depth) {
    if (info_->GetBoolean("Shadow")) {
        StDrawingState state(dc_);
        bool const agent = info_->IsAgent();
        double const direction = agent ? 1.0 : -1.0;
        dc_->Shadow(0, direction * depth, 2.0 * depth, agent ? PColor::White() : PColor::Black(),
                    Opacity());
        SRect band = titleBar;
        // The black band lies on the title bar, which the interior's clip hides, so only its
        // shadow is seen. It is wider by four times the depth on each side, 24 for a depth of 6,
        // to keep the shadow even out to the edges.
        band.Inflate(4.0 * depth, 0);
        paint::Fill(dc_, band, PColor::Black());
        return;
    }
    // Without a shadow the interior is veiled in faint white instead. As DrawInterior calls this
    // twice, the bare ground gets two veils and the children one.
    paint::Fill(dc_, BodyRect(), PColor::White(), 0.15);
}

void MapScribe::DrawInteriorNode(LayoutInfo const* child, LayoutInfo const* container) {
    if (!child || !child->Visible()) return;
    StDrawingState state(dc_);
    // The layout's record holds the frame relative to the container and is used again on the next
    // paint, so the shift is made on a copy. The painter refers to that copy, which therefore has
    // to live until the drawing is done.
    LayoutInfo copy(*child);
    double const k = double(container->Scale()) / InteriorScale(child);
    NodeFacade const father(child->Father());
    // Scroll values are in map units and are scaled like the children: at scale 32 and
    // InteriorScale 2 a unit is 16 points, so a MapScrollX of 3 moves them 48 to the left. The
    // title bar's height then pushes them down below it.
    SPoint offset(-father.GetDouble("MapScrollX") * k, -father.GetDouble("MapScrollY") * k);
    offset.y += TitleBarHeight();
    SRect frame = copy.Frame();
    frame.Offset(offset);
    copy.SetFrame(frame);
    SRect body = copy.BodyRect();
    // Moved along with the frame, since Create paints a child in its body rectangle; shifting only
    // the frame would leave the child where it was.
    body.Offset(offset);
    copy.BodyRect(body);
    if (rect_.Intersect(copy.Frame()).IsEmpty()) return;
    // Null for a separator, which then leaves nothing behind except a possible highlight.
    if (std::unique_ptr<MapScribe> painter = Create(policy_, &copy, map_)) painter->Draw();
    if (child->Highlight()) {
        paint::Stroke(dc_, PColor::GuideColor());
        dc_->PenSize(3);
        paint::Frame(dc_, body);
    }
}

}  // namespace plx
