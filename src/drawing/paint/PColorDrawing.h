#pragma once

// A colour made the stroke or fill colour of a drawing context. Nothing without a context.
//
//   paint::Stroke(dc, colour);        the stroke colour, with the colour's own opacity
//   paint::Fill(dc, colour, 0.5);     the fill colour, at half opacity

namespace plx {

class DC;
class PColor;

namespace paint {

void Stroke(DC* dc, PColor const& colour);
void Stroke(DC* dc, PColor const& colour, double opacity);
void Fill(DC* dc, PColor const& colour);
void Fill(DC* dc, PColor const& colour, double opacity);

}  // namespace paint
}  // namespace plx
