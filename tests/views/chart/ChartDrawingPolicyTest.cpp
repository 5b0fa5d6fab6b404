#include "views/chart/ChartDrawingPolicy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "drawing/layout/LayoutInfo.h"
#include "drawing/layout/LayoutMap.h"
#include "drawing/paint/PNGImage.h"
#include "drawing/paint/RecordingDC.h"
#include "model/Node.h"
#include "model/NodeFacade.h"
#include "model/NodeMaker.h"
#include "support/DocumentFixture.h"
#include "support/GuiApplication.h"
#include "support/RectText.h"

namespace plx {
namespace {

std::string ChartBox(SRect const& r) { return test::RectText(r); }

using Calls = std::vector<std::string>;

int CountOf(Calls const& calls, std::string const& prefix) {
    return int(std::count_if(calls.begin(), calls.end(),
                             [&](std::string const& call) { return call.rfind(prefix, 0) == 0; }));
}

bool HasCall(Calls const& calls, std::string const& text) {
    return std::any_of(calls.begin(), calls.end(), [&](std::string const& call) {
        return call.find(text) != std::string::npos;
    });
}

struct CheckboxCase {
    std::string name;
    double textSize;  // the record's
    bool checkboxes;
    std::string checkbox, icon, link, badge, title;
};

class ChartGeometryTest : public test::DocumentFixture,
                          public ::testing::WithParamInterface<CheckboxCase> {};

TEST_P(ChartGeometryTest, PlacesTheBoxsParts) {
    CheckboxCase const& c = GetParam();
    LayoutInfo info(Make("note"));
    info.SetTextSize(c.textSize);
    ChartDrawingPolicy policy;
    policy.UseCheckbox(c.checkboxes);
    SRect const r(0, 0, 220, 20);
    EXPECT_EQ(ChartBox(policy.CheckboxRect(&info, r)), c.checkbox);
    EXPECT_EQ(ChartBox(policy.IconRect(&info, r)), c.icon);
    EXPECT_EQ(ChartBox(policy.LinkWidgetRect(&info, r)), c.link);
    EXPECT_EQ(ChartBox(policy.BadgeRect(&info, r)), c.badge);
    EXPECT_EQ(ChartBox(policy.TitleRect(&info, r)), c.title);
    // The expand widget: a 16-point square at the right, centred.
    EXPECT_EQ(ChartBox(policy.WidgetRect(&info, r)), "204 2 16x16");
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, ChartGeometryTest,
    ::testing::Values(
        // Hidden checkboxes take no width: the icon is at the box's left edge.
        CheckboxCase{"Hidden", 11, false, "0 0 0x11", "0 0 16x16", "16 0 12x12", "29 0 16x16",
                     "45 0 175x20"},
        CheckboxCase{"Shown", 11, true, "0 0 11x11", "13 0 16x16", "29 0 12x12", "42 0 16x16",
                     "58 0 162x20"},
        // Text size 7: too small for a checkbox even when boxes have them; deliberately the icon
        // at the box's left edge, not 2 points right of the view's origin.
        CheckboxCase{"TextSizeSeven", 7, true, "0 0 0x0", "0 0 16x16", "16 0 12x12", "29 0 16x16",
                     "45 0 175x20"},
        // Text size 60: a checkbox 48 square at most.
        CheckboxCase{"TextSizeSixty", 60, true, "0 0 48x48", "50 0 16x16", "66 0 12x12",
                     "79 0 16x16", "95 0 125x20"}),
    [](auto const& info) { return info.param.name; });

class ChartDrawingTest : public test::DocumentFixture {
protected:
    void SetUp() override {
        test::DocumentFixture::SetUp();
        test::GuiApplication();
    }
    // Draws the record's box, 220 x 20 at the item's origin, and answers what reached the context.
    Calls const& Draw(LayoutInfo& info, bool key = true) {
        dc.Clear();
        info.BodyRect(SRect(0, 0, 220, 20));
        // Deliberately every part in the item's own rectangle: the record's frame is in the
        // view's coordinates, which the item's drawing context does not use.
        info.SetFrame(SRect(240, 100, 460, 120));
        policy.SetDC(&dc);
        policy.Draw(&info, info.BodyRect(), map, info.IsSelected(), key);
        return dc.Calls();
    }

