#pragma once

// The alignment and spacing guides shown while a note is dragged; the map interaction fills
// them in.

#include "mapview/PlxMapHelper.h"

namespace plx {

class PlxMapGuides : public PlxMapHelper {
public:
    using PlxMapHelper::PlxMapHelper;
};

}  // namespace plx
