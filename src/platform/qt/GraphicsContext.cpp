/*
 * Draws paths, rectangles, gradients, images and text through a QPainter, from a graphics state
 * and save stack of its own. Path points are stored already mapped by the current matrix, so later
 * matrix changes leave them in place; base_, the painter's transformation at the start, is applied
 * after it. The painter itself keeps the clip, while the other settings are brought up to date
 * before painting. WithShadow runs a painting for its shadow first, then for real. Without a
 * painter, state and path still work and nothing is drawn.
 */
#include "platform/qt/GraphicsContext.h"

#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QRawFont>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>

#include "platform/qt/KeptFills.h"
#include "platform/qt/ShadowLayers.h"

namespace plx::platform {

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

// Numbers for the record: at most four decimals, no trailing zeros, never "-0".
std::string Num(double v) {
    // Anything smaller would round to 0.0000 or -0.0000.
    if (std::fabs(v) < 0.00005) return "0";
    char buffer[64];
    auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed, 4);
    // Reached when the digits do not fit the buffer, as for 1e100.
    if (error != std::errc()) return "nan";
    std::string text(buffer, end);
    // 2.5 comes as "2.5000" and leaves as "2.5"; 3 loses its point as well. Infinity and NaN have
    // no point and stay as written.
    if (text.find('.') != std::string::npos) {
        while (text.back() == '0') text.pop_back();
        if (text.back() == '.') text.pop_back();
    }
    return text;
}

std::string Num(QPointF const& p) { return Num(p.x()) + " " + Num(p.y()); }

std::string Num(QRectF const& r) {
    return Num(r.x()) + " " + Num(r.y()) + " " + Num(r.width()) + " " + Num(r.height());
}

std::string Colour(QColor const& c) {
    // The hex name leaves out alpha, so it follows as a fraction: opaque red is "#ff0000 1".
    return c.name(QColor::HexRgb).toStdString() + " " + Num(c.alphaF());
}

char const* RuleName(FillRule rule) { return rule == FillRule::EvenOdd ? "even-odd" : "winding"; }

Qt::FillRule QtRule(FillRule rule) {
    return rule == FillRule::EvenOdd ? Qt::OddEvenFill : Qt::WindingFill;
}

QPainter::CompositionMode QtMode(BlendMode mode) {
    using C = QPainter::CompositionMode;
    switch (mode) {
        case BlendMode::Normal:
            return C::CompositionMode_SourceOver;
        case BlendMode::Multiply:
            return C::CompositionMode_Multiply;
        case BlendMode::Screen:
            return C::CompositionMode_Screen;
        case BlendMode::Overlay:
            return C::CompositionMode_Overlay;
        case BlendMode::Darken:
            return C::CompositionMode_Darken;
        case BlendMode::Lighten:
            return C::CompositionMode_Lighten;
        case BlendMode::ColorDodge:
            return C::CompositionMode_ColorDodge;
        case BlendMode::ColorBurn:
            return C::CompositionMode_ColorBurn;
        case BlendMode::SoftLight:
            return C::CompositionMode_SoftLight;
        case BlendMode::HardLight:
            return C::CompositionMode_HardLight;
        case BlendMode::Difference:
            return C::CompositionMode_Difference;
        case BlendMode::Exclusion:
            return C::CompositionMode_Exclusion;
        case BlendMode::Clear:
            return C::CompositionMode_Clear;
        case BlendMode::Copy:
            // Source replaces what is there, alpha included, instead of blending over it.
            return C::CompositionMode_Source;
        case BlendMode::SourceIn:
            return C::CompositionMode_SourceIn;
        case BlendMode::SourceOut:
            return C::CompositionMode_SourceOut;
        case BlendMode::SourceAtop:
            return C::CompositionMode_SourceAtop;
        case BlendMode::DestinationOver:
            return C::CompositionMode_DestinationOver;
        case BlendMode::DestinationIn:
            return C::CompositionMode_DestinationIn;
        case BlendMode::DestinationOut:
            return C::CompositionMode_DestinationOut;
        case BlendMode::DestinationAtop:
            return C::CompositionMode_DestinationAtop;
        case BlendMode::Xor:
            return C::CompositionMode_Xor;
        case BlendMode::PlusLighter:
            return C::CompositionMode_Plus;
    }
    // Reached by a value outside the cases above, which then paints as Normal.
    return C::CompositionMode_SourceOver;
}

// Replaces the painter's whole world transformation, so callers have to include base_, or their
// layer's transformation, in what they pass.
void SetTransform(QPainter& painter, QTransform const& transform) {
    if (painter.worldTransform() != transform) painter.setWorldTransform(transform);
}

}  // namespace

GraphicsContext::GraphicsContext() = default;

// Borrows the painter. One that is not active is dropped, and the context then paints nothing.
GraphicsContext::GraphicsContext(QPainter* painter) : painter_(painter) {
    if (painter_ && !painter_->isActive()) painter_ = nullptr;
    // Read once: a transformation the caller sets on the painter later has no effect here.
    if (painter_) base_ = painter_->worldTransform();
    if (painter_) painter_->setRenderHint(QPainter::Antialiasing, true);
    // Whatever clip the painter comes with may not be a rectangle.
    if (painter_) state_.clip = painter_->hasClipping() ? ClipShape::kAny : ClipShape::kNone;
}

