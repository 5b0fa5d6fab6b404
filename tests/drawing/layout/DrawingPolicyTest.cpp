/*
 * Exercises the sizes, text colours and drawing sequence of DrawingPolicy through StrokingPolicy,
 * a small subclass that fills in the overrides. The fixture supplies a FakeHost whose map holds
 * the layout records and whose scale feeds the border arithmetic. Drawing is checked by reading
 * back what a RecordingDC or a RecordingPainters wrote down, so a test compares strings and
 * counts, not pixels. A drawing test must hand the policy a context with SetDC before it calls
 * Draw, and painters with SetPainting before it expects badges, icons or swatches.
 */
#include "drawing/layout/DrawingPolicy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "drawing/layout/ColumnLayout.h"
#include "drawing/layout/ItemPainters.h"
#include "drawing/layout/LayoutTestKit.h"
#include "drawing/paint/RecordingDC.h"
#include "model/NodeLook.h"

namespace plx {
namespace {

using layoutkit::FakeHost;

// A policy that computes sizes and draws one stroke width per item.
class StrokingPolicy : public DrawingPolicy {
public:
    // The clone is built afresh, so it starts with computes at true whatever this object holds.
    std::unique_ptr<DrawingPolicy> Clone() const override {
        return std::make_unique<StrokingPolicy>();
    }
    bool CanComputeSize() const override { return computes; }
    void DrawNode(LayoutInfo const*, SRect const&, LayoutMap&, bool) const override {
        // The recording context logs this call as "SetLineWidth 3", the text that the Draw test
        // counts.
        GetDC()->PenSize(3);
    }
    bool computes = true;
};

class DrawingPolicyTest : public layoutkit::LayoutFixture {
protected:
    // The base fixture comes up first because the host is built on its log. TearDown runs the
    // other way round, so the host is gone before the fixture is taken down.
    void SetUp() override {
        LayoutFixture::SetUp();
        host = std::make_unique<FakeHost>(log);
    }
    void TearDown() override {
        host.reset();
        LayoutFixture::TearDown();
    }

    // The record belongs to the host's map, so tests must not delete it. Giving it the host as map
    // view makes its measures follow host->scale; without a view a record falls back to the
    // standard scale.
    LayoutInfo* Record(Node* note) {
        LayoutInfo* info = host->map.CreateFor(note);
        info->SetMapView(host.get());
        return info;
    }
    // Compares whole entries, so counting "SetLineWidth 3" does not pick up "SetLineWidth 30".
    static int Count(RecordingDC const& dc, std::string const& call) {
        return int(std::count(dc.Calls().begin(), dc.Calls().end(), call));
    }

