#include "mapdraw/PlxIconScribe.h"

#include <algorithm>
#include <cmath>

#include "foundation/STime.h"
#include "model/NodeFacade.h"

namespace plx {

PColor PlxIconScribe::Yellowed(Node const* note) {
    NodeFacade const facade(note);
    Node const* original = facade.GetOriginal();
    STime const modified = NodeFacade(original ? original : note).Modified();
    double days = STime::Now().DaysSince(modified);
    if (!(days > 0)) days = 0;
    if (days < 1) {
        auto const rg = unsigned(std::trunc((1 - days) * -8191.0 + 65535.0));
        return PColor(rg, rg, 65535);
    }
    double const blue =
        std::min(std::trunc(std::min(std::log10(days), 4.0) * -8192.0 + 65535.0), 65535.0);
    return PColor(65535, 65535, unsigned(blue));
}

}  // namespace plx
