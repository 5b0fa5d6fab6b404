#pragma once

// A rectangle drawn on a drawing context: outline paths, framed (stroked), painted (filled) and
// clipped shapes, fills in a colour, images, bevels, the named fill kinds, and text. Each takes
// the context first and the rectangle second, and does nothing without a context:
//
//   paint::FrameOval(dc, r);                          the inscribed oval, stroked
//   paint::Fill(dc, r, PColor::White());              the rectangle filled in white
//   paint::DrawLineP(dc, r, "title", Alignment::Left, &style);
//
// Each path builder begins a new path on the context and leaves the outline there as the current
// path; the transformations it uses on the way are undone. Frame strokes with the context's
// stroke colour and pen, Paint fills with its fill colour, Clip narrows the clip. Main thread
// only, as every drawing is.

#include <string>
#include <string_view>

class QImage;

namespace plx {

class DC;
class PColor;
class PStyle;
class SRect;
class UnicodeString;
enum class Alignment : int;

// Which way an arc turns, as the drawing context counts angles: Clockwise runs from the start
// angle down to the end angle, Counterclockwise up to it. In a flipped view (y downward) the
// eye sees the opposite turn.
enum class ArcDirection { Counterclockwise, Clockwise };

namespace paint {

// ---- Outline paths ---------------------------------------------------------------------------

// Corners rounded with radius (0: the rectangle rounded outward to whole units).
void RoundedPath(DC* dc, SRect const& r, double radius);
// The ellipse inscribed in the rectangle.
void OvalPath(DC* dc, SRect const& r);
// A pie wedge from the centre, radius Width / 2, angles in radians.
void ArcPath(DC* dc, SRect const& r, double start, double end, ArcDirection direction);
// The open arc of ArcPath without the lines to the centre.
void RingPath(DC* dc, SRect const& r, double start, double end, ArcDirection direction);
// Through the middles of the four edges.
void DiamondPath(DC* dc, SRect const& r);
// The left side comes to a point; at least 5 units of straight body stay.
void LeftTagPath(DC* dc, SRect const& r);

// ---- Framed, painted and clipped shapes ------------------------------------------------------

void FrameRounded(DC* dc, SRect const& r, double radius);
void PaintRounded(DC* dc, SRect const& r, double radius);
void ClipRounded(DC* dc, SRect const& r, double radius);
void FrameOval(DC* dc, SRect const& r);
void PaintOval(DC* dc, SRect const& r);
void ClipOval(DC* dc, SRect const& r);
void FrameDiamond(DC* dc, SRect const& r);
void PaintDiamond(DC* dc, SRect const& r);
void ClipDiamond(DC* dc, SRect const& r);
void FrameArc(DC* dc, SRect const& r, double start, double end, ArcDirection direction);
void PaintArc(DC* dc, SRect const& r, double start, double end, ArcDirection direction);
void ClipArc(DC* dc, SRect const& r, double start, double end, ArcDirection direction);
void FrameRing(DC* dc, SRect const& r, double start, double end, ArcDirection direction);
void FrameLeftTag(DC* dc, SRect const& r);
void PaintLeftTag(DC* dc, SRect const& r);
void ClipLeftTag(DC* dc, SRect const& r);

// ---- The plain rectangle, rounded outward to whole units -------------------------------------

void Clip(DC* dc, SRect const& r);
void Paint(DC* dc, SRect const& r);
// The same as Paint.
void Fill(DC* dc, SRect const& r);
void Frame(DC* dc, SRect const& r);
// Filled in the colour with its own opacity, or with the given one; the fill colour of the
// context is left as it was.
void Fill(DC* dc, SRect const& r, PColor const& colour);
void Fill(DC* dc, SRect const& r, PColor const& colour, double opacity);
// The whole image scaled into the rectangle, upright.
void DrawImage(DC* dc, SRect const& r, QImage const& image);

// ---- Bevels and fill kinds -------------------------------------------------------------------

// One-unit edges: left and top in colour.Lighter(amount), right and bottom in
// colour.Darker(amount); nothing for an empty rectangle.
void Bevel(DC* dc, SRect const& r, PColor const& colour, double amount);
// Paints a named fill kind ("", "solid", "plain", "lines", "gradient", "radial", "diagonal",
// "cylinder"); false, with nothing painted, for any other kind (names are case-sensitive).
bool GradientFill(DC* dc, SRect const& r, std::string_view kind, PColor const& c1,
                  PColor const& c2);
// GradientFill, answering nothing.
void PaintTransparent(DC* dc, SRect const& r, std::string_view kind, PColor const& c1,
                      PColor const& c2);
// Alternate one-unit lines, starting with c2, both made opaque.
void LineFill(DC* dc, SRect const& r, PColor const& c1, PColor const& c2);
// c1 along the top to c2 along the bottom.
void PlainGradient(DC* dc, SRect const& r, PColor const& c1, PColor const& c2);
// c1 near the upper left spreading out to c2.
void RadialGradient(DC* dc, SRect const& r, PColor const& c1, PColor const& c2);
// c1 at the top left corner to c2 at the bottom right one.
void DiagonalGradient(DC* dc, SRect const& r, PColor const& c1, PColor const& c2);
// c1 along both long edges, c2 along the middle.
void CylinderGradient(DC* dc, SRect const& r, PColor const& c1, PColor const& c2);

// ---- Text ------------------------------------------------------------------------------------

// The text wrapped inside the rectangle; with no style, black "HelveticaNeue" 16 with the given
// alignment.
void DrawP(DC* dc, SRect const& r, std::string const& text, Alignment alignment,
           PStyle const* style = nullptr);
void DrawP(DC* dc, SRect const& r, UnicodeString const& text, Alignment alignment,
           PStyle const* style = nullptr);
// The text on one line, cut at the right edge when it is left-aligned.
void DrawLineP(DC* dc, SRect const& r, std::string const& text, Alignment alignment,
               PStyle const* style = nullptr);
void DrawLineP(DC* dc, SRect const& r, UnicodeString const& text, Alignment alignment,
               PStyle const* style = nullptr);

// A debugging figure: the inscribed oval and a V from the top corners to the bottom middle.
void TestPattern(DC* dc, SRect const& r);

}  // namespace paint
}  // namespace plx