    std::unique_ptr<FakeHost> host;
    // GoogleTest builds a new fixture for each test, so a text size or computes flag set in one
    // test does not reach the next.
    StrokingPolicy policy;
};

TEST_F(DrawingPolicyTest, TheTitleIsInsetByTheScaledBorder) {
    Node* plain = Make("plain");
    Node* bordered = Make("bordered");
    Set(plain, "Border", "0");
    Set(bordered, "Border", "2");
    EXPECT_EQ(policy.ScaledBorder(plain, 64), 0.0);
    // Scale 32 is the standard, so a border of 2 at scale 64 becomes 2 * 64 / 32 = 4.
    EXPECT_EQ(policy.ScaledBorder(bordered, 64), 4.0);
    // The cast picks the overload that takes a record; a bare nullptr would fit the Node overload
    // too.
    EXPECT_EQ(policy.ScaledBorder(static_cast<LayoutInfo const*>(nullptr)), 0.0);
    host->scale = 64;
    // The border of 4 is taken off all four sides and a further 4 off the left and right: 0 + 4 +
    // 4 = 8 and 100 - 8 = 92 across, 4 and 36 down. The plain note below keeps only the sideways
    // 4.
    EXPECT_EQ(policy.TitleDrawingRect(Record(bordered), SRect(0, 0, 100, 40)), SRect(8, 4, 92, 36));
    EXPECT_EQ(policy.TitleDrawingRect(Record(plain), SRect(0, 0, 100, 40)), SRect(4, 0, 96, 40));
}

// One row of the width table. The name becomes part of the test's name, so it must be unique and
// hold only letters, digits and underscores.
struct WidthCase {
    char const* name;
    char const* width;
    char const* title;
    double textSize;
    bool computes;
    double low;  // the answer lies within [low, high]
    double high;
};

class GetWidthForTest : public DrawingPolicyTest,
                        public ::testing::WithParamInterface<WidthCase> {};

TEST_P(GetWidthForTest, WidensInHalfUnitsUpTo30) {
    WidthCase const& c = GetParam();
    Node* note = Make(c.title);
    Set(note, "Width", c.width);
    // The text size and the computes flag are read by GetWidthFor, so both are set before the
    // call.
    policy.SetTextSize(c.textSize);
    policy.computes = c.computes;
    double const w = policy.GetWidthFor(Record(note), SRect(0, 0, 40, 20));
    EXPECT_GE(w, c.low);
    EXPECT_LE(w, c.high);
}

// The cases store the pointer from c_str(), so this string has to outlive the tests and stay
// unchanged. Its 400 letters are too long to fit at any width up to 30.
std::string const kLongTitle(400, 'w');

// The first two rows keep 3 because one has no text size and the other a policy that cannot
// compute. A start of 31 is past the limit and is not pulled back to 30. NeverPast30 allows up to
// 30.5, one half step over the limit. In the last row, adding 0.5 to -1e300 gives -1e300 again in
// a double, so the loop has to notice that the width no longer moves.
INSTANTIATE_TEST_SUITE_P(
    Cases, GetWidthForTest,
    ::testing::Values(WidthCase{"NoTextSize", "3", "x", 0, true, 3, 3},
                      WidthCase{"CannotCompute", "3", kLongTitle.c_str(), 11, false, 3, 3},
                      WidthCase{"AlreadyWide", "31", kLongTitle.c_str(), 11, true, 31, 31},
                      WidthCase{"NeverPast30", "3", kLongTitle.c_str(), 11, true, 30, 30.5},
                      WidthCase{"Fits", "20", "x", 11, true, 20, 20},
                      // A departure: a width from a document that no half step moves (far
                      // below zero) ends the loop instead of hanging it.
                      WidthCase{"FarBelowZero", "-1e300", kLongTitle.c_str(), 11, true, -1e301, 0}),
    [](auto const& info) { return std::string(info.param.name); });

TEST_F(DrawingPolicyTest, AWidthThatIsNoNumberStaysAsItIs) {
    Node* note = Make(kLongTitle);
    Set(note, "Width", "nan");
    policy.SetTextSize(11);
    // NaN is unequal even to itself, so EXPECT_EQ could not pass here.
    EXPECT_TRUE(std::isnan(policy.GetWidthFor(Record(note), SRect(0, 0, 40, 20))));
}

TEST_F(DrawingPolicyTest, ANamedTextColourTakesTheTitleOpacity) {
    Node* note = Make("n");
    Set(note, "NameColor", "red");
    Set(note, "TitleOpacity", "50");
    Set(note, "Opacity", "100");
    // The expected colour comes from the same NodeLook translation, so the test pins only the
    // alpha, 50 percent as 0.5, and not the shade that "red" stands for.
    PColor expected = NodeLook(note).TranslateColor("red");
    expected.SetAlpha(0.5);
    EXPECT_EQ(policy.ChooseTextColor(note, PColor::White()), expected);
}

TEST_F(DrawingPolicyTest, AnAutomaticColourOnATransparentNoteContrastsWithItsMap) {
    // The note is made inside a container of its own so that its map has a background the test can
    // choose.
    Node* container = Make("container");
    Node* note = Make("n", container);
    Set(container, "MapBackgroundColor", "#000000");
    Set(note, "NameColor", "automatic");
    Set(note, "Color", "transparent");
    // White against the black map, although the background given is white.
    EXPECT_EQ(policy.ChooseTextColor(note, PColor::White()), PColor::White());
    // With an opaque colour the note itself is the background: black text on white, and the black
    // map no longer counts.
    Set(note, "Color", "#ffffff");
    EXPECT_EQ(policy.ChooseTextColor(note, PColor::White()), PColor::Black());
    // Without a note there is no contrast to work out, and the answer is black even on black.
    EXPECT_EQ(policy.ChooseTextColor(nullptr, PColor::Black()), PColor::Black());
}

TEST_F(DrawingPolicyTest, OpacitiesBeyondTheRangeAreKeptToIt) {
    Node* note = Make("n");
    Set(note, "NameColor", "automatic");
    Set(note, "TitleOpacity", "250");
    // 250 percent would be an alpha of 2.5 and -50 percent one of -0.5; they are held to 1 and 0.
    EXPECT_EQ(policy.ChooseTextColor(note, PColor::White()).Alpha(), 1.0);
    Set(note, "TitleOpacity", "-50");
    EXPECT_EQ(policy.ChooseTextColor(note, PColor::White()).Alpha(), 0.0);
}

TEST_F(DrawingPolicyTest, AnInvisibleRecordDrawsNothingAndKeepsTheContext) {
    LayoutInfo* hidden = Record(Make("hidden"));
    hidden->SetVisible(false);
    LayoutInfo* shown = Record(Make("shown"));
    RecordingDC dc;
    policy.SetDC(&dc);
    policy.Draw(hidden, SRect(), host->map, false, true);
    EXPECT_EQ(policy.GetDC(), &dc);
    EXPECT_EQ(Count(dc, "SetLineWidth 3"), 0);
    EXPECT_FALSE(policy.IsKeyWindow());
    policy.Draw(shown, SRect(), host->map, false, true);
    EXPECT_EQ(Count(dc, "SetLineWidth 3"), 1);
    // A Draw that goes through lets go of the context, so SetDC is needed again before the next
    // one. The skipped Draw above left it in place.
    EXPECT_EQ(policy.GetDC(), nullptr);
    // The last argument of Draw is the key window flag. It was true for the hidden record as well,
    // but only the Draw that went ahead took it over.
    EXPECT_TRUE(policy.IsKeyWindow());
    // Each Draw saved and restored the context's state.
    EXPECT_EQ(Count(dc, "SaveGState"), 2);
    EXPECT_EQ(Count(dc, "RestoreGState"), 2);
    // Without a context nothing happens.
    policy.Draw(shown, SRect(), host->map, false, false);
    EXPECT_EQ(Count(dc, "SetLineWidth 3"), 1);
}

TEST_F(DrawingPolicyTest, TheBaseDeletesAColumnLayoutItIsGiven) {
    bool deleted = false;
    // Reports its own destruction through a reference, so the flag must outlive the object.
    struct Columns : ColumnLayout {
        explicit Columns(bool& deleted) : deleted_(deleted) {}
        ~Columns() override { deleted_ = true; }
        bool& deleted_;
    };
    policy.UseColumnLayout(std::make_unique<Columns>(deleted));
    EXPECT_TRUE(deleted);
    EXPECT_EQ(policy.Columns(), nullptr);
}

TEST_F(DrawingPolicyTest, NeutralAnswersOfTheBase) {
    LayoutInfo* info = Record(Make("n"));
    EXPECT_EQ(policy.ResizeHandleHitBy(info, SPoint(0, 0)), 0);
    EXPECT_TRUE(policy.LinkWidgetRect(info, SRect(0, 0, 10, 10)).IsEmpty());
    // This rectangle, with -1 on every side, counts as empty and means that there is no widget.
    EXPECT_EQ(policy.LinkWidgetRect(info, SRect(0, 0, 10, 10)), SRect(-1, -1, -1, -1));
    // Text size starts at 11, which is why the NoTextSize case has to set 0 itself.
    EXPECT_EQ(policy.TextSize(), 11.0);
    EXPECT_EQ(policy.HeightForTitle(info, SRect()), 16.0);
    EXPECT_EQ(policy.GetColumn(3), "Name");
    EXPECT_EQ(policy.FontSizeAttribute(), "MapTextSize");
}

// Writes down what the painters are asked to draw.
class RecordingPainters : public ItemPainters {
public:
    // Holds the log by reference, so the log must outlive these painters.
    explicit RecordingPainters(layoutkit::Log& log) : log_(log) {}
    void DrawBadge(DC&, LayoutInfo const& info, std::string const& badge, SRect const&,
                   PColor const&, DarkBackground dark) override {
        log_.push_back("badge " + badge + " for " + info.Name() +
                       (dark == DarkBackground::kYes ? " dark" : " light"));
    }
    void DrawIcon(DC&, Node const*, SRect const&) override { log_.push_back("icon"); }
    void DrawLinkWidget(DC&, SRect const&) override { log_.push_back("link widget"); }
    void DrawSwatch(DC&, LayoutInfo const&, SRect const&, Fills&) override {
        log_.push_back("swatch");
    }

private:
    layoutkit::Log& log_;
};

TEST_F(DrawingPolicyTest, BadgesIconsAndSwatchesGoToThePaintersTheHostHandsIt) {
    Node* note = Make("n");
    Set(note, "Badge", "star");
    LayoutInfo* info = Record(note);
    RecordingDC dc;
    // The context is set first, so that missing painters are the only reason the first DrawBadge
    // logs nothing.
    policy.SetDC(&dc);
    policy.DrawBadge(info, SRect(0, 0, 10, 10), false);
    EXPECT_TRUE(log.empty()) << "nothing is drawn before the host hands it painters";
    policy.SetPainting({std::make_shared<RecordingPainters>(log), nullptr});
    policy.DrawBadge(info, SRect(0, 0, 10, 10), false);
    policy.DrawIcon(note, SRect(0, 0, 10, 10), false);
    policy.DrawSwatch(info, SRect(0, 0, 10, 10));
    // The base's link widget rectangle is none: no widget.
    policy.DrawLinkWidget(info, SRect(0, 0, 10, 10), false);
    EXPECT_EQ(log, (layoutkit::Log{"badge star for n light", "icon", "swatch"}));
}

}  // namespace
}  // namespace plx
