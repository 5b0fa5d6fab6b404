/*
 * Exercises Version, which keeps three numbers of eight bits each, and VersionResource, which
 * reads such numbers from a display string and keeps that string with an optional build. Rows are
 * turned into text by the stream operator and compared with the expected form. The two classes
 * read text by different rules, so each has its own table. The last test ties the default
 * VersionResource to the constants of the build configuration.
 */
#include "foundation/Version.h"
#include "foundation/VersionResource.h"

#include "PlxBuildConfig.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <sstream>
#include <string>

namespace plx {
namespace {

// A VersionResource can be passed here as well, which the resource tests use to compare it with
// its AsVersion() result.
std::string Text(Version const& version) {
    std::ostringstream out;
    out << version;
    return out.str();
}

struct ParseRow {
    char const* text;
    char const* expected;
    friend std::ostream& operator<<(std::ostream& out, ParseRow const& c) {
        return out << '"' << c.text << "\" -> " << c.expected;
    }
};

class VersionParseTest : public ::testing::TestWithParam<ParseRow> {};

TEST_P(VersionParseTest, ReadsThreeDotSeparatedNumbers) {
    EXPECT_EQ(Text(Version(std::string(GetParam().text))), GetParam().expected);
}

// Each part keeps its low eight bits, so 300 becomes 300 - 256 = 44. Blanks round a number are
// skipped and a fourth part is ignored. A part that is present but unreadable, as in "x.5.5",
// counts as 0 and keeps its place, unlike an empty one.
INSTANTIATE_TEST_SUITE_P(
    Version, VersionParseTest,
    ::testing::Values(ParseRow{"6.3.2", "6.3.2"}, ParseRow{"6.3", "6.3.0"},
                      // the minor part stops at the letter and there is no third part
                      ParseRow{"6.3b2", "6.3.0"}, ParseRow{"abc", "0.0.0"}, ParseRow{"", "0.0.0"},
                      ParseRow{"1.300.0", "1.44.0"}, ParseRow{" 7 . 1 . 4 ", "7.1.4"},
                      ParseRow{"2.0.1.9", "2.0.1"},
                      // empty parts are dropped by the split, so the 3 moves up
                      ParseRow{"1..3", "1.3.0"}, ParseRow{"x.5.5", "0.5.5"},
                      // far too large: the int's limit, of which the low 8 bits are kept
                      ParseRow{"99999999999999999999.1.1", "255.1.1"}));

TEST(VersionTest, PartsKeepTheirLowEightBits) {
    // 256 leaves 0, 257 leaves 1, and -1 has all low bits set, giving 255.
    Version v(256, 257, -1);
    EXPECT_EQ(v.Major(), 0);
    EXPECT_EQ(v.Minor(), 1);
    EXPECT_EQ(v.Fix(), 255);
    EXPECT_EQ(Text(Version()), "0.0.0");
}

struct CompareCase {
    Version a;
    Version b;
    // The exact result of a.compare(b): 1, 0 or -1, not just its sign.
    int expected;
    friend std::ostream& operator<<(std::ostream& out, CompareCase const& c) {
        return out << c.a << " vs " << c.b;
    }
};

class VersionCompareTest : public ::testing::TestWithParam<CompareCase> {};

// Comparing both ways round shows that swapping the operands negates the result, and the six
// operators are each held to the sign of the same number.
TEST_P(VersionCompareTest, OperatorsAgreeWithCompare) {
    CompareCase const& c = GetParam();
    EXPECT_EQ(c.a.compare(c.b), c.expected);
    EXPECT_EQ(c.b.compare(c.a), -c.expected);
    EXPECT_EQ(c.a == c.b, c.expected == 0);
    EXPECT_EQ(c.a != c.b, c.expected != 0);
    EXPECT_EQ(c.a < c.b, c.expected < 0);
    EXPECT_EQ(c.a > c.b, c.expected > 0);
    EXPECT_EQ(c.a <= c.b, c.expected <= 0);
    EXPECT_EQ(c.a >= c.b, c.expected >= 0);
}

INSTANTIATE_TEST_SUITE_P(
    Version, VersionCompareTest,
    ::testing::Values(CompareCase{Version(6, 10, 0), Version(6, 9, 9), 1},  // numbers, not text
                      CompareCase{Version(6, 3, 2), Version(6, 3, 2), 0},
                      CompareCase{Version(1, 0, 0), Version(0, 255, 255), 1},
                      CompareCase{Version(2, 1, 3), Version(2, 1, 4), -1},
                      // parts compare unsigned: 200 is above 100 even though it fits no char
                      CompareCase{Version(200, 0, 0), Version(100, 0, 0), 1},
                      CompareCase{Version("6.3"), Version(6, 3, 0), 0}));

struct ResourceCase {
    char const* shortValue;
    // No value means that there is no build to show, and LongString is then the short string
    // alone.
    std::optional<std::string> build;
    char const* expectedVersion;
    char const* expectedLong;
    friend std::ostream& operator<<(std::ostream& out, ResourceCase const& c) {
        return out << '"' << c.shortValue << "\" build " << c.build.value_or("(none)");
    }
};

class VersionResourceTest : public ::testing::TestWithParam<ResourceCase> {};

// The numbers are parsed, but ShortString returns the text as it was given: "1.300.7" stays so
// although its minor part is held as 44. LongString appends a blank and the build.
TEST_P(VersionResourceTest, ReadsTheShortStringWithAnySeparators) {
    ResourceCase const& c = GetParam();
    VersionResource resource(c.shortValue, c.build);
    EXPECT_EQ(Text(resource), c.expectedVersion);
    EXPECT_EQ(Text(resource.AsVersion()), c.expectedVersion);
    EXPECT_EQ(resource.ShortString(), c.shortValue);
    EXPECT_EQ(resource.LongString(), c.expectedLong);
}

INSTANTIATE_TEST_SUITE_P(Version, VersionResourceTest,
                         ::testing::Values(
                             // any one character separates the parts here, unlike Version(text)
                             ResourceCase{"6.3b2", std::nullopt, "6.3.2", "6.3b2"},
                             ResourceCase{"7.1", std::string("712"), "7.1.0", "7.1 712"},
                             ResourceCase{"", std::nullopt, "0.0.0", ""},
                             // an unreadable part stays 0 and ends the reading
                             ResourceCase{"3.x.4", std::nullopt, "3.0.0", "3.x.4"},
                             ResourceCase{"1.300.7", std::string("9"), "1.44.7", "1.300.7 9"}));

TEST(VersionResourceTest, IsBeforeAsksWhetherAVersionPrecedesThisOne) {
    VersionResource at710("7.1", std::nullopt);
    EXPECT_TRUE(at710.IsBefore(6, 0, 0));
    EXPECT_TRUE(at710.IsBefore(7, 0, 99));
    EXPECT_FALSE(at710.IsBefore(7, 1, 0));
    VersionResource at600("6.0.0", std::nullopt);
    EXPECT_FALSE(at600.IsBefore(6, 0, 0));
    EXPECT_FALSE(at600.IsBefore(7, 0, 0));
}

TEST(VersionResourceTest, TheApplicationsVersionComesFromTheBuild) {
    VersionResource app;
    EXPECT_EQ(app.Major(), PLX_VERSION_MAJOR);
    EXPECT_EQ(app.Minor(), PLX_VERSION_MINOR);
    EXPECT_EQ(app.Fix(), PLX_VERSION_PATCH);
    EXPECT_EQ(app.ShortString(), PLX_VERSION_STRING);
    std::string build = PLX_BUILD_NUMBER;
    // An empty build number must not leave a trailing blank. The second branch joins adjacent
    // literals, so PLX_VERSION_STRING has to remain a string literal.
    EXPECT_EQ(app.LongString(),
              build.empty() ? std::string(PLX_VERSION_STRING) : PLX_VERSION_STRING " " + build);
    EXPECT_EQ(ShortVersionString(), PLX_VERSION_STRING);
    EXPECT_EQ(&ShortVersionString(), &ShortVersionString());  // one value for the process
}

}  // namespace
}  // namespace plx
