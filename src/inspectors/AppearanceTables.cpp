/*
 * Converts between the values a note stores and what the appearance pane shows, keeping no state
 * beyond two constant tables. The tables run in parallel, so a position found in one is used
 * directly in the other. For plots, ReadPlot turns a plot's arguments into optional values, Apply
 * lays these over existing fields, and ComposeBar or ComposePlot builds a text from fields.
 */
#include "inspectors/AppearanceTables.h"

#include <algorithm>

#include "mapdraw/PlxPlot.h"

namespace plx::appearance {

// Must keep the same length and order as the list in PatternMenu: PatternMenuFor reads that list
// unchecked at a position found here.
std::vector<std::string> const& Patterns() {
    static std::vector<std::string> const values{
        "normal", "-",   "",     "lines", "gradient", "radial", "diagonal", "cylinder",
        "-",      "bar", "vbar", "plot",  "bargraph", "xyplot", "pie",      "ring"};
    return values;
}

std::vector<std::string> const& PatternMenu() {
    static std::vector<std::string> const titles{
        "normal",   "-",   "plain", "lines", "gradient", "radial gradient", "diagonal gradient",
        "cylinder gradient", "-", "bar", "vbar", "plot", "bargraph", "xyplot", "pie", "ring"};
    return titles;
}

std::string PatternMenuFor(std::string const& value) {
    std::vector<std::string> const& values = Patterns();
    // "radial" is found at position 5, where the titles have "radial gradient". The two "-"
    // entries share one title, so finding the first is enough.
    auto const at = std::find(values.begin(), values.end(), value);
    if (at == values.end()) return value;
    return PatternMenu()[static_cast<std::size_t>(at - values.begin())];
}

std::string Pattern(int index) {
    std::vector<std::string> const& values = Patterns();
    // Separators lie inside the table, so index 1 gives "-" and not an empty string.
    if (index < 0 || index >= static_cast<int>(values.size())) return {};
    return values[static_cast<std::size_t>(index)];
}

// A border of 3 has no entry of its own: it shows entry 0, and writing that entry gives 1.
int BorderWidthEntry(long border) {
    if (border == 2) return 1;
    if (border == 4) return 2;
    return 0;
}

// Expects an entry from 0 to 2, giving 1, 2 and 4; entry + 1 alone would give 3 for the last.
long BorderForEntry(int entry) { return entry == 2 ? 4 : entry + 1; }

std::string BorderStyleShown(std::string const& bevel) {
    if (bevel.empty()) return "none";
    if (bevel == "normal") return "automatic";
    return bevel;
}

// Takes the title from BorderStyleShown, not the stored bevel: a raw "normal" would give false.
bool BorderDashApplies(std::string const& shownStyle) {
    return shownStyle == "plain" || shownStyle == "automatic";
}

bool TranslucentShown(long sharedOpacity) { return sharedOpacity < kTranslucentBelow; }

// An opacity of 30 goes to 100 and from there to 50, so the earlier value does not come back. A
// mixed selection, -1, goes to 100.
long OpacityAfterToggle(long sharedOpacity) { return TranslucentShown(sharedOpacity) ? 100 : 50; }

PlotReading ReadPlot(PlxPlot const& plot) {
    PlotReading reading;
    if (!plot.IsPlot() && !plot.IsBar()) return reading;
    ActionArgList const args = plot.Arguments();
    int const n = args.size();
    // Positions count from 1. A missing argument gives nullopt, which Apply skips, whereas an
    // empty one that is present would replace the field.
    auto arg = [&](int position) -> std::optional<std::string> {
        if (n < position) return std::nullopt;
        return args.at(position - 1);
    };
    // An xyplot has its horizontal expression first, which moves the other arguments one place
    // along.
    if (plot.IsXYPlot()) {
        reading.x = arg(1);
        reading.expression = arg(2);
        reading.minimum = arg(3);
        reading.maximum = arg(4);
        reading.target = arg(5);
    } else {
        reading.expression = arg(1);
        reading.minimum = arg(2);
        reading.maximum = arg(3);
        reading.target = arg(4);
    }
    return reading;
}

PlotFields Apply(PlotFields fields, PlotReading const& reading) {
    if (reading.x) fields.x = *reading.x;
    if (reading.expression) fields.expression = *reading.expression;
    if (reading.minimum) fields.minimum = *reading.minimum;
    if (reading.maximum) fields.maximum = *reading.maximum;
    if (reading.target) fields.target = *reading.target;
    return fields;
}

PlotControls PlotControlsFor(PlxPlot const& plot) {
    if (!plot.IsPlot() && !plot.IsBar()) return {};
    return PlotControls{true, plot.IsXYPlot(), !plot.IsPie()};
}

namespace {

// An empty range before a maximum or a target starts at 0; a target's empty maximum is 100.
void AppearanceFillRange(std::string& minimum, std::string& maximum, std::string const& target) {
    if (!maximum.empty() && minimum.empty()) minimum = "0";
    // A target of 50 with no range gets the ends 0 and 100. A minimum without maximum or target
    // stays alone.
    if (!target.empty()) {
        if (minimum.empty()) minimum = "0";
        if (maximum.empty()) maximum = "100";
    }
}

}  // namespace

std::string ComposeBar(std::string const& kind, PlotFields const& fields) {
    std::string minimum = fields.minimum;
    std::string maximum = fields.maximum;
    AppearanceFillRange(minimum, maximum, fields.target);
    std::string text = kind + "(" + fields.expression;
    // A bar takes its range only as a pair: a minimum of 5 with neither maximum nor target gives
    // bar(x).
    if (!minimum.empty() && !maximum.empty()) {
        text += "," + minimum + "," + maximum;
        if (!fields.target.empty()) text += "," + fields.target;
    }
    return text + ")";
}

std::string ComposePlot(std::string const& kind, PlotFields const& fields) {
    std::string text = kind + "(";
    if (kind == "xyplot") text += fields.x + ",";
    text += fields.expression;
    std::string minimum = fields.minimum;
    std::string maximum = fields.maximum;
    AppearanceFillRange(minimum, maximum, fields.target);
    // Unlike a bar, a plot keeps a lone minimum, as in plot(x,5). A lone maximum of 9 cannot slip
    // into the minimum's place, because the fill has put 0 before it: plot(x,0,9).
    if (!minimum.empty()) text += "," + minimum;
    if (!maximum.empty()) text += "," + maximum;
    if (!minimum.empty() && !maximum.empty() && !fields.target.empty())
        text += "," + fields.target;
    return text + ")";
}

}  // namespace plx::appearance
