#pragma once

// A line (or curve: SBezier's AddPath bends it) put on a drawing context. Path makes the line's
// outline (SLine::AddPath) the context's current path; Draw strokes it with the context's pen
// and stroke colour, or with the given ones, and leaves the drawing state as it found it. A line
// of fewer than two points draws nothing. Nothing without a context.
//
//   paint::Draw(dc, link.Line(), colour, 2);
//   paint::Draw(dc, rect.TopLeft(), rect.BotRight());    one straight segment

namespace plx {

class DC;
class PColor;
class SBezier;
class SLine;
class SPoint;

namespace paint {

void Path(DC* dc, SLine const& line);
void Draw(DC* dc, SLine const& line);
void Draw(DC* dc, SLine const& line, PColor const& colour, double width);
// The curve with its end moved to `end` (SBezier::AddPathEndingAt), stroked as Draw strokes:
// what a copy of the curve with that end would draw, without the copy.
void DrawEndingAt(DC* dc, SBezier const& curve, SPoint const& end);
// One straight segment in the context's pen and stroke colour.
void Draw(DC* dc, SPoint const& a, SPoint const& b);
void Draw(DC* dc, double x1, double y1, double x2, double y2);

}  // namespace paint
}  // namespace plx