GraphicsContext::GraphicsContext(QPaintDevice* device) {
    if (!device) return;
    ownPainter_ = std::make_unique<QPainter>();
    // If painting cannot begin, painter_ stays null and the paintings return early.
    if (!ownPainter_->begin(device)) {
        ownPainter_.reset();
        return;
    }
    painter_ = ownPainter_.get();
    painter_->setRenderHint(QPainter::Antialiasing, true);
}

GraphicsContext::~GraphicsContext() {
    // A borrowed painter is left active for its owner to end.
    if (ownPainter_ && ownPainter_->isActive()) ownPainter_->end();
}

QPaintDevice* GraphicsContext::Device() const { return painter_ ? painter_->device() : nullptr; }

std::optional<QRectF> GraphicsContext::VisibleRect() const {
    QPaintDevice* device = Device();
    QTransform const* toUser = ToUser();
    if (!device || !toUser) return std::nullopt;
    bool invertible = false;
    QTransform const toLogical = painter_->deviceTransform().inverted(&invertible);
    if (!invertible) return std::nullopt;
    QRectF area = toLogical.mapRect(QRectF(0, 0, device->width(), device->height()));
    if (painter_->hasClipping()) area &= painter_->clipBoundingRect();
    return toUser->mapRect(area);
}

// Callers ask `if (record_)` first, so nothing is formatted unless someone records.
void GraphicsContext::Note(std::string const& line) const { record_->push_back(line); }

// ---- State -------------------------------------------------------------------------------------

void GraphicsContext::SaveGState() {
    if (record_) Note("SaveGState");
    saved_.push_back(state_);
    // Grows and shrinks together with saved_; false means the painter itself has not been saved at
    // this level.
    painterSaved_.push_back(false);
}

// Brings back the state and the clip. The path is not part of the state, so it stays as built.
void GraphicsContext::RestoreGState() {
    if (record_) Note("RestoreGState");
    // A restore without a matching save changes nothing.
    if (saved_.empty()) return;
    state_ = saved_.back();
    saved_.pop_back();
    // The cached inverse belongs to the matrix just replaced.
    inverseValid_ = false;
    // True is set by SavePainterForClip alone, whose callers have checked painter_, so it is not
    // null here.
    if (painterSaved_.back()) painter_->restore();
    painterSaved_.pop_back();
}

void GraphicsContext::SavePainterForClip() {
    // The painter keeps only the clip for us (everything else is set before each painting), so
    // it is saved only when a level of ours first narrows the clip: saving it costs.
    if (painterSaved_.empty() || painterSaved_.back()) return;
    // Has to happen before the clip is narrowed, since restore brings back the clip held at this
    // point.
    painter_->save();
    painterSaved_.back() = true;
}

void GraphicsContext::TranslateCTM(double dx, double dy) {
    if (record_) Note("TranslateCTM " + Num(dx) + " " + Num(dy));
    // The new step goes in front, so it acts on user points before the earlier ones. After a
    // translation by 10 and a scaling by 2, x = 1 becomes 2 and then 12.
    state_.ctm = QTransform::fromTranslate(dx, dy) * state_.ctm;
    inverseValid_ = false;
}

void GraphicsContext::ScaleCTM(double sx, double sy) {
    if (record_) Note("ScaleCTM " + Num(sx) + " " + Num(sy));
    state_.ctm = QTransform::fromScale(sx, sy) * state_.ctm;
    inverseValid_ = false;
}

void GraphicsContext::RotateCTM(double angle) {
    if (record_) Note("RotateCTM " + Num(angle));
    // An infinite or NaN angle would fill the matrix with NaN for the rest of this state.
    if (!std::isfinite(angle)) return;
    QTransform turn;
    turn.rotateRadians(angle);
    state_.ctm = turn * state_.ctm;
    inverseValid_ = false;
}

void GraphicsContext::SetLineWidth(double width) {
    if (record_) Note("SetLineWidth " + Num(width));
    // Negative widths become 0, which Qt draws as a line one pixel wide whatever the scale.
    state_.lineWidth = std::max(width, 0.0);
}

void GraphicsContext::SetLineDash(double length) {
    if (record_) Note("SetLineDash " + Num(length));
    state_.dashPhase = 0;
    state_.dash.clear();
    // Dash and gap get the same length; zero, negative or non-finite lengths leave the line solid.
    if (length > 0 && std::isfinite(length)) state_.dash = {length, length};
}

void GraphicsContext::SetLineDash(double phase, std::vector<double> const& pattern) {
    if (record_) {
        std::string line = "SetLineDash phase " + Num(phase) + " pattern";
        for (double d : pattern) line += " " + Num(d);
        Note(line);
    }
    // Cleared first, so a pattern refused below leaves a solid line and not the previous dashes.
    state_.dash.clear();
    state_.dashPhase = std::isfinite(phase) ? phase : 0;
    double on = 0;
    for (double d : pattern) {
        if (!std::isfinite(d) || d < 0) return;
        on += d;
    }
    // A pattern of zeros alone has no length to repeat and draws solid; {4, 0} adds up to 4 and is
    // kept.
    if (on > 0) state_.dash = pattern;
}

