#pragma once

// The graphics context the drawing framework paints through: a small path-keeping context over
// QPainter with the behaviour the drawing code was designed around.
//
// - A current path, built from moves, lines, cubic curves, arcs, tangent arcs ("arc to point")
//   and rectangles. Points are given in the current user coordinates and kept in device
//   coordinates, so the path keeps its shape when the transformation changes and survives
//   RestoreGState: a shape may scale the coordinates, build its outline and restore, and the
//   outline stays. Filling, stroking and clipping consume the path; PathContainsPoint does not.
// - A graphics state saved and restored as a whole: transformation, clip, line width, dash, cap,
//   stroke and fill colours, opacity, antialiasing, blend mode, shadow, text drawing mode.
// - Dash lengths in user units (points), not in multiples of the pen width.
// - Shadows drawn by the context: while a shadow is set, everything filled, stroked, drawn as an
//   image or as text first casts a blurred copy in the shadow colour, offset in device units.
// - Gradients that fill the whole clip and extend past their ends in their end colours.
// - Images drawn upright into their rectangle (y grows downward, as everywhere here).
//
// A context without a painter keeps its path and state and paints nothing; with Record it also
// writes every call, in order, as a line of text ("MoveTo 10 20", "FillPath even-odd"): the
// drawing framework's recording context for tests is made that way.
//
// Main thread only, as all painting.

#include <QBrush>
#include <QColor>
#include <QGlyphRun>
#include <QGradient>
#include <QList>
#include <QPainterPath>
#include <QPen>
#include <QPointF>
#include <QRectF>
#include <QStringView>
#include <QTextLine>
#include <QTransform>

#include <memory>
#include <optional>
#include <string>
#include <vector>

class QImage;
class QPaintDevice;
class QPainter;

namespace plx::platform {

enum class FillRule { Winding, EvenOdd };
enum class LineCap { Butt, Round, Square };
// How new paint combines with what is there; Normal paints over it.
enum class BlendMode {
    Normal,
    Multiply,
    Screen,
    Overlay,
    Darken,
    Lighten,
    ColorDodge,
    ColorBurn,
    SoftLight,
    HardLight,
    Difference,
    Exclusion,
    Clear,
    Copy,
    SourceIn,
    SourceOut,
    SourceAtop,
    DestinationOver,
    DestinationIn,
    DestinationOut,
    DestinationAtop,
    Xor,
    PlusLighter,
};
enum class TextDrawingMode { Fill, Stroke, FillStroke, Invisible };
enum class Antialiasing { Off, On };
// Which way an arc turns: Clockwise runs from the start angle down to the end angle.
enum class ArcTurn { Counterclockwise, Clockwise };

class GraphicsContext {
public:
    // Keeps path and state; paints nothing.
    GraphicsContext();
    // Paints with an active painter that the caller keeps alive and ends.
    explicit GraphicsContext(QPainter* painter);
    // Paints on the device with a painter of its own, ended when the context goes.
    explicit GraphicsContext(QPaintDevice* device);
    ~GraphicsContext();
    GraphicsContext(GraphicsContext const&) = delete;
    GraphicsContext& operator=(GraphicsContext const&) = delete;

    // From now on every call is also written to calls (null stops it).
    void Record(std::vector<std::string>* calls) { record_ = calls; }

    // The painter, or none; the device painted on, or none.
    QPainter* Painter() const { return painter_; }
    QPaintDevice* Device() const;
    // What of the device can still be painted (its area within the clip), in user coordinates;
    // none without a device.
    std::optional<QRectF> VisibleRect() const;

    // ---- State ----
    void SaveGState();
    // Gives back the last saved state; without one, nothing changes.
    void RestoreGState();
    int SavedStates() const { return int(saved_.size()); }
    void TranslateCTM(double dx, double dy);
    void ScaleCTM(double sx, double sy);
    // Turns the coordinates by the angle in radians; with y growing downward a positive angle
    // turns clockwise on screen.
    void RotateCTM(double angle);
    QTransform const& CTM() const { return state_.ctm; }
    void SetLineWidth(double width);
    double LineWidth() const { return state_.lineWidth; }
    // On length, off length, from phase 0; 0 makes lines solid.
    void SetLineDash(double length);
    // Alternating on and off lengths, starting phase points into the pattern. An empty pattern,
    // or one with a negative or non-finite entry or nothing on, makes lines solid.
    void SetLineDash(double phase, std::vector<double> const& pattern);
    // How far a mitred corner may reach, in line widths, before it is cut off.
    void SetMiterLimit(double limit);
    void SetLineCap(LineCap cap);
    void SetStrokeColor(QColor const& colour);
    void SetFillColor(QColor const& colour);
    QColor const& StrokeColor() const { return state_.stroke; }
    QColor const& FillColor() const { return state_.fill; }
    void SetAlpha(double alpha);
    void SetShouldAntialias(Antialiasing antialiasing);
    void SetBlendMode(BlendMode mode);
    // offset in device units; a transparent colour or no offset and no blur is no shadow.
    void SetShadow(QPointF const& offset, double blur, QColor const& colour);
    void SetTextDrawingMode(TextDrawingMode mode);

