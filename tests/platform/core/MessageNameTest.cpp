/*
 * Checks how MessageName makes a file name fit to show in a message: long names are shortened
 * around an ellipsis, control characters become spaces, and quoting adds curly quotes. A table
 * covers the shortening, and a separate test uses characters of several bytes.
 */
#include "platform/core/MessageName.h"

#include <gtest/gtest.h>

#include <string>

#include "support/CaseName.h"

namespace plx::platform {
namespace {

using test::operator<<;

struct ShortCase {
    char const* label;
    std::string name;
    std::string shown;
};

class MessageNameTest : public ::testing::TestWithParam<ShortCase> {};

TEST_P(MessageNameTest, ShortensLongNamesAroundOneEllipsis) {
    EXPECT_EQ(MessageName::Shortened(GetParam().name), GetParam().shown);
}

// Sixty characters is the longest name shown whole. With one more, the first 40, the ellipsis and
// the last 19 remain, which is 60 again.
std::string const kSixty(60, 'a');
// 40 letters, then the last 19 characters: the extension stays in sight.
std::string const kLongShown =
    std::string(40, 'a') + "\xE2\x80\xA6" + std::string(15, 'b') + ".plx";

INSTANTIATE_TEST_SUITE_P(
    Rows, MessageNameTest,
    ::testing::Values(ShortCase{"Short", "Plan.plx", "Plan.plx"}, ShortCase{"Empty", "", ""},
                      ShortCase{"JustFits", kSixty, kSixty},
                      ShortCase{"OneTooMany", kSixty + "b",
                                std::string(40, 'a') + "\xE2\x80\xA6" + std::string(18, 'a') + "b"},
                      ShortCase{"AMillionLetters",
                                std::string(1'000'000, 'a') + std::string(15, 'b') + ".plx",
                                kLongShown},
                      ShortCase{"ControlCharacters", std::string(70, '\0'),
                                std::string(40, ' ') + "\xE2\x80\xA6" + std::string(19, ' ')},
                      ShortCase{"OneLine", "a\nb\tc\rd", "a b c d"}),
    test::CaseName());

TEST(MessageNameQuoting, CutsBetweenCharactersAndQuotes) {
    std::string name;
    // Three bytes each, so 70 characters make 210 bytes. The cuts must fall at bytes 120 and 153,
    // which shows that lengths are counted in characters.
    for (int i = 0; i < 70; ++i) name += "\xE2\x82\xAC";  // €
    std::string const shown = MessageName::Shortened(name);
    std::string expected;
    for (int i = 0; i < 40; ++i) expected += "\xE2\x82\xAC";
    expected += "\xE2\x80\xA6";
    for (int i = 0; i < 19; ++i) expected += "\xE2\x82\xAC";
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(MessageName::Quoted("Plan.plx"), "\xE2\x80\x9CPlan.plx\xE2\x80\x9D");
}

}  // namespace
}  // namespace plx::platform