void GraphicsContext::SetMiterLimit(double limit) {
    if (record_) Note("SetMiterLimit " + Num(limit));
    // Other limits are ignored and the previous one stays.
    if (std::isfinite(limit) && limit >= 1) state_.miterLimit = limit;
}

void GraphicsContext::SetLineCap(LineCap cap) {
    // Indexed by the enum's value, so the order has to match LineCap, as in MakePen's table.
    static char const* const kNames[] = {"butt", "round", "square"};
    if (record_) Note(std::string("SetLineCap ") + kNames[int(cap)]);
    state_.cap = cap;
}

void GraphicsContext::SetStrokeColor(QColor const& colour) {
    if (record_) Note("SetStrokeColor " + Colour(colour));
    state_.stroke = colour;
}

void GraphicsContext::SetFillColor(QColor const& colour) {
    if (record_) Note("SetFillColor " + Colour(colour));
    state_.fill = colour;
}

void GraphicsContext::SetAlpha(double alpha) {
    if (record_) Note("SetAlpha " + Num(alpha));
    state_.alpha = std::clamp(alpha, 0.0, 1.0);
}

void GraphicsContext::SetShouldAntialias(Antialiasing antialiasing) {
    if (record_)
        Note(antialiasing == Antialiasing::On ? "SetShouldAntialias on" : "SetShouldAntialias off");
    state_.antialiasing = antialiasing;
}

void GraphicsContext::SetBlendMode(BlendMode mode) {
    if (record_) Note("SetBlendMode " + std::to_string(int(mode)));
    state_.blend = mode;
}

void GraphicsContext::SetShadow(QPointF const& offset, double blur, QColor const& colour) {
    if (record_) Note("SetShadow " + Num(offset) + " " + Num(blur) + " " + Colour(colour));
    // Offset and blur are kept as given: the current matrix does not scale or turn them.
    state_.shadowOffset = offset;
    state_.shadowBlur = std::max(blur, 0.0);
    state_.shadowColour = colour;
}

void GraphicsContext::SetTextDrawingMode(TextDrawingMode mode) {
    // In the order of TextDrawingMode's values, which index it.
    static char const* const kNames[] = {"fill", "stroke", "fill-stroke", "invisible"};
    if (record_) Note(std::string("SetTextDrawingMode ") + kNames[int(mode)]);
    state_.textMode = mode;
}

// ---- Path --------------------------------------------------------------------------------------

void GraphicsContext::BeginPath() {
    if (record_) Note("BeginPath");
    path_.clear();
    // Tracked apart from the path, because an empty QPainterPath reports (0, 0) as its position,
    // just like a real point there.
    hasCurrentPoint_ = false;
}

void GraphicsContext::MoveToPoint(QPointF const& p) {
    if (record_) Note("MoveTo " + Num(p));
    path_.moveTo(ToDevice(p));
    hasCurrentPoint_ = true;
}

void GraphicsContext::AddLineToPoint(QPointF const& p) {
    if (record_) Note("LineTo " + Num(p));
    // Without a current point the line becomes a move; Qt would otherwise draw it from (0, 0).
    if (hasCurrentPoint_)
        path_.lineTo(ToDevice(p));
    else
        path_.moveTo(ToDevice(p));
    hasCurrentPoint_ = true;
}

void GraphicsContext::AppendCurve(QPointF const& c1, QPointF const& c2, QPointF const& end) {
    // Mapping the control points is enough: an affine matrix maps the whole cubic with them.
    path_.cubicTo(ToDevice(c1), ToDevice(c2), ToDevice(end));
}

void GraphicsContext::AddCurveToPoint(QPointF const& c1, QPointF const& c2, QPointF const& end) {
    if (record_) Note("CurveTo " + Num(c1) + " " + Num(c2) + " " + Num(end));
    // With no current point the curve starts at its first control point.
    if (!hasCurrentPoint_) path_.moveTo(ToDevice(c1));
    AppendCurve(c1, c2, end);
    hasCurrentPoint_ = true;
}

// Answers null when the matrix has no inverse, as after scaling by 0. The inverse is worked out on
// first need and kept until something that changes the matrix clears inverseValid_.
QTransform const* GraphicsContext::ToUser() const {
    if (!inverseValid_) {
        bool invertible = false;
        inverse_ = state_.ctm.inverted(&invertible);
        inverseInvertible_ = invertible;
        inverseValid_ = true;
    }
    return inverseInvertible_ ? &inverse_ : nullptr;
}

// Maps the stored point back through today's matrix, so after a matrix change it answers different
// user coordinates for the same place. Falls back to (0, 0) without an inverse.
QPointF GraphicsContext::CurrentUserPoint() const {
    QTransform const* back = ToUser();
    return back ? back->map(path_.currentPosition()) : QPointF();
}

