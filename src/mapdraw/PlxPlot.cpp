#include "mapdraw/PlxPlot.h"

namespace plx {

bool PlxPlot::IsPlot(std::string const& pattern) {
    return pattern == "plot" || pattern == "bargraph" || pattern == "xyplot" || IsPie(pattern) ||
           IsRing(pattern);
}

bool PlxPlot::IsBar(std::string const& pattern) { return pattern == "bar" || pattern == "vbar"; }
bool PlxPlot::IsPie(std::string const& pattern) { return pattern == "pie"; }
bool PlxPlot::IsRing(std::string const& pattern) { return pattern == "ring"; }

std::unique_ptr<PlxPlot> PlxPlot::CreatePlot(LayoutInfo const*, SRect const&) {
    return std::make_unique<PlxPlot>();
}

void PlxPlot::Draw(DC*) {}
void PlxPlot::DrawBar(DC*, Node const*, SRect const&, PColor const&, PColor const&) {}

}  // namespace plx
