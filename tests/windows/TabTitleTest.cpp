/*
 * Checks TruncateTitle against fixed expectations and against a slow reference that drops one
 * character at a time. Both measure with the same made-up ruler of 10 units a character, so each
 * width can be worked out by hand. A separate test counts the measurements to hold the cost down
 * on long titles.
 */
#include <gtest/gtest.h>

#include <string>

#include "windows/TabTitle.h"

namespace plx::test {
namespace {

// Every character 10 units wide, the ellipsis too.
double Tens(std::string_view text) {
    double width = 0;
    // Bytes of the form 10xxxxxx continue a UTF-8 character, so the three-byte ellipsis counts as
    // 10, not 30.
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) width += 10;
    return width;
}

// The reference: characters dropped one at a time.
std::string OneByOne(std::string text, double fontSize, double rectWidth) {
    double const available = std::trunc(rectWidth - 4);
    if (3 * fontSize > available) return "";
    std::string candidate = text;
    while (Tens(candidate) >= available) {
        // This counts bytes, not characters, and is tested before cutting, so such a text comes
        // back whole even when too wide.
        if (text.size() <= 3) return text;
        std::size_t cut = text.size() - 1;
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
        text.resize(cut);
        candidate = text + "\xE2\x80\xA6";
        if (text.empty()) break;
    }
    return candidate;
}

struct TitleCase {
    char const* name;
    std::string text;
    double rectWidth;
    std::string expected;
};

class TabTitleTest : public ::testing::TestWithParam<TitleCase> {};

TEST_P(TabTitleTest, ShortensToTheLongestFittingStart) {
    TitleCase const& c = GetParam();
    std::string const got = TruncateTitle(c.text, 14, c.rectWidth, Tens);
    EXPECT_EQ(got, c.expected);
    EXPECT_EQ(got, OneByOne(c.text, 14, c.rectWidth));
    if (got != c.text && !got.empty()) EXPECT_LT(Tens(got), std::trunc(c.rectWidth - 4));
}

// In ExactWidthDoesNotFit, 84 less 4 is 80: eight characters measure exactly 80 and fail the
// strict test, as do seven and an ellipsis, so six remain at 70.
INSTANTIATE_TEST_SUITE_P(
    Titles, TabTitleTest,
    ::testing::Values(TitleCase{"Fits", "abcd", 50, "abcd"},
                      // 46 less 4 is 42, three times 14: just wide enough to try.
                      TitleCase{"NarrowestShown", "abcdefgh", 46, "abc\xE2\x80\xA6"},
                      TitleCase{"TooNarrow", "abcdefgh", 45.9, ""},
                      TitleCase{"ExactWidthDoesNotFit", "abcdefgh", 84, "abcdef\xE2\x80\xA6"},
                      TitleCase{"ShortTextWhole", "ab", 46, "ab"},
                      TitleCase{"ThreeBytesWhole", "\xC3\xA9\x61", 46, "\xC3\xA9\x61"},
                      TitleCase{"CharactersStayWhole", "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9",
                                46, "\xC3\xA9\xC3\xA9\xC3\xA9\xE2\x80\xA6"},
                      TitleCase{"Long", std::string(10000, 'x'), 150,
                                std::string(13, 'x') + "\xE2\x80\xA6"}),
    [](auto const& info) { return std::string(info.param.name); });

TEST(TabTitleCostTest, ALongTitleTakesAFewMeasurements) {
    int calls = 0;
    auto counting = [&](std::string_view text) {
        ++calls;
        return Tens(text);
    };
    TruncateTitle(std::string(10000, 'y'), 14, 150, counting);
    // Dropping one character at a time would measure 9,988 times; halving 10,000 lengths needs
    // about 14.
    EXPECT_LE(calls, 16);
}

}  // namespace
}  // namespace plx::test
