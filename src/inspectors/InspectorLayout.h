#pragma once

// The inspector window's arithmetic, as plain functions: which segment and tab a pane name opens,
// where the current pane sits and how much the window's height changes to fit it, how a stored
// position is written and where a position that no screen shows is moved to.

#include <optional>
#include <string_view>
#include <vector>

#include "graphics/SPoint.h"
#include "graphics/SRect.h"

namespace plx {

// The seven segments of the inspector's bar, in the bar's order.
enum class InspectorSegment : int {
    kPlenthorn = 0,  // document statistics
    kDocument = 1,   // the document's attributes, colours, link types, stamps
    kProperties = 2,
    kAppearance = 3,
    kText = 4,
    kHTML = 5,
    kActions = 6,
};
inline constexpr int kInspectorSegments = 7;

struct InspectorPaneChoice {
    InspectorSegment segment;
    // The tab to choose; none leaves the pane's tab as it was.
    std::optional<int> tab;
    bool operator==(InspectorPaneChoice const&) const = default;
};

// The segment and tab a pane name opens; names compare exactly, letter case included. No answer
// for a name no pane has.
std::optional<InspectorPaneChoice> InspectorPaneNamed(std::string_view name);

// The bar and the name label above the panes take this much of the window's height.
inline constexpr double kInspectorTopMargin = 72.0;

// Where the current pane's view goes in a window of the height, counted from the window's bottom
// edge: x is fixed, y the whole part (cut toward zero) of what is left below the bar.
SPoint InspectorPaneOrigin(double windowHeight, double paneHeight);

// How much the window's height shrinks (negative: grows) to fit the pane, its top edge kept; 0
// when it fits already.
int InspectorHeightChange(double windowHeight, double paneHeight);

// The position as the document keeps it: whole numbers, fractions cut off.
SPoint InspectorStoredOrigin(SPoint origin);

// A window origin that lies on none of the screens moves onto the first one, keeping at least a
// corner of the window on it; one that lies on a screen stays. No screens: unchanged.
SPoint InspectorOriginOnScreen(SPoint origin, std::vector<SRect> const& screens);

}  // namespace plx
