/*
 * Draws a note's prototype tab into a recording device and checks the list of drawing calls that
 * comes back. The fixture builds a small map with a note and a possible prototype; a test
 * completes that state, wraps the note in a LayoutInfo and passes it to Draw. FirstWith turns
 * recorded calls into positions, so that their order can be compared. Two groups draw nothing: the
 * title colour is asked for directly with two colours, and the document's kept answer about
 * prototype use is checked through its stamp.
 */
#include "mapview/PlxPrototypeTab.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "graphics/SFont.h"
#include "graphics/SRect.h"
#include "drawing/layout/LayoutInfo.h"
#include "drawing/paint/RecordingDC.h"
#include "drawing/paint/SFontMeasure.h"
#include "model/Hypertext.h"
#include "model/Node.h"
#include "model/NodeFacade.h"
#include "model/NodeLook.h"
#include "support/DocumentFixture.h"
#include "support/WidgetApplication.h"

namespace plx {
namespace {

using Calls = std::vector<std::string>;

// Gives the index of the first call that starts with the prefix, or -1 when there is none. As -1
// is below each index, a missing call fails the "at least 0" checks and the "later than" checks
// alike, but it must be ruled out before the result is used as an index.
std::ptrdiff_t FirstWith(Calls const& calls, std::string const& prefix) {
    auto it = std::find_if(calls.begin(), calls.end(),
                           [&](std::string const& c) { return c.rfind(prefix, 0) == 0; });
    return it == calls.end() ? -1 : it - calls.begin();
}

// A map whose notes may use the prototype "Proto": the note "Note" in the container "Map".
class PrototypeTabTest : public test::DocumentFixture {
protected:
    void SetUp() override {
        test::WidgetApplication();
        test::DocumentFixture::SetUp();
        map = Make("Map");
        note = Make("Note", map);
        // Made as an ordinary note. Until it is marked, the document has no prototype, which the
        // NoPrototypes case and the PrototypeUse cases start from.
        proto = Make("Proto");
        map->Set("MapBackgroundColor", "#ffffff");
        note->Set("Color", "#ffff00");
    }
    // Two separate steps: the mark makes the document one that uses prototypes, and SetPrototype
    // gives this note one whose name can be the title.
    void UsePrototype() {
        proto->SetBoolean("IsPrototype", true);
        note->SetPrototype(proto, false);
    }
    // Each call records into a new device, so the result holds one drawing only. The default size
    // of 12 is well above the 7.0 at which a title is already shown.
    Calls Draw(LayoutInfo const& record, SRect const& rect, double textSize = 12) {
        RecordingDC dc;
        PlxPrototypeTab tab(&record);
        tab.SetTextSize(textSize);
        tab.DrawInRect(rect, &dc);
        return dc.Calls();
    }

