/*
 * Checks what MapItemFormatter writes into the title and subtitle fields of an item view: text,
 * colour, font, alignment, line spacing and visibility. Values come from two places the tests can
 * change, the note's record and the view's policy. A typical test sets them, calls one of the
 * formatter's update methods and reads the fields back, so a change shows up only after the next
 * such call. The different update methods matter, because they do not all touch the same
 * properties. One test at the end needs no view and calls the static SetLeading on a bare field.
 */
#include "mapdraw/MapItemFormatter.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "drawing/paint/PlatformFont.h"
#include "mapview/ItemTestKit.h"
#include "platform/qt/Responder.h"

namespace plx {
namespace {

using itemkit::TestItemView;
using itemkit::TestRecord;

// Answers with fixed values whatever note or layout it is asked about. The fields are public so
// that a test can change an answer between two formattings, as the UTF-8 and subtitle tests do.
class TitlePolicy : public itemkit::PartsPolicy {
public:
    bool HasSubtitle() const override { return subtitles; }
    PColor ChooseTextColor(Node const*, PColor const&) const override { return text; }
    std::shared_ptr<PlatformFont const> GetFont(LayoutInfo const*) const override { return font; }

    bool subtitles = true;
    PColor text = PColor("#ff0000");
    std::shared_ptr<PlatformFont const> font =
        PlatformFont::Make("Liberation Sans", 12, false, false);
};

class FormatterTest : public ::testing::Test {
protected:
    // The application comes first because Qt widgets cannot be built without one. The policy is
    // set before the record is installed, and the formatter comes last because it takes the
    // finished view by plain pointer.
    void SetUp() override {
        test::WidgetApplication();
        view = std::make_unique<TestItemView>();
        view->policy = &policy;
        view->Install(record, SRect(0, 0, 132, 82));
        formatter = std::make_unique<MapItemFormatter>(view.get());
    }
    PlxTextField& name() { return *view->NameField(); }
    PlxTextField& subtitle() { return *view->SubtitleField(); }

    // Declaration order matters: members are destroyed in reverse, so the formatter goes before
    // the view it points to, and the view before the policy it points to.
    TitlePolicy policy;
    TestRecord record;
    std::unique_ptr<TestItemView> view;
    std::unique_ptr<MapItemFormatter> formatter;
};

struct AlignmentCase {
    char const* value;
    TextAlignment expected;
};

class FormatterAlignmentTest : public FormatterTest,
                               public ::testing::WithParamInterface<AlignmentCase> {};

// The match is case-sensitive: "center" centres both fields, while "Center", like an empty value,
// falls back to left.
TEST_P(FormatterAlignmentTest, BothFieldsFollowTheNameAlignmentReadExactly) {
    record.values = {{"NameAlignment", GetParam().value}, {"Subtitle", "sub"}};
    formatter->Update();
    EXPECT_EQ(name().Alignment(), GetParam().expected) << GetParam().value;
    EXPECT_EQ(subtitle().Alignment(), GetParam().expected) << GetParam().value;
}

INSTANTIATE_TEST_SUITE_P(Values, FormatterAlignmentTest,
                         ::testing::Values(AlignmentCase{"center", TextAlignment::kCenter},
                                           AlignmentCase{"right", TextAlignment::kRight},
                                           AlignmentCase{"Center", TextAlignment::kLeft},
                                           AlignmentCase{"RIGHT", TextAlignment::kLeft},
                                           AlignmentCase{"", TextAlignment::kLeft}));

// Each formatting reads the alignment afresh, however the one before it read it.
TEST_F(FormatterTest, BothFieldsFollowAnAlignmentChangedBetweenFormattings) {
    record.values = {{"NameAlignment", "center"}, {"Subtitle", "sub"}};
    formatter->Update();
    record.values["NameAlignment"] = "right";
    formatter->UpdateBeforePlacing();
    EXPECT_EQ(name().Alignment(), TextAlignment::kRight);
    EXPECT_EQ(subtitle().Alignment(), TextAlignment::kRight);
    record.values["NameAlignment"] = "";
    // This call is about the subtitle alone, so the title's alignment is not checked after it.
    formatter->UpdateSubtitle();
    EXPECT_EQ(subtitle().Alignment(), TextAlignment::kLeft);
}

TEST_F(FormatterTest, TheTitleTakesTextColourFontStrikeAndUnderline) {
    record.name = "A title";
    record.values = {{"NameStrike", "true"}};
    record.alias = true;
    record.underlineAliases = true;
    formatter->UpdateTitleWithString("A title");
    EXPECT_EQ(name().Text(), "A title");
    EXPECT_EQ(name().Color(), PColor("#ff0000"));
    // Compares the shared pointers, so an equal font built separately would not pass.
    EXPECT_EQ(name().Font(), policy.font);
    EXPECT_TRUE(name().StruckThrough());
    EXPECT_TRUE(name().Underlined());
    EXPECT_TRUE(name().IsEditable());
    EXPECT_FALSE(name().DrawsBackground());
}

TEST_F(FormatterTest, TextThatIsNotUtf8ChangesOnlyColourAndFont) {
    formatter->UpdateTitleWithString("kept");
    policy.text = PColor("#0000ff");
    // 0xC3 opens a two-byte UTF-8 sequence, but "(" is 0x28, outside the 0x80 to 0xBF range a
    // second byte needs, so the string is invalid.
    formatter->UpdateTitleWithString("bad \xC3(");
    EXPECT_EQ(name().Text(), "kept");
    EXPECT_EQ(name().Color(), PColor("#0000ff"));
}

// Opacity is a percentage: "50" gives an alpha of 0.5. "0" is a real value giving 0.0, and the
// field still counts as shown. Colour channels run to 65535, so the ff in the policy's #ff0000
// reads back as 65535.
TEST_F(FormatterTest, AnAutomaticSubtitleFollowsTheTitleColourAtItsOpacity) {
    record.values = {{"Subtitle", "sub"}, {"SubtitleColor", "automatic"}, {"SubtitleOpacity", "0"}};
    formatter->UpdateSubtitle();
    EXPECT_EQ(subtitle().Text(), "sub");
    EXPECT_EQ(subtitle().Color().Red(), 65535);
    EXPECT_EQ(subtitle().Color().Alpha(), 0.0);
    EXPECT_TRUE(subtitle().IsShown());
    record.values["SubtitleColor"] = "#00ff00";
    record.values["SubtitleOpacity"] = "50";
    formatter->UpdateSubtitle();
    EXPECT_EQ(subtitle().Color().Green(), 65535);
    EXPECT_EQ(subtitle().Color().Alpha(), 0.5);
}

TEST_F(FormatterTest, AViewWithoutSubtitlesHidesTheField) {
    record.values = {{"Subtitle", "sub"}};
    policy.subtitles = false;
    formatter->UpdateSubtitle();
    EXPECT_FALSE(subtitle().IsShown());
}

// The placing of the fields that follows shows or hides the subtitle: before it the formatter
// fills the subtitle in but leaves its visibility, whether the view has subtitles or not.
TEST_F(FormatterTest, BeforeTheFieldsArePlacedTheSubtitleKeepsItsVisibility) {
    record.values = {{"Subtitle", "sub"}, {"SubtitleColor", "#00ff00"}};
    subtitle().hide();
    formatter->UpdateBeforePlacing();
    EXPECT_FALSE(subtitle().IsShown());
    EXPECT_EQ(subtitle().Text(), "sub");
    EXPECT_EQ(subtitle().Color().Green(), 65535);
    EXPECT_EQ(name().Color(), PColor("#ff0000"));
    formatter->Update();
    EXPECT_TRUE(subtitle().IsShown());

    // The opposite direction: the subtitle is now visible, and only the full Update may hide it.
    policy.subtitles = false;
    formatter->UpdateBeforePlacing();
    EXPECT_TRUE(subtitle().IsShown());
    formatter->Update();
    EXPECT_FALSE(subtitle().IsShown());
}

TEST_F(FormatterTest, EditingTheCaptionCountsAsEditing) {
    QWidget window;
    view->setParent(&window);
    EXPECT_FALSE(formatter->IsEditing());
    view->CaptionField()->SetEditable(true);
    ASSERT_TRUE(platform::Responder::MakeFirstResponder(&window, view->CaptionField()));
    EXPECT_TRUE(formatter->IsEditing());
    // A QWidget deletes its children when destroyed. The fixture's unique_ptr owns the view, so it
    // must leave the window before the window goes out of scope, or it would be deleted twice.
    view->setParent(nullptr);
}

TEST_F(FormatterTest, EditingTheTitleStartsFromTheNotesOwnName) {
    record.name = "own name";
    formatter->UpdateTitleForEditing();
    EXPECT_EQ(name().Text(), "own name");
}

}  // namespace
}  // namespace plx