namespace {

// The cubic segments of a circular arc, at most a quarter turn each.
template <typename Add>
void ArcSegments(QPointF const& c, double r, double from, double sweep, Add const& add) {
    // A full turn gives 4 pieces and 135 degrees gives 2. The small subtraction keeps rounding
    // just above a whole number of quarters from adding a piece.
    int pieces = std::max(1, int(std::ceil(std::fabs(sweep) / (std::numbers::pi / 2) - 1e-9)));
    double step = sweep / pieces;
    // The handle length for a unit circle, about 0.5523 for a quarter turn. A negative step makes
    // it negative, which turns the handles round for a clockwise arc.
    double k = 4.0 / 3.0 * std::tan(step / 4);
    for (int i = 0; i < pieces; ++i) {
        double a0 = from + i * step;
        double a1 = a0 + step;
        QPointF p0(c.x() + r * std::cos(a0), c.y() + r * std::sin(a0));
        QPointF p1(c.x() + r * std::cos(a1), c.y() + r * std::sin(a1));
        // (-sin, cos) is the tangent at that angle, so the handles leave and reach the circle
        // without a kink.
        QPointF c1 = p0 + QPointF(-std::sin(a0), std::cos(a0)) * (k * r);
        QPointF c2 = p1 - QPointF(-std::sin(a1), std::cos(a1)) * (k * r);
        add(c1, c2, p1);
    }
}

}  // namespace

void GraphicsContext::AddArc(QPointF const& centre, double radius, double start, double end,
                             ArcTurn turn) {
    if (record_)
        Note("AddArc " + Num(centre) + " " + Num(radius) + " " + Num(start) + " " + Num(end) +
             (turn == ArcTurn::Clockwise ? " clockwise" : " counterclockwise"));
    // The sign is made to follow the turn asked for. From 270 degrees to 0 counterclockwise, -270
    // becomes 90; from 0 to 90 clockwise, 90 becomes -270, the long way round.
    double sweep = end - start;
    // A full turn or more is drawn as exactly one turn, in the direction of `turn`.
    if (std::fabs(sweep) >= kTwoPi) {
        sweep = turn == ArcTurn::Clockwise ? -kTwoPi : kTwoPi;
    } else if (turn == ArcTurn::Counterclockwise && sweep < 0) {
        sweep += kTwoPi;
    } else if (turn == ArcTurn::Clockwise && sweep > 0) {
        sweep -= kTwoPi;
    }
    QPointF first(centre.x() + radius * std::cos(start), centre.y() + radius * std::sin(start));
    // An open path is joined to the arc's start by a straight line.
    if (hasCurrentPoint_)
        path_.lineTo(ToDevice(first));
    else
        path_.moveTo(ToDevice(first));
    hasCurrentPoint_ = true;
    // With no sweep or no radius, just the point above is added.
    if (sweep == 0 || radius <= 0) return;
    ArcSegments(
        centre, radius, start, sweep,
        [this](QPointF const& c1, QPointF const& c2, QPointF const& p) { AppendCurve(c1, c2, p); });
}

namespace {

// The cubic of a circular arc about c of radius r from the unit direction u to w, at most a
// quarter turn (u . w >= 0), by dot products alone: corners are drawn by the thousand.
template <typename Add>
void ShortArc(QPointF const& c, double r, QPointF const& u, QPointF const& w, Add const& add) {
    // Rounding can push the product of two unit vectors slightly past 1, and the square roots
    // below would then give NaN.
    double cosine = std::clamp(u.x() * w.x() + u.y() * w.y(), -1.0, 1.0);
    double halfCos = std::sqrt((1 + cosine) / 2);
    double halfSin = std::sqrt((1 - cosine) / 2);
    // For a quarter turn both halves are 0.7071, and 4/3 * 0.7071 / 1.7071 is the 0.5523 that
    // ArcSegments gets from the tangent.
    double k = 4.0 / 3.0 * halfSin / (1 + halfCos);  // 4/3 tan(angle / 4)
    auto unit = [](QPointF v) { return v / std::hypot(v.x(), v.y()); };
    QPointF end = c + w * r;
    // The two directions coincide, so the tangents below would have length 0 and unit would divide
    // by it.
    if (halfSin == 0) {
        add(end, end, end);
        return;
    }
    QPointF leave = unit(w - u * cosine);   // the tangent at u, toward w
    QPointF arrive = unit(w * cosine - u);  // the tangent at w, onward
    add(c + (u + leave * k) * r, c + (w - arrive * k) * r, end);
}

}  // namespace

