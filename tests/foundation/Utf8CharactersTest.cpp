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

}  // namespace
}  // namespace plx