    Node* map = nullptr;
    Node* note = nullptr;
    Node* proto = nullptr;
    // Left, top, right, bottom: 100 wide and 16 high.
    SRect const tab{20, 10, 120, 26};
};

// What a case spoils. kNothing is the control: without it, a tab that never drew would pass the
// other four.
enum class Missing { kNothing, kInside, kNoPrototypes, kEmptyRect, kNoNote };

struct NothingCase {
    char const* name;
    Missing missing;
};

class PrototypeTabNothing : public PrototypeTabTest,
                            public ::testing::WithParamInterface<NothingCase> {};

TEST_P(PrototypeTabNothing, IsNotDrawnAtAllWithoutAllItNeeds) {
    Missing const missing = GetParam().missing;
    // The other cases do get a prototype, so that each fails to draw for its own reason alone.
    if (missing != Missing::kNoPrototypes) UsePrototype();
    LayoutInfo record(missing == Missing::kNoNote ? nullptr : note);
    if (missing == Missing::kInside) record.SetInside(true);
    SRect const rect = missing == Missing::kEmptyRect ? SRect(20, 10, 20, 26) : tab;
    Calls const calls = Draw(record, rect);
    // The list must be wholly empty, so even a call that only sets a colour or a clip would fail
    // here.
    EXPECT_EQ(calls.empty(), missing != Missing::kNothing);
}

INSTANTIATE_TEST_SUITE_P(Cases, PrototypeTabNothing,
                         ::testing::Values(NothingCase{"AllThere", Missing::kNothing},
                                           NothingCase{"Inside", Missing::kInside},
                                           NothingCase{"NoPrototypes", Missing::kNoPrototypes},
                                           NothingCase{"EmptyRect", Missing::kEmptyRect},
                                           NothingCase{"NoNote", Missing::kNoNote}),
                         [](auto const& info) { return std::string(info.param.name); });

struct TitleCase {
    char const* name;
    double textSize;
    // The document uses prototypes in either case; otherwise no tab would be drawn and the missing
    // title would prove nothing.
    bool hasPrototype;
    bool titled;
};

class PrototypeTabTitle : public PrototypeTabTest,
                          public ::testing::WithParamInterface<TitleCase> {};

TEST_P(PrototypeTabTitle, TheTintedTabAndTheTitleWhenThereIsOneToRead) {
    TitleCase const& c = GetParam();
    if (c.hasPrototype)
        UsePrototype();
    else
        proto->SetBoolean("IsPrototype", true);  // the document uses prototypes, the note not
    LayoutInfo record(note);
    Calls const calls = Draw(record, tab, c.textSize);
    // The tab is filled with the note's own yellow at 0.5, set before the first fill. A FillPath
    // that is missing gives -1 and fails the comparison too.
    std::ptrdiff_t const tint = FirstWith(calls, "SetFillColor #ffff00 0.5");
    ASSERT_GE(tint, 0);
    EXPECT_GT(FirstWith(calls, "FillPath"), tint);
    EXPECT_EQ(FirstWith(calls, "ShowText") >= 0, c.titled);
}

INSTANTIATE_TEST_SUITE_P(Cases, PrototypeTabTitle,
                         ::testing::Values(TitleCase{"TooSmall", 6.5, true, false},
                                           TitleCase{"SmallestShown", 7.0, true, true},
                                           TitleCase{"NoPrototype", 12, false, false}),
                         [](auto const& info) { return std::string(info.param.name); });

TEST_F(PrototypeTabTest, TheTitleIsClippedAndEndsFivePointsBeforeTheRightEdge) {
    UsePrototype();
    LayoutInfo record(note);
    Calls const calls = Draw(record, tab);
    // The clip is written as left, top, width, height: the tab is 100 wide, and 5 less leaves 95,
    // so its right edge is at 20 + 95 = 115.
    std::ptrdiff_t const clip = FirstWith(calls, "ClipToRect 20 10 95 16");
    std::ptrdiff_t const text = FirstWith(calls, "ShowText");
    ASSERT_GE(clip, 0);
    ASSERT_GT(text, clip);
    double x = 0, y = 0;
    ASSERT_EQ(std::sscanf(calls[text].c_str(), "ShowText %lf %lf", &x, &y), 2) << calls[text];
    // Measured with the name font and the size 12 that Draw uses by default, in a rectangle far
    // wider than the word. Another font or size here would shift the expected end.
    double const width =
        paint::Width(SFont(NodeLook(note).NameFont(), 12), "Proto", SRect(0, 0, 1000, 100));
    EXPECT_NEAR(x + width, 115, 0.5) << "a short name ends at the clip's right edge";

    // A name too long for the tab must not widen the clip.
    proto->SetName("A prototype with a name far longer than its tab");
    Calls const longer = Draw(record, tab);
    EXPECT_GE(FirstWith(longer, "ClipToRect 20 10 95 16"), 0);
}

struct ColourCase {
    char const* name;
    char const* background;
    char const* note;
    char const* title;
};

class PrototypeTabTitleColour : public ::testing::TestWithParam<ColourCase> {};

// White on yellow is too close, so black is used; black on #202020 is too close, so white is used.
// Two equal mid-tone colours give black, while #202040 on yellow is kept as it is.
TEST_P(PrototypeTabTitleColour, IsTheBackgroundUnlessTooCloseToTheTab) {
    ColourCase const& c = GetParam();
    EXPECT_EQ(PlxPrototypeTab::TitleColor(PColor(c.background), PColor(c.note)), PColor(c.title));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PrototypeTabTitleColour,
    ::testing::Values(ColourCase{"WhiteMapYellowNote", "#ffffff", "#ffff00", "#000000"},
                      ColourCase{"WhiteMapDarkBlueNote", "#ffffff", "#000080", "#ffffff"},
                      ColourCase{"BlackMapDarkNote", "#000000", "#202020", "#ffffff"},
                      ColourCase{"DarkMapYellowNote", "#202040", "#ffff00", "#202040"},
                      ColourCase{"SameColour", "#80a0c0", "#80a0c0", "#000000"}),
    [](auto const& info) { return std::string(info.param.name); });

// --- Whether the document uses prototypes, asked for every drawn tab ---

enum class Step { kMark, kUnmark, kGivePrototype, kHideMarked, kMakeMarked };

struct UseCase {
    char const* name;
    // Whether "Other" is marked before the first question, and so also the first answer expected,
    // as no other note is marked then.
    bool markedFirst;
    Step step;
    bool after;
};

class PrototypeUse : public PrototypeTabTest, public ::testing::WithParamInterface<UseCase> {};

TEST_P(PrototypeUse, IsKeptUntilAChangeThatCanAlterIt) {
    UseCase const& c = GetParam();
    Node* other = Make("Other", map);
    if (c.markedFirst) other->SetBoolean("IsPrototype", true);
    LayoutInfo record(note);
    bool const before = c.markedFirst;
    ASSERT_EQ(record.UsingPrototypes(), before);
    // Kept: asking again finds the answer at the same stamp.
    uint64_t const stamp = doc->PrototypeUseStamp();
    // The question above had to come first, as it is what leaves an answer to be found under this
    // stamp. Asking again must not move the stamp, or the answer would be worked out anew for each
    // tab.
    EXPECT_EQ(doc->KnownPrototypeUse(stamp), std::optional<bool>(before));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(record.UsingPrototypes(), before);
    EXPECT_EQ(doc->PrototypeUseStamp(), stamp);

    switch (c.step) {
        case Step::kMark:
            other->SetBoolean("IsPrototype", true);
            break;
        case Step::kUnmark:
            other->Remove("IsPrototype");
            break;
        case Step::kGivePrototype:
            // proto is not marked in this test, so a note that merely has a prototype is enough
            // for the answer to become true.
            note->SetPrototype(proto, false);
            break;
        case Step::kHideMarked:
            other->Hide();
            break;
        case Step::kMakeMarked:
            Make("Marked", map)->SetBoolean("IsPrototype", true);
            break;
    }
    // A new stamp is what makes the kept answer stale; the same record then has to give the new
    // one.
    EXPECT_NE(doc->PrototypeUseStamp(), stamp);
    EXPECT_EQ(record.UsingPrototypes(), c.after);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PrototypeUse,
    ::testing::Values(UseCase{"Marked", false, Step::kMark, true},
                      UseCase{"Unmarked", true, Step::kUnmark, false},
                      UseCase{"GivenAPrototype", false, Step::kGivePrototype, true},
                      UseCase{"MarkedNoteHidden", true, Step::kHideMarked, false},
                      UseCase{"MarkedNoteMade", false, Step::kMakeMarked, true}),
    [](auto const& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace plx
