/*
 * Checks where the outline's drawing policy puts a row's parts, what it draws and where it sends
 * the mouse, all without a screen. Geometry is compared as text, rectangle by rectangle, for rows
 * of different height, text size and scale. Drawing goes to a RecordingDC, whose list of calls is
 * then searched or counted, so the tests depend on the wording of those calls. The last test
 * passes mouse events to a stub part and reads which of its handlers ran.
 */
#include "views/outline/QelvoOutlineDrawingPolicy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "drawing/layout/ColumnLayout.h"
#include "drawing/layout/LayoutInfo.h"
#include "drawing/layout/LayoutMap.h"
#include "drawing/paint/RecordingDC.h"
#include "mapview/MapItemPart.h"
#include "model/Adornment.h"
#include "model/Node.h"
#include "model/NodeFacade.h"
#include "platform/qt/PEvent.h"
#include "support/DocumentFixture.h"
#include "support/GuiApplication.h"
#include "support/HeadlessMapHost.h"
#include "support/RectText.h"

namespace plx {
namespace {

// Gives left, top and size as text: a title from 178 to 400 in a row from 50 to 70 is "178 50
// 222x20". The tables can then hold plain strings, and a failure shows both rectangles.
std::string Box(SRect const& r) { return test::RectText(r); }

struct GeometryCase {
    std::string name;
    double height;    // of the row
    double textSize;  // the record's
    bool checkboxes;
    double scale;
    std::string checkbox, widget, icon, link, badge, title;
};

class OutlineGeometryTest : public test::DocumentFixture,
                            public ::testing::WithParamInterface<GeometryCase> {};

TEST_P(OutlineGeometryTest, PlacesTheRowsParts) {
    GeometryCase const& c = GetParam();
    // The record reaches the scale through this host, which is declared first so that it outlives
    // the record.
    test::HeadlessMapHost host(c.scale, 0, SRect(0, 0, 400, 400));
    LayoutInfo info(Make("note"));
    info.SetMapView(&host);
    info.SetTextSize(c.textSize);
    QelvoOutlineDrawingPolicy policy;
    policy.UseCheckbox(c.checkboxes);
    // SRect takes left, top, right and bottom. The row starts at 100, 50 and not at the origin, so
    // a part placed without the row's offset would show up.
    SRect const r(100, 50, 400, 50 + c.height);
    EXPECT_EQ(Box(policy.CheckboxRect(&info, r)), c.checkbox);
    EXPECT_EQ(Box(policy.WidgetRect(&info, r)), c.widget);
    EXPECT_EQ(Box(policy.IconRect(&info, r)), c.icon);
    EXPECT_EQ(Box(policy.LinkWidgetRect(&info, r)), c.link);
    EXPECT_EQ(Box(policy.BadgeRect(&info, r)), c.badge);
    EXPECT_EQ(Box(policy.TitleRect(&info, r)), c.title);
}

// Traced for Plain: the triangle at 100 is 16 wide, and 2 further on the icon starts at 118, then
// the link widget at 136. Its 12 and a gap of 1 put the badge at 149, and 16 + 13 more give the
// title at 178. Checkboxes move everything by 14 + 4 = 18. The triangle stays 2 below the row's
// top in every case, whatever the height or scale.
INSTANTIATE_TEST_SUITE_P(
    Rows, OutlineGeometryTest,
    ::testing::Values(
        // The title starts 78 points in, where the layout measures it.
        GeometryCase{"Plain", 20, 11, false, 32, "100 50 11x11", "100 52 16x16", "118 52 16x16",
                     "136 52 12x12", "149 50 16x16", "178 50 222x20"},
        GeometryCase{"Checkboxes", 20, 14, true, 32, "100 50 14x14", "118 52 16x16", "136 52 16x16",
                     "154 52 12x12", "167 50 16x16", "196 50 204x20"},
        // A row 10 high: the link widget is a 6-point square, the badge 10 wide.
        GeometryCase{"TenHigh", 10, 11, false, 32, "100 50 11x11", "100 52 16x16", "118 52 16x16",
                     "136 52 6x6", "143 50 10x10", "166 50 234x10"},
        // Text size 6: no checkbox, so the triangle starts 4 points in.
        GeometryCase{"TextSizeSix", 20, 6, true, 32, "0 0 0x0", "104 52 16x16", "122 52 16x16",
                     "140 52 12x12", "153 50 16x16", "182 50 218x20"},
        // At scale 64 the widget margin is 4: icon, link widget and badge move down by it.
        GeometryCase{"Scale64", 20, 11, false, 64, "100 54 11x11", "100 52 16x16", "118 56 16x16",
                     "136 56 12x12", "149 54 16x16", "178 50 222x20"}),
    [](auto const& info) { return info.param.name; });

class OutlineDrawingTest : public test::DocumentFixture {
protected:
    void SetUp() override {
        test::DocumentFixture::SetUp();
        test::GuiApplication();
    }
    // Draws the record's row and answers what reached the context.
    std::vector<std::string> const& Draw(LayoutInfo& info, bool key = true) {
        // Draw returns the recorder's own list, which this empties. A caller that compares two
        // drawings must copy the first, as the selection test does by storing vectors and not
        // references.
        dc.Clear();
        info.BodyRect(SRect(0, 0, 400, 20));
        info.SetFrame(SRect(0, 0, 400, 20));
        policy.SetDC(&dc);
        policy.Draw(&info, info.BodyRect(), map, info.IsSelected(), key);
        return dc.Calls();
    }
    static int Count(std::vector<std::string> const& calls, std::string const& prefix) {
        return int(std::count_if(calls.begin(), calls.end(), [&](std::string const& call) {
            // Searching backwards from position 0 can only match at the start, so this counts
            // calls by their name.
            return call.rfind(prefix, 0) == 0;
        }));
    }
    static bool Has(std::vector<std::string> const& calls, std::string const& text) {
        return std::any_of(calls.begin(), calls.end(), [&](std::string const& call) {
            // Matches anywhere in a call, unlike Count, so "LineTo 400 10" also finds "AddLineTo
            // 400 10".
            return call.find(text) != std::string::npos;
        });
    }

