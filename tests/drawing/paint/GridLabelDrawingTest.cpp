/*
 * Checks the size below which grid labels are left out, by counting the text calls on a recording
 * context. At scale 32 a label size of 3 draws nothing at all, not even a saved state, while 4
 * draws the text once.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "attributes/BuiltDocument.h"
#include "drawing/paint/GridLabelDrawing.h"
#include "drawing/paint/RecordingDC.h"
#include "model/NodeLook.h"
#include "support/GuiApplication.h"

namespace plx {
namespace {

class GridLabelDrawingTest : public test::BuiltDocument {};

int TextCalls(RecordingDC const& dc) {
    return static_cast<int>(std::count_if(dc.Calls().begin(), dc.Calls().end(),
                                          [](auto const& c) { return c.starts_with("ShowText"); }));
}

TEST_F(GridLabelDrawingTest, LabelsTooSmallToReadAreNotDrawn) {
    test::GuiApplication();
    Node* container = Make("Grid", root);
    SRect const cell(0, 0, 200, 100);

    container->Set("GridLabelSize", "3");
    RecordingDC small;
    paint::DrawGridLabel(&small, NodeLook(container), cell, "A1", 32);
    EXPECT_TRUE(small.Calls().empty());

    container->Set("GridLabelSize", "4");
    RecordingDC drawn;
    paint::DrawGridLabel(&drawn, NodeLook(container), cell, "A1", 32);
    EXPECT_EQ(TextCalls(drawn), 1);

    // A null context is accepted; the check is simply that the call returns.
    paint::DrawGridLabel(nullptr, NodeLook(container), cell, "A1", 32);
}

}  // namespace
}  // namespace plx