// Rounds the corner at p1 between the current point and p2: a line to where the arc begins, then
// the arc. p2 gives the second line's direction; the path ends where the arc touches that line.
void GraphicsContext::AddArcToPoint(QPointF const& p1, QPointF const& p2, double radius) {
    if (record_) Note("ArcToPoint " + Num(p1) + " " + Num(p2) + " " + Num(radius));
    // Without a current point there is no first line, so the path simply starts at p1.
    if (!hasCurrentPoint_) {
        path_.moveTo(ToDevice(p1));
        hasCurrentPoint_ = true;
        return;
    }
    QPointF p0 = CurrentUserPoint();
    QPointF v1 = p0 - p1;
    QPointF v2 = p2 - p1;
    double l1 = std::hypot(v1.x(), v1.y());
    double l2 = std::hypot(v2.x(), v2.y());
    double cross = v1.x() * v2.y() - v1.y() * v2.x();
    // Points that are not numbers make no corner either.
    if (!(radius > 0) || !(l1 > 0) || !(l2 > 0) || !std::isfinite(l1 * l2 * radius) ||
        !(std::fabs(cross) >= 1e-12 * l1 * l2)) {
        // A zero radius, coinciding points or lines that are nearly in one direction give a plain
        // line to the corner.
        path_.lineTo(ToDevice(p1));
        return;
    }
    v1 /= l1;
    v2 /= l2;
    // The corner's angle t between the two lines: the arc touches each at r / tan(t / 2) from
    // the corner, and its centre lies on the bisector, (v1 + v2) r / sin t from the corner.
    double cosine = v1.x() * v2.x() + v1.y() * v2.y();
    double sine = std::fabs(cross) / (l1 * l2);
    // (1 + cos t) / sin t equals 1 / tan(t / 2). From (0, 0) round (10, 0) toward (10, 10) with
    // radius 2, cosine is 0 and sine 1, so the arc runs from (8, 0) to (10, 2) about (8, 2).
    double along = radius * (1 + cosine) / sine;
    QPointF t1 = p1 + v1 * along;
    QPointF t2 = p1 + v2 * along;
    QPointF centre = p1 + (v1 + v2) * (radius / sine);
    path_.lineTo(ToDevice(t1));
    QPointF u = (t1 - centre) / radius;
    QPointF w = (t2 - centre) / radius;
    auto add = [this](QPointF const& c1, QPointF const& c2, QPointF const& p) {
        AppendCurve(c1, c2, p);
    };
    // The arc turns by 180 degrees less the corner's angle: a corner of 60 degrees turns 120,
    // which ShortArc draws as two of 60.
    if (u.x() * w.x() + u.y() * w.y() >= 0) {
        ShortArc(centre, radius, u, w, add);
    } else {
        // More than a quarter turn: in two halves.
        QPointF m = u + w;
        // Not zero: u and w would be opposite only at a corner of angle 0, which was refused
        // above.
        m /= std::hypot(m.x(), m.y());
        ShortArc(centre, radius, u, m, add);
        ShortArc(centre, radius, m, w, add);
    }
}

void GraphicsContext::AddRect(QRectF const& r) {
    if (record_) Note("AddRect " + Num(r));
    // Maps the four corners instead of the rectangle, so a rotated matrix gives the turned shape
    // and not its bounding box.
    QPolygonF corners = state_.ctm.map(QPolygonF(r));
    path_.addPolygon(corners);
    path_.closeSubpath();
    hasCurrentPoint_ = true;
}

void GraphicsContext::ClosePath() {
    if (record_) Note("ClosePath");
    path_.closeSubpath();
}

// The path in user coordinates under the matrix as it is now; empty when the matrix cannot be
// inverted.
QPainterPath GraphicsContext::Path() const {
    QTransform const* back = ToUser();
    return back ? back->map(path_) : QPainterPath();
}

// ---- Painting ----------------------------------------------------------------------------------

void GraphicsContext::PreparePainter() const {
    // Unchanged settings are left alone: setting them again makes the painter redo its work.
    if (painter_->opacity() != state_.alpha) painter_->setOpacity(state_.alpha);
    // Compared with the painter and not with a remembered value, so a painter restored for a clip,
    // or changed by DrawImageAtDevicePixel, is put right here.
    QPainter::CompositionMode mode = QtMode(state_.blend);
    if (painter_->compositionMode() != mode) painter_->setCompositionMode(mode);
    bool antialias = state_.antialiasing == Antialiasing::On;
    if (painter_->testRenderHint(QPainter::Antialiasing) != antialias)
        painter_->setRenderHint(QPainter::Antialiasing, antialias);
}

QPen const& GraphicsContext::MakePen() const {
    // The painter redoes its pen set-up for every pen object it has not seen: keep one while
    // the settings stay.
    if (penFor_ && penFor_->lineWidth == state_.lineWidth && penFor_->dash == state_.dash &&
        penFor_->dashPhase == state_.dashPhase && penFor_->miterLimit == state_.miterLimit &&
        penFor_->cap == state_.cap && penFor_->stroke == state_.stroke)
        return pen_;
    // Keeps the whole state though six fields are compared above; a new setting that affects the
    // pen has to join that comparison, or the old pen stays in use.
    penFor_ = state_;
    QPen& pen = pen_;
    pen = QPen(state_.stroke);
    pen.setWidthF(state_.lineWidth);
    pen.setJoinStyle(Qt::MiterJoin);
    pen.setMiterLimit(state_.miterLimit);
    // The order follows LineCap's values.
    static Qt::PenCapStyle const kCaps[] = {Qt::FlatCap, Qt::RoundCap, Qt::SquareCap};
    pen.setCapStyle(kCaps[int(state_.cap)]);
    if (!state_.dash.empty()) {
        // Qt counts dashes in pen widths; ours are in points. Qt wants pairs: an odd pattern
        // runs twice, as it does when repeated.
        double unit = state_.lineWidth > 0 ? state_.lineWidth : 1;
        // With width 2, {6, 4} becomes {3, 2} and the odd {4, 2, 6} becomes {2, 1, 3, 2, 1, 3}.
        // The offset below is divided in the same way.
        QList<qreal> pattern;
        int const rounds = state_.dash.size() % 2 ? 2 : 1;
        for (int r = 0; r < rounds; ++r)
            for (double d : state_.dash) pattern.append(d / unit);
        pen.setDashPattern(pattern);
        pen.setDashOffset(state_.dashPhase / unit);
    }
    return pen_;
}

