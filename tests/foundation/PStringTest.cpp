/*
 * Exercises a string that offers its text both NUL-terminated and with a leading length byte. That
 * single byte limits the text to 255 characters, and the sizes given to the constructor, Truncate
 * and CopyTo count it too, so n bytes hold n - 1 characters. Most checks compare size() with the C
 * form after a change, since an edit that updated only one form would show there.
 */
#include "foundation/PString.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace plx {
namespace {

using test::operator<<;

TEST(PStringTest, KeepsBothFormsInStep) {
    // A maximum of 0 sets no limit: all five characters stay.
    PString s("Hello", 0);
    EXPECT_STREQ(s.c_str(), "Hello");
    EXPECT_EQ(s.p_str()[0], 5);
    EXPECT_EQ(std::memcmp(s.p_str() + 1, "Hello", 5), 0);
    EXPECT_EQ(s.size(), 5);
    EXPECT_FALSE(s.empty());

    // There is no terminating zero here, so the end of the text can come only from the length
    // byte, 3.
    const unsigned char pascal[] = {3, 'a', 'b', 'c'};
    PString fromPascal(pascal);
    EXPECT_STREQ(fromPascal.c_str(), "abc");
    EXPECT_TRUE(fromPascal == "abc");
    EXPECT_TRUE(fromPascal == pascal);
    EXPECT_TRUE(fromPascal != "abd");
    EXPECT_TRUE(PString().empty());
}

TEST(PStringTest, CutsLongTextAndAppliesMax) {
    std::string text(300, 'x');
    EXPECT_EQ(PString(text).size(), 255);
    EXPECT_EQ(std::strlen(PString(text).c_str()), 255u);
    PString eight(text, 8);
    EXPECT_EQ(eight.size(), 7);
    EXPECT_STREQ(eight.c_str(), "xxxxxxx");
    // Text stops at its first zero byte.
    EXPECT_EQ(PString(std::string("ab\0cd", 5)).size(), 2);
}

struct TruncateCase {
    int n;
    int expectedSize;
};
std::ostream& operator<<(std::ostream& os, const TruncateCase& c) {
    return os << "Truncate(" << c.n << ")";
}

// The new size is n - 1, but never below 0 or above the old size: from 20 characters, 8 leaves 7,
// 20 leaves 19, 21 leaves all 20, and -5 leaves none.
class PStringTruncateTest : public ::testing::TestWithParam<TruncateCase> {};

TEST_P(PStringTruncateTest, FitsLengthPrefixedFormInNBytes) {
    PString s(std::string(20, 'q'));
    s.Truncate(GetParam().n);
    EXPECT_EQ(s.size(), GetParam().expectedSize);
    EXPECT_EQ(std::strlen(s.c_str()), size_t(GetParam().expectedSize));
}

INSTANTIATE_TEST_SUITE_P(Cases, PStringTruncateTest,
                         ::testing::Values(TruncateCase{0, 0}, TruncateCase{1, 0},
                                           TruncateCase{-5, 0}, TruncateCase{8, 7},
                                           TruncateCase{21, 20}, TruncateCase{20, 19},
                                           TruncateCase{300, 20}));

// A length of 299 squeezed into one byte would wrap to 43, so a limit above 256 must leave even a
// full string as it is.
TEST(PStringTest, TruncateAbove256LeavesFullStringAlone) {
    PString s(std::string(255, 'z'));
    s.Truncate(300);
    EXPECT_EQ(s.size(), 255);
}

struct MenuCase {
    const char* name;
    const char* in;
    const char* out;
};

class PStringMenuTest : public ::testing::TestWithParam<MenuCase> {};

TEST_P(PStringMenuTest, RemovesSpecialMenuCharacters) {
    PString s(GetParam().in);
    s.RemoveSpecialMenuCharacters();
    EXPECT_STREQ(s.c_str(), GetParam().out);
    EXPECT_EQ(s.size(), int(std::strlen(GetParam().out)));
}

// Each special character becomes one space, so the seven between x and y leave seven spaces. A
// hyphen is replaced only at the start, and empty text turns into three dots.
INSTANTIATE_TEST_SUITE_P(Cases, PStringMenuTest,
                         ::testing::Values(MenuCase{"empty", "", "..."},
                                           MenuCase{"leadingHyphen", "-a;b", " a b"},
                                           MenuCase{"innerHyphen", "a-b", "a-b"},
                                           MenuCase{"allSpecials", "x!(/;<^\ry", "x       y"}));

TEST(PStringTest, CopyToWritesLengthByteAndShortensItself) {
    PString s("abcdefghij");
    unsigned char field[8];
    // The filler makes sure that the bytes compared below were written by CopyTo.
    std::memset(field, 0xEE, sizeof field);
    s.CopyTo(field, 8);
    EXPECT_EQ(field[0], 7);
    EXPECT_EQ(std::memcmp(field + 1, "abcdefg", 7), 0);
    // Copying changes the source: its ten letters are cut to the seven that fit the field.
    EXPECT_STREQ(s.c_str(), "abcdefg");
}

}  // namespace
}  // namespace plx
