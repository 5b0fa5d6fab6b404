#pragma once

// The appearance pane's tables and its plot texts, as plain functions: the pattern table that the
// pattern, background pattern and plot kind pop-ups list in order (entry i stands for value i),
// the border width and border style readings, the translucency switch, and how the plot tab takes
// a plot text apart into its fields and puts the fields together again.

#include <optional>
#include <string>
#include <vector>

namespace plx {

class PlxPlot;

namespace appearance {

// The values stored in Pattern, and the titles the pop-ups show for them; "-" is a separator.
std::vector<std::string> const& Patterns();
std::vector<std::string> const& PatternMenu();
// The title of the first entry with the value; the value itself when no entry has it.
std::string PatternMenuFor(std::string const& value);
// The value of the entry; empty outside the table.
std::string Pattern(int index);

// The border width pop-up's entry for a Border value (1, 2, 4; anything else shows the first),
// and the Border an entry writes.
int BorderWidthEntry(long border);
long BorderForEntry(int entry);

// The border style title shown for a BorderBevel: "none" for empty, "automatic" for "normal".
std::string BorderStyleShown(std::string const& bevel);
// Dashes apply to plain and automatic borders only.
bool BorderDashApplies(std::string const& shownStyle);

// The translucent box is checked below this Opacity (also for -1, notes that differ).
inline constexpr long kTranslucentBelow = 51;
bool TranslucentShown(long sharedOpacity);
// The Opacity a click on the box writes.
long OpacityAfterToggle(long sharedOpacity);

// The argument fields of the plot tab.
struct PlotFields {
    std::string x;  // the horizontal expression of an xyplot
    std::string expression;
    std::string minimum;
    std::string maximum;
    std::string target;
};

// What a plot text fills in: only the fields whose argument it has.
struct PlotReading {
    std::optional<std::string> x;
    std::optional<std::string> expression;
    std::optional<std::string> minimum;
    std::optional<std::string> maximum;
    std::optional<std::string> target;
};
PlotReading ReadPlot(PlxPlot const& plot);
// The fields after a reading: those it fills replaced, the others kept.
PlotFields Apply(PlotFields fields, PlotReading const& reading);

// Which of the plot tab's controls a kind shows.
struct PlotControls {
    bool plot = false;      // expression, minimum and maximum with their labels
    bool xExpression = false;
    bool target = false;
    bool operator==(PlotControls const&) const = default;
};
PlotControls PlotControlsFor(PlxPlot const& plot);

// The texts the tab stores: the kind, "(", the arguments joined by ",", ")", with the empty
// range and target filled in as a reader of the plot expects.
std::string ComposeBar(std::string const& kind, PlotFields const& fields);
std::string ComposePlot(std::string const& kind, PlotFields const& fields);

}  // namespace appearance
}  // namespace plx