namespace plx {
namespace {

struct LeadingCase {
    char const* leading;
    double spacing;
    // Below the font's height, for a negative leading; none otherwise.
    std::optional<double> belowFontHeight;
};

class FormatterLeadingTest : public FormatterTest,
                             public ::testing::WithParamInterface<LeadingCase> {};

// A negative leading also caps the line height: "-2" gives a spacing of -2 and a maximum of the
// font's height less 2. Zero and positive leadings set no maximum.
TEST_P(FormatterLeadingTest, TheTitleTakesTheNotesLeadingAsLineSpacing) {
    record.name = "A title";
    record.values = {{"NameLeading", GetParam().leading}};
    formatter->UpdateTitleWithString("A title");
    EXPECT_DOUBLE_EQ(name().LineSpacing(), GetParam().spacing);
    // An assertion that stops the test, since the optional is dereferenced below.
    ASSERT_EQ(name().MaximumLineHeight().has_value(), GetParam().belowFontHeight.has_value());
    if (GetParam().belowFontHeight) {
        EXPECT_DOUBLE_EQ(*name().MaximumLineHeight(),
                         policy.font->metrics.height() - *GetParam().belowFontHeight);
    }
}

INSTANTIATE_TEST_SUITE_P(Values, FormatterLeadingTest,
                         ::testing::Values(LeadingCase{"0", 0, std::nullopt},
                                           LeadingCase{"3", 3, std::nullopt},
                                           LeadingCase{"-2", -2, 2.0},
                                           LeadingCase{"-0.5", -0.5, 0.5}));

// With no font the height counts as 0, so the cap is the leading itself, -2.
TEST(FormatterLeading, WithoutAFontANegativeLeadingAloneCapsTheLine) {
    test::WidgetApplication();
    PlxTextField field;
    MapItemFormatter::SetLeading(&field, -2, nullptr);
    EXPECT_DOUBLE_EQ(field.LineSpacing(), -2);
    ASSERT_TRUE(field.MaximumLineHeight().has_value());
    EXPECT_DOUBLE_EQ(*field.MaximumLineHeight(), -2);
    // A null field must be accepted; the check is that the call returns.
    MapItemFormatter::SetLeading(nullptr, -2, nullptr);
}

}  // namespace
}  // namespace plx
