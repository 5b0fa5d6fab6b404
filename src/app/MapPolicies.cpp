#include "app/MapPolicies.h"

#include "mapdraw/Shape.h"
#include "mapview/BodyOutline.h"
#include "platform/core/MainQueue.h"

namespace plx {

void InstallMapPolicies() {
    platform::AssertMainThread();
    BodyOutline::Install(&Shape::Outline);
}

}  // namespace plx
