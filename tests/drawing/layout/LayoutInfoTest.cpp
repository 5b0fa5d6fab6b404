/*
 * Pins down what a LayoutInfo, the layout record of one note, answers when fresh, when copied,
 * when its note is hidden and when it is destroyed. Most tests build the record directly on the
 * stack and attach a RecordingController or a FakeHost that share one log, then compare the log
 * with the exact order of messages. Since attaching a controller writes to that log itself, tests
 * clear it before the part they measure. The shared null record is checked for ignoring writes.
 * Parameterised tables cover borders, alignment, shapes and the conversion of doubles to integers.
 */
#include "drawing/layout/LayoutInfo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "graphics/PStyle.h"
#include "drawing/layout/LayoutNumbers.h"
#include "drawing/layout/LayoutTestKit.h"
#include "drawing/layout/NullLayoutInfo.h"
#include "model/Adornment.h"

namespace plx {
namespace {

using layoutkit::Log;
using layoutkit::RecordingController;
using layoutkit::RecordingKeyView;

class LayoutInfoTest : public layoutkit::LayoutFixture {};

TEST_F(LayoutInfoTest, AFreshRecordIsVisibleExpandedLinkableAndUnused) {
    Node* note = Make("a");
    LayoutInfo info(note);
    EXPECT_TRUE(info.IsValid());
    EXPECT_TRUE(info.Visible());
    EXPECT_TRUE(info.Expanded());
    EXPECT_TRUE(info.Linkable());
    EXPECT_TRUE(info.Neighborhood());
    EXPECT_FALSE(info.InUse());
    EXPECT_FALSE(info.Installed());
    EXPECT_FALSE(info.Inside());
    EXPECT_FALSE(info.Highlight());
    EXPECT_FALSE(info.DragHighlight());
    EXPECT_EQ(info.Tracking(), 0);
    EXPECT_EQ(info.HighlightedPart(), 0);
    EXPECT_EQ(info.Frame(), SRect(0, 0, 0, 0));
    EXPECT_FALSE(info.HasStyle());
    EXPECT_EQ(info.GetController(), nullptr);
    EXPECT_EQ(info.TextSize(), 0);
    // No host view yet: the standard scale.
    EXPECT_EQ(info.Scale(), 32.0f);
    // The factor is measured against the standard scale of 32, so 32 / 32 = 1.
    EXPECT_EQ(info.ScaleFactor(), 1.0f);
    EXPECT_EQ(info.Margin(), 0);
    EXPECT_EQ(info.Name(), "a");
}

// Departure: the map lays out a name of more than 4,000 bytes cut there, ending in an ellipsis
// (no character cut in two), because laying out a name of a million letters took minutes; the
// note keeps its whole name.
TEST_F(LayoutInfoTest, AVeryLongNameIsLaidOutCutShort) {
    // In UTF-8 the accented letter takes two bytes, the 4,000th and the 4,001st. A cut at exactly
    // 4,000 bytes would split it, so the cut falls back to 3,999 and the ellipsis follows.
    std::string const name = std::string(3999, 'a') + "\u00e9" + std::string(200000, 'b');
    Node* note = Make(name);
    LayoutInfo info(note);
    // Only DisplayName is shortened; Name still returns every byte.
    EXPECT_EQ(info.Name(), name);
    EXPECT_EQ(info.DisplayName(), std::string(3999, 'a') + "\u2026");
    Node* plain = Make("plain");
    EXPECT_EQ(LayoutInfo(plain).DisplayName(), "plain");
}

TEST_F(LayoutInfoTest, TheNullRecordAnswersNeutrallyAndTakesNoWrites) {
    LayoutInfo* null = LayoutInfo::NullObject();
    // The same pointer comes back on each call, so callers can test for "no record" by comparing
    // addresses.
    EXPECT_EQ(null, LayoutInfo::NullObject());
    EXPECT_FALSE(null->IsValid());
    EXPECT_TRUE(null->InUse());
    EXPECT_FALSE(null->Visible());
    EXPECT_EQ(null->Name(), "null object");
    EXPECT_EQ(null->DebugName(), "null object");
    EXPECT_EQ(null->GetController(), nullptr);
    // These differ from a real record without a host, which answers 32 and 1.
    EXPECT_EQ(null->Scale(), 1.0f);
    EXPECT_EQ(null->ScaleFactor(), 0.0f);
    EXPECT_EQ(null->Opacity(), 1.0);
    EXPECT_EQ(null->ScaledBorder(), 0.0);
    EXPECT_FALSE(null->IsRectangular());
    // The cast asks through the null type itself. If NullObject returned some other type, it would
    // yield a null pointer and the test would crash here.
    EXPECT_EQ(dynamic_cast<NullLayoutInfo*>(null)->SiblingOrder(), 0);
    EXPECT_EQ(dynamic_cast<NullLayoutInfo*>(null)->ChartFont().GetSize(), 12.0f);

    auto controller = std::make_shared<RecordingController>(log);
    // A real record would tell the controller about itself and so write "info ..." to the log. The
    // empty log further down shows that the null record did not.
    null->SetController(controller);
    null->SetVisible(true);
    null->SetInUse(false);
    null->SetFrame(SRect(1, 2, 3, 4));
    null->SetExpanded(true);
    null->SetTextSize(12);
    null->SetTitleHeight(20);
    null->SetPosition(3, 4);
    null->SetStyle(PStyle::Helvetica(12));
    // A departure: the record lets none of these through either, though they are writes it
    // would otherwise inherit; one view's writes to the shared record would reach every other.
    null->SetFrameHeight(40);
    null->SetCheckboxHighlight(true);
    null->CachedTitleWidth(7);
    null->SetMapScale(64);
    null->BeContainer(true);
    // Treemap hands out something that can be written to, so ignoring a setter is not enough: the
    // next call must still answer a weight of 0.
    null->Treemap().weight = 0.5;

    EXPECT_EQ(null->GetController(), nullptr);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(null->Visible());
    EXPECT_TRUE(null->InUse());
    EXPECT_EQ(null->Frame(), SRect(0, 0, 0, 0));
    EXPECT_FALSE(null->Expanded());
    EXPECT_EQ(null->TextSize(), 0);
    EXPECT_EQ(null->TitleHeight(), 0);
    EXPECT_EQ(null->XPos(), 0);
    EXPECT_FALSE(null->HasStyle());
    EXPECT_FALSE(null->CheckboxHighlight());
    EXPECT_EQ(null->CachedTitleWidth(), 0);
    EXPECT_EQ(null->MapScale(), 0);
    EXPECT_FALSE(null->BeContainer());
    EXPECT_EQ(null->Treemap().weight, 0);
}

// One row of the border table. The kind decides how the record is made: for an ordinary note, for
// an adornment of height 0, drawn inside another item, or with no note at all.
struct BorderCase {
    char const* name;
    char const* border;
    double scale;
    enum Kind { kNote, kDivider, kInside, kNoNote } kind;
    double expected;
};

class ScaledBorderTest : public layoutkit::LayoutFixture,
                         public ::testing::WithParamInterface<BorderCase> {};

// The host of these records: only its scale counts.
class ScaleHost : public layoutkit::FakeHost {
public:
    using FakeHost::FakeHost;
};

TEST_P(ScaledBorderTest, BordersInPoints) {
    BorderCase const& c = GetParam();
    ScaleHost host(log);
    host.scale = c.scale;
    // A divider has to be a real adornment, and the zero height set below is what makes it one.
    Node* note = c.kind == BorderCase::kDivider
                     ? Adornment::Create(root, root->YoungestSon(), 0, 0, false)
                     : Make("n");
    if (c.kind == BorderCase::kDivider) Set(note, "Height", "0");
    Set(note, "Border", c.border);
    // A note is made even for kNoNote, but the record is given nullptr, so the border of 2 set on
    // that note cannot affect the answer.
    LayoutInfo info(c.kind == BorderCase::kNoNote ? nullptr : note,
                    c.kind == BorderCase::kInside ? DrawnInside::kYes : DrawnInside::kNo);
    // The scale comes from the host, so the view is attached before the border is asked for.
    info.SetMapView(&host);
    EXPECT_DOUBLE_EQ(info.ScaledBorder(), c.expected);
}

// A thin border of 0.5 at scale 32 rounds away to 0 on an ordinary note but is raised to 1 on a
// divider. 2 at scale 64 gives 2 * 64 / 32 = 4. A record drawn inside answers 1 although its
// border and scale are the same, and so does a record without a note. A border that is not a
// number counts as 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScaledBorderTest,
    ::testing::Values(BorderCase{"ThinOrdinary", "0.5", 32, BorderCase::kNote, 0.0},
                      BorderCase{"ThinDivider", "0.5", 32, BorderCase::kDivider, 1.0},
                      BorderCase{"TwoAtScale64", "2", 64, BorderCase::kNote, 4.0},
                      BorderCase{"TwoInside", "2", 64, BorderCase::kInside, 1.0},
                      BorderCase{"NotANumber", "nan", 32, BorderCase::kNote, 0.0},
                      BorderCase{"NoNote", "2", 32, BorderCase::kNoNote, 1.0}),
    [](auto const& info) { return std::string(info.param.name); });

// Shared by two tables: the alignment tests read the number as the expected alignment, the shape
// tests as 1 for a rectangle and 0 for any other shape.
struct TextCase {
    char const* value;
    int alignment;
};

class NameAlignmentTest : public layoutkit::LayoutFixture,
                          public ::testing::WithParamInterface<TextCase> {};

TEST_P(NameAlignmentTest, CenterRightOrNatural) {
    Node* note = Make("n");
    Set(note, "NameAlignment", GetParam().value);
    EXPECT_EQ(LayoutInfo(note).GetNameAlignment(), GetParam().alignment);
}

// An unknown word such as "middle" is treated like "left" and gives the natural alignment, 0. No
// name generator is passed, so GoogleTest numbers these cases.
INSTANTIATE_TEST_SUITE_P(Cases, NameAlignmentTest,
                         ::testing::Values(TextCase{"center", 1}, TextCase{"right", -1},
                                           TextCase{"left", 0}, TextCase{"", 0},
                                           TextCase{"middle", 0}));

class RectangularTest : public layoutkit::LayoutFixture,
                        public ::testing::WithParamInterface<TextCase> {};

TEST_P(RectangularTest, ShapesThatAreRectangles) {
    Node* note = Make("n");
    Set(note, "Shape", GetParam().value);
    // The shape is checked while the note has no children, because the child made below turns it
    // into a container and the oval would then answer true.
    EXPECT_EQ(LayoutInfo(note).IsRectangular(), GetParam().alignment == 1);
    // Any container is rectangular, whatever its shape.
    Make("child", note);
    EXPECT_TRUE(LayoutInfo(note).IsRectangular());
}

INSTANTIATE_TEST_SUITE_P(Cases, RectangularTest,
                         ::testing::Values(TextCase{"", 1}, TextCase{"rectangle", 1},
                                           TextCase{"oval", 0}));

TEST_F(LayoutInfoTest, CachingTheSameTextSizeKeepsTheTitleMeasures) {
    LayoutInfo info(Make("n"));
    // The size is cached before the measures are stored, since a change of size throws them away.
    info.CacheTextSize(12);
    info.SetTitleHeight(18);
    // With an argument CachedTitleWidth stores the width; without one it reads it back.
    info.CachedTitleWidth(40);
    info.SetSubtitleHeight(9);
    info.CacheTextSize(12);
    EXPECT_EQ(info.TitleHeight(), 18);
    // Going from 12 to 14 makes the old title height, title width and subtitle height wrong for
    // the new text, so all three drop to 0, while the repeated 12 above kept them.
    info.CacheTextSize(14);
    EXPECT_EQ(info.TextSize(), 14);
    EXPECT_EQ(info.TitleHeight(), 0);
    EXPECT_EQ(info.CachedTitleWidth(), 0);
    EXPECT_EQ(info.SubtitleHeight(), 0);
}

TEST_F(LayoutInfoTest, ColumnViewsCountFromOneAndChainTheFocus) {
    LayoutInfo info(Make("n"));
    auto controller = std::make_shared<RecordingController>(log);
    info.SetController(controller);
    // Setting the controller has already logged "info n"; clearing leaves just the focus links.
    log.clear();
    auto first = std::make_shared<RecordingKeyView>("c1", log);
    auto second = std::make_shared<RecordingKeyView>("c2", log);
    info.AddColumnView(1, first);
    info.AddColumnView(2, second);
    // The links form a ring: from the name through the columns in order and back to the name.
    EXPECT_EQ(log, (Log{"name -> c1", "c1 -> c2", "c2 -> name"}));
    EXPECT_EQ(info.GetColumnView(0), nullptr);
    EXPECT_EQ(info.GetColumnView(1), first.get());
    EXPECT_EQ(info.GetColumnView(2), second.get());
    EXPECT_EQ(info.GetColumnView(3), nullptr);
    log.clear();
    // The argument is the number of columns to keep. The second cell is taken out of its view and
    // dropped from the list, so asking for column 2 then gives null.
    info.ColumnsInUse(1);
    EXPECT_EQ(log, (Log{"c2 removed"}));
    EXPECT_EQ(info.GetColumnView(2), nullptr);
}

// A departure: a column number past the end of the list (or below 1) adds the cell last (or
// first) instead of writing outside the list.
TEST_F(LayoutInfoTest, ColumnViewsOutsideTheListGoAtItsEnds) {
    LayoutInfo info(Make("n"));
    auto first = std::make_shared<RecordingKeyView>("c1", log);
    auto last = std::make_shared<RecordingKeyView>("c9", log);
    auto front = std::make_shared<RecordingKeyView>("c0", log);
    info.AddColumnView(1, first);
    info.AddColumnView(9, last);
    // Column 9 became the second cell because the list held one. Column -3 goes in front and
    // pushes the others up by one, so c1 is now column 2 and c9 column 3.
    info.AddColumnView(-3, front);
    EXPECT_EQ(info.GetColumnView(1), front.get());
    EXPECT_EQ(info.GetColumnView(2), first.get());
    EXPECT_EQ(info.GetColumnView(3), last.get());
}

TEST_F(LayoutInfoTest, DestroyingACopyLeavesTheCopiedStyleColumnsAndController) {
    LayoutInfo info(Make("n"));
    auto controller = std::make_shared<RecordingController>(log);
    info.SetController(controller);
    info.SetStyle(PStyle::Helvetica(12));
    info.AddColumnView(1, std::make_shared<RecordingKeyView>("c1", log));
    info.SetFrame(SRect(1, 2, 30, 40));
    info.SetExpanded(false);
    log.clear();
    {
        // The inner block destroys the copy before the checks that follow, so they see what its
        // destruction did to the original.
        LayoutInfo copy(info);
        EXPECT_EQ(copy.Frame(), info.Frame());
        EXPECT_FALSE(copy.Expanded());
        // Style and column views stay with the original, while the frame, the expanded state and
        // the controller are carried over.
        EXPECT_FALSE(copy.HasStyle());
        EXPECT_EQ(copy.GetColumnView(1), nullptr);
        EXPECT_EQ(copy.GetController(), controller);
    }
    EXPECT_TRUE(info.HasStyle());
    EXPECT_NE(info.GetColumnView(1), nullptr);
    // The copy never told the controller it was its record, so it tells it nothing on going.
    EXPECT_TRUE(log.empty());
    // The controller is shared by both records but keeps pointing at the original, which is still
    // alive.
    EXPECT_EQ(controller->info_, &info);
}

TEST_F(LayoutInfoTest, LettingGoOfAControllerTellsItTheNullRecord) {
    auto first = std::make_shared<RecordingController>(log);
    auto second = std::make_shared<RecordingController>(log);
    {
        LayoutInfo info(Make("n"));
        info.SetController(first);
        // Replacing a controller first points the old one at the null record and then tells the
        // new one about this record, which gives the second and third log entries. The fourth
        // comes from the destructor.
        info.SetController(second);
        EXPECT_EQ(first->info_, LayoutInfo::NullObject());
        EXPECT_EQ(second->info_, &info);
    }
    // Destroyed: the recycled controller holds no pointer to the deleted record.
    EXPECT_EQ(second->info_, LayoutInfo::NullObject());
    EXPECT_EQ(log, (Log{"info n", "info null", "info n", "info null"}));
}

TEST_F(LayoutInfoTest, TheNeighbourhoodFadesOnlyOnChange) {
    LayoutInfo info(Make("n"));
    info.SetController(std::make_shared<RecordingController>(log));
    log.clear();
    // A fresh record is already in the neighbourhood, so setting true again changes nothing and
    // must start no animation.
    info.SetNeighborhood(true);
    EXPECT_TRUE(log.empty());
    info.SetNeighborhood(false);
    info.SetNeighborhood(true);
    EXPECT_EQ(log, (Log{"animate opacity 0.8", "animate opacity 1.0"}));
}

TEST_F(LayoutInfoTest, MessagesReachTheControllerAndItsView) {
    layoutkit::FakeHost host(log);
    Node* note = Make("n");
    LayoutInfo info(note);
    info.SetMapView(&host);
    info.SetController(std::make_shared<RecordingController>(log));
    // A height other than 0 is stored so that the effect of Edited, which clears it, can be seen.
    info.SetTitleHeight(20);
    log.clear();
    info.UpdateView();
    info.NeedsDisplay();
    info.EditName();
    info.Edited();
    EXPECT_EQ(info.TitleHeight(), 0);
    info.SetFrame(SRect(10, 10, 50, 30));
    // Moving by (5, -5) turns (10, 10, 50, 30) into (15, 5, 55, 25). The log gives the same frame
    // as origin and size, 40x20. The record's own frame changes at once and does not wait for the
    // animation.
    info.MoveBy(SPoint(5, -5));
    info.Reinstall();
    EXPECT_EQ(log, (Log{"values changed", "adjust view", "needs display", "begin editing",
                        "finished editing", "animate frame 15 5 40x20", "add item view"}));
    EXPECT_EQ(info.Frame(), SRect(15, 5, 55, 25));
}

TEST_F(LayoutInfoTest, AnAdornmentComesToFrontRightAboveTheTopAdornment) {
    layoutkit::FakeHost host(log);
    Node* top = Adornment::Create(root, root->YoungestSon(), 0, 0, false);
    Node* mine = Adornment::Create(root, root->YoungestSon(), 0, 0, false);
    LayoutInfo topInfo(top);
    topInfo.SetController(std::make_shared<RecordingController>(log));
    LayoutInfo info(mine);
    info.SetMapView(&host);
    info.SetController(std::make_shared<RecordingController>(log));
    log.clear();
    // The host starts without a top adornment, so there is nothing to be placed above and the call
    // does nothing.
    info.BringToFront();
    EXPECT_TRUE(log.empty()) << "no top adornment yet";
    // The host holds a plain pointer to the record; a record already on top must not be placed
    // above itself.
    host.topAdornment = &info;
    info.BringToFront();
    EXPECT_TRUE(log.empty()) << "it is the top adornment";
    host.topAdornment = &topInfo;
    info.BringToFront();
    EXPECT_EQ(log, (Log{"add item view above"}));
}

TEST_F(LayoutInfoTest, OnlyTimelineTypesZeroAndOneArePlaced) {
    LayoutInfo info(Make("n"));
    // The first entry spells out std::pair so that the braces after it take the same type; without
    // it auto could not deduce one.
    for (auto [type, placed] : {std::pair{-1, false}, {0, true}, {1, true}, {2, false}}) {
        info.TimelineItemType(type);
        EXPECT_EQ(info.IsInTimeline(), placed) << type;
    }
}

TEST_F(LayoutInfoTest, HiddenNotesMakeInvalidRecords) {
    Node* note = Make("n");
    LayoutInfo info(note);
    // The note is hidden after the record was made, so IsValid has to look at the note on each
    // call. Valid leaves the hiding out and stays true. IsDescendedFrom answers false although the
    // note still sits under root.
    note->Hide();
    EXPECT_FALSE(info.IsValid());
    EXPECT_TRUE(info.Valid());
    EXPECT_FALSE(info.IsDescendedFrom(root));
}

// One input with its two results: cut toward zero, and rounded to the nearest integer.
struct NumberCase {
    double value;
    std::int32_t truncated;
    std::int32_t rounded;
};

class LayoutNumbersTest : public ::testing::TestWithParam<NumberCase> {};

// Positions and measured heights from any document become integers without overflow.
TEST_P(LayoutNumbersTest, DoublesSaturate) {
    // Converting a double that does not fit into an int is undefined in C++, so the range has to
    // be checked before the cast.
    EXPECT_EQ(layout::SaturatingInt(GetParam().value), GetParam().truncated);
    EXPECT_EQ(layout::SaturatingRound(GetParam().value), GetParam().rounded);
}

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

// Halves round away from zero: 2.5 to 3 and -2.5 to -3, while cutting gives 2 and -2. NaN becomes
// 0 and infinity the largest integer. 2147483647.6 tests the edge: cut, it just fits, but rounded
// it would be 2147483648, one too many, so it stays at the maximum.
INSTANTIATE_TEST_SUITE_P(
    Cases, LayoutNumbersTest,
    ::testing::Values(NumberCase{2.5, 2, 3}, NumberCase{-2.5, -2, -3}, NumberCase{-2.7, -2, -3},
                      NumberCase{std::nan(""), 0, 0}, NumberCase{1e300, kMax, kMax},
                      NumberCase{-1e300, kMin, kMin},
                      NumberCase{std::numeric_limits<double>::infinity(), kMax, kMax},
                      NumberCase{2147483647.6, kMax, kMax}));

}  // namespace
}  // namespace plx
