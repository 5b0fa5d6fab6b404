// What a link record draws, read from a recording context: opacity by neighbourhood, dash
// patterns and marching dashes, dragged links, broad ribbons, arrowheads, stub counts, guard
// markers, labels after every stroke, and the widgets' colours.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "drawing/links/Arrow.h"
#include "drawing/links/LinkInfo.h"
#include "drawing/links/LinkTestKit.h"
#include "drawing/links/MapLayout.h"
#include "drawing/links/PlainLinkPolicy.h"
#include "drawing/paint/RecordingDC.h"

namespace plx {
namespace {

using linkkit::Count;
using linkkit::Matching;

// Pairs a routed link with a context that records its calls as text. Tests change the link or its
// record, draw again and count or pick lines; a new link width or arrow size also needs
// policy.Layout before the next drawing.
class LinkDrawingTest : public linkkit::RoutedLinkFixture {
protected:
    // A laid-out link from (0, 0, 100, 50) to (300, 200, 400, 250).
    LinkInfo& Record(LinkStyle style = LinkStyle(), LinkKind kind = LinkKind::kLink) {
        return Route(SRect(0, 0, 100, 50), SRect(300, 200, 400, 250), style, kind);
    }
    // Starts from an empty list, so the counts are those of one drawing. The reference is to the
    // context's own list: the next Drawn() or Clear() rewrites it, so a number to compare later
    // has to be copied first. dc.Calls() reads the same drawing again without repeating it.
    std::vector<std::string> const& Drawn() {
        dc.Clear();
        policy.Draw(&dc, info);
        return dc.Calls();
    }