    // ---- Path ----
    void BeginPath();
    void MoveToPoint(QPointF const& p);
    void AddLineToPoint(QPointF const& p);
    void AddCurveToPoint(QPointF const& c1, QPointF const& c2, QPointF const& end);
    // A circular arc; a line joins it to the current point, if there is one. A difference of
    // the angles of 2 pi or more makes the whole circle.
    void AddArc(QPointF const& centre, double radius, double start, double end, ArcTurn turn);
    // A line from the current point toward p1 and an arc of the radius tangent to the lines
    // current point - p1 and p1 - p2, ending where it touches the second.
    void AddArcToPoint(QPointF const& p1, QPointF const& p2, double radius);
    void AddRect(QRectF const& r);
    void ClosePath();
    bool IsPathEmpty() const { return path_.isEmpty(); }
    // The current path in user coordinates.
    QPainterPath Path() const;

    // ---- Painting ----
    void FillPath(FillRule rule = FillRule::Winding);
    void StrokePath();
    // Intersects the clip with the path.
    void Clip(FillRule rule = FillRule::Winding);
    // Whether p (user coordinates) lies inside the current path by the rule; the path stays.
    bool PathContainsPoint(QPointF const& p, FillRule rule) const;
    void ClipToRect(QRectF const& r);
    void FillRect(QRectF const& r);
    void StrokeRect(QRectF const& r);
    // Fills the clip: `from` at start (or the centre) to `to` at end (or the radius), each
    // colour continuing past its end.
    void DrawLinearGradient(QColor const& from, QColor const& to, QPointF const& start,
                            QPointF const& end);
    void DrawRadialGradient(QColor const& from, QColor const& to, QPointF const& centre,
                            double radius);
    void DrawImage(QRectF const& r, QImage const& image);
    // A line laid out by the text engine (placed so that its baseline starts at its own
    // origin), with its baseline starting at origin, in colour; text is what it shows, for the
    // record.
    void ShowTextLine(QTextLine const& line, QPointF const& origin, QColor const& colour,
                      QStringView text);
    void Flush();

    // ---- Kept layers ----
    // Where user point (0, 0) lies in device pixels, when user coordinates reach the device by a
    // translation alone and the painter's own offset is whole pixels; none otherwise.
    std::optional<QPointF> DeviceOrigin() const;
    // Whether painting now draws as a fresh context on the same painter would: opaque, normal
    // blending, no shadow, antialiased, solid lines, nothing recorded.
    bool PaintsPlainly() const;
    // The image unscaled, its top-left at the device pixel, blended normally and opaquely.
    void DrawImageAtDevicePixel(QPoint const& pixel, QImage const& image);
    // The same for a part of the image, its top-left at the pixel.
    void DrawImageAtDevicePixel(QPoint const& pixel, QImage const& image, QRect const& part);

private:
    enum class ClipShape { kNone, kRectangle, kAny };
    struct State {
        QTransform ctm;
        double lineWidth = 1;
        std::vector<double> dash;  // empty: solid
        double dashPhase = 0;
        double miterLimit = 5;
        LineCap cap = LineCap::Butt;
        QColor stroke = Qt::black;
        QColor fill = Qt::black;
        double alpha = 1;
        Antialiasing antialiasing = Antialiasing::On;
        BlendMode blend = BlendMode::Normal;
        QPointF shadowOffset;
        double shadowBlur = 0;
        QColor shadowColour = Qt::transparent;
        TextDrawingMode textMode = TextDrawingMode::Fill;
        // What the painter's clip is, as far as this context knows: none, one rectangle on the
        // device's axes, or any other shape (a path, or a clip the painter came with).
        ClipShape clip = ClipShape::kNone;
    };

    void Note(std::string const& line) const;
    QPointF ToDevice(QPointF const& p) const { return state_.ctm.map(p); }
    QPointF CurrentUserPoint() const;
    // From device to user coordinates, or none when the transformation cannot be undone.
    QTransform const* ToUser() const;
    void AppendCurve(QPointF const& c1, QPointF const& c2, QPointF const& end);
    // Sets the painter up for the state: transformation, opacity, blend, antialiasing.
    void PreparePainter() const;
    void SavePainterForClip();
    QPen const& MakePen() const;
    QBrush const& FillBrush() const;
    // Fills the clip with the gradient from one colour to the other, each past its end.
    void FillClipWith(QGradient gradient, QColor const& from, QColor const& to);
    bool HasShadow() const;
    // Runs paint on the painter, after its shadow when one is set; bounds() tells where it
    // paints, in device coordinates, and is only asked when there is a shadow. When paint fills
    // filledRect (user coordinates) with the fill colour and nothing else, the shadow's layer may
    // be one kept from before.
    template <typename Bounds, typename Paint>
    void WithShadow(Bounds const& bounds, Paint const& paint, QRectF const* filledRect = nullptr);
    // Fills the path as a kept picture (KeptFills) when it is a small polygon painted plainly;
    // false, with nothing drawn, otherwise.
    bool FillKept();

    std::unique_ptr<QPainter> ownPainter_;
    QPainter* painter_ = nullptr;
    QTransform base_;
    State state_;
    std::vector<State> saved_;
    // For each saved state: whether the painter was saved with it (see SavePainterForClip).
    std::vector<bool> painterSaved_;
    QPainterPath path_;  // device coordinates
    // The inverse of state_.ctm, made when first needed after a change.
    mutable QTransform inverse_;
    mutable bool inverseValid_ = false;
    mutable bool inverseInvertible_ = false;
    bool hasCurrentPoint_ = false;
    std::vector<std::string>* record_ = nullptr;
    // The pen and brush last handed to the painter, and the state the pen was made for.
    mutable QPen pen_;
    mutable std::optional<State> penFor_;
    mutable QBrush brush_;
    QPen textPen_;
};

}  // namespace plx::platform
