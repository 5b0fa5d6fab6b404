#pragma once

// The command layer behind the map view's menu actions; the map interaction fills it in.

#include "mapview/PlxMapHelper.h"

namespace plx {

class PlxMapCommands : public PlxMapHelper {
public:
    using PlxMapHelper::PlxMapHelper;
};

}  // namespace plx
