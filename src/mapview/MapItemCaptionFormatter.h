#pragma once

// Fills an item view's caption field from its note: text, font, colour at the caption's opacity,
// alignment. The field is placed by the item's adjuster.
//
// The opacity is CaptionOpacity as a percentage, kept to 0...1 for the field (a value that is not
// a number counts as fully opaque); the attribute itself keeps whatever it holds.
//
// Main thread only.

#include <string>

#include "mapview/MapItemHelper.h"

namespace plx {

class PlxTextField;

class MapItemCaptionFormatter : public MapItemHelper {
public:
    using MapItemHelper::MapItemHelper;

    // The field's opacity for a CaptionOpacity value.
    static double OpacityFor(double percent);

    void Update();
    void Clear();
    static void SetText(PlxTextField* field, std::string const& text);
};

}  // namespace plx
