/*
 * Checks the arithmetic and name lookup behind the inspector window: which segment and tab a name
 * opens, where the pane sits, how much the height changes and which origin is stored or restored.
 * These are free functions over strings, numbers and rectangles, so no widget or document is made.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "inspectors/InspectorLayout.h"

namespace plx {
namespace {

// An empty choice means the name is unknown. A choice may also have an empty tab, which is a known
// name that picks a segment alone.
struct PaneNameCase {
    char const* name;
    std::optional<InspectorPaneChoice> choice;
};

class InspectorPaneNameTest : public ::testing::TestWithParam<PaneNameCase> {};

TEST_P(InspectorPaneNameTest, NamesOpenTheirSegmentAndTab) {
    EXPECT_EQ(InspectorPaneNamed(GetParam().name), GetParam().choice);
}

INSTANTIATE_TEST_SUITE_P(
    Names, InspectorPaneNameTest,
    ::testing::Values(
        // The segment alone: its tab stays as it was.
        PaneNameCase{"plenthorn", InspectorPaneChoice{InspectorSegment::kPlenthorn, {}}},
        PaneNameCase{"plenthorn info", InspectorPaneChoice{InspectorSegment::kPlenthorn, 0}},
        PaneNameCase{"agents and rules", InspectorPaneChoice{InspectorSegment::kPlenthorn, 1}},
        PaneNameCase{"stamps", InspectorPaneChoice{InspectorSegment::kDocument, 4}},
        PaneNameCase{"quickstamp", InspectorPaneChoice{InspectorSegment::kProperties, 1}},
        PaneNameCase{"plot", InspectorPaneChoice{InspectorSegment::kAppearance, 4}},
        PaneNameCase{"text", InspectorPaneChoice{InspectorSegment::kText, 4}},
        PaneNameCase{"style", InspectorPaneChoice{InspectorSegment::kHTML, 2}},
        PaneNameCase{"action", InspectorPaneChoice{InspectorSegment::kActions, 1}},
        PaneNameCase{"sort", InspectorPaneChoice{InspectorSegment::kActions, 3}},
        // Names compare exactly.
        PaneNameCase{"Sort", std::nullopt}, PaneNameCase{"", std::nullopt},
        PaneNameCase{"sort ", std::nullopt}));

TEST(InspectorHeightTest, ThePaneSitsBelowTheBarAndTheWindowFitsIt) {
    // The second coordinate is the first argument less the second less 72: 500 - 300 - 72 = 128.
    EXPECT_EQ(InspectorPaneOrigin(500.0, 300.0), SPoint(-8.0, 128.0));
    // Cut toward zero, also below zero.
    EXPECT_EQ(InspectorPaneOrigin(300.0, 300.9), SPoint(-8.0, -72.0));
    // The change is the first argument less the second less 56, cut toward zero: 500 - 300 - 56 =
    // 144, and 200 - 300.4 - 56 = -156.4 gives -156.
    EXPECT_EQ(InspectorHeightChange(500.0, 300.0), 144);
    EXPECT_EQ(InspectorHeightChange(356.0, 300.0), 0);
    EXPECT_EQ(InspectorHeightChange(200.0, 300.4), -156);
    EXPECT_EQ(InspectorHeightChange(0.0, 0.0), -56);
}

TEST(InspectorPositionTest, TheStoredOriginIsWholeNumbers) {
    EXPECT_EQ(InspectorStoredOrigin(SPoint(123.7, 456.2)), SPoint(123, 456));
    // Cutting toward zero makes -3.9 into -3; rounding down would give -4.
    EXPECT_EQ(InspectorStoredOrigin(SPoint(-3.9, 0.4)), SPoint(-3, 0));
    // Sixteen bits hold it.
    EXPECT_EQ(InspectorStoredOrigin(SPoint(1e9, -1e9)), SPoint(32767, -32768));
}

TEST(InspectorPositionTest, AnOriginOffEveryScreenMovesOntoTheFirst) {
    std::vector<SRect> const screens{SRect(0, 0, 1024, 768), SRect(1024, 0, 2048, 768)};
    // A point on the second screen stays. At x = 5000 it is on neither, so x becomes 960, which is
    // 64 short of the first screen's right edge at 1024, while y = 300 already fits. With no
    // screens the origin is returned as given.
    EXPECT_EQ(InspectorOriginOnScreen(SPoint(1500, 300), screens), SPoint(1500, 300));
    EXPECT_EQ(InspectorOriginOnScreen(SPoint(5000, 300), screens), SPoint(960, 300));
    EXPECT_EQ(InspectorOriginOnScreen(SPoint(-400, -20), screens), SPoint(0, 0));
    EXPECT_EQ(InspectorOriginOnScreen(SPoint(5000, 5000), {}), SPoint(5000, 5000));
}

}  // namespace
}  // namespace plx