QBrush const& GraphicsContext::FillBrush() const {
    // The style is tested too, because a default brush is black but paints nothing: a black fill
    // would match its colour.
    if (brush_.color() != state_.fill || brush_.style() != Qt::SolidPattern)
        brush_ = QBrush(state_.fill);
    return brush_;
}

bool GraphicsContext::HasShadow() const {
    // A sharp shadow with no offset would lie exactly under its shape, so it counts as none.
    return state_.shadowColour.alpha() > 0 &&
           (state_.shadowBlur > 0 || !state_.shadowOffset.isNull());
}

// `paint` can run on two painters, so it must draw on the one it is given, with the transformation
// it is given. `deviceBounds` is called only when there is a shadow, which spares plain paintings
// that work.
template <typename Bounds, typename Paint>
void GraphicsContext::WithShadow(Bounds const& deviceBounds, Paint const& paint,
                                 QRectF const* filledRect) {
    if (HasShadow()) {
        // Leaves room for the blur to spread, plus two pixels for antialiased edges and rounding.
        double reach = std::ceil(state_.shadowBlur) + 2;
        QRect pixels =
            base_.mapRect(deviceBounds()).adjusted(-reach, -reach, reach, reach).toAlignedRect();
        // Keeps the part of the shape whose shadow can land on the device. With an offset of (10,
        // 0) on a device 100 wide, that is x from -10 to 90.
        QPaintDevice* device = painter_->device();
        pixels &= QRect(0, 0, device->width(), device->height())
                      .translated(-state_.shadowOffset.toPoint());
        // Shifts the layer so that its corner is at (0, 0): a shape pixel at (30, 40) lands there
        // when `pixels` starts at (30, 40).
        QTransform const toLayer = base_ * QTransform::fromTranslate(-pixels.x(), -pixels.y());
        QPainter::RenderHints const hints = painter_->renderHints();
        std::optional<ShadowLayers::FilledRect> caster;
        if (filledRect) caster = {state_.ctm * toLayer, *filledRect, state_.fill, hints};
        ShadowLayers::ForThisThread().Cast(
            *painter_, QPointF(pixels.topLeft()) + state_.shadowOffset,
            {pixels.size(), state_.shadowBlur, state_.shadowColour}, caster ? &*caster : nullptr,
            [&](QPainter& shadowPainter) {
                // The layer's painter takes over the hints, so the shadow's edges match the
                // shape's antialiasing.
                shadowPainter.setRenderHints(hints);
                paint(shadowPainter, toLayer);
            });
    }
    // Painted last, so the shape lies over its own shadow.
    paint(*painter_, base_);
}

void GraphicsContext::FillPath(FillRule rule) {
    if (record_) Note(std::string("FillPath ") + RuleName(rule));
    if (painter_ && !path_.isEmpty()) {
        PreparePainter();
        // Has to be set before FillKept, which reads the rule from the path.
        path_.setFillRule(QtRule(rule));
        if (FillKept()) {
            path_.clear();
            hasCurrentPoint_ = false;
            return;
        }
        QBrush const& fill = FillBrush();
        WithShadow([this] { return path_.boundingRect(); },
                   [&](QPainter& p, QTransform const& device) {
                       // The path's points have been through the matrix already, so applying
                       // state_.ctm here would count it twice.
                       SetTransform(p, device);
                       p.fillPath(path_, fill);
                   });
    }
    path_.clear();
    hasCurrentPoint_ = false;
}

void GraphicsContext::StrokePath() {
    if (record_) Note("StrokePath");
    if (painter_ && !path_.isEmpty()) {
        PreparePainter();
        // Stroked in user coordinates under the full matrix, so that the pen is transformed as
        // well: after ScaleCTM(2, 1) vertical lines come out twice as wide as horizontal ones.
        QPainterPath path = Path();
        QPen const& pen = MakePen();
        auto bounds = [this] {
            double reach = state_.lineWidth;
            return path_.boundingRect().adjusted(-reach, -reach, reach, reach);
        };
        WithShadow(bounds, [&](QPainter& p, QTransform const& device) {
            SetTransform(p, state_.ctm * device);
            p.strokePath(path, pen);
        });
    }
    path_.clear();
    hasCurrentPoint_ = false;
}

void GraphicsContext::Clip(FillRule rule) {
    if (record_) Note(std::string("Clip ") + RuleName(rule));
    if (painter_) {
        SavePainterForClip();
        // The stored path needs just base_, for the same reason as in FillPath.
        SetTransform(*painter_, base_);
        QPainterPath path = path_;
        path.setFillRule(QtRule(rule));
        // Intersecting can only narrow the clip; RestoreGState is what widens it again.
        painter_->setClipPath(path, Qt::IntersectClip);
        state_.clip = ClipShape::kAny;
    }
    path_.clear();
    hasCurrentPoint_ = false;
}

bool GraphicsContext::PathContainsPoint(QPointF const& p, FillRule rule) const {
    // The rule is set on a copy, so a test leaves the path untouched. The point is mapped into the
    // path's space instead of the path into the point's.
    QPainterPath path = path_;
    path.setFillRule(QtRule(rule));
    return path.contains(ToDevice(p));
}

