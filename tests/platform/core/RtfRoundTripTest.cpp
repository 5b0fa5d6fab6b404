/*
 * Writes attributed strings as RTF and as an RTFD archive, and checks that reading them back gives
 * an equal string. Builder functions make the samples, kCases lists them, and two parameterised
 * tests send each entry through Write and then Read. The plain tests after them cover what a round
 * trip alone cannot show: the exact RTF text, and the inputs that come back changed, such as line
 * endings, attachments and rounded values.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "platform/core/AttributedString.h"
#include "platform/core/RtfReader.h"
#include "platform/core/RtfWriter.h"
#include "platform/core/RtfdArchive.h"
#include "support/CaseName.h"

namespace plx::platform {
namespace {

using test::operator<<;

struct RoundTripCase {
    const char* name;
    AttributedString (*make)();
};

// The parameter is a plain function pointer, so the lambdas passed here must not capture.
TextAttributes With(void (*change)(TextAttributes&)) {
    TextAttributes a;
    change(a);
    return a;
}

AttributedString Empty() { return AttributedString(); }

AttributedString PlainAscii() { return AttributedString("Hello, world"); }

// Braces and the backslash are RTF syntax; unescaped, {} would read as an empty group and vanish.
AttributedString SpecialCharacters() {
    return AttributedString("braces {} and \\ back\tslash; quotes \"x\" 'y'");
}

// The last U+FFFC has no attachment and must survive as ordinary text. The literal is split before
// "end" because \xA0 would otherwise take the e as a further hex digit.
AttributedString NonAsciiAndAstral() {
    return AttributedString(
        "caf\xC3\xA9 \xE2\x82\xAC 5 \xE3\x81\x82 \xF0\x9F\x98\x80 \xC2\xA0"
        "end \xEF\xBF\xBC");
}

// U+2028 separates lines within a paragraph, so it must not come back as a line feed.
AttributedString Paragraphs() {
    AttributedString s("first\nsecond\n\nfourth\xE2\x80\xA8same paragraph\n");
    return s;
}

AttributedString CharacterFormats() {
    AttributedString s("plain ");
    s.Append("bold", With([](TextAttributes& a) { a.bold = true; }));
    s.Append(" italic", With([](TextAttributes& a) { a.italic = true; }));
    s.Append(" both", With([](TextAttributes& a) { a.bold = a.italic = true; }));
    s.Append(" under", With([](TextAttributes& a) { a.underline = UnderlineStyle::Single; }));
    s.Append(" double", With([](TextAttributes& a) { a.underline = UnderlineStyle::Double; }));
    s.Append(" thick", With([](TextAttributes& a) { a.underline = UnderlineStyle::Thick; }));
    s.Append(" struck", With([](TextAttributes& a) { a.strikethrough = true; }));
    return s;
}

// 10.5 points needs RTF's half-point unit (21), and the last run has default attributes, so an
// earlier font must not leak into it.
AttributedString FontsAndSizes() {
    AttributedString s("Helvetica 12 ", With([](TextAttributes& a) {
                           a.fontName = "Helvetica";
                           a.fontSize = 12;
                       }));
    s.Append("Hoefler 10.5 ", With([](TextAttributes& a) {
                 a.fontName = "HoeflerText-Regular";
                 a.fontSize = 10.5;
             }));
    s.Append("again ", With([](TextAttributes& a) {
                 a.fontName = "Helvetica";
                 a.fontSize = 36;
                 a.bold = true;
             }));
    s.Append("accented name ", With([](TextAttributes& a) { a.fontName = "Caf\xC3\xA9 Sans"; }));
    s.Append("default", {});
    return s;
}

AttributedString Colours() {
    AttributedString s(
        "red ", With([](TextAttributes& a) { a.SetForeground(TextColor::FromRgb8(255, 0, 0)); }));
    s.Append("on yellow ", With([](TextAttributes& a) {
                 a.SetForeground(TextColor::FromRgb8(0, 0, 128));
                 a.SetBackground(TextColor::FromRgb8(255, 255, 0));
             }));
    s.Append("background only",
             With([](TextAttributes& a) { a.SetBackground(TextColor::FromRgb8(255, 0, 0)); }));
    return s;
}

AttributedString ParagraphStyles() {
    AttributedString s("centred\nindented with tabs\tx\tz\nplain last");
    ParagraphStyle centred;
    centred.alignment = TextAlignment::Center;
    centred.paragraphSpacing = 6;
    centred.lineHeightMultiple = 1.5;
    s.SetParagraphStyle(TextRange{0, 8}, centred);
    ParagraphStyle indented;
    indented.alignment = TextAlignment::Justified;
    indented.headIndent = 36;
    indented.firstLineHeadIndent = 18;
    indented.tailIndent = -20;
    indented.paragraphSpacingBefore = 3.5;
    indented.lineSpacing = 2;
    indented.minimumLineHeight = 14;
    indented.tabStops = {TabStop{72, TabStop::Kind::Left}, TabStop{144, TabStop::Kind::Right},
                         TabStop{200, TabStop::Kind::Center},
                         TabStop{250.5, TabStop::Kind::Decimal}};
    // Start and length: the second paragraph begins at 8 and has 23 units with its tabs and line
    // feed, so it ends at 31 and "plain last" keeps the default style.
    s.SetParagraphStyle(TextRange{8, 23}, indented);
    return s;
}

AttributedString Links() {
    AttributedString s("see ");
    s.Append("the site", With([](TextAttributes& a) {
                 a.link = "https://example.com/path?q=1&r=caf%C3%A9#frag";
                 a.underline = UnderlineStyle::Single;
             }));
    s.Append(" or ", {});
    s.Append("\xC3\xA9t\xC3\xA9 {x}", With([](TextAttributes& a) {
                 a.link = "file:///tmp/a%20b";
                 a.bold = true;
             }));
    return s;
}

AttributedString Mixed() {
    AttributedString s = CharacterFormats();
    s.Append("\n", {});
    s.Append(Colours());
    s.Append("\n", {});
    s.Append(Links());
    ParagraphStyle right;
    right.alignment = TextAlignment::Right;
    // Covers just the paragraph holding index 0, so the colours and links below it keep the
    // default alignment.
    s.SetParagraphStyle(s.ParagraphRange(0), right);
    return s;
}

AttributedString StyledLastParagraph() {
    AttributedString s("first\nlast without a break");
    ParagraphStyle style;
    style.alignment = TextAlignment::Right;
    style.tailIndent = -20;
    // Index 6 is the first unit after "first\n", and the length of 100 runs past the 20 units
    // left. With no closing break, the style has to survive without a paragraph end to carry it.
    s.SetParagraphStyle(TextRange{6, 100}, style);
    return s;
}

const RoundTripCase kCases[] = {
    {"StyledLastParagraph", StyledLastParagraph},
    {"Empty", Empty},
    {"PlainAscii", PlainAscii},
    {"SpecialCharacters", SpecialCharacters},
    {"NonAsciiAndAstral", NonAsciiAndAstral},
    {"Paragraphs", Paragraphs},
    {"CharacterFormats", CharacterFormats},
    {"FontsAndSizes", FontsAndSizes},
    {"Colours", Colours},
    {"ParagraphStyles", ParagraphStyles},
    {"Links", Links},
    {"Mixed", Mixed},
};

class RtfRoundTripTest : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(RtfRoundTripTest, WriteThenReadGivesTheSameText) {
    AttributedString original = GetParam().make();
    std::string rtf = RtfWriter::Write(original);
    AttributedString read;
    RtfReader::Result result = RtfReader::Read(rtf, read);
    // An unreadable result stops the test; an incomplete one is reported but still lets the
    // comparisons run.
    ASSERT_TRUE(result.readable) << rtf;
    EXPECT_TRUE(result.complete) << result.message;
    EXPECT_EQ(read.String(), original.String()) << rtf;
    EXPECT_EQ(read, original) << rtf;
}

TEST_P(RtfRoundTripTest, RtfdKeepsTheSameText) {
    AttributedString original = GetParam().make();
    AttributedString read;
    ASSERT_TRUE(RtfdArchive::Read(RtfdArchive::Write(original), read));
    EXPECT_EQ(read, original);
}

INSTANTIATE_TEST_SUITE_P(Cases, RtfRoundTripTest, ::testing::ValuesIn(kCases), test::CaseName());

TEST(RtfWriterTest, WritesWhatOtherReadersExpect) {
    AttributedString s("caf\xC3\xA9 ", With([](TextAttributes& a) {
                           a.fontName = "Helvetica";
                           a.fontSize = 12;
                           a.bold = true;
                       }));
    s.Append("\xE2\x82\xAC\n",
             With([](TextAttributes& a) { a.SetForeground(TextColor::FromRgb8(255, 0, 0)); }));
    std::string rtf = RtfWriter::Write(s);
    EXPECT_EQ(rtf.rfind("{\\rtf1\\ansi", 0), 0u) << rtf;
    EXPECT_NE(rtf.find("{\\fonttbl\\f0\\fnil\\fcharset0 Helvetica;}"), std::string::npos) << rtf;
    EXPECT_NE(rtf.find("{\\colortbl;\\red255\\green0\\blue0;}"), std::string::npos) << rtf;
    EXPECT_NE(rtf.find("\\f0\\fs24\\b caf\\u233\\'e9 "), std::string::npos) << rtf;
    EXPECT_NE(rtf.find("\\cf1 \\u8364?\\par"), std::string::npos) << rtf;
    // Only ASCII leaves the writer.
    for (char c : rtf) EXPECT_LT(static_cast<unsigned char>(c), 0x80);
}

// CR LF counts as one break, and a lone CR and U+2029 as one each. The literal is split before d,
// a hex digit that would join \xA9.
TEST(RtfWriterTest, LineEndingsBecomeLineFeeds) {
    AttributedString read;
    ASSERT_TRUE(RtfReader::Read(RtfWriter::Write(AttributedString("a\r\nb\rc\xE2\x80\xA9"
                                                                  "d")),
                                read));
    EXPECT_EQ(read.String(), "a\nb\nc\nd");
}

// The placeholder goes with its attachment, so a and b end up adjacent with no U+FFFC between
// them.
TEST(RtfWriterTest, PlainRtfDropsAttachments) {
    AttributedString s("a");
    s.Append(AttributedString::WithAttachment({"pic.png", "PNG"}));
    s.Append("b", {});
    AttributedString read;
    ASSERT_TRUE(RtfReader::Read(RtfWriter::Write(s), read));
    EXPECT_EQ(read.String(), "ab");
}

TEST(RtfWriterTest, RoundingToWhatRtfHolds) {
    // Alpha and sub-byte channels do not survive; sizes go to half points.
    TextAttributes a;
    // Channels have 16 bits and keep their high byte: 0x1234 becomes 0x12 and 0xFFFF becomes 0xFF.
    a.SetForeground(TextColor{0x1234, 0xFFFF, 0, 0x8000});
    // 12.3 points are 24.6 half points, rounded to 25, which reads back as 12.5.
    a.fontSize = 12.3;
    AttributedString read;
    ASSERT_TRUE(RtfReader::Read(RtfWriter::Write(AttributedString("x", a)), read));
    EXPECT_EQ(read.AttributesAt(0).foreground, TextColor::FromRgb8(0x12, 0xFF, 0));
    EXPECT_EQ(read.AttributesAt(0).fontSize, 12.5);
}

}  // namespace
}  // namespace plx::platform