    RecordingDC dc;
};

TEST_F(LinkDrawingTest, OpaqueInTheNeighbourhoodHalfOutside) {
    Record();
    // Two opacities apply outside the neighbourhood: the stroke colour carries 0.5 and SetAlpha
    // the neighbourhood opacity. Inside, the colour is fully opaque and SetAlpha is not called, so
    // the 0.25 set on the policy has no effect there.
    EXPECT_EQ(Count(Drawn(), "SetStrokeColor #000000 0.5"), 1);
    EXPECT_EQ(Count(dc.Calls(), "SetAlpha 1"), 1);  // the neighbourhood opacity, 1 unless set
    policy.SetNeighborhoodOpacity(0.25);
    EXPECT_EQ(Count(Drawn(), "SetAlpha 0.25"), 1);
    info.SetNeighborhood(true);
    EXPECT_EQ(Count(Drawn(), "SetStrokeColor #000000 1"), 1);
    EXPECT_EQ(Count(dc.Calls(), "SetAlpha"), 0);
}

struct DashCase {
    char const* name;
    std::uint32_t style;
    char const* outside;  // the fixed pattern
    char const* inside;   // marching, at animation state 5
};

class DashTest : public LinkDrawingTest, public ::testing::WithParamInterface<DashCase> {};

TEST_P(DashTest, FixedOutsideMarchingInside) {
    Record(LinkStyle(int(GetParam().style)));
    EXPECT_EQ(Matching(Drawn(), "SetLineDash phase"),
              std::vector<std::string>{std::string("SetLineDash ") + GetParam().outside});
    info.SetNeighborhood(true);
    info.AnimationState(5);
    std::vector<std::string> dashes = Matching(Drawn(), "SetLineDash phase");
    ASSERT_EQ(dashes.size(), 2u);
    // Inside there are two dash calls; the marching pattern comes second and so replaces the one
    // before it.
    EXPECT_EQ(dashes[1], std::string("SetLineDash ") + GetParam().inside);
}

// The marching phase is the pattern's length less the animation state. At state 5, 27 + 4 = 31
// gives 26, 6 + 6 = 12 gives 7 and 13 + 2 = 15 gives 10. Bold has no dashes of its own, so it
// matches Solid.
INSTANTIATE_TEST_SUITE_P(
    Styles, DashTest,
    ::testing::Values(
        DashCase{"Solid", 0, "phase 0 pattern", "phase 26 pattern 27 4"},
        DashCase{"Dotted", LinkStyle::kDotted, "phase 0 pattern 2 2", "phase 7 pattern 6 6"},
        DashCase{"Dashed", LinkStyle::kDashed, "phase 0 pattern 11 6", "phase 10 pattern 13 2"},
        // Dotted wins the marching pattern when both are set.
        DashCase{"DotDashed", LinkStyle::kDotted | LinkStyle::kDashed, "phase 0 pattern 17 4 4 4",
                 "phase 7 pattern 6 6"},
        DashCase{"Bold", LinkStyle::kBold, "phase 0 pattern", "phase 26 pattern 27 4"}),
    [](auto const& info) { return std::string(info.param.name); });

TEST_F(LinkDrawingTest, MarchingWrapsTheStateAfterSettingThePhase) {
    Record();
    info.SetNeighborhood(true);
    info.AnimationState(40);
    // The pattern is 31 long, so state 40 gives the phase 31 - 40 = -9. Only then is the state
    // brought back into range, 40 - 31 = 9, which is where the next drawing starts.
    EXPECT_EQ(Matching(Drawn(), "SetLineDash phase")[1], "SetLineDash phase -9 pattern 27 4");
    EXPECT_EQ(info.AnimationState(), 9);
}

TEST_F(LinkDrawingTest, ADraggedLinkIsSolidAtPenThree) {
    Record(LinkStyle(int(LinkStyle::kDashed)));
    info.SetNeighborhood(true);
    // Dragging wins over both the dashed style and the marching of the neighbourhood: there is one
    // dash call, with an empty pattern, and not two.
    info.Dragging(1);
    std::vector<std::string> const& calls = Drawn();
    EXPECT_EQ(Matching(calls, "SetLineDash phase"),
              std::vector<std::string>{"SetLineDash phase 0 pattern"});
    EXPECT_EQ(Count(calls, "SetLineWidth 3"), 1);
}

TEST_F(LinkDrawingTest, StrokesMultiplyWithButtEnds) {
    Record();
    std::vector<std::string> const& calls = Drawn();
    EXPECT_EQ(Count(calls, "SetBlendMode 1"), 1);
    EXPECT_EQ(Count(calls, "SetLineCap butt"), 1);
}

TEST_F(LinkDrawingTest, ArrowheadsHaveAMiterLimitAndNeedSizeSix) {
    Record();
    EXPECT_EQ(Count(Drawn(), "SetMiterLimit 20"), 1);
    ASSERT_NE(info.GetArrow(), nullptr);
    EXPECT_EQ(info.GetArrow()->Size(), 13);  // one more than the link's size
    // Below the smallest size there is no arrowhead object at all, so GetArrow() is null and has
    // to be checked before use. The record is laid out again for the new size to take effect.
    info.ArrowSize(5);
    policy.Layout(info);
    EXPECT_EQ(Count(Drawn(), "SetMiterLimit"), 0);
    EXPECT_EQ(info.GetArrow(), nullptr);
}

TEST_F(LinkDrawingTest, ABroadRibbonIsFilledWithoutArrowhead) {
    Record(LinkStyle(int(LinkStyle::kBroad)));
    // The width is set after Record has laid the link out, so a second Layout is needed for the
    // ribbon to take it.
    link->SetLinkWidth(4);
    policy.Layout(info);
    std::vector<std::string> const& calls = Drawn();
    EXPECT_EQ(Count(calls, "FillPath"), 1);
    EXPECT_EQ(Count(calls, "SetAlpha 0.5"), 1);  // the fill, at half the link's opacity
    EXPECT_EQ(Count(calls, "StrokePath"), 2);    // its two edges
    EXPECT_EQ(Count(calls, "SetMiterLimit"), 0);
    // Width 0 strokes a curve, still without an arrowhead.
    link->SetLinkWidth(0);
    policy.Layout(info);
    std::vector<std::string> const& thin = Drawn();
    EXPECT_EQ(Count(thin, "FillPath"), 0);
    EXPECT_EQ(Count(thin, "StrokePath"), 1);
    // Widths no number can hold draw without trouble.
    for (double width : {1e300, -1e300, std::numeric_limits<double>::quiet_NaN()}) {
        // The loop has no expectation; it is enough that each drawing returns. Neither 1e300 nor
        // NaN has an int value, and converting one directly would be undefined in C++.
        link->SetLinkWidth(width);
        policy.Layout(info);
        Drawn();
    }
}

TEST_F(LinkDrawingTest, AnOutStubShowsItsCountInADisc) {
    Record(LinkStyle(), LinkKind::kOutStub);
    info.StubCount(12);
    std::vector<std::string> const& calls = Drawn();
    EXPECT_EQ(Count(calls, "SetFillColor #bbbbbb 1"), 1);
    EXPECT_EQ(Matching(calls, "ShowText").size(), 1u);
    // The recorded call holds the text in quotes, so looking for the quoted 12 cannot match digits
    // of a position.
    EXPECT_NE(Matching(calls, "ShowText")[0].find("\"12\""), std::string::npos);
    // A count of 1 is not written out, so the text is gone.
    info.StubCount(1);
    EXPECT_EQ(Count(Drawn(), "ShowText"), 0);
    // A web link's out-stub is not drawn by this policy.
    link->SetURL("https://example.org/");
    EXPECT_EQ(Count(Drawn(), "StrokePath"), 0);
}

TEST_F(LinkDrawingTest, ALinkWithoutSourceOrRecordWithoutLinkDrawsNothing) {
    Node* b = Make("b");
    // Has a target, b, but no source. That alone must stop the drawing, although the record has a
    // link and a kind.
    linkkit::TestLink orphan(nullptr, nullptr, b);
    info.SetLink(&orphan, nullptr);
    info.Kind(LinkKind::kLink);
    EXPECT_TRUE(Drawn().empty());
    // The other way to have nothing to draw: this record was never given a link. The context needs
    // no clearing, as the drawing before is expected to leave it empty.
    LinkInfo bare;
    policy.Draw(&dc, bare);
    EXPECT_TRUE(dc.Calls().empty());
}

TEST_F(LinkDrawingTest, TheGuardMarkerIsAWhiteCrossedDiamondWhenTheGuardBlocks) {
    Record();
    link->SetGuard("$Checked");
    EXPECT_EQ(Count(Drawn(), "RotateCTM"), 1);
    EXPECT_EQ(Count(dc.Calls(), "SetFillColor #ffffff"), 0);
    // A guard that lets the link through still gets its marker. Blocking adds a white fill and one
    // stroke, so the strokes of the open case are counted first for comparison.
    int const open = Count(dc.Calls(), "StrokePath");
    link->guardLets = false;
    std::vector<std::string> const& calls = Drawn();
    EXPECT_EQ(Count(calls, "SetFillColor #ffffff 1"), 1);
    EXPECT_EQ(Count(calls, "StrokePath"), open + 1);  // the diagonal
}

TEST_F(LinkDrawingTest, WidgetDiscsTakeTheirStateColours) {
    struct Case {
        bool active;
        bool hot;
        char const* edge;
    };
    // hot decides between the grey edge and the brighter ones, and active turns the hot edge from
    // white to red. Fill and shadow stay the same in these three cases.
    for (Case c : {Case{true, true, "SetStrokeColor #ff0000 1"},
                   Case{false, true, "SetStrokeColor #ffffff 1"},
                   Case{false, false, "SetStrokeColor #dddddd 1"}}) {
        DeleteLinkWidget widget;
        widget.bounds = SRect(0, 0, 16, 16);
        widget.active = c.active;
        widget.hot = c.hot;
        dc.Clear();
        widget.Draw(&dc);
        EXPECT_EQ(Count(dc.Calls(), "SetFillColor #777777 1"), 1);
        // The shadow falls below and to the right.
        EXPECT_EQ(Count(dc.Calls(), "SetShadow 2 2 4 #000000 0.333"), 1);
        EXPECT_EQ(Matching(dc.Calls(), "SetStrokeColor")[0], c.edge) << c.edge;
    }
}

TEST_F(LinkDrawingTest, NeighbourhoodLinksShowTheirMiddleButtons) {
    Record();
    // Taken as a base so that shadows drawn for other reasons do not matter; the two added inside
    // are those of the middle buttons.
    int const outside = Count(Drawn(), "SetShadow 2 2");
    info.SetNeighborhood(true);
    EXPECT_EQ(Count(Drawn(), "SetShadow 2 2"), outside + 2);
}

TEST_F(LinkDrawingTest, TheLabelAreaShowsMoreTheFurtherTheLabelMoved) {
    Record();
    info.LabelWidget().hot = true;
    // Opacity grows with the distance the label was moved: (30, 40) is 50 away and gives 0.5,
    // while (60, 80) is 100 away and gives 1.
    info.LabelOffset(SPoint(30, 40));
    dc.Clear();
    info.LabelWidget().DrawBounds(&dc, info);
    EXPECT_EQ(Count(dc.Calls(), "SetStrokeColor #ff0000 0.5"), 1);
    info.LabelOffset(SPoint(60, 80));
    dc.Clear();
    info.LabelWidget().DrawBounds(&dc, info);
    EXPECT_EQ(Count(dc.Calls(), "SetStrokeColor #ff0000 1"), 1);
    // Without hot nothing is drawn, even though the label is still 100 away.
    info.LabelWidget().hot = false;
    dc.Clear();
    info.LabelWidget().DrawBounds(&dc, info);
    EXPECT_TRUE(dc.Calls().empty());
}

// Without a second pass over the labels, the stroke of a later link could run across the label of
// an earlier one.
TEST_F(LinkDrawingTest, LabelsComeAfterEveryStroke) {
    Node* a = Shown("a", SRect(0, 0, 100, 50));
    Node* b = Shown("b", SRect(300, 200, 400, 250));
    Node* c = Shown("c", SRect(0, 400, 100, 450));
    Join(a, b, "first");
    Join(b, c, "second");
    MapLayout layout(*host, *host);
    MapLinks links = layout.LinksFor(root);
    ASSERT_EQ(links.size(), 2u);
    layout.Layout(links);
    layout.Draw(&dc, links);
    std::vector<std::string> const& calls = dc.Calls();
    auto lastStroke = std::find_if(calls.rbegin(), calls.rend(),
                                   [](std::string const& s) { return s == "StrokePath"; });
    // Copies backwards from the last call to just after the last StrokePath, so after holds those
    // calls in reverse order.
    std::vector<std::string> after(calls.rbegin(), lastStroke);
    // The second pass writes both labels, in order, after the last stroke (the last link's
    // own drawing wrote its label once already).
    std::vector<std::string> texts = Matching(after, "ShowText");
    ASSERT_EQ(texts.size(), 3u);
    // Read in reverse, texts[0] is the label written last, "second", and texts[1] the one before
    // it, "first". texts[2] is the label the second link wrote during its own drawing, which makes
    // three in all.
    EXPECT_NE(texts[1].find("first"), std::string::npos);
    EXPECT_NE(texts[0].find("second"), std::string::npos);
}

}  // namespace
}  // namespace plx