    RecordingDC dc;
    LayoutMap map;
    ChartDrawingPolicy policy;
};

TEST_F(ChartDrawingTest, TheExpandWidgetShowsTheStatesPicture) {
    EXPECT_EQ(policy.WidgetImage(false, false).Name(), "chartright.png");
    EXPECT_EQ(policy.WidgetImage(true, false).Name(), "chartdown.png");
    EXPECT_EQ(policy.WidgetImage(true, true).Name(), "charttrans.png");
    EXPECT_EQ(policy.WidgetImage(false, true).Name(), "charttrans.png");
    EXPECT_TRUE(policy.WidgetImage(false, false).IsValid());

    Node* box = Make("box");
    Make("inside", box);
    LayoutInfo info(box);
    info.SetTextSize(11);
    Calls const calls = Draw(info);
    EXPECT_EQ(CountOf(calls, "DrawImage"), 1);
    EXPECT_TRUE(HasCall(calls, "DrawImage 204 2 16 16")) << ::testing::PrintToString(calls);

    // An alias of a container has no widget, nor has a note without children.
    Node* alias = NodeMaker(doc.get()).MakeAlias(box, root, nullptr);
    ASSERT_NE(alias, nullptr);
    LayoutInfo aliasInfo(alias);
    aliasInfo.SetTextSize(11);
    EXPECT_EQ(CountOf(Draw(aliasInfo), "DrawImage"), 0);
    LayoutInfo leaf(Make("leaf"));
    leaf.SetTextSize(11);
    EXPECT_EQ(CountOf(Draw(leaf), "DrawImage"), 0);
}

TEST_F(ChartDrawingTest, ThreeChildrenShareTheConnectorsUpright) {
    Node* parent = Make("parent");
    LayoutInfo* p = map.CreateFor(parent);
    p->SetFrame(SRect(10, 10, 230, 28));
    p->SetExpanded(true);
    p->SetInUse(true);
    std::vector<Node*> children;
    for (int i = 0; i < 3; ++i) {
        Node* child = Make("child" + std::to_string(i), parent);
        LayoutInfo* c = map.CreateFor(child);
        double const top = 28 + 18 * i;
        c->SetFrame(SRect(240, top, 460, top + 18));
        c->SetInUse(true);
        children.push_back(child);
    }
    // A closed grandchild's record is drawn to by no line.
    LayoutInfo* closed = map.CreateFor(Make("closed", children[0]));
    closed->SetVisible(false);
    closed->SetInUse(true);
    policy.SetDC(&dc);
    policy.Finish(map, parent, SRect(0, 0, 800, 600));
    Calls const& calls = dc.Calls();
    // From the parent's right side (230, 19) to each child's left side (240, 37 + 18 i),
    // turning at 235.
    EXPECT_EQ(CountOf(calls, "StrokePath"), 9);
    EXPECT_EQ(CountOf(calls, "MoveTo 230 19"), 3);
    EXPECT_EQ(CountOf(calls, "MoveTo 235 19"), 3);
    for (std::string const y : {"37", "55", "73"}) {
        EXPECT_TRUE(HasCall(calls, "LineTo 235 " + y)) << y;
        EXPECT_TRUE(HasCall(calls, "LineTo 240 " + y)) << y;
    }
    EXPECT_TRUE(HasCall(calls, "SetStrokeColor #bbbbbb"));

    // The document's root has no box: no line goes to the top-level notes.
    LayoutInfo* top = map.CreateFor(root);
    top->SetVisible(false);
    top->SetExpanded(true);
    dc.Clear();
    policy.SetDC(&dc);
    policy.Finish(map, root, SRect(0, 0, 800, 600));
    EXPECT_EQ(CountOf(dc.Calls(), "StrokePath"), 9);
}

TEST_F(ChartDrawingTest, ACheckboxShowsTheMarkWhenCheckedOrPressed) {
    Node* note = Make("note");
    LayoutInfo info(note);
    info.SetTextSize(11);
    // The box inside the 11-point square, inset by 2.
    EXPECT_FALSE(HasCall(Draw(info), "StrokeRect 2 2 7 7"));
    policy.UseCheckbox(true);
    Calls const unchecked = Draw(info);
    EXPECT_TRUE(HasCall(unchecked, "StrokeRect 2 2 7 7"));
    EXPECT_TRUE(HasCall(unchecked, "FillRect 2 2 7 7"));
    EXPECT_FALSE(HasCall(unchecked, "\u2713"));
    NodeFacade(note).SetBoolean("Checked", true);
    EXPECT_TRUE(HasCall(Draw(info), "\u2713"));
    // Pressed: grey, with the mark whether or not the note is checked.
    NodeFacade(note).SetBoolean("Checked", false);
    info.SetCheckboxHighlight(true);
    Calls const pressed = Draw(info);
    EXPECT_TRUE(HasCall(pressed, "SetFillColor #aaaaaa"));
    EXPECT_TRUE(HasCall(pressed, "\u2713"));
    // The expand widget's press is another flag.
    info.SetCheckboxHighlight(false);
    info.SetHighlight(true);
    EXPECT_FALSE(HasCall(Draw(info), "\u2713"));
}

TEST_F(ChartDrawingTest, ASelectedBoxIsTintedInTheKeyWindowAndOutlinedElsewhere) {
    Node* note = Make("note");
    NodeFacade(note).SetString("Color", "#00ff00");
    LayoutInfo info(note);
    info.SetTextSize(11);
    Calls const plain = Draw(info);
    info.Select();
    ASSERT_TRUE(info.IsSelected());
    Calls const key = Draw(info, true);
    Calls const inactive = Draw(info, false);
    EXPECT_EQ(CountOf(plain, "DrawLinearGradient"), 0);
    EXPECT_EQ(CountOf(key, "DrawLinearGradient"), 1);
    EXPECT_EQ(CountOf(inactive, "DrawLinearGradient"), 0);
    // Deliberately in the note's colour: the box's starting stroke colour is its background's,
    // which would not show.
    EXPECT_TRUE(HasCall(inactive, "SetStrokeColor #00ff00"));
    EXPECT_TRUE(HasCall(inactive, "StrokeRect 45 0 175 20"));
    EXPECT_FALSE(HasCall(plain, "StrokeRect 45 0 175 20"));
    // The title rectangle is kept for the note's parts.
    EXPECT_EQ(info.TitleRect(), SRect(45, 0, 220, 20));
}

struct ChartDropCase {
    std::string name;
    int part;
    std::string line;  // the drop line's start and end
};

class ChartDropTest : public ChartDrawingTest,
                      public ::testing::WithParamInterface<ChartDropCase> {};

TEST_P(ChartDropTest, DrawsTheDropLineAlongTheTitle) {
    LayoutInfo info(Make("note"));
    info.SetTextSize(11);
    info.SetHighlightedPart(GetParam().part);
    Calls const calls = Draw(info);
    EXPECT_EQ(HasCall(calls, "SetLineWidth 3"), !GetParam().line.empty());
    if (!GetParam().line.empty()) EXPECT_TRUE(HasCall(calls, GetParam().line)) << GetParam().line;
}

// The title runs from 45 to 220 in a box 20 high.
INSTANTIATE_TEST_SUITE_P(Drops, ChartDropTest,
                         ::testing::Values(ChartDropCase{"Above", 15, "MoveTo 45 0"},
                                           ChartDropCase{"Below", 16, "MoveTo 45 20"},
                                           ChartDropCase{"Inside", 17, "MoveTo 220 0"},
                                           ChartDropCase{"None", 0, ""},
                                           ChartDropCase{"Other", 3, ""}),
                         [](auto const& info) { return info.param.name; });

TEST_F(ChartDrawingTest, SeparatorsAreALineOrAPlateOnALine) {
    Node* untitled = Make("");
    NodeFacade(untitled).SetBoolean("Separator", true);
    LayoutInfo line(untitled);
    Calls const single = Draw(line);
    EXPECT_EQ(CountOf(single, "StrokePath"), 1);
    EXPECT_TRUE(HasCall(single, "MoveTo 16 10"));
    EXPECT_TRUE(HasCall(single, "LineTo 220 10"));

    Node* titled = Make("Part two");
    NodeFacade(titled).SetBoolean("Separator", true);
    LayoutInfo plate(titled);
    Calls const boxed = Draw(plate);
    // The plate fills the middle half of the line past the widget's 16 points: 204 / 4 = 51 in.
    EXPECT_TRUE(HasCall(boxed, "StrokeRect 67 0 102 20"));
    EXPECT_TRUE(HasCall(boxed, "FillRect 68 1 100 18"));
    EXPECT_EQ(policy.Justification(&plate), 1);
    EXPECT_EQ(ChartBox(policy.TitleRect(&plate, SRect(0, 0, 220, 20))), "55 0 110x20");
}

TEST_F(ChartDrawingTest, LeadersRunFromTheIconAndFromTheTitleToTheWidget) {
    Node* box = Make("box");
    Make("inside", box);
    LayoutInfo info(box);
    info.SetTextSize(11);
    info.TitleTextWidth(30);
    Calls const calls = Draw(info);
    EXPECT_TRUE(HasCall(calls, "SetLineDash 2"));
    // From the icon's right (16) to 4 before the title (45), at the icon's middle.
    EXPECT_TRUE(HasCall(calls, "MoveTo 16 8"));
    EXPECT_TRUE(HasCall(calls, "LineTo 41 8"));
    // From the end of the title (45 + 30) to the widget (220 - 16), at the box's middle.
    EXPECT_TRUE(HasCall(calls, "MoveTo 75 10"));
    EXPECT_TRUE(HasCall(calls, "LineTo 204 10"));
}

TEST_F(ChartDrawingTest, AHiddenNoteIsNotDrawn) {
    Node* box = Make("box");
    Make("inside", box);
    LayoutInfo info(box);
    info.SetTextSize(11);
    box->Hide(true);
    ASSERT_TRUE(NodeFacade(box).IsHidden());
    Calls const calls = Draw(info);
    EXPECT_EQ(CountOf(calls, "DrawImage"), 0);
    EXPECT_EQ(CountOf(calls, "StrokePath"), 0);
}

TEST_F(ChartDrawingTest, TheChartsTextAndTitles) {
    Node* note = Make("note");
    policy.FontSizeFactor(note, 150);
    EXPECT_EQ(NodeFacade(note).GetString("OutlineTextSize"), "150");
    EXPECT_EQ(policy.TextSize(note), 16.5);
    EXPECT_EQ(policy.FontSizeAttribute(), "OutlineTextSize");
    EXPECT_EQ(policy.MoveToFrontTitle(), "Move To First");
    EXPECT_EQ(policy.SendToBackTitle(), "Move To Last");
    EXPECT_TRUE(policy.CanZoom());
    EXPECT_FALSE(policy.IsOutline());
    LayoutInfo info(note);
    EXPECT_EQ(ChartBox(policy.HoverRect(&info, SRect(0, 0, 220, 20))), "87 -32 0x0");
    policy.UseCheckbox(true);
    EXPECT_TRUE(policy.Clone()->HasCheckbox());
}

}  // namespace
}  // namespace plx
