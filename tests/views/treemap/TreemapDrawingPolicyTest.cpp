/*
 * Checks what the treemap paints: fills, titles, borders, and which notes are left out. Paint lays
 * out a small tree in a fresh headless host and lets the drawing policy write its calls into a
 * recording context; FillOf and Count then search those calls. Where the recorded calls do not
 * tell enough, as with the colour of a title, the same layout is painted again into an image and
 * its pixels are counted. The colour chooser is also tested alone, since its range and hue
 * direction decide the fills.
 */
#include "views/treemap/TreemapDrawingPolicy.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "drawing/layout/LayoutInfo.h"
#include "drawing/paint/DC.h"
#include "drawing/paint/QtGeometry.h"
#include "drawing/paint/RecordingDC.h"
#include "model/Node.h"
#include "model/NodeFacade.h"
#include "model/NodeMaker.h"
#include "support/DocumentFixture.h"
#include "support/GuiApplication.h"
#include "support/HeadlessMapHost.h"
#include "views/treemap/TreemapColorChooser.h"
#include "views/treemap/TreemapLayoutPolicy.h"

namespace plx {
namespace {

// The recorded form of a colour: "#rrggbb alpha".
std::string Recorded(PColor const& colour) {
    // Trailing zeros and a bare point are dropped: 1 is printed as "1.0000" and ends as "1", 0.5
    // ends as "0.5". The point stops the loop, so the digits before it are never lost.
    char alpha[16];
    std::snprintf(alpha, sizeof alpha, "%.4f", colour.Alpha());
    std::string a(alpha);
    while (a.back() == '0') a.pop_back();
    if (a.back() == '.') a.pop_back();
    return ToQColor(colour).name(QColor::HexRgb).toStdString() + " " + a;
}

PColor Hex(char const* text) {
    PColor colour;
    PColor::FromRGBAString(text, colour);
    return colour;
}

class TreemapDrawingTest : public test::DocumentFixture {
protected:
    // The Qt application has to exist before fonts are used, and the titles need them. The two
    // gradient ends set here are the colours the tests expect when they set none of their own.
    void SetUp() override {
        test::DocumentFixture::SetUp();
        test::GuiApplication();
        top = Make("top");
        drawing.SetTreemapColors(Hex("#FFFEF9"), Hex("#CCD5BF"));
        drawing.SetBorderColorExpression("$Color");
    }
    // Runs the whole sequence: Prepare and Layout must come before Finish, which draws from the
    // frames they leave in the host. The host is new on each call, so infos must be fetched again
    // afterwards. The returned list is the context's own and is emptied by the next Paint.
    std::vector<std::string> const& Paint(double width = 400, double height = 300) {
        host = std::make_unique<test::HeadlessMapHost>(32, 0, SRect(0, 0, width, height));
        host->parent = top;
        layout.Prepare(host.get(), host.get(), top);
        layout.Layout(host.get(), host.get(), top);
        dc.Clear();
        drawing.SetDC(&dc);
        drawing.Finish(host->map, top, SRect(0, 0, width, height));
        drawing.SetDC(nullptr);
        return dc.Calls();
    }
    LayoutInfo* Info(Node const* note) { return host->InfoFor(note); }
    // The fill colour set just before the rectangle of the note's frame, inset by 2, is filled.
    std::string FillOf(Node const* note) {
        // Only the left and top edges are matched, rounded down. A note's frame at 4, 16 is looked
        // for as "FillRect 6 18 ", and the closing space keeps 18 from matching 180.
        SRect r = Info(note)->Frame();
        r.Inset(2, 2);
        auto n = [](double v) {
            char b[32];
            std::snprintf(b, sizeof b, "%.4f", v);
            std::string s(b);
            while (s.back() == '0') s.pop_back();
            if (s.back() == '.') s.pop_back();
            // Rounding down a negative zero would print "-0", which would miss a recorded "0".
            return s == "-0" ? std::string("0") : s;
        };
        std::string const rect =
            "FillRect " + n(std::floor(r.Left())) + " " + n(std::floor(r.Top())) + " ";
        std::string fill;
        for (std::string const& call : dc.Calls()) {
            // 13 is the length of "SetFillColor ", so what remains is the colour in the form that
            // Recorded produces. The latest colour is carried along until the rectangle turns up.
            if (call.rfind("SetFillColor ", 0) == 0) fill = call.substr(13);
            if (call.rfind(rect, 0) == 0) return fill;
        }
        return "not filled";
    }
    // Matches the text anywhere in a call, not just at its start, so a quoted title can be counted
    // as well as a call's name.
    int Count(std::string const& prefix) const {
        return int(std::count_if(dc.Calls().begin(), dc.Calls().end(), [&](std::string const& c) {
            return c.find(prefix) != std::string::npos;
        }));
    }

