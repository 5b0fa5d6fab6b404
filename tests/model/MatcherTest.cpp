/*
 * Checks how Matcher picks a name for partly typed text by cost, the cheapest winning. One table
 * pins the score of a single name, another what Find returns from several and whether the win was
 * clear, and the last cases carry the choice over to notes. IsConfident is read right after the
 * search it concerns.
 */
#include "model/Matcher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/NoteFixture.h"

namespace plx {
namespace {

struct MatcherCostCase {
    std::string name;
    std::string typed;
    std::uint32_t cost;
};

std::ostream& operator<<(std::ostream& out, MatcherCostCase const& c) {
    return out << c.name << "/" << c.typed;
}

class MatcherCostTest : public ::testing::TestWithParam<MatcherCostCase> {};

TEST_P(MatcherCostTest, CostsWhatTheGapsAndTheRestCost) {
    Matcher matcher;
    EXPECT_EQ(matcher.Score(GetParam().name, GetParam().typed), GetParam().cost);
}

// A gap costs 100 plus the bytes skipped, and each byte left after the last match costs 1: xab
// skips one for 101, a_b_c has two such gaps for 202, and alphabet leaves five. A letter not found
// adds kMiss and ends the count, so beta pays 103 to reach its a, then kMiss for the l. A leftover
// accented e is two bytes and costs 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, MatcherCostTest,
    ::testing::Values(MatcherCostCase{"ab", "ab", 0}, MatcherCostCase{"abc", "ab", 1},
                      MatcherCostCase{"xab", "ab", 101}, MatcherCostCase{"axb", "ab", 101},
                      MatcherCostCase{"ba", "ab", Matcher::kMiss + 101},
                      MatcherCostCase{"xyz", "ab", Matcher::kMiss},
                      MatcherCostCase{"a_b_c", "abc", 202}, MatcherCostCase{"alpha", "alp", 2},
                      MatcherCostCase{"beta", "alp", Matcher::kMiss + 103},
                      MatcherCostCase{"alphabet", "alp", 5}, MatcherCostCase{"word", "", 4},
                      MatcherCostCase{"", "a", Matcher::kMiss},
                      MatcherCostCase{"\xc3\xa9t\xc3\xa9", "\xc3\xa9t", 2},
                      MatcherCostCase{"\xc3\x89t\xc3\xa9", "\xc3\xa9t", Matcher::kMiss + 103}));

struct MatcherFindCase {
    std::string label;
    std::vector<std::string> names;
    std::string typed;
    std::string found;
    bool confident;
};

std::ostream& operator<<(std::ostream& out, MatcherFindCase const& c) { return out << c.label; }

class MatcherFindTest : public ::testing::TestWithParam<MatcherFindCase> {};

TEST_P(MatcherFindTest, FindsTheCheapestNameAndSaysWhetherItWasATie) {
    Matcher matcher;
    for (std::string const& name : GetParam().names) matcher.Add(name);
    EXPECT_EQ(matcher.Find(GetParam().typed), GetParam().found);
    EXPECT_EQ(matcher.IsConfident(), GetParam().confident);
}

// For ca, cat and car both cost 1, so the first stays and confidence goes. That tie still stands
// when the exact ca ends the search, whereas cat at 1 after catt and carr at 2 restores
// confidence. A score of exactly kMiss ties with the starting value, as xyz does.
INSTANTIATE_TEST_SUITE_P(
    Cases, MatcherFindTest,
    ::testing::Values(
        MatcherFindCase{
            "PrefixBeatsLongerPrefix", {"alpha", "beta", "alphabet"}, "alp", "alpha", true},
        MatcherFindCase{"TieKeepsTheFirstNotConfident", {"cat", "car"}, "ca", "cat", false},
        MatcherFindCase{"ExactAtOnceWhateverFollows", {"cat", "car", "ca", "c"}, "ca", "ca", false},
        MatcherFindCase{"ExactFirst", {"ca", "cat", "car"}, "ca", "ca", true},
        MatcherFindCase{"LongerThanEveryName", {"ab", "abc"}, "abcd", "", true},
        MatcherFindCase{"OnlyMissesTieWithTheStart", {"xyz"}, "ab", "", false},
        MatcherFindCase{
            "ALaterBetterNameRestoresConfidence", {"catt", "carr", "cat"}, "ca", "cat", true}),
    [](auto const& info) { return info.param.label; });

class MatcherNotesTest : public test::NoteFixture {};

TEST_F(MatcherNotesTest, ChoosesNotesByTheirLowercasedNamesTheFirstOfTwoNamesakes) {
    Node* first = Make("Alpha");
    Node* twin = Make("ALPHA");
    Node* beta = Make("Beta");
    Node* accented = Make("\xc3\x89t\xc3\xa9");
    Matcher matcher;
    for (Node* note : {first, twin, beta, accented}) matcher.Add(note);
    // Both namesakes lowercase to alpha, yet equal names do not count as a tie.
    EXPECT_EQ(matcher.Choice("alp"), first);
    EXPECT_TRUE(matcher.IsConfident());
    EXPECT_EQ(matcher.Choice("be"), beta);
    EXPECT_EQ(matcher.Choice(""), nullptr);
    EXPECT_EQ(matcher.Choice("\xc3\xa9t\xc3\xa9"), nullptr) << "non-ASCII letters keep their case";
    EXPECT_EQ(matcher.Choice("\xc3\x89t"), accented);
    matcher.Clear();
    EXPECT_EQ(matcher.Choice("alp"), nullptr);
    EXPECT_EQ(matcher.Find("alp"), "");
}

// Departure: when nothing fits, a note whose display name is empty is not chosen.
TEST_F(MatcherNotesTest, NothingFittingChoosesNoNoteEvenOneWithAnEmptyName) {
    // Find answers with an empty string when nothing fits, and that is also this note's name, so
    // looking the answer up as a name would choose it.
    Node* unnamed = Make("");
    Matcher matcher;
    matcher.Add(std::string("alpha"));
    matcher.Add(unnamed);
    EXPECT_EQ(matcher.Choice("zzz"), nullptr);
    EXPECT_EQ(matcher.Choice("alp"), nullptr) << "a name added without a note has none";
}

}  // namespace
}  // namespace plx
