/*
 * Checks how a note's title, subtitle, body text and summary table are measured, coloured and
 * drawn. Record turns a note into a LayoutInfo, the state that the policy and the scribes share:
 * heights, text size and rectangles are left there and read back, so many tests plant values in it
 * before making a scribe. Drawing tests lend the policy a drawing context, let TextScribe format
 * the text, take the context away again and then examine the logged calls or the finished image.
 * The summary table tests run from string functions that need no note to models that must be given
 * a note and updated before they are read.
 */
#include "mapdraw/TitleScribe.h"

#include <gtest/gtest.h>

#include <QImage>

#include <sstream>
#include <string>
#include <vector>

#include "drawing/paint/DC.h"
#include "mapdraw/ChildTable.h"
#include "mapdraw/MapDrawKit.h"
#include "mapdraw/SummaryTableModel.h"
#include "mapdraw/TextScribe.h"
#include "model/Adornment.h"
#include "model/NodeText.h"
#include "platform/core/AttributedString.h"

namespace plx {
namespace {

using drawkit::Calls;
using drawkit::DrawFixture;
using drawkit::IndexOf;

// ---- Titles --------------------------------------------------------------------------------

TEST_F(DrawFixture, ATitleBelowFourPointsHasNoRectangle) {
    Node* note = Note("note");
    // At this size the title gets an empty rectangle rather than a very small one.
    policy.SetTextSize(3);
    LayoutInfo* info = Record(note);
    TitleScribe title(&policy, info, info->BodyRect());
    EXPECT_TRUE(title.GetTitleRect().IsEmpty());
}

TEST_F(DrawFixture, AnEmptySubtitleReservesOneLineWithinTheTitleArea) {
    Node* note = Note("note");
    LayoutInfo* info = Record(note);
    TitleScribe title(&policy, info, info->BodyRect());
    SRect const subtitle = title.GetSubtitleRect();
    EXPECT_FALSE(title.HasSubtitle());
    // Room is reserved even though there is no subtitle, so the height is above 0 while
    // HasSubtitle says no.
    EXPECT_GT(subtitle.Height(), 0);
    EXPECT_EQ(subtitle.Top(), title.GetTitleRect().Bottom());
    // The small tolerance absorbs rounding, as the bottom edge is a sum of floating point heights.
    EXPECT_LE(subtitle.Bottom(), title.TitleDrawingRect().Bottom() + 1e-9);
}

TEST_F(DrawFixture, AnAutomaticSubtitleColourFollowsTheBlendedTitle) {
    Node* box = Note("box");
    Set(box, "Color", "#0000ff");
    Node* child = Note("child", box);
    // White has no part in the expected mix. A blend with the note's own colour in place of the
    // container's would raise the red and fail the comparison.
    Set(child, "Color", "#ffffff");
    Set(child, "NameColor", "#ff0000");
    Set(child, "Subtitle", "sub");
    Set(child, "SubtitleColor", "automatic");
    Set(child, "SubtitleOpacity", "50");
    LayoutInfo* info = Record(child);
    // The container's colour enters the blend for a note drawn inside it, so the record is marked
    // before the scribe is made.
    info->SetInside(true);
    TitleScribe title(&policy, info, info->BodyRect());
    // Three quarters of the title's red, a quarter of the container's blue.
    PColor const expected = PColor("#ff0000").Mix(PColor("#0000ff"), 0.75);
    PColor subtitle = title.SubtitleColor();
    EXPECT_DOUBLE_EQ(subtitle.Alpha(), 0.5);
    // The opacity of 50 percent has been checked by now; alpha goes back to 1 so that the
    // comparison below is about the colour alone.
    subtitle.SetAlpha(1);
    EXPECT_EQ(subtitle, expected);
    // Any other spelling is read as a colour name.
    Set(child, "SubtitleColor", "Automatic");
    EXPECT_NE(TitleScribe(&policy, info, info->BodyRect()).SubtitleColor().Red(), expected.Red());
}

// The factor is what the font size is multiplied by once the note counts as inside its container.
struct ScaleCase {
    char const* interiorScale;
    double factor;
};

class InteriorTitleTest : public DrawFixture, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(InteriorTitleTest, InsideAContainerTheTitleScalesWithTheInterior) {
    Node* box = Note("box");
    Set(box, "InteriorScale", GetParam().interiorScale);
    Node* child = Note("child", box);
    LayoutInfo* info = Record(child);
    // Both sizes come from the same note and record, so the inside mark is the only difference
    // between them.
    double const plain = TitleScribe(&policy, info, info->BodyRect()).FontSize();
    info->SetInside(true);
    double const inside = TitleScribe(&policy, info, info->BodyRect()).FontSize();
    EXPECT_DOUBLE_EQ(inside, plain * GetParam().factor);
}

// The factor is the reciprocal of the scale: 0.5 doubles the size and 2 halves it. A scale of 0
// has no reciprocal and -1 would give a negative size, so both count as 1.
INSTANTIATE_TEST_SUITE_P(Scales, InteriorTitleTest,
                         ::testing::Values(ScaleCase{"0.5", 2.0}, ScaleCase{"2", 0.5},
                                           ScaleCase{"0", 1.0}, ScaleCase{"-1", 1.0}));

TEST_F(DrawFixture, ATitleAndSubtitleOfTwentyPointsSitTwentyDownInSixty) {
    Node* note = Note("note");
    // With no border the frame from 64 to 124 leaves the full 60 points for the title, which the
    // assertion below confirms before the arithmetic relies on it.
    Set(note, "Border", "0");
    LayoutInfo* info = Record(note, SRect(64, 64, 264, 124));
    SRect const drawing = TitleScribe(&policy, info, info->BodyRect()).TitleDrawingRect();
    ASSERT_EQ(drawing.Height(), 60.0);
    // Measures already taken at this width: 12 points of title, 8 of subtitle.
    info->SetTitleHeight(12);
    info->SetSubtitleHeight(8);
    // The heights planted above count only for the width they are stored with. Without this line
    // the scribe would measure the real title and overwrite them.
    info->CachedTitleWidth(drawing.Width());
    TitleScribe const title(&policy, info, info->BodyRect());
    // Title and subtitle take 12 + 8 of the 60 points. Half of the 40 left over goes above them,
    // which makes 20.
    EXPECT_EQ(title.VerticalSlack(), 20);
    EXPECT_EQ(title.GetTitleRect().Top(), drawing.Top() + 20);
    // A note with body text keeps its title at the top.
    NodeText(note).SetText(std::string(40, 'x'));
    Set(note, "MapBodyTextSize", "12");
    // The record's title rectangle is set before the new scribe is made, as the body tests further
    // down also do before they ask whether the body shows.
    info->TitleRect(info->BodyRect());
    EXPECT_EQ(TitleScribe(&policy, info, info->BodyRect()).VerticalSlack(), 0);
}

TEST_F(DrawFixture, ASecondTitlePainterReusesTheMeasuredHeight) {
    Node* note = Note("note");
    LayoutInfo* info = Record(note);
    // The height as really measured; the planted value below differs from it by 7, so reuse and
    // fresh measuring cannot be mixed up.
    double const first = TitleScribe(&policy, info, info->BodyRect()).GetTitleRect().Height();
    // A stored height that could not come from measuring shows it is reused.
    info->SetTitleHeight(first + 7);
    EXPECT_EQ(TitleScribe(&policy, info, info->BodyRect()).GetTitleRect().Height(), first + 7);
    // A new width measures again.
    info->CachedTitleWidth(1);
    EXPECT_EQ(TitleScribe(&policy, info, info->BodyRect()).GetTitleRect().Height(), first);
}

// The title's and subtitle's heights are kept with the text, font, size and width they were
// measured for: each step changes one of them, or goes back to a width measured before, and the
// record answers what a record measuring afresh does.
TEST_F(DrawFixture, TextsAreMeasuredAgainOnlyWhenTheirTextFontSizeOrWidthChanged) {
    Node* note = Note("a title of some words that wraps");
    std::string const longer = "a subtitle of several words, long enough to wrap over lines here";
    Set(note, "Subtitle", longer);
    LayoutInfo* info = Record(note);
    // The lambda returns nothing because a failing ASSERT leaves it with a plain return. That ends
    // only the one step, and the later steps still run.
    auto const measured = [&](SRect const& title) {
        // Clears the title's cached height, so each step puts the question to the kept measures
        // rather than getting the last answer back.
        info->ResetTitleCache();
        double const height = policy.HeightForTitle(info, title);
        double const kept = info->SubtitleHeight();
        // The copy has to measure for itself, which makes it the reference: a stale measure in the
        // original shows up as a difference between the two.
        LayoutInfo fresh(*info);  // a copy keeps no measures
        ASSERT_FALSE(fresh.KeepsMeasures());
        EXPECT_EQ(policy.HeightForTitle(&fresh, title), height);
        EXPECT_EQ(kept, fresh.SubtitleHeight());
        // Guards against agreement on nothing, since two subtitle heights of 0 would also be
        // equal.
        EXPECT_GT(kept, 0.0);
    };
    SRect const wide(10, 20, 230, 200), narrow(10, 20, 90, 200);
    measured(wide);
    // Nothing has changed since the last step, so this is where a kept measure may answer, and it
    // must give the same heights.
    measured(wide);
    EXPECT_TRUE(info->KeepsMeasures());
    Set(note, "Subtitle", "short");
    measured(wide);
    // Back to the earlier text at the same width; the heights of the short subtitle must not
    // linger.
    Set(note, "Subtitle", longer);
    measured(wide);
    Set(note, "SubtitleSize", "160");
    measured(wide);
    Set(note, "NameFont", "DejaVu Serif");
    measured(wide);
    Set(note, "MapTextSize", "150");
    measured(wide);
    // From here the widths alternate with everything else unchanged, so each width must get its
    // own heights back and not those of the width asked for last.
    measured(narrow);
    measured(wide);
    measured(narrow);
    // By now both widths have been measured with the old name, and neither of those results may
    // answer for the new one.
    note->SetName("another title");
    measured(narrow);
    measured(wide);
}

TEST_F(DrawFixture, ATitleWithoutSubtitleKeepsNoMeasures) {
    LayoutInfo* info = Record(Note("a title of some words that wraps"));
    (void)policy.HeightForTitle(info, SRect(10, 20, 230, 200));
    (void)policy.HeightForTitle(info, SRect(10, 20, 90, 200));
    // Two widths were asked for and still nothing is kept: the measures are for notes with a
    // subtitle.
    EXPECT_FALSE(info->KeepsMeasures());
}

// An empty string in a case means that the attribute is left unset; inside puts the note into a
// container whose interior scale is 2.
struct TitleHeightCase {
    char const* label;
    std::string name;
    char const* subtitle;
    char const* badge;
    char const* font;
    char const* size;  // MapTextSize, in percent
    bool inside;
};

class PolicyTitleHeightTest : public DrawFixture,
                              public ::testing::WithParamInterface<TitleHeightCase> {};

// The policy's height question measures without making a whole scribe: it must answer and
// leave in the record what a scribe made for the same rectangle would.
TEST_P(PolicyTitleHeightTest, ThePolicysHeightIsTheScribesAndLeavesTheSameMeasures) {
    TitleHeightCase const& c = GetParam();
    Node* box = Note("box");
    Set(box, "InteriorScale", "2");
    Node* note = Note(c.name, c.inside ? box : nullptr);
    // Looks at the first character, so an empty string skips the call and the note keeps its
    // default instead of being given an empty value.
    if (*c.subtitle) Set(note, "Subtitle", c.subtitle);
    if (*c.badge) Set(note, "Badge", c.badge);
    if (*c.font) Set(note, "NameFont", c.font);
    if (*c.size) Set(note, "MapTextSize", c.size);
    LayoutInfo* info = Record(note);
    info->SetInside(c.inside);
    // Remembered because the scribe is given the title rectangle as its body below. The policy's
    // turn must start from the original one and leave it as it was.
    SRect const body = info->BodyRect();
    SRect const title = policy.TitleDrawingRect(info, SRect(10, 20, 130, 100));

    // Both ways start without a cached title, so each has to measure.
    info->ResetTitleCache();
    info->BodyRect(title);
    double const scribed = TitleScribe(&policy, info, title).GetTitleRect().Height();
    info->BodyRect(body);
    // Taken before the second reset, which would otherwise clear the values the policy's results
    // are compared with.
    double const scribedHeight = info->TitleHeight(), scribedSize = info->TextSize();
    double const scribedSubtitle = info->SubtitleHeight();

    // Without this reset the policy could hand back the height the scribe has just stored, and the
    // comparison would prove nothing.
    info->ResetTitleCache();
    EXPECT_EQ(policy.HeightForTitle(info, title), scribed);
    EXPECT_EQ(info->TitleHeight(), scribedHeight);
    EXPECT_EQ(info->TextSize(), scribedSize);
    EXPECT_EQ(info->SubtitleHeight(), scribedSubtitle);
    EXPECT_EQ(info->BodyRect(), body);
    // Asked again, the measured height is reused and still the same.
    EXPECT_EQ(policy.HeightForTitle(info, title), scribed);
}

// The cases vary one influence at a time: wrapping, subtitle, badge, face, size and an empty name,
// with the interior scale and a subtitle together in the last. The labels become test names, so
// they hold letters only.
INSTANTIATE_TEST_SUITE_P(
    Notes, PolicyTitleHeightTest,
    ::testing::Values(
        TitleHeightCase{"Plain", "note", "", "", "", "", false},
        TitleHeightCase{"Long", std::string(60, 'w') + " and some more words to wrap", "", "", "",
                        "", false},
        TitleHeightCase{"Subtitle", "note", "a subtitle of several words", "", "", "", false},
        TitleHeightCase{"Badge", "a note with a badge beside it", "", "star", "", "", false},
        TitleHeightCase{"SerifFont", "a note in another face", "", "", "DejaVu Serif", "", false},
        TitleHeightCase{"Large", "a large title over lines", "", "", "", "250", false},
        TitleHeightCase{"Tiny", "tiny", "", "", "", "20", false},
        TitleHeightCase{"EmptyName", "", "", "", "", "", false},
        TitleHeightCase{"InsideScaled", "inside a scaled box", "sub", "", "", "", true}),
    [](auto const& info) { return std::string(info.param.label); });

// ---- Body text -----------------------------------------------------------------------------

struct BodyCase {
    char const* name;
    char const* shape;
    std::string text;
    SRect body;
    bool inside;
    bool adornment;
    bool expected;
    // Defaults to false, so only the cases with styled text need to spell it out.
    bool styled = false;  // the text held as RTF alone
};

// Lets a failing case print its name. These names hold blanks and commas, which test names cannot,
// so they are shown this way instead.
std::ostream& operator<<(std::ostream& out, BodyCase const& c) { return out << c.name; }

class DrawingTextTest : public DrawFixture, public ::testing::WithParamInterface<BodyCase> {};

TEST_P(DrawingTextTest, TheBodyShowsOnlyWhereThereIsRoom) {
    BodyCase const& c = GetParam();
    Node* note = c.adornment ? Adornment::Create(root, nullptr, 0, 0, false) : Note("note");
    Set(note, "Shape", c.shape);
    // Fixes the body size the width cases depend on: two sizes make 24 points, more than the
    // narrow frames of 20 and less than the wide ones of 200.
    Set(note, "MapBodyTextSize", "12");
    if (c.styled)
        NodeText(note).SetRTF("{\\rtf1\\ansi " + c.text + "}");
    else
        NodeText(note).SetText(c.text);
    LayoutInfo* info = Record(note, c.body);
    info->SetInside(c.inside);
    if (!c.inside) info->SetFrame(c.body);
    info->TitleRect(c.body);
    // A planted title height makes the room below it predictable: a frame 100 high leaves 86
    // points, while one 20 high leaves 6, less than a single line at size 12.
    info->SetTitleHeight(14);
    EXPECT_EQ(TextScribe(&policy, info).DrawingText(), c.expected);
}

// Forty characters are well past the 27 from which a text counts as long, so the cases using it
// turn on shape, place or height and not on width.
std::string const kLong(40, 'x');

INSTANTIATE_TEST_SUITE_P(
    Bodies, DrawingTextTest,
    ::testing::Values(
        BodyCase{"long text", "", kLong, SRect(0, 0, 200, 100), false, false, true},
        BodyCase{"rectangle", "rectangle", kLong, SRect(0, 0, 200, 100), false, false, true},
        BodyCase{"oval", "oval", kLong, SRect(0, 0, 200, 100), false, false, false},
        BodyCase{"inside", "", kLong, SRect(0, 0, 200, 100), true, false, false},
        BodyCase{"adornment", "", kLong, SRect(0, 0, 200, 100), false, true, false},
        BodyCase{"no text", "", "", SRect(0, 0, 200, 100), false, false, false},
        // 26 bytes: a short text needs a frame two body sizes wide.
        BodyCase{"short, wide", "", std::string(26, 'x'), SRect(0, 0, 200, 100), false, false,
                 true},
        BodyCase{"short, narrow", "", std::string(26, 'x'), SRect(0, 0, 20, 100), false, false,
                 false},
        // 27 bytes count as long: only the height matters.
        BodyCase{"27 bytes, narrow", "", std::string(27, 'x'), SRect(0, 0, 20, 100), false, false,
                 true},
        BodyCase{"no room below the title", "", kLong, SRect(0, 0, 200, 20), false, false, false},
        // Styled text alone is measured by its characters, not by the RTF that holds them.
        BodyCase{"styled, 26 letters, narrow", "", std::string(26, 'x'), SRect(0, 0, 20, 100),
                 false, false, false, true},
        BodyCase{"styled, 27 letters, narrow", "", std::string(27, 'x'), SRect(0, 0, 20, 100),
                 false, false, true, true}));

TEST_F(DrawFixture, OnlyAutoAndAutomaticGiveTheAutomaticBodyColour) {
    Node* note = Note("note");
    Set(note, "Color", "#000000");
    LayoutInfo* info = Record(note);
    // One scribe serves all the checks while the attribute changes under it, so the colour must be
    // read from the note at each call.
    TextScribe const text(&policy, info);
    PColor const automatic = text.BlendedTextColor(PColor("#000000"));
    for (char const* name : {"auto", "automatic"}) {
        Set(note, "MapBodyTextColor", name);
        EXPECT_EQ(text.BodyTextColor(PColor("#000000")), automatic) << name;
    }
    // The spelling is matched with its case: a capital letter makes the word an ordinary colour
    // name, which does not give the automatic colour.
    Set(note, "MapBodyTextColor", "Auto");
    EXPECT_NE(text.BodyTextColor(PColor("#000000")), automatic);
}

TEST_F(DrawFixture, ShortBodiesStartHalfABodySizeBelowTheTitle) {
    Node* note = Note("note");
    Set(note, "Border", "0");
    LayoutInfo* info = Record(note, SRect(0, 0, 200, 100));
    info->TitleRect(SRect(0, 0, 200, 100));
    info->SetTitleHeight(20);
    Set(note, "MapBodyTextSize", "12");
    double const small = TextScribe(&policy, info).TextDrawingBox().Top();
    Set(note, "MapBodyTextSize", "20");
    double const large = TextScribe(&policy, info).TextDrawingBox().Top();
    // Title height 20, half of the body size 12, and an inset of 2 make 28.
    EXPECT_EQ(small, 20 + 6 + 2.0);
    // At size 20 the half size is left out. Only the title and the inset count, which makes 22;
    // with the half size it would be 32.
    EXPECT_EQ(large, 20 + 2.0);
    // Titles reaching below the rectangle leave the body 4 points at its bottom, too low to be
    // inset.
    info->SetTitleHeight(500);
    // The rectangle ends at 100, so the last 4 points start at 96; the inset of 2 seen above is
    // not added.
    EXPECT_EQ(TextScribe(&policy, info).TextDrawingBox().Top(), 96.0);
}

TEST_F(DrawFixture, TextIsLaidOutAtLeast144PointsWideAndClippedToTheBox) {
    Node* note = Note("note");
    NodeText(note).SetText(std::string(60, 'w') + " end");
    Set(note, "MapBodyTextSize", "12");
    LayoutInfo* info = Record(note, SRect(0, 0, 100, 200));
    RecordingDC dc;
    // The policy is lent a pointer to a local context. It is set back to null once the drawing is
    // done, so that no pointer to a destroyed context stays behind.
    policy.SetDC(&dc);
    // The box is 100 wide, less than the 144 the lines are laid out in, so clipping has to hide
    // the rest. It runs from 50 down to 200 and is logged as origin, width and height: 0 50 100
    // 150.
    TextScribe(&policy, info).FormatText(SRect(0, 50, 100, 200), 12);
    policy.SetDC(nullptr);
    Calls const& calls = dc.Calls();
    // Clipped to the box, the lines laid out in a wider one.
    EXPECT_GE(IndexOf(calls, "ClipToRect 0 50 100 150"), 0);
    EXPECT_GE(IndexOf(calls, "ShowText"), 0);
    drawkit::ExpectBalanced(calls);
}

// The body is the note's styled text: a paragraph in larger type takes more room, and its
// words are drawn as they are written.
TEST_F(DrawFixture, BodyTextKeepsTheSizesOfItsRuns) {
    // Draws two paragraphs, the second in bold at the given size, and returns the vertical
    // position at which the second is shown.
    auto secondLine = [&](double size) {
        Node* note = Note("styled " + std::to_string(int(size)));
        platform::AttributedString text("first\n");
        platform::TextAttributes big;
        big.fontSize = size;
        big.bold = true;
        text.Append("second", big);
        NodeText(note).SetRTFD(&text);
        LayoutInfo* info = Record(note, SRect(0, 0, 200, 300));
        RecordingDC dc;
        policy.SetDC(&dc);
        TextScribe(&policy, info).FormatText(SRect(0, 0, 200, 300), 12);
        policy.SetDC(nullptr);
        drawkit::ExpectBalanced(dc.Calls());
        int const first = IndexOf(dc.Calls(), "ShowText");
        int const second = IndexOf(dc.Calls(), "ShowText", first + 1);
        // A missing call is reported as -1. The assertion on the plain result stops the test
        // there, and a larger result of -1 fails the last comparison.
        if (first < 0 || second < 0) return -1.0;
        EXPECT_NE(dc.Calls()[size_t(second)].find("\"second\""), std::string::npos);
        // The logged call starts with the word ShowText and a blank, 9 characters in all; the two
        // numbers after it are the position.
        std::istringstream in(dc.Calls()[size_t(second)].substr(9));
        double x = 0, y = 0;
        in >> x >> y;
        return y;
    };
    double const plain = secondLine(12);
    double const larger = secondLine(36);
    ASSERT_GT(plain, 0);
    // Type of 36 points must push the second line down by more than 12 points compared with type
    // of 12, well beyond any rounding.
    EXPECT_GT(larger, plain + 12);
}

// Plain text has no font of its own: it is drawn as unstyled text is, in the standard face,
// whatever the note's text font (the document's, which the text pane gives new text).
TEST_F(DrawFixture, PlainTextIsDrawnInTheStandardFaceNotTheTextFont) {
    auto drawn = [&](Node* note) {
        // Each note gets Times as its text font. If plain text followed that font, its image would
        // match the serif one and not the sans one.
        Set(note, "TextFont", "Times");
        Set(note, "MapBodyTextSize", "12");
        Set(note, "MapBodyTextColor", "#000000");
        LayoutInfo* info = Record(note, SRect(0, 0, 200, 100));
        QImage image(200, 100, QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds undefined pixels, so it is filled before drawing; otherwise two equal
        // drawings could still compare as different images.
        image.fill(Qt::white);
        {
            // The inner block ends the context before the image is returned, so drawing on it is
            // finished by then. The policy lets go of the context first.
            std::unique_ptr<DC> dc = DC::For(&image);
            policy.SetDC(dc.get());
            TextScribe(&policy, info).FormatText(SRect(0, 0, 200, 100), 12);
            policy.SetDC(nullptr);
        }
        return image;
    };
    auto styled = [&](char const* name, char const* face) {
        Node* note = Note(name);
        platform::TextAttributes font;
        font.fontName = face;
        // The styled runs use the same 12 points as the body size set for the plain note, so the
        // face is the only thing that can differ.
        font.fontSize = 12;
        platform::AttributedString text("Pasted words", font);
        NodeText(note).SetRTFD(&text);
        return drawn(note);
    };
    Node* plain = Note("plain");
    NodeText(plain).SetText("Pasted words");
    QImage const unstyled = drawn(plain);
    EXPECT_EQ(unstyled, styled("sans", "Helvetica"));
    // Shows that the equality above means something: on a display that draws both names in one
    // face, the two images would match whatever the code did.
    EXPECT_NE(unstyled, styled("serif", "Times")) << "the faces differ on this display";
}

// Pairs a note's interior scale with the scale its text is drawn at.
struct TextScaleCase {
    char const* interiorScale;
    double scale;  // the context's scale for a size of 12
};

class BodyTextScaleTest : public DrawFixture,
                          public ::testing::WithParamInterface<TextScaleCase> {};

TEST_P(BodyTextScaleTest, TheTextScalesWithItsOwnInteriorScale) {
    Node* note = Note("note");
    NodeText(note).SetText("text");
    // The record is not marked as inside a container, so the scale that counts here is the one set
    // on the note itself.
    Set(note, "InteriorScale", GetParam().interiorScale);
    LayoutInfo* info = Record(note);
    RecordingDC dc;
    policy.SetDC(&dc);
    TextScribe(&policy, info).FormatText(SRect(0, 0, 200, 100), 12);
    policy.SetDC(nullptr);
    // The call is compared as logged text. The cases expect only 1 or 0.5, so every value other
    // than 1 selects the half scale; a case with a third value would need this line changed.
    std::string const scale = "ScaleCTM " + std::string(GetParam().scale == 1 ? "1 1" : "0.5 0.5");
    EXPECT_GE(IndexOf(dc.Calls(), scale), 0) << GetParam().interiorScale;
}

// Departure: a scale below 0 counts as 1; a 0 keeps its half size.
INSTANTIATE_TEST_SUITE_P(Scales, BodyTextScaleTest,
                         ::testing::Values(TextScaleCase{"1", 1}, TextScaleCase{"2", 0.5},
                                           TextScaleCase{"0", 0.5}, TextScaleCase{"-1", 1}));

// ---- Summary tables ------------------------------------------------------------------------

struct CellCase {
    // The threshold counts bytes, not characters, and the ellipsis comes on top of the bytes that
    // are kept.
    char const* name;
    std::string text;
    long threshold;
    std::string expected;
};

std::ostream& operator<<(std::ostream& out, CellCase const& c) { return out << c.name; }

class CellPassTest : public ::testing::TestWithParam<CellCase> {};

TEST_P(CellPassTest, CellsAreShortenedAndNumbersGivenTwoDecimals) {
    CellCase const& c = GetParam();
    // Each cell comes back followed by a bar, the last one too, while an empty text has no cells
    // and stays empty.
    EXPECT_EQ(SummaryTableModel::TruncateCells(c.text, c.threshold), c.expected);
}

// Only numbers with a point are rewritten: 3.14159 becomes 3.14 and 0.5 becomes 0.50, while 12 and
// -2 stay whole. A bar at the end of the input opens one more, empty cell, so +4| returns with two
// bars. A bar between double quotes belongs to its cell and does not split it.
INSTANTIATE_TEST_SUITE_P(
    Cells, CellPassTest,
    ::testing::Values(CellCase{"numbers", "3.14159|12|0.5|-2", 16, "3.14|12|0.50|-2|"},
                      CellCase{"not numbers", "0.0|abc|1e3|+4|", 16, "0.0|abc|1e3|+4||"},
                      // Threshold 16: 15 bytes and the ellipsis.
                      CellCase{"cut", std::string(20, 'a'), 16,
                               std::string(15, 'a') + "\xE2\x80\xA6|"},
                      // A cut inside a two-byte character keeps the character whole (or drops it).
                      CellCase{"cut inside \xC3\xA9", std::string(14, 'a') + "\xC3\xA9" + "bbbb",
                               16, std::string(14, 'a') + "\xE2\x80\xA6|"},
                      // Departure: nothing is cut below a threshold of 1.
                      CellCase{"threshold 0", std::string(20, 'a'), 0, std::string(20, 'a') + "|"},
                      CellCase{"threshold -3", "abc", -3, "abc|"}, CellCase{"empty", "", 16, ""},
                      CellCase{"quotes keep their bar", "\"a|b\"|c", 16, "\"a|b\"|c|"}));

TEST(SummaryTableModelTest, ANumberIsANonZeroRunOfDigitsWithAtMostOnePoint) {
    for (char const* yes : {"12", "-3.5", ".25", "007"})
        EXPECT_TRUE(SummaryTableModel::IsNumber(yes));
    // Zero does not count as a number in either spelling, in step with the 0.0 cell above that
    // keeps its single decimal.
    for (char const* no : {"0", "0.00", "1e3", "+4", "1,200", "", "-", ".", "1.2.3"})
        EXPECT_FALSE(SummaryTableModel::IsNumber(no)) << no;
}

struct SplitCase {
    char const* expression;
    std::vector<std::string> columns;
};

class ParseExpressionTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(ParseExpressionTest, TheExpressionSplitsIntoColumns) {
    EXPECT_EQ(SummaryTableModel::ParseExpression(GetParam().expression), GetParam().columns);
}

// A bar in single or double quotes separates, even with blanks beside it inside the quotes, but
// blanks outside the plus signs stay with the columns. A separator at the end adds no column; one
// at the start does, and that empty column reads as two quotes.
INSTANTIATE_TEST_SUITE_P(Expressions, ParseExpressionTest,
                         ::testing::Values(SplitCase{"$A+'|'+$B", {"$A", "$B"}},
                                           SplitCase{"$A + \" | \" + $B", {"$A ", " $B"}},
                                           SplitCase{"$A+'|'+", {"$A"}}, SplitCase{"$A", {"$A"}},
                                           SplitCase{"", {}},
                                           SplitCase{"+'|'+$B", {"\"\"", "$B"}}));

TEST(SummaryTableModelTest, SpareWidthGoesToEveryColumnButTheFirstAtMostFiveSizes) {
    std::vector<double> widths{40, 50, 30};
    // The widths add up to 120, which leaves 80 to share: 40 for each of the last two columns,
    // below the limit of five sizes of 10.
    SummaryTableModel::ExpandToFill(widths, 200, 10);
    EXPECT_EQ(widths, (std::vector<double>{40, 90, 70}));
    widths = {40, 50, 30};
    // Now 180 are spare, 90 for each of the two, and the limit of 50 holds them to 100 and 80. The
    // rest stays unused.
    SummaryTableModel::ExpandToFill(widths, 300, 10);
    EXPECT_EQ(widths, (std::vector<double>{40, 100, 80}));
    widths = {400};
    // The first column is not widened, so a lone column has nothing to share, and one wider than
    // the table is not cut down either.
    SummaryTableModel::ExpandToFill(widths, 300, 10);
    EXPECT_EQ(widths, (std::vector<double>{400}));
    widths = {200, 200};
    // These widths exceed the table by 100. There is nothing spare, and the columns are not
    // narrowed to fit.
    SummaryTableModel::ExpandToFill(widths, 300, 10);
    EXPECT_EQ(widths, (std::vector<double>{200, 200}));
}

class SummaryTableFixture : public DrawFixture {
protected:
    // Names the children c0, c1 and so on, which the tests can expect in the rows when the
    // expression is $Name.
    Node* Table(int children, std::string const& expression, std::string const& heading) {
        Node* box = Note("box");
        Set(box, "Width", "6");
        Set(box, "TableExpression", expression);
        Set(box, "TableHeading", heading);
        for (int i = 0; i < children; ++i) Make("c" + std::to_string(i), box);
        return box;
    }
};

TEST_F(SummaryTableFixture, SixRowsOfFourteenFitUnderAHeadingInAHundredPoints) {
    Node* box = Table(20, "$Name", "Name");
    SummaryTableModel model;
    model.setTsize(12);
    model.setFrame(SRect(0, 0, 200, 100));
    // The node is set before updateModel, which reads the rows from it.
    model.setNode(box);
    model.updateModel();
    EXPECT_EQ(model.rows(), 20);
    EXPECT_EQ(model.rowHeight(), 14);
    // Six rows and a heading of 14 points each take 98 of the 100, so a seventh row has no room.
    EXPECT_EQ(model.visibleRows(), 6);
    // With no text size there is no row height to divide by, and the answer is 0 rows.
    model.setTsize(0);
    EXPECT_EQ(model.visibleRows(), 0);
}

TEST_F(SummaryTableFixture, HeadingsInQuotesAndExtraHeadingsAreRead) {
    Node* box = Table(2, "$Name+'|'+$Width", "\"Name|Width|More\"");
    SummaryTableModel model;
    model.setNode(box);
    model.updateModel();
    // The quotes around the whole heading text are taken off before it is split at the bars.
    EXPECT_EQ(model.heading(), "Name|Width|More");
    // The longer list decides: two expressions and three headings make three columns.
    EXPECT_EQ(model.columns(), 3);
    // Row -1 is the heading row; the children count from 0.
    EXPECT_EQ(model.textForColumn(1, -1), "Width");
    EXPECT_EQ(model.textForColumn(0, 0), "c0");
    // A column or row past the end reads as empty text, so callers can ask without checking the
    // range first.
    EXPECT_EQ(model.textForColumn(7, 0), "");
    EXPECT_EQ(model.textForRow(99), "");
}

TEST_F(SummaryTableFixture, CarriageReturnsAndLineFeedsInARowBecomeSpaces) {
    // Made with no children of its own, because the test needs to hold on to the child whose text
    // it sets.
    Node* box = Table(0, "$Text", "");
    Node* child = Make("child", box);
    NodeText(child).SetText("x\r\ny");
    SummaryTableModel model;
    model.setNode(box);
    model.updateModel();
    ASSERT_EQ(model.rows(), 1);
    // Each of the two characters becomes a space of its own, so the pair leaves two blanks; the
    // bar is the usual end of a cell.
    EXPECT_EQ(model.getRow(0), "x  y|");
}

TEST_F(SummaryTableFixture, RowsStartBelowTheHeadingAndNoneStartsPastTheBottom) {
    Node* box = Table(3, "$Name", "Name");
    PStyle* style = nullptr;
    ChildTable table(nullptr, SRect(0, 0, 200, 50), 12, style);
    table.For(box);
    EXPECT_EQ(table.RowBounds(0).Top(), 18.0);  // 14 + 4
    // Row 3 would start at 18 + 3 x 14 = 60, below the table's bottom at 50, so its bounds are
    // empty.
    EXPECT_TRUE(table.RowBounds(3).IsEmpty());
    Set(box, "TableHeading", "");
    // For is called again after the heading was cleared, so that the table takes up the change;
    // its rows then start at the very top.
    table.For(box);
    EXPECT_EQ(table.RowBounds(0).Top(), 0.0);
}

}  // namespace
}  // namespace plx
