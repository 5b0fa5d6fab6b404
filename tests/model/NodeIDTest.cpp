/*
 * Checks how note identities draw their numbers from one counter shared by the whole process, how
 * that counter keeps ahead of the clock, and how identities compare. The numbering tests fix the
 * clock, place the counter and then look at what the constructors, MakeUnique and NextID hand out.
 * When the counter is ahead of the clock, LastID is the number that will be given next. The last
 * test draws numbers from many threads at once.
 */
#include "model/NodeID.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <set>
#include <vector>

#include "foundation/STime.h"
#include "support/Stress.h"

namespace plx {
namespace {

// Fixes the clock and restores the counter and the clock afterwards.
class NodeIDTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = NodeID::LastID();
        STime::SetNowForTesting(STime::FromUnixEpoch(kNow));
    }
    void TearDown() override {
        STime::SetNowForTesting(std::nullopt);
        // Keeps the larger of the two, so the counter never falls back onto numbers already given
        // out: after a test that ends at a small number such as 501 the saved one returns, while
        // one that ran past it stays.
        NodeID::SetLastIDForTesting(std::max(saved_, NodeID::LastID()));
    }
    static constexpr uint32_t kNow = 2000000000;
    uint32_t saved_ = 0;
};

TEST_F(NodeIDTest, ACounterBehindTheClockJumpsToTheNextSecond) {
    // The counter equals the clock and so isn't ahead of it. The first number is therefore kNow +
    // 1, and the counter moves on to kNow + 2 for the second.
    NodeID::SetLastIDForTesting(kNow);
    NodeID first(static_cast<Hypertext const*>(nullptr));
    EXPECT_EQ(first.GetID(), kNow + 1);
    NodeID second(static_cast<Hypertext const*>(nullptr));
    EXPECT_EQ(second.GetID(), kNow + 2);  // the same second: consecutive
    EXPECT_EQ(first.GetCreator(), "system");
    NodeID::SetLastIDForTesting(kNow + 100);  // ahead of the clock: continues from the counter
    first.MakeUnique(nullptr);
    EXPECT_EQ(first.GetID(), kNow + 100);
    EXPECT_EQ(NodeID::LastID(), kNow + 101);
    EXPECT_EQ(NodeID::NextID(), kNow + 101);
    EXPECT_EQ(NodeID::LastID(), kNow + 102);
}

TEST_F(NodeIDTest, ExplicitPartsNudgeTheCounterOnlyWhenEqual) {
    NodeID::SetLastIDForTesting(500);
    // 900 is larger than the counter's 500 but not equal to it, so the counter stays put.
    NodeID other(900, "me");
    EXPECT_EQ(NodeID::LastID(), 500u);
    // 500 is the number due next, so the counter steps to 501 and won't give it out a second time.
    NodeID same(500, "me");
    EXPECT_EQ(NodeID::LastID(), 501u);
    EXPECT_EQ(same.GetID(), 500u);

    // This close to the top of 32 bits the counter comes back as 0, although 7 isn't equal to it.
    // Being behind the clock, it then jumps to kNow + 1.
    NodeID::SetLastIDForTesting(0xFFFFFFF1u);
    NodeID wrapped(7, "me");
    EXPECT_EQ(NodeID::LastID(), 0u);
    wrapped.MakeUnique(nullptr);
    EXPECT_EQ(wrapped.GetID(), kNow + 1);
}

struct CompareCase {
    uint32_t number;
    char const* creator;
    uint32_t otherNumber;
    char const* otherCreator;
    // Compared exactly, so Compare must return -1, 0 or 1 and not just a value of the right sign.
    int order;
    bool equal;
};

std::ostream& operator<<(std::ostream& out, CompareCase const& c) {
    return out << "(" << c.number << "," << c.creator << ") vs (" << c.otherNumber << ","
               << c.otherCreator << ")";
}

class NodeIDCompare : public ::testing::TestWithParam<CompareCase> {};

TEST_P(NodeIDCompare, OrdersByNumberThenCreatorBytes) {
    CompareCase const& c = GetParam();
    NodeID one(c.number, c.creator), other(c.otherNumber, c.otherCreator);
    EXPECT_EQ(one.Compare(other), c.order);
    EXPECT_EQ(one.Equal(other), c.equal);
    EXPECT_EQ(one.Equal(c.otherNumber, c.otherCreator), c.equal);
    EXPECT_EQ(one < other, c.order < 0);
}

// The number decides first: 4 with "z" comes before 5 with "a". For equal numbers the bytes
// decide: a prefix comes before the longer name, "a" (0x61) after "A" (0x41), and 0xC3 after "z"
// (0x7A), which holds only if bytes are compared as unsigned.
INSTANTIATE_TEST_SUITE_P(Table, NodeIDCompare,
                         ::testing::Values(CompareCase{5, "b", 5, "a", 1, false},
                                           CompareCase{5, "a", 5, "ab", -1, false},
                                           CompareCase{4, "z", 5, "a", -1, false},
                                           CompareCase{6, "a", 5, "z", 1, false},
                                           CompareCase{5, "a", 5, "A", 1, false},
                                           CompareCase{5, "\xC3\xA9", 5, "z", 1, false},
                                           CompareCase{5, "a", 5, "a", 0, true}));

TEST(NodeIDCreators, NamesMadeApartAreEqualByTheirBytes) {
    // Identities made one after another share their creator's name; one made after another
    // creator has a copy of its own, and is equal all the same.
    NodeID first(5, "ann");
    NodeID other(6, "bob");
    NodeID again(5, "ann");
    EXPECT_TRUE(first.Equal(again));
    EXPECT_EQ(first.Compare(again), 0);
    EXPECT_FALSE(first.Equal(other));
    // Assigning takes over number and creator together, and must not disturb again, which was made
    // with the same creator as first.
    first = other;
    EXPECT_EQ(first.GetCreator(), "bob");
    EXPECT_EQ(again.GetCreator(), "ann");
    EXPECT_TRUE(first.Equal(6, "bob"));
}

TEST(NodeIDThreads, EveryReadAndAdvanceHandsOutADistinctNumber) {
    constexpr int kThreads = 8;
    constexpr int kEach = 2000;
    std::vector<std::vector<uint32_t>> got(kThreads);
    // Each thread appends to its own inner vector, and the outer one has its full size beforehand,
    // so the threads share nothing here but the counter.
    test::OnThreads(kThreads, [&got](int t) {
        for (int i = 0; i < kEach; ++i) {
            // Mixes both ways of drawing a number, as they must not hand out the same one between
            // them.
            if (i % 3 == 0) {
                got[t].push_back(NodeID::NextID());
            } else {
                NodeID id(static_cast<Hypertext const*>(nullptr));
                got[t].push_back(id.GetID());
            }
        }
    });
    std::set<uint32_t> all;
    for (auto const& numbers : got) all.insert(numbers.begin(), numbers.end());
    // The set drops duplicates, so it reaches 8 * 2000 = 16000 only if all numbers differ.
    EXPECT_EQ(all.size(), static_cast<std::size_t>(kThreads * kEach));
}

}  // namespace
}  // namespace plx
