/*
 * Checks RtfReader against whole fixture files and against short inline documents that are
 * damaged, hostile in size or unusual in encoding. Read fills an AttributedString and answers a
 * result that separates two questions: whether the data is RTF at all, and whether it was read to
 * a proper end. Fixture tests go through ReadFixture, which demands both, and then look up
 * attributes at the position of a known piece of text. Inline tests call Read directly and compare
 * the text.
 */
#include "platform/core/RtfReader.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <sstream>

namespace plx::platform {
namespace {

using test::operator<<;

std::string Fixture(const std::string& name) {
    // Binary mode keeps line ends and high bytes exactly as they are in the file. A file that
    // cannot be opened gives an empty string, which ReadFixture reports.
    std::ifstream in(std::string(PLX_TEST_FIXTURES_DIR) + "/rtf/" + name, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

AttributedString ReadFixture(const std::string& name) {
    AttributedString text;
    std::string data = Fixture(name);
    // EXPECT and not ASSERT, because GoogleTest's ASSERT macros need a function that returns void.
    EXPECT_FALSE(data.empty()) << name;
    RtfReader::Result result = RtfReader::Read(data, text);
    EXPECT_TRUE(result.readable) << name;
    EXPECT_TRUE(result.complete) << name << ": " << result.message;
    return text;
}

// The position of a piece of text given as UTF-8.
size_t Find(const AttributedString& text, const char* utf8) {
    // The answer counts UTF-16 units, as AttributesAt expects, and not bytes of the UTF-8
    // argument. It is npos if the text is absent.
    return text.Utf16().find(Utf8ToUtf16(utf8));
}

TEST(RtfReaderTest, WordProcessorFileWithWindowsCodePage) {
    AttributedString text = ReadFixture("wordprocessor.rtf");
    // The literals are split where a letter or digit follows a hex escape: an escape takes in all
    // hex digits after it, so the e of "e costs" and the 5 would otherwise join it.
    EXPECT_EQ(text.String(),
              "Caf\xC3\xA9 menu\nCr\xC3\xA8me br\xC3\xBBl\xC3\xA9"
              "e costs \xE2\x82\xAC"
              "5, "
              "today only.\n");

    const TextAttributes& title = text.AttributesAt(0);
    EXPECT_TRUE(title.bold);
    EXPECT_EQ(title.fontSize, 16);
    EXPECT_EQ(title.fontName, "Times New Roman");
    EXPECT_EQ(title.paragraph.alignment, TextAlignment::Center);
    EXPECT_EQ(title.paragraph.paragraphSpacing, 10);
    EXPECT_DOUBLE_EQ(title.paragraph.lineHeightMultiple, 1.15);
    // This is the position of the line break itself, so the title's bold must have ended before
    // it.
    EXPECT_FALSE(text.AttributesAt(Find(text, "\nCr")).bold);

    const TextAttributes& price = text.AttributesAt(Find(text, "\xE2\x82\xAC"));
    EXPECT_TRUE(price.italic);
    EXPECT_EQ(price.foreground, TextColor::FromRgb8(255, 0, 0));
    EXPECT_EQ(price.fontSize, 12);

    TextRange range;
    const TextAttributes& today = text.AttributesAt(Find(text, "today"), &range);
    // The run covers exactly the five letters of "today", so its font, underline and background do
    // not spill onto the neighbouring text.
    EXPECT_EQ(range.length, 5u);
    EXPECT_EQ(today.fontName, "Arial");
    EXPECT_EQ(today.underline, UnderlineStyle::Single);
    EXPECT_TRUE(today.hasBackground);
    EXPECT_EQ(today.background, TextColor::FromRgb8(255, 255, 0));
    EXPECT_TRUE(text.AttributesAt(Find(text, " only")).strikethrough);

    const ParagraphStyle& second = text.AttributesAt(Find(text, "Cr")).paragraph;
    EXPECT_EQ(second.alignment, TextAlignment::Left);
    EXPECT_EQ(second.headIndent, 36);
    EXPECT_EQ(second.firstLineHeadIndent, 18);
    EXPECT_EQ(second.tailIndent, -18);
    EXPECT_EQ(second.paragraphSpacingBefore, 6);
    // The first paragraph's multiple of 1.15 must not carry over into this one.
    EXPECT_EQ(second.lineHeightMultiple, 0);
    EXPECT_EQ(second.tabStops,
              (std::vector<TabStop>{{72, TabStop::Kind::Left}, {432, TabStop::Kind::Right}}));
}

TEST(RtfReaderTest, MacFileWithMacRomanBytes) {
    AttributedString text = ReadFixture("mac.rtf");
    // The same accented letters as in a Windows file have other byte values in Mac Roman, so a
    // reader that ignored the declared character set would fail here.
    EXPECT_EQ(text.String(),
              "Caf\xC3\xA9 au lait\nna\xC3\xAFve \xE2\x80\xA2 fa\xC3\xA7"
              "ade");
    const TextAttributes& first = text.AttributesAt(0);
    EXPECT_EQ(first.fontName, "Helvetica");
    EXPECT_EQ(first.fontSize, 12);
    EXPECT_FALSE(first.hasForeground);  // \cf0 is the automatic colour
    EXPECT_EQ(first.paragraph.alignment, TextAlignment::Natural);
    EXPECT_EQ(first.paragraph.tabStops.size(), 3u);
    const TextAttributes& second = text.AttributesAt(Find(text, "na"));
    EXPECT_EQ(second.fontName, "LucidaGrande");
    EXPECT_TRUE(second.bold);
    EXPECT_EQ(second.foreground, TextColor::FromRgb8(0, 128, 0));
    EXPECT_EQ(second.paragraph.alignment, TextAlignment::Center);
    EXPECT_EQ(second.paragraph.tabStops, (std::vector<TabStop>{{28, TabStop::Kind::Left}}));
}

TEST(RtfReaderTest, UnicodeEscapesGroupsAndUnknownDestinations) {
    AttributedString text = ReadFixture("unicode.rtf");
    // U+1F600 lies outside the basic plane and takes two UTF-16 units, so the comparison also
    // shows that both halves come out in order.
    EXPECT_EQ(text.Utf16(),
              u"A\u20ACB \u20ACC \u20ACD\n"
              u"Pair: \U0001F600.deep\n"
              u"\u3042\u3044\u00A0x\u2014y\n"
              u"Lone \uFFFDz");
    const TextAttributes& deep = text.AttributesAt(text.Utf16().find(u"deep"));
    EXPECT_TRUE(deep.bold);
    EXPECT_TRUE(deep.italic);
    EXPECT_EQ(deep.underline, UnderlineStyle::Single);
    // The first line break lies outside the formatted group, so the bold found at "deep" must not
    // have leaked out of it.
    EXPECT_FALSE(text.AttributesAt(text.Utf16().find(u"\n")).bold);
    EXPECT_EQ(text.AttributesAt(text.Utf16().find(u"\u3042")).fontName, "MS Gothic");
}

TEST(RtfReaderTest, HyperlinkFieldsBecomeLinks) {
    AttributedString text = ReadFixture("hyperlink.rtf");
    EXPECT_EQ(text.String(), "See the site and intro or 3.\n");
    TextRange range;
    const TextAttributes& site = text.AttributesAt(Find(text, "the site"), &range);
    EXPECT_EQ(site.link, "https://example.com/a?b=1&c=2");
    // "See " takes positions 0 to 3, so the link starts at 4 and covers the eight units of "the
    // site", with the spaces around it left out.
    EXPECT_EQ(range, (TextRange{4, 8}));
    EXPECT_EQ(site.underline, UnderlineStyle::Single);
    EXPECT_EQ(site.foreground, TextColor::FromRgb8(5, 99, 193));
    EXPECT_EQ(site.fontName, "Arial");
    EXPECT_EQ(site.fontSize, 10);
    // A target inside the document is given as a link that starts with a number sign.
    EXPECT_EQ(text.AttributesAt(Find(text, "intro")).link, "#intro");
    // Text that is neither a hyperlink nor part of one has an empty link, including the text
    // directly after a linked run.
    EXPECT_EQ(text.AttributesAt(Find(text, "3")).link, "");
    EXPECT_EQ(text.AttributesAt(Find(text, " and")).link, "");
}

// One damaged or odd document, with the text that must survive and whether the reader should call
// it complete.
struct DamagedCase {
    const char* name;
    const char* rtf;
    const char16_t* text;  // what must be read
    bool complete;
};

class RtfReaderDamageTest : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(RtfReaderDamageTest, ReadsWhatItCan) {
    AttributedString text;
    RtfReader::Result result = RtfReader::Read(GetParam().rtf, text);
    EXPECT_TRUE(result.readable);
    EXPECT_EQ(result.complete, GetParam().complete) << result.message;
    // A message is present exactly when the document was incomplete, so callers can rely on either
    // one.
    EXPECT_EQ(result.message.empty(), GetParam().complete);
    EXPECT_EQ(text.Utf16(), GetParam().text);
}

// Damage costs only the damaged part. In BadHexEscape the escape mark is dropped and zz stays as
// text. In BinarySkipped the three bytes after the space are data, so their braces do not count as
// groups and b is still read. In HugeParameters the code is out of range and becomes U+FFFD, and
// the b after it is skipped as fallback; NegativeUnicodeOutOfRange sets the fallback length to 0,
// so its z stays.
INSTANTIATE_TEST_SUITE_P(
    Cases, RtfReaderDamageTest,
    ::testing::Values(
        DamagedCase{"Complete", "{\\rtf1 abc}", u"abc", true},
        DamagedCase{"TrailingBytesIgnored", "{\\rtf1 abc} more", u"abc", true},
        DamagedCase{"MissingClosingBraces", "{\\rtf1 abc{\\b def", u"abcdef", false},
        DamagedCase{"ExtraClosingBraceEndsTheDocument", "{\\rtf1 a}}b", u"a", true},
        DamagedCase{"TruncatedInControlWord", "{\\rtf1 abc\\", u"abc", false},
        DamagedCase{"TruncatedHexEscape", "{\\rtf1 abc\\'e", u"abc", false},
        DamagedCase{"BadHexEscape", "{\\rtf1 a\\'zzb}", u"azzb", false},
        DamagedCase{"TruncatedInFontTable", "{\\rtf1{\\fonttbl{\\f0 Times", u"", false},
        DamagedCase{"TruncatedAfterUnicode", "{\\rtf1 x\\u8364", u"x\u20AC", false},
        DamagedCase{"HugeParameters", "{\\rtf1\\fs99999999999999\\uc99999999 a\\u99999999999b}",
                    u"a\uFFFD", true},
        DamagedCase{"NegativeUnicodeOutOfRange", "{\\rtf1\\uc0\\u-99999 z}", u"\uFFFDz", true},
        DamagedCase{"BinarySkipped", "{\\rtf1 a\\bin3 {}}b}", u"ab", true},
        DamagedCase{"BinaryLongerThanData", "{\\rtf1 a\\bin999 xyz", u"a", false},
        DamagedCase{"UnknownWordsKeepText", "{\\rtf1\\foo\\bar12 keep \\baz-3 this}", u"keep this",
                    true}),
    test::CaseName());

TEST(RtfReaderTest, RefusesDataThatIsNotRtf) {
    AttributedString text("kept");
    // The group must open with a brace followed directly by the rtf word: a space between them or
    // a missing brace is enough to be refused.
    for (const char* data : {"", "plain text", "{\\rtx1 a}", "{ \\rtf1 a}", "\\rtf1 a}"}) {
        RtfReader::Result result = RtfReader::Read(data, text);
        EXPECT_FALSE(result.readable) << data;
        EXPECT_FALSE(result.message.empty());
    }
    // Refused data leaves the caller's text untouched.
    EXPECT_EQ(text.String(), "kept");
    // White space before the opening brace is accepted, unlike white space after it.
    EXPECT_TRUE(RtfReader::Read("\r\n  {\\rtf1 a}", text));
}

// The text inside the excess groups is given up, but their braces still have to be matched. If
// they were not, an early closing brace would end the document and the final b would be lost.
TEST(RtfReaderTest, DeepNestingIsCutOffWithoutLosingWhatFollows) {
    std::string rtf = "{\\rtf1 a";
    for (int i = 0; i < 100000; ++i) rtf += '{';
    rtf += "deep";
    for (int i = 0; i < 100000; ++i) rtf += '}';
    rtf += "b}";
    AttributedString text;
    RtfReader::Result result = RtfReader::Read(rtf, text);
    EXPECT_TRUE(result.readable);
    EXPECT_FALSE(result.complete);
    EXPECT_EQ(text.String(), "ab");
}

TEST(RtfReaderTest, FallbackSkippingStopsAtGroupEnd) {
    AttributedString text;
    // Three fallback characters are due after the escape, but the group closes first, so the debt
    // ends there and xyz is kept whole. 233 is U+00E9, or C3 A9 in UTF-8.
    ASSERT_TRUE(RtfReader::Read("{\\rtf1 {\\uc3\\u233}xyz}", text));
    EXPECT_EQ(text.String(), "\xC3\xA9xyz");
    // A \'hh escape and a control word each count as one skipped character.
    ASSERT_TRUE(RtfReader::Read("{\\rtf1\\uc2\\u233\\'e9\\tab z}", text));
    // The hex escape and the tab use up the two skips, so neither an extra letter nor a tab
    // appears. The result of the read before is gone too: a successful Read replaces the text.
    EXPECT_EQ(text.String(), "\xC3\xA9z");
    // Escaped bytes before a \u escape stay before it.
    ASSERT_TRUE(RtfReader::Read("{\\rtf1\\uc0 \\'e9\\u8364 x}", text));
    // Bytes from hex escapes must be decoded and written out before the Unicode character is
    // added, or the two would change places.
    EXPECT_EQ(text.String(), "\xC3\xA9\xE2\x82\xACx");
}

TEST(RtfReaderTest, CodePageFromFontCharset) {
    AttributedString text;
    ASSERT_TRUE(RtfReader::Read(
        "{\\rtf1\\ansi{\\fonttbl{\\f0 A;}{\\f1\\fcharset204 B;}{\\f2\\fcharset77 C;}}"
        "\\f0\\'e9\\f1\\'e9\\f2\\'8e\\f0 raw\xe9}",
        text));
    // The byte E9 is read by the current font's character set: U+00E9 in the first font, the
    // Cyrillic U+0439 under charset 204. Under charset 77 it takes the Mac byte 8E to give U+00E9.
    // The last E9 stands raw in the data and is decoded like an escaped one.
    EXPECT_EQ(text.Utf16(), u"\u00E9\u0439\u00E9raw\u00E9");
    // Double-byte code pages: a trail byte may be written as a plain ASCII letter.
    ASSERT_TRUE(RtfReader::Read("{\\rtf1\\ansi\\ansicpg932 \\'83e\\'82\\'a0!}", text));
    // The lead byte 83 pairs with the plain letter e, which is 65 in hex, to give U+30C6. Decoding
    // byte by byte would leave a stray e in the text.
    EXPECT_EQ(text.Utf16(), u"\u30C6\u3042!");
}

TEST(RtfReaderTest, AttachmentsOfOtherProgramsLeaveNoText) {
    AttributedString text;
    ASSERT_TRUE(RtfReader::Read(
        "{\\rtf1 a{{\\NeXTGraphic pic.png \\width200 \\height100}\\'ac}b\\'ac}", text));
    // The first AC byte sits in the attachment's group as its placeholder and is dropped with it.
    // The second is ordinary text and must stay, so the byte value alone cannot decide.
    EXPECT_EQ(text.Utf16(), u"ab\u00AC");
}

}  // namespace
}  // namespace plx::platform