    Node* top = nullptr;
    // Replaced by each Paint, so it holds the layout of the latest one only. It is null until the
    // first Paint, and Info must not be called before that.
    std::unique_ptr<test::HeadlessMapHost> host;
    TreemapLayoutPolicy layout;
    TreemapDrawingPolicy drawing;
    RecordingDC dc;
};

TEST_F(TreemapDrawingTest, WithoutAColourExpressionNotesHaveTheStartColourAndASelectedOneItsOwn) {
    Node* a = Make("alpha", top);
    Node* b = Make("beta", top);
    NodeFacade(b).Set("Color", "#ff0000");
    Paint();
    EXPECT_EQ(FillOf(a), Recorded(Hex("#FFFEF9")));
    EXPECT_EQ(FillOf(b), Recorded(Hex("#FFFEF9")));
    // Paint makes a new host, so the selection set through the old info has to carry over for the
    // second painting to show it.
    Info(b)->Select();
    Paint();
    EXPECT_EQ(FillOf(b), "#ff0000 1");
    EXPECT_EQ(FillOf(a), Recorded(Hex("#FFFEF9")));
}

TEST_F(TreemapDrawingTest, TheMiddleValueGetsTheColourHalfwayBetweenTheEnds) {
    PColor const start(65535, 0, 0);     // hue 0
    PColor const end(0, 0, 65535, 0.5);  // hue 240, half opaque
    drawing.SetTreemapColors(start, end);
    drawing.SetColorExpression("$Width");
    // The container's own value is put between those of its notes, so it cannot widen the range
    // beyond 0 to 10. The value 5 then lies exactly halfway.
    NodeFacade(top).SetDouble("Width", 5);
    std::vector<Node*> notes;
    for (double v : {0.0, 5.0, 10.0}) {
        notes.push_back(Make("n", top));
        NodeFacade(notes.back()).SetDouble("Width", v);
    }
    Paint();
    // The shorter way from 0 to 240 runs back through 300: halfway is 300 degrees.
    QColor const half = QColor::fromHsvF(300.0 / 360.0, 1.0, 1.0, 0.75);
    // Hue 300 at full saturation is magenta, so red and blue are near 1 and green near 0. Opacity
    // is blended as well: halfway between 1 and 0.5 is 0.75.
    PColor const shown = drawing.Chooser().ColorFor(Info(notes[1]));
    EXPECT_NEAR(shown.Red() / 65535.0, half.redF(), 0.01);
    EXPECT_NEAR(shown.Green() / 65535.0, half.greenF(), 0.01);
    EXPECT_NEAR(shown.Blue() / 65535.0, half.blueF(), 0.01);
    EXPECT_NEAR(shown.Alpha(), 0.75, 1e-9);
    EXPECT_EQ(FillOf(notes[0]), Recorded(start));
    EXPECT_EQ(FillOf(notes[2]), Recorded(drawing.Chooser().ColorFor(Info(notes[2]))));
}

TEST(TreemapColorChooserTest, From350To10DegreesTheHuesRunThroughRed) {
    // Only the difference between the two hues is checked, because the shorter way may carry one
    // end outside 0 to 360: from 350 up to 10 is 20 degrees, as if the end were 370.
    TreemapColorChooser chooser;
    chooser.SetColors(PColor::HSV(350, 100, 100), PColor::HSV(10, 100, 100));
    EXPECT_NEAR(chooser.EndHue() - chooser.StartHue(), 20, 0.5);
    chooser.SetColors(PColor::HSV(10, 100, 100), PColor::HSV(350, 100, 100));
    EXPECT_NEAR(chooser.EndHue() - chooser.StartHue(), -20, 0.5);
    // Exactly opposite hues go up, not down.
    chooser.SetColors(PColor::HSV(0, 100, 100), PColor::HSV(180, 100, 100));
    EXPECT_NEAR(chooser.EndHue() - chooser.StartHue(), 180, 0.5);
}

// Dates in seconds lie far beyond the old starting range of -999,999,999 to 99,999,999:
// deliberately, the range starts empty so they still spread over the gradient.
TEST_F(TreemapDrawingTest, DatesAsColourValuesSpreadOverTheGradient) {
    drawing.SetTreemapColors(PColor(0, 0, 0), PColor(65535, 65535, 65535));
    drawing.SetColorExpression("$Width");
    // Halfway between the two dates, so the container cannot move either end of the range. The
    // early note is then exactly at the black end and the late one at the white end.
    NodeFacade(top).SetDouble("Width", 4.05e9);
    Node* early = Make("early", top);
    Node* late = Make("late", top);
    NodeFacade(early).SetDouble("Width", 4.0e9);
    NodeFacade(late).SetDouble("Width", 4.1e9);
    Paint();
    EXPECT_EQ(drawing.Chooser().Min(), 4.0e9);
    EXPECT_EQ(drawing.Chooser().Max(), 4.1e9);
    EXPECT_EQ(FillOf(early), "#000000 1");
    EXPECT_EQ(FillOf(late), "#ffffff 1");
}

TEST_F(TreemapDrawingTest, ColourValuesThatAreNotFiniteCountAsZero) {
    // Every note gets the value 0, so the lowest and highest values coincide. The range has no
    // width to divide by, and the fill must still come out as the start colour.
    drawing.SetColorExpression("1/0");
    Node* a = Make("a", top);
    Paint();
    EXPECT_EQ(Info(a)->Treemap().colorValue, 0.0);
    EXPECT_EQ(FillOf(a), Recorded(Hex("#FFFEF9")));
}

// The port's size decides how much room the note gets, and the fill decides the colour of the
// title. "none" means that no title reaches the context at all.
struct TitleCase {
    std::string name;
    std::string fill;      // the start colour
    double width, height;  // of the port
    bool container;
    std::string expected;  // what reaches the context: "yellow", "black" or "none"
};

class TreemapTitleTest : public TreemapDrawingTest,
                         public ::testing::WithParamInterface<TitleCase> {};

TEST_P(TreemapTitleTest, TitlesFollowTheFillsLumaAndTheRoom) {
    TitleCase const& c = GetParam();
    // With the same colour at both ends the fill is known whatever value the note has. The
    // border's middle grey, 128 in each channel, counts neither as yellow nor as black in the
    // pixel test below.
    drawing.SetTreemapColors(Hex(c.fill.c_str()), Hex(c.fill.c_str()));
    drawing.SetBorderColorExpression("\"#808080\"");
    // The shown container holds one note; that note's own title is what is looked at.
    Node* note = Make("Title", top);
    if (c.container) Make("inside", note);
    Paint(c.width, c.height);
    // The recorded calls decide whether there is a title. Its colour is then read from real
    // pixels, painted from the layout that Paint left in the host.
    bool const shown = Count("\"Title\"") > 0;
    EXPECT_EQ(shown, c.expected != "none");
    if (!shown) return;
    // The title's pixels: yellow ones on a dark fill, black ones on a light fill.
    QImage image(int(c.width), int(c.height), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    {
        std::unique_ptr<DC> painting = DC::For(&image);
        drawing.SetDC(painting.get());
        drawing.Finish(host->map, top, SRect(0, 0, c.width, c.height));
        drawing.SetDC(nullptr);
    }
    SRect const frame = Info(note)->Frame();
    // The scan stays 3 points inside the frame to keep clear of the border. Black is counted only
    // when it is expected, because the dark fill #202020 is 32 in each channel and would itself
    // pass as black.
    int yellow = 0, black = 0;
    for (int y = int(frame.Top()) + 3; y < int(frame.Bottom()) - 3; ++y) {
        for (int x = int(frame.Left()) + 3; x < int(frame.Right()) - 3; ++x) {
            QColor const pixel = image.pixelColor(x, y);
            if (pixel.red() > 180 && pixel.green() > 180 && pixel.blue() < 90) ++yellow;
            if (pixel.red() < 70 && pixel.green() < 70 && pixel.blue() < 70 &&
                c.expected == "black")
                ++black;
        }
    }
    if (c.expected == "yellow") {
        EXPECT_GT(yellow, 0);
    } else {
        EXPECT_GT(black, 0);
        EXPECT_EQ(yellow, 0);
    }
}

// The low container is 35 - 8 - 12 = 15 high, or 11 after the inset. The narrow one is 41 - 8 = 33
// wide, or 29 after the inset, and the wide enough one 42, or 38. So the least width that shows a
// title lies above 29 and at most at 38.
INSTANTIATE_TEST_SUITE_P(
    Titles, TreemapTitleTest,
    ::testing::Values(
        TitleCase{"DarkFill", "#202020", 300, 200, false, "yellow"},
        TitleCase{"LightFill", "#f0f0f0", 300, 200, false, "black"},
        // The note's frame is the port less 8 and the title strip; its inset rectangle loses 4.
        TitleCase{"LowContainer", "#f0f0f0", 300, 35, true, "none"},
        TitleCase{"NarrowContainer", "#f0f0f0", 41, 200, true, "none"},
        TitleCase{"WideEnoughContainer", "#f0f0f0", 50, 200, true, "black"}),
    [](auto const& info) { return info.param.name; });

// The limit itself belongs to the one-line side: at exactly 50 the long title is one piece of
// text, while at 104 it is broken into at least two.
TEST_F(TreemapDrawingTest, ALeafFiftyPointsWideOrLessHasItsTitleOnOneLine) {
    Make("A rather long title that wraps", top);
    // The leaf's title rectangle is the port less 16: 50 wide, then 104.
    // Lines of the leaf's title: every text shown but the shown container's own title.
    auto lines = [this] { return Count("ShowText") - Count("\"top\""); };
    Paint(66, 200);
    EXPECT_EQ(lines(), 1);
    Paint(120, 200);
    EXPECT_GE(lines(), 2);
}

// The expected border is described relative to the note's own colour: unchanged, or made darker or
// lighter by a factor of 2.
struct BorderCase {
    std::string name;
    std::string colour;
    bool selected;
    std::string expected;  // "own", "darker" or "lighter"
};

class TreemapBorderTest : public TreemapDrawingTest,
                          public ::testing::WithParamInterface<BorderCase> {};

TEST_P(TreemapBorderTest, WithoutABorderExpressionASelectedNoteStandsOut) {
    BorderCase const& c = GetParam();
    drawing.SetBorderColorExpression("");
    Node* note = Make("note", top);
    NodeFacade(note).Set("Color", c.colour);
    Paint();
    // Selecting comes after Paint because the info belongs to the host that Paint creates.
    // BorderColor is then asked directly, so no second painting is needed.
    if (c.selected) Info(note)->Select();
    drawing.Chooser().Reset();
    PColor const own = Hex(c.colour.c_str());
    PColor const expected = c.expected == "own"      ? own
                            : c.expected == "darker" ? own.Darker(2.0)
                                                     : own.Lighter(2.0);
    EXPECT_EQ(drawing.BorderColor(Info(note)), expected);
}

// A selected note moves away from its own lightness: pale yellow turns darker and dark blue turns
// lighter, so the border differs from the fill in both cases.
INSTANTIATE_TEST_SUITE_P(Borders, TreemapBorderTest,
                         ::testing::Values(BorderCase{"Unselected", "#ffff80", false, "own"},
                                           BorderCase{"LightSelected", "#ffff80", true, "darker"},
                                           BorderCase{"DarkSelected", "#202060", true, "lighter"}),
                         [](auto const& info) { return info.param.name; });

TEST_F(TreemapDrawingTest, TheBorderExpressionNamesTheBorder) {
    drawing.SetBorderColorExpression("\"#00ff00\"");
    Node* note = Make("note", top);
    Paint();
    EXPECT_EQ(drawing.BorderColor(Info(note)), PColor(0, 65535, 0));
    // The text leaves out the opacity that follows the colour in the recorded form, so it matches
    // whatever that is.
    EXPECT_GE(Count("SetStrokeColor #00ff00"), 1);
}

TEST_F(TreemapDrawingTest, TheChildrenOfAnAliasAreNeitherColouredNorDrawn) {
    drawing.SetColorExpression("$Width");
    Node* box = Make("box", top);
    Node* alias = NodeMaker(doc.get()).MakeAlias(box, top, box);
    ASSERT_NE(alias, nullptr);
    Node* under = Make("Under alias", alias);
    // 77 is meant to stand out: if the child under the alias were measured, it would show in its
    // own colour value and raise the chooser's highest value to at least 77.
    NodeFacade(under).SetDouble("Width", 77);
    Paint();
    EXPECT_TRUE(Info(alias)->InUse());
    EXPECT_GE(Count("\"" + NodeFacade(alias).DisplayName() + "\""), 1);
    EXPECT_EQ(Count("\"Under alias\""), 0);
    EXPECT_NE(Info(under)->Treemap().colorValue, 77);
    EXPECT_LT(drawing.Chooser().Max(), 77);
}

TEST_F(TreemapDrawingTest, HiddenNotesAndAMissingContainerDrawNothing) {
    Node* gone = Make("Gone note", top);
    gone->Hide(true);
    Paint();
    EXPECT_EQ(Count("\"Gone note\""), 0);
    dc.Clear();
    drawing.SetDC(&dc);
    // An empty map has no info for the container, so Finish has to return before its first call on
    // the context.
    LayoutMap empty;
    drawing.Finish(empty, top, SRect(0, 0, 100, 100));
    EXPECT_TRUE(dc.Calls().empty());
}

TEST(TreemapDrawingPolicyCloneTest, ACloneKeepsTheExpressionsAndColours) {
    TreemapDrawingPolicy policy;
    policy.SetColorExpression("$Width");
    policy.SetBorderColorExpression("$Color2");
    // Every channel has a different value, so a clone that swapped the two ends or mixed up
    // channels would be noticed.
    policy.SetTreemapColors(PColor(1, 2, 3), PColor(4, 5, 6));
    auto copy = policy.Clone();
    auto* treemap = dynamic_cast<TreemapDrawingPolicy*>(copy.get());
    ASSERT_NE(treemap, nullptr);
    EXPECT_EQ(treemap->ColorExpression(), "$Width");
    EXPECT_EQ(treemap->BorderColorExpression(), "$Color2");
    EXPECT_EQ(treemap->Chooser().StartColor(), PColor(1, 2, 3));
    EXPECT_EQ(treemap->Chooser().EndColor(), PColor(4, 5, 6));
    EXPECT_TRUE(treemap->HasSettingsWidget());
    EXPECT_FALSE(treemap->CanZoom());
}

}  // namespace
}  // namespace plx
