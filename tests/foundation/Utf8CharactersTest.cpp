#include "foundation/Utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace plx {
namespace {

struct Utf8StartCase {
    std::string text;
    size_t position;
    size_t start;
};

class Utf8CharacterStart : public ::testing::TestWithParam<Utf8StartCase> {};

TEST_P(Utf8CharacterStart, MovesBackToTheFirstByte) {
    EXPECT_EQ(utf8::CharacterStart(GetParam().text, GetParam().position), GetParam().start);
}

// "aé€😀" is a (0), é (1-2), € (3-5), 😀 (6-9).
INSTANTIATE_TEST_SUITE_P(
    Positions, Utf8CharacterStart,
    ::testing::Values(Utf8StartCase{"aé€😀", 0, 0}, Utf8StartCase{"aé€😀", 1, 1},
                      Utf8StartCase{"aé€😀", 2, 1}, Utf8StartCase{"aé€😀", 5, 3},
                      Utf8StartCase{"aé€😀", 9, 6}, Utf8StartCase{"aé€😀", 10, 10},
                      Utf8StartCase{"aé€😀", 99, 99},
                      // Continuation bytes without a lead byte stay where they are.
                      Utf8StartCase{"a\x80\x80", 2, 2}, Utf8StartCase{"\xa9", 0, 0}));

TEST(Utf8CharactersTest, ReverseKeepsEveryCharacterWhole) {
    EXPECT_EQ(utf8::ReverseCharacters("aé€😀"), "😀€éa");
    EXPECT_EQ(utf8::ReverseCharacters(""), "");
    EXPECT_EQ(utf8::ReverseCharacters("abc"), "cba");
    // Bytes that are not UTF-8 are characters of their own, none lost.
    EXPECT_EQ(utf8::ReverseCharacters("a\xff\xc3"),
              "\xc3\xff"
              "a");
    EXPECT_EQ(utf8::ReverseCharacters("\xc3\xa9\xa9"), "\xa9\xc3\xa9");
}

// One sequence placed at every offset of an ASCII text, with ASCII of every length after it, so
// that it falls in each byte of the words the ASCII prefix is read in, and at the text's end: the
// prefix stops at it, and the text is valid exactly when the sequence is.
struct Utf8SequenceCase {
    char const* label;
    std::string bytes;
    bool valid;
};

class Utf8SequenceInAscii : public ::testing::TestWithParam<Utf8SequenceCase> {};

TEST_P(Utf8SequenceInAscii, EndsTheAsciiPrefixAndDecidesValidity) {
    for (size_t before = 0; before < 18; ++before) {
        for (size_t after = 0; after < 10; ++after) {
            std::string const text =
                std::string(before, 'a') + GetParam().bytes + std::string(after, 'z');
            EXPECT_EQ(utf8::AsciiPrefix(text), before) << before << " " << after;
            EXPECT_EQ(utf8::IsValid(text), GetParam().valid) << before << " " << after;
        }
        EXPECT_EQ(utf8::AsciiPrefix(std::string(before, '\x7F')), before);
        EXPECT_TRUE(utf8::IsValid(std::string(before, '\0')));
    }
}

Utf8SequenceCase const kSequences[] = {
    {"two_bytes", "\xC3\xA9", true},
    {"three_bytes", "\xE2\x82\xAC", true},
    {"four_bytes", "\xF0\x9F\x94\x8E", true},
    {"two_in_a_row", "\xC3\xA9\xE2\x82\xAC", true},
    {"stray_continuation", "\x80", false},
    {"cut_sequence", "\xE2\x82", false},
    {"encoded_surrogate", "\xED\xA0\x80", false},
    {"overlong", "\xC0\xAF", false},
    {"past_the_last_code_point", "\xF4\x90\x80\x80", false},
    {"valid_then_stray", "\xC3\xA9\xFF", false},
};
INSTANTIATE_TEST_SUITE_P(Rows, Utf8SequenceInAscii, ::testing::ValuesIn(kSequences),
                         [](auto const& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace plx