    RecordingDC dc;
    LayoutMap map;
    QelvoOutlineDrawingPolicy policy;
};

TEST_F(OutlineDrawingTest, ACheckboxIsDrawnOnlyWhenRowsHaveThem) {
    Node* note = Make("note");
    NodeFacade(note).SetBoolean("Checked", true);
    LayoutInfo info(note);
    info.SetTextSize(11);
    // The note is already checked, so the mark is missing only because the policy has its
    // checkboxes off.
    EXPECT_FALSE(Has(Draw(info), "\u2713"));
    policy.UseCheckbox(true);
    EXPECT_TRUE(Has(Draw(info), "\u2713"));
    NodeFacade(note).SetBoolean("Checked", false);
    EXPECT_FALSE(Has(Draw(info), "\u2713"));
    // Pressed: grey, with the mark shown while the button is down.
    info.SetCheckboxHighlight(true);
    EXPECT_TRUE(Has(Draw(info), "\u2713"));
}

TEST_F(OutlineDrawingTest, ASelectedRowIsHighlightedByGradientOrOutline) {
    Node* note = Make("note");
    LayoutInfo info(note);
    info.SetTextSize(11);
    // The unselected row is the baseline. Comparing counts with it leaves out any gradients and
    // strokes that the row draws anyway.
    std::vector<std::string> const plain = Draw(info);
    info.Select();
    ASSERT_TRUE(info.IsSelected());
    std::vector<std::string> const key = Draw(info, true);
    std::vector<std::string> const inactive = Draw(info, false);
    EXPECT_GT(Count(key, "DrawLinearGradient"), Count(plain, "DrawLinearGradient"));
    // Without the key window the selection adds no gradient; it shows as an extra stroked path
    // instead.
    EXPECT_EQ(Count(inactive, "DrawLinearGradient"), Count(plain, "DrawLinearGradient"));
    EXPECT_GT(Count(inactive, "StrokePath"), Count(plain, "StrokePath"));
}

// A highlighted part and the line it should give. Parts 15 and 16 draw from the title's left edge
// at 78, along the row's top and bottom. Part 17 also draws along the bottom but starts 32 further
// in, at 110. An empty line means that none is expected.
struct DropCase {
    std::string name;
    int part;
    std::string line;  // MoveTo and AddLineTo of the drop line
};

class OutlineDropTest : public OutlineDrawingTest,
                        public ::testing::WithParamInterface<DropCase> {};

TEST_P(OutlineDropTest, DrawsTheDropLine) {
    LayoutInfo info(Make("note"));
    info.SetTextSize(11);
    info.SetHighlightedPart(GetParam().part);
    std::vector<std::string> const calls = Draw(info);
    // A line width of 3 stands for the drop line, so finding it, or not, tells whether one was
    // drawn.
    EXPECT_EQ(Has(calls, "SetLineWidth 3"), !GetParam().line.empty());
    if (!GetParam().line.empty()) EXPECT_TRUE(Has(calls, GetParam().line)) << GetParam().line;
}

// The title runs from 78 to 400 in a row 20 high.
INSTANTIATE_TEST_SUITE_P(Drops, OutlineDropTest,
                         ::testing::Values(DropCase{"Above", 15, "MoveTo 78 0"},
                                           DropCase{"Below", 16, "MoveTo 78 20"},
                                           DropCase{"Inside", 17, "MoveTo 110 20"},
                                           DropCase{"Other", 3, ""}),
                         [](auto const& info) { return info.param.name; });

TEST_F(OutlineDrawingTest, SeparatorsAreALineOrABoxBetweenLines) {
    Node* untitled = Make("");
    NodeFacade(untitled).SetBoolean("Separator", true);
    LayoutInfo line(untitled);
    std::vector<std::string> const single = Draw(line);
    Node* titled = Make("Part two");
    NodeFacade(titled).SetBoolean("Separator", true);
    LayoutInfo boxed(titled);
    std::vector<std::string> const box = Draw(boxed);
    EXPECT_EQ(Count(single, "StrokePath"), 1);
    // The box in the middle half, past the triangle, with lines out to both ends.
    EXPECT_EQ(Count(box, "StrokePath"), 2);
    // The space past the triangle runs from 16 to 400, which is 384 wide. The box takes the middle
    // half: it starts at 16 + 96 = 112 and is 192 wide. One point off top and bottom leaves 18 of
    // the row's 20, and the lines run at mid-height, y 10.
    EXPECT_TRUE(Has(box, "StrokeRect 112 1 192 18"));
    EXPECT_TRUE(Has(box, "MoveTo 16 10"));
    EXPECT_TRUE(Has(box, "LineTo 400 10"));
    EXPECT_EQ(policy.Justification(&boxed), 1);
}

TEST_F(OutlineDrawingTest, AContainerOfAdornmentsOnlyHasNoTriangle) {
    Node* box = Make("box");
    Node* ornament = Adornment::Create(box, nullptr, 0, 0, false);
    ASSERT_TRUE(NodeFacade(ornament).IsAdornment());
    LayoutInfo info(box);
    info.SetTextSize(11);
    // The note has no badge or other picture, so the number of images drawn is the number of
    // triangles. An adornment does not count as a child here, but the ordinary note added below
    // does.
    EXPECT_EQ(Count(Draw(info), "DrawImage"), 0);
    Make("child", box);
    EXPECT_EQ(Count(Draw(info), "DrawImage"), 1);
}

TEST_F(OutlineDrawingTest, ColumnsDrawByTheirAttributesType) {
    Node* note = Make("note");
    NodeFacade(note).SetBoolean("Checked", true);
    NodeFacade(note).SetString("Color", "#00ff00");
    LayoutInfo info(note);
    info.SetTextSize(11);
    // Only the title's column has a width. The others get 100 and the format "2", as ColumnString
    // spells out below.
    policy.UseColumnLayout(std::make_unique<ColumnLayout>("_(200);Checked;Name;Color"));
    policy.WillDraw(SRect(0, 0, 600, 400));
    EXPECT_TRUE(policy.IsBoolean(&info, 1));
    EXPECT_TRUE(policy.IsString(&info, 2));
    EXPECT_FALSE(policy.IsString(&info, 3));
    std::vector<std::string> const calls = Draw(info);
    // The boolean column shows its checkbox; the colour column its short text, clipped.
    EXPECT_TRUE(Has(calls, "\u2713"));
    EXPECT_TRUE(Has(calls, "#00ff00") || Has(calls, "00ff00"));
    // A row at the outline's left margin is not indented: columns stand where the header puts them.
    info.SetFrame(SRect(10, 0, 400, 20));
    // The column starts at 200 although the row starts at 10, because it is measured from the
    // outline's edge.
    EXPECT_EQ(Box(policy.ColumnRect(&info, info.Frame(), 1)), "200 0 100x20");
    // Columns 1 and 2 cover 200 to 300 and 300 to 400, so x 350 falls in column 2. At x 50 the
    // title's column is hit, which answers 0.
    EXPECT_EQ(policy.ColumnHitBy(&info, SPoint(350, 5)), 2);
    EXPECT_EQ(policy.ColumnHitBy(&info, SPoint(50, 5)), 0);
    EXPECT_EQ(policy.ColumnString(), "_(200);Checked(100;2);Name(100;2);Color(100;2);");
    auto copy = policy.Clone();
    EXPECT_EQ(copy->ColumnString(), policy.ColumnString());
}

// A row's drag and release go to the note part's outline tracking, which moves rows among rows.
TEST(OutlineDragTest, ARowsDragIsTrackedTheOutlinesWay) {
    struct Part : MapItemPart {
        Part() : MapItemPart(ItemPartCode::kBody) {}
        void MouseDraggedOutline(platform::PEvent const&) override { calls += "drag "; }
        void MouseUpOutline(platform::PEvent const&) override { calls += "up "; }
        // Overridden only to be noticed: a drag that took the map's way would leave "map " in the
        // string.
        void MouseDraggedMap(platform::PEvent const&) override { calls += "map "; }
        std::string calls;
    } part;
    QelvoOutlineDrawingPolicy policy;
    // The same drag event also serves for the release, since the policy goes by the method called
    // and not by the event's type.
    platform::PEvent const event =
        platform::PEvent::Mouse(platform::EventType::LeftMouseDragged, nullptr, QPointF(), 1,
                                platform::ModifierFlags::None);
    policy.MouseDragged(event, &part);
    policy.MouseUp(event, &part);
    // A null part is accepted and adds nothing, so the string still holds a single drag.
    policy.MouseDragged(event, nullptr);
    EXPECT_EQ(part.calls, "drag up ");
}

}  // namespace
}  // namespace plx
