#pragma once

// A debugging overlay: a labelled grid of map coordinates drawn into a drawing context, in the
// map view type only. Nothing in the program draws it; a debugging session makes one for its map.
//
// Main thread only.

#include <string>

#include "graphics/SPoint.h"
#include "graphics/SRect.h"

namespace plx {

class DC;
class PlxMap;

class PlxMapDiagnostics {
public:
    static constexpr int kGridReach = 50;
    static constexpr int kGridStep = 5;

    explicit PlxMapDiagnostics(PlxMap& map) : map_(map) {}

    void Draw(DC* dc);
    // The 8 x 8 square centred on the map point's view position.
    SRect Locate(SPoint const& mapPoint) const;
    void Tic(SPoint const& mapPoint);
    void Label(SPoint const& mapPoint, SRect const& square);
    void Origin(SPoint const& mapPoint);
    // "x, y", each number with up to six significant digits and no trailing zeros, the same
    // whatever the program's locale.
    static std::string LabelText(SPoint const& mapPoint);

private:
    // Made by the map for one drawing.
    PlxMap& map_;
    DC* dc_ = nullptr;  // the caller's, for one Draw
};

}  // namespace plx