void GraphicsContext::ClipToRect(QRectF const& r) {
    if (record_) Note("ClipToRect " + Num(r));
    if (!painter_) return;
    SavePainterForClip();
    SetTransform(*painter_, state_.ctm * base_);
    painter_->setClipRect(r, Qt::IntersectClip);
    // Rectangular only for a first clip under a matrix that moves or scales without turning. A
    // second rectangle counts as kAny, which costs FillKept its shortcut but not correctness.
    if (state_.clip == ClipShape::kNone && (state_.ctm * base_).type() <= QTransform::TxScale)
        state_.clip = ClipShape::kRectangle;
    else
        state_.clip = ClipShape::kAny;
}

void GraphicsContext::FillRect(QRectF const& r) {
    if (record_) Note("FillRect " + Num(r));
    if (!painter_) return;
    PreparePainter();
    QBrush const& fill = FillBrush();
    // A filled rectangle is described exactly, so its shadow can be drawn again from the last.
    WithShadow([&] { return state_.ctm.mapRect(r); },
               [&](QPainter& p, QTransform const& device) {
                   SetTransform(p, state_.ctm * device);
                   p.fillRect(r, fill);
               },
               &r);
}

void GraphicsContext::StrokeRect(QRectF const& r) {
    if (record_) Note("StrokeRect " + Num(r));
    if (!painter_) return;
    QPainterPath path;
    path.addRect(r);
    PreparePainter();
    QPen const& pen = MakePen();
    auto bounds = [&] {
        double reach = state_.lineWidth;
        return state_.ctm.mapRect(r).adjusted(-reach, -reach, reach, reach);
    };
    WithShadow(bounds, [&](QPainter& p, QTransform const& device) {
        SetTransform(p, state_.ctm * device);
        p.strokePath(path, pen);
    });
}

namespace {

// What a shading paints: the clip, or the whole device; in the painter's current coordinates.
QRectF ShadingArea(QPainter& p) {
    // Both answers depend on the painter's transformation, so the caller has to set it first.
    if (p.hasClipping()) return p.clipBoundingRect();
    QPaintDevice* device = p.device();
    bool invertible = false;
    QTransform back = p.worldTransform().inverted(&invertible);
    return invertible ? back.mapRect(QRectF(0, 0, device->width(), device->height())) : QRectF();
}

}  // namespace

void GraphicsContext::DrawLinearGradient(QColor const& from, QColor const& to, QPointF const& start,
                                         QPointF const& end) {
    if (record_)
        Note("DrawLinearGradient " + Colour(from) + " " + Colour(to) + " " + Num(start) + " " +
             Num(end));
    FillClipWith(QLinearGradient(start, end), from, to);
}

void GraphicsContext::DrawRadialGradient(QColor const& from, QColor const& to,
                                         QPointF const& centre, double radius) {
    if (record_)
        Note("DrawRadialGradient " + Colour(from) + " " + Colour(to) + " " + Num(centre) + " " +
             Num(radius));
    FillClipWith(QRadialGradient(centre, radius), from, to);
}

// Fills the clip, or the whole device without one, and draws no shadow. Taking the gradient as a
// plain QGradient loses nothing, because Qt keeps the points and radius in that base class.
void GraphicsContext::FillClipWith(QGradient gradient, QColor const& from, QColor const& to) {
    if (!painter_) return;
    PreparePainter();
    // The gradient's points are in user coordinates, and ShadingArea answers in whatever
    // coordinates are set here.
    SetTransform(*painter_, state_.ctm * base_);
    gradient.setColorAt(0, from);
    gradient.setColorAt(1, to);
    // Beyond its two ends the gradient goes on in the end colours up to the edge of the area.
    gradient.setSpread(QGradient::PadSpread);
    painter_->fillRect(ShadingArea(*painter_), gradient);
}

void GraphicsContext::DrawImage(QRectF const& r, QImage const& image) {
    if (record_)
        Note("DrawImage " + Num(r) + " " + std::to_string(image.width()) + "x" +
             std::to_string(image.height()));
    if (!painter_ || image.isNull()) return;
    PreparePainter();
    WithShadow([&] { return state_.ctm.mapRect(r); },
               [&](QPainter& p, QTransform const& device) {
                   SetTransform(p, state_.ctm * device);
                   p.drawImage(r, image);
               });
}

