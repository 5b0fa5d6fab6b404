#pragma once

// Shows a found note on the map view; the map interaction fills it in.

#include "mapview/PlxMapHelper.h"

namespace plx {

class PlxMapNodeLocator : public PlxMapHelper {
public:
    using PlxMapHelper::PlxMapHelper;
};

}  // namespace plx
