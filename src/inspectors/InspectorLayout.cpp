/*
 * Pure calculations for the inspector window: which segment and tab a pane name stands for, where
 * a pane sits, how much the height changes, and how a window origin is stored and brought back
 * onto a screen. The functions share only constants and keep no state, so they can be called in
 * any order.
 */
#include "inspectors/InspectorLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace plx {

namespace {

// The tab is counted from zero within its segment, so numbers repeat: "system" and "export" are
// both 0.
struct InspectorNamedPane {
    std::string_view name;
    InspectorSegment segment;
    int tab;
};

// Every tab that can be opened by name, in the bar's order.
constexpr InspectorNamedPane kInspectorNamedPanes[] = {
    {"system", InspectorSegment::kDocument, 0},    {"user", InspectorSegment::kDocument, 1},
    {"colors", InspectorSegment::kDocument, 2},    {"links", InspectorSegment::kDocument, 3},
    {"stamps", InspectorSegment::kDocument, 4},    {"prototype", InspectorSegment::kProperties, 0},
    {"quickstamp", InspectorSegment::kProperties, 1}, {"info", InspectorSegment::kProperties, 2},
    {"more", InspectorSegment::kProperties, 3},    {"interior", InspectorSegment::kAppearance, 0},
    {"border", InspectorSegment::kAppearance, 1},  {"shadow", InspectorSegment::kAppearance, 2},
    {"bkgnd", InspectorSegment::kAppearance, 3},   {"plot", InspectorSegment::kAppearance, 4},
    {"title", InspectorSegment::kText, 0},         {"subtitle", InspectorSegment::kText, 1},
    {"caption", InspectorSegment::kText, 2},       {"hover", InspectorSegment::kText, 3},
    {"text", InspectorSegment::kText, 4},          {"export", InspectorSegment::kHTML, 0},
    {"markup", InspectorSegment::kHTML, 1},        {"style", InspectorSegment::kHTML, 2},
    {"query", InspectorSegment::kActions, 0},      {"action", InspectorSegment::kActions, 1},
    {"rule", InspectorSegment::kActions, 2},       {"sort", InspectorSegment::kActions, 3},
};

// Part of a window this wide and high stays on a screen when its origin is moved onto one.
constexpr double kInspectorKeptOnScreen = 64.0;

}  // namespace

// The match is exact and case-sensitive, and an unknown name gives nullopt. The first name selects
// a segment without giving a tab number.
std::optional<InspectorPaneChoice> InspectorPaneNamed(std::string_view name) {
    if (name == "plenthorn") return InspectorPaneChoice{InspectorSegment::kPlenthorn, {}};
    if (name == "plenthorn info") return InspectorPaneChoice{InspectorSegment::kPlenthorn, 0};
    if (name == "agents and rules") return InspectorPaneChoice{InspectorSegment::kPlenthorn, 1};
    for (InspectorNamedPane const& pane : kInspectorNamedPanes)
        if (pane.name == name) return InspectorPaneChoice{pane.segment, pane.tab};
    return std::nullopt;
}

SPoint InspectorPaneOrigin(double windowHeight, double paneHeight) {
    return SPoint(-8.0, std::trunc(windowHeight - paneHeight - kInspectorTopMargin));
}

int InspectorHeightChange(double windowHeight, double paneHeight) {
    return static_cast<int>(std::trunc(windowHeight)) -
           static_cast<int>(std::trunc(paneHeight + kInspectorTopMargin)) + 16;
}

SPoint InspectorStoredOrigin(SPoint origin) {
    auto whole = [](double v) {
        // NaN and infinities become 0, because converting a value outside the 16-bit range is
        // undefined. Finite values are cut, then clamped: -12.9 gives -12 and 40000.7 gives 32767.
        double const cut = std::trunc(std::isfinite(v) ? v : 0.0);
        return static_cast<double>(static_cast<std::int16_t>(
            std::clamp(cut, double(INT16_MIN), double(INT16_MAX))));
    };
    return SPoint(whole(origin.x), whole(origin.y));
}

SPoint InspectorOriginOnScreen(SPoint origin, std::vector<SRect> const& screens) {
    if (screens.empty()) return origin;
    for (SRect const& screen : screens)
        if (origin.x >= screen.Left() && origin.x < screen.Right() && origin.y >= screen.Top() &&
            origin.y < screen.Bottom())
            return origin;
    SRect const& first = screens.front();
    auto keep = [](double v, double low, double high) {
        // On a screen from 0 to 1920, 2500 becomes 1856. The inner max covers a screen narrower
        // than the margin, where clamp would otherwise get a high bound below its low one.
        return std::clamp(v, low, std::max(low, high - kInspectorKeptOnScreen));
    };
    return SPoint(keep(origin.x, first.Left(), first.Right()),
                  keep(origin.y, first.Top(), first.Bottom()));
}

}  // namespace plx