void GraphicsContext::ShowTextLine(QTextLine const& line, QPointF const& origin,
                                   QColor const& colour, QStringView text) {
    if (record_) Note("ShowText " + Num(origin) + " \"" + text.toString().toStdString() + "\"");
    if (!painter_ || state_.textMode == TextDrawingMode::Invisible) return;
    PreparePainter();
    auto bounds = [&] {
        QRectF box = line.naturalTextRect().translated(origin);
        double reach = line.height();  // glyphs may reach beyond their advances
        return state_.ctm.mapRect(box.adjusted(-reach, -reach, reach, reach));
    };
    TextDrawingMode mode = state_.textMode;
    WithShadow(bounds, [&](QPainter& p, QTransform const& device) {
        SetTransform(p, state_.ctm * device);
        // Plain filling lets the line draw itself with the painter's pen; the other modes need the
        // glyphs' outlines, gathered in one path below.
        if (mode == TextDrawingMode::Fill) {
            if (textPen_.color() != colour) textPen_ = QPen(colour);
            p.setPen(textPen_);
            line.draw(&p, origin);
            return;
        }
        QPainterPath glyphs;
        for (QGlyphRun const& run : line.glyphRuns()) {
            QRawFont font = run.rawFont();
            QList<quint32> indexes = run.glyphIndexes();
            QList<QPointF> positions = run.positions();
            for (qsizetype i = 0; i < indexes.size(); ++i)
                glyphs.addPath(font.pathForGlyph(indexes[i]).translated(positions[i] + origin));
        }
        // Filled before stroking, so the stroke stays whole on top. The fill takes the caller's
        // colour and the stroke the state's.
        if (mode == TextDrawingMode::FillStroke) p.fillPath(glyphs, colour);
        p.strokePath(glyphs, MakePen());
    });
}

void GraphicsContext::Flush() {
    if (record_) Note("Flush");
}

namespace {

// The painter's transformation from its world into device pixels (a redirection's offset).
std::optional<QTransform> WorldToDevice(QPainter const& painter) {
    bool invertible = false;
    QTransform const fromWorld = painter.worldTransform().inverted(&invertible);
    if (!invertible) return std::nullopt;
    // The device transformation contains the world's, and the inverse in front cancels it, leaving
    // what Qt adds after the world transformation.
    return fromWorld * painter.deviceTransform();
}

// An offset of (3, 0) passes; (3.5, 0) does not, as pictures would then fall between pixels.
bool IsWholeTranslation(QTransform const& t) {
    return t.type() <= QTransform::TxTranslate && t.dx() == std::floor(t.dx()) &&
           t.dy() == std::floor(t.dy());
}

}  // namespace

// Where the user's (0, 0) lands in device pixels, possibly at a fraction of one. Answers nothing
// when the matrices do more than move.
std::optional<QPointF> GraphicsContext::DeviceOrigin() const {
    if (!painter_) return std::nullopt;
    std::optional<QTransform> const toDevice = WorldToDevice(*painter_);
    if (!toDevice || !IsWholeTranslation(*toDevice)) return std::nullopt;
    QTransform const whole = state_.ctm * base_ * *toDevice;
    if (whole.type() > QTransform::TxTranslate) return std::nullopt;
    return QPointF(whole.dx(), whole.dy());
}

// Also false while calls are being recorded, and while a dash is set.
bool GraphicsContext::PaintsPlainly() const {
    return painter_ && !record_ && state_.alpha == 1 && state_.blend == BlendMode::Normal &&
           !HasShadow() && state_.antialiasing == Antialiasing::On && state_.dash.empty();
}

void GraphicsContext::DrawImageAtDevicePixel(QPoint const& pixel, QImage const& image) {
    DrawImageAtDevicePixel(pixel, image, image.rect());
}

// Ignores the state's matrix, alpha, blend mode and shadow and draws straight onto device pixels;
// the painter's clip still applies. Draws nothing when those pixels cannot be reached by a whole
// offset.
void GraphicsContext::DrawImageAtDevicePixel(QPoint const& pixel, QImage const& image,
                                             QRect const& part) {
    if (!painter_ || image.isNull() || part.isEmpty()) return;
    std::optional<QTransform> const toDevice = WorldToDevice(*painter_);
    if (!toDevice || !IsWholeTranslation(*toDevice)) return;
    // The state's own alpha and mode come back with the next PreparePainter.
    if (painter_->opacity() != 1) painter_->setOpacity(1);
    if (painter_->compositionMode() != QPainter::CompositionMode_SourceOver)
        painter_->setCompositionMode(QPainter::CompositionMode_SourceOver);
    // The next painting sets its own transformation again.
    SetTransform(*painter_, QTransform::fromTranslate(-toDevice->dx(), -toDevice->dy()));
    if (part == image.rect()) {
        painter_->drawImage(pixel, image);
    } else {
        painter_->drawImage(pixel, image, part);
    }
}

// Answers whether it painted the path; on false FillPath goes on with the ordinary fill.
bool GraphicsContext::FillKept() {
    // A small polygon filled plainly with a colour, on whole device pixels. Within a clip
    // other than a rectangle, a picture blends the clip's antialiased edge a little
    // differently from the fill.
    if (!PaintsPlainly() || state_.fill.alpha() == 0 || state_.clip == ClipShape::kAny)
        return false;
    std::optional<QTransform> const toDevice = WorldToDevice(*painter_);
    if (!toDevice || !IsWholeTranslation(*toDevice)) return false;
    // The path is in base coordinates, so base_ and the device offset take it to pixels. No shape
    // means that the path does not suit a kept picture.
    std::optional<KeptFills::Shape> const shape =
        KeptFills::ShapeOf(path_, base_ * *toDevice, state_.fill, path_.fillRule());
    if (!shape) return false;
    // The next painting sets its own transformation again.
    SetTransform(*painter_, QTransform::fromTranslate(-toDevice->dx(), -toDevice->dy()));
    KeptFills::ForThisThread().Fill(*painter_, *shape);
    return true;
}

}  // namespace plx::platform
