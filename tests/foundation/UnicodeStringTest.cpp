/*
 * Runs UnicodeString from its constructors through to its conversions: bytes go in as UTF-8, Mac
 * Roman or UTF-16, and text is compared again as UTF-8, Mac Roman or JSON. Sizes, positions and
 * iterators count UTF-16 code units, not bytes or characters. Some editing calls change the object
 * itself, so their tests look at the object again after the call. Two parameterised suites, for
 * substr and ToJSON, hold one edge case in each row.
 */
#include "foundation/UnicodeString.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <string>

namespace plx {
namespace {

using test::operator<<;

TEST(UnicodeStringTest, CountsUtf16CodeUnits) {
    EXPECT_EQ(UnicodeString("abc").size(), 3);
    EXPECT_EQ(UnicodeString("\xC3\xA9").size(), 1);          // é
    // Four UTF-8 bytes become a surrogate pair: 0x1F600 - 0x10000 = 0xF600, whose upper ten bits
    // are 0x3D, so the first unit is 0xD800 + 0x3D = 0xD83D.
    EXPECT_EQ(UnicodeString("\xF0\x9F\x98\x80").size(), 2);  // U+1F600
    EXPECT_EQ(UnicodeString("\xF0\x9F\x98\x80").at(0), 0xD83D);
    EXPECT_EQ(UnicodeString("").size(), 0);
    EXPECT_TRUE(UnicodeString("").empty());
    EXPECT_TRUE(UnicodeString().empty());
}

struct SubstrCase {
    int start;
    int count;
    const char* expected;
};
std::ostream& operator<<(std::ostream& os, const SubstrCase& c) {
    return os << "substr(" << c.start << "," << c.count << ")";
}

class UnicodeStringSubstrTest : public ::testing::TestWithParam<SubstrCase> {};

// A negative start moves to 0 and the count is then used in full, so (-3, 2) still gives two
// units. A start past the end or a negative count gives an empty string, and a count that is too
// long stops at the end.
TEST_P(UnicodeStringSubstrTest, ClampsToTheString) {
    UnicodeString s("h\xC3\xA9llo");  // five code units
    EXPECT_EQ(s.substr(GetParam().start, GetParam().count).UTF8(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, UnicodeStringSubstrTest,
                         ::testing::Values(SubstrCase{-3, 2, "h\xC3\xA9"},
                                           SubstrCase{1, 100, "\xC3\xA9llo"}, SubstrCase{7, 5, ""},
                                           SubstrCase{2, -1, ""},
                                           SubstrCase{0, 5, "h\xC3\xA9llo"}));

TEST(UnicodeStringTest, SubstrFromStartRunsToTheEnd) {
    UnicodeString s("hello");
    EXPECT_EQ(s.substr(2).UTF8(), "llo");
    EXPECT_EQ(s.substr(7).UTF8(), "");
}

TEST(UnicodeStringTest, InvalidUtf8IsReadAsMacRoman) {
    UnicodeString s(std::string("caf\x8E"));  // é in Mac Roman
    EXPECT_TRUE(s.IsValidUnicode());
    EXPECT_EQ(s.size(), 4);
    EXPECT_EQ(s.UTF8(), "caf\xC3\xA9");
    EXPECT_EQ(s.MacRoman(), "caf\x8E");
    // 0xFF occurs nowhere in UTF-8, and CreateCFString answers null for it, so a caller has to
    // check the result.
    EXPECT_EQ(UnicodeString(std::string("\xFF")).CreateCFString(), nullptr);
}

TEST(UnicodeStringTest, ConvertsBetweenMacRomanAndUtf8) {
    UnicodeStringFromMacRoman roman("\xA5 \x8E");  // bullet, é
    EXPECT_EQ(roman.UTF8(), "\xE2\x80\xA2 \xC3\xA9");
    UnicodeString utf8("\xC3\xA9t\xC3\xA9");
    EXPECT_EQ(utf8.MacRoman(), "\x8Et\x8E");
    // Characters Mac Roman lacks become question marks rather than losing the whole text.
    EXPECT_EQ(UnicodeString("a\xE4\xB8\xAD"
                            "b")
                  .MacRoman(),
              "a?b");
}

TEST(UnicodeStringTest, ReadsUtf16) {
    // The lengths are given because the text holds zero bytes, at which a plain literal would end.
    // A byte order mark picks the order and is not part of the result; without one, as in the
    // third case, the bytes are read high byte first.
    EXPECT_EQ(UnicodeString::FromUTF16(std::string("\xFE\xFF\x00h\x00i", 6)).UTF8(), "hi");
    EXPECT_EQ(UnicodeString::FromUTF16(std::string("\xFF\xFEh\x00i\x00", 6)).UTF8(), "hi");
    EXPECT_EQ(UnicodeString::FromUTF16(std::string("\x00h", 2)).UTF8(), "h");
    EXPECT_EQ(UnicodeString::FromUTF16LE(std::string("h\x00\xE9\x00", 4)).UTF8(), "h\xC3\xA9");
    // A lone surrogate or an odd byte count is not UTF-16.
    EXPECT_EQ(UnicodeString::FromUTF16LE(std::string("\x3D\xD8", 2)).UTF8(), "");
    // The first two bytes alone would be a good "h", yet the odd length empties the whole result.
    EXPECT_EQ(UnicodeString::FromUTF16LE(std::string("h\x00i", 3)).UTF8(), "");
}

TEST(UnicodeStringTest, RemoveControlCharactersKeepsLineEndsTabsAndDel) {
    // The literal is split after \x07 and \x1B because the letters that follow, e and f, are hex
    // digits and would be taken into the escape.
    UnicodeString s(
        std::string("a\tb\nc\rd\x07"
                    "e\x1B"
                    "f\x1Fg\x7F"));
    EXPECT_EQ(s.RemoveControlCharacters().UTF8(), "a\tb\nc\rdefg\x7F");
    EXPECT_EQ(s.UTF8(), "a\tb\nc\rdefg\x7F");
}

TEST(UnicodeStringTest, EscapeSlashes) {
    UnicodeString s("a/b/");
    EXPECT_EQ(s.EscapeSlashes().UTF8(), "a\\/b\\/");
    // Four units plus two backslashes: the size follows the edit made in place.
    EXPECT_EQ(s.size(), 6);
}

struct JsonCase {
    const char* name;
    // These are std::string rather than char pointers so that a row can hold a zero byte.
    std::string in;
    std::string out;
};

class UnicodeStringToJsonTest : public ::testing::TestWithParam<JsonCase> {};

// ToJSON gives only the escaped contents, with no quotation marks round them.
TEST_P(UnicodeStringToJsonTest, EscapesAsValidJson) {
    EXPECT_EQ(UnicodeString(GetParam().in).ToJSON(), GetParam().out);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnicodeStringToJsonTest,
    ::testing::Values(JsonCase{"quoteSlashTabApostrophe", "a\"b/c\td'e", "a\\\"b\\/c\\td'e"},
                      JsonCase{"namedEscapes", "\\ \b \f \n \r", "\\\\ \\b \\f \\n \\r"},
                      // Other control bytes use the \u form; plain JSON has no \' escape.
                      JsonCase{"otherControls", std::string("\x01\x1F\x7F", 3),
                               "\\u0001\\u001f\x7F"},
                      JsonCase{"zeroByte", std::string("a\0b", 3), "a\\u0000b"},
                      JsonCase{"utf8", "\xC3\xA9", "\xC3\xA9"},
                      // Bytes that are not UTF-8 come out as their Mac Roman reading.
                      JsonCase{"macRoman", "caf\x8E", "caf\xC3\xA9"}));

TEST(UnicodeStringTest, ComparesWithoutLocale) {
    EXPECT_TRUE(UnicodeString("ABC").EqualCaseInsensitive(UnicodeString("abc")));
    EXPECT_TRUE(UnicodeString("\xC3\x89t\xC3\xA9")
                    .EqualCaseInsensitive(UnicodeString("\xC3\xA9T\xC3\x89")));
    EXPECT_FALSE(UnicodeString("abc").EqualCaseInsensitive(UnicodeString("abd")));
    // Less goes by code value, where A (0x41) comes before a (0x61).
    EXPECT_TRUE(UnicodeString("A").Less(UnicodeString("a")));
    EXPECT_FALSE(UnicodeString("a").Less(UnicodeString("A")));
    // By code value a (0x61) would follow B (0x42), so this holds only when case is ignored.
    EXPECT_TRUE(UnicodeString("a").LessCaseInsensitive(UnicodeString("B")));
    EXPECT_FALSE(UnicodeString("b").LessCaseInsensitive(UnicodeString("A")));
    EXPECT_TRUE(UnicodeString("x") == UnicodeString("x"));
}

// Mapping case can change the length: the single ß becomes SS, so six units turn into seven.
TEST(UnicodeStringTest, MapsCase) {
    EXPECT_EQ(UnicodeString("Stra\xC3\x9F"
                            "e")
                  .Uppercase()
                  .UTF8(),
              "STRASSE");
    EXPECT_EQ(UnicodeString("\xC3\x89T\xC3\x89").Lowercase().UTF8(), "\xC3\xA9t\xC3\xA9");
}

TEST(UnicodeStringTest, ClearEmptiesEverything) {
    UnicodeString s("abc");
    s.clear();
    EXPECT_TRUE(s.empty());
    EXPECT_EQ(s.size(), 0);
    EXPECT_EQ(s.UTF8(), "");
}

TEST(UnicodeStringTest, CopiesKeepTheirOwnIcuString) {
    UnicodeString a("abc");
    // One copy is constructed before the edit and the other assigned after it. The text has no
    // slash, so both hold "abc".
    UnicodeString b(a);
    a.EscapeSlashes();
    UnicodeString c;
    c = a;
    EXPECT_EQ(b.size(), 3);
    EXPECT_EQ(c.UTF8(), "abc");
}

TEST(UnicodeStringTest, IteratesOverCodeUnits) {
    const UnicodeString s("h\xC3\xA9y");
    std::u16string units;
    for (auto it = s.begin(); it != s.end(); ++it) units += *it;
    EXPECT_EQ(units, u"h\u00E9y");
    EXPECT_EQ(s.end() - s.begin(), 3);
    auto from = s.begin();
    from + 1;  // moves the iterator itself
    EXPECT_EQ(from.offset(), 1);
    // The range starts at offset 1 because the addition above moved the iterator; had it returned
    // a new one, the h would be here too.
    EXPECT_EQ(UnicodeString(from, s.end()).UTF8(), "\xC3\xA9y");
}

}  // namespace
}  // namespace plx
