/*
 * Checks that a set of notes folds duplicates and unites with another set, and that a bunch
 * gathers the sibling notes touching a starting note on the map. Both fixtures make their notes
 * under the document's root. The bunch cases run from a table that gives the left edges, the
 * starting note and the names expected back.
 */
#include "model/NodeSet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "model/Node.h"
#include "model/NodeBunch.h"
#include "model/NodeVector.h"
#include "model/NoteFixture.h"

namespace plx {
namespace {

using testing::NoteFixture;

class NodeSetTest : public NoteFixture {
protected:
    void SetUp() override {
        NoteFixture::SetUp();
        a = Make("a", root);
        b = Make("b", root);
        c = Make("c", root);
    }
    Node* a = nullptr;
    Node* b = nullptr;
    Node* c = nullptr;
};

TEST_F(NodeSetTest, FoldsDuplicatesAndUnites) {
    NodeSet set(NodeVector{a, a, a});
    EXPECT_EQ(set.size(), 1u);
    set.Add(static_cast<Node const*>(a));
    EXPECT_EQ(set.size(), 1u);
    EXPECT_TRUE(set.contains(static_cast<Node const*>(a)));
    EXPECT_FALSE(set.contains(b));
    NodeSet other{b, c};
    // Add changes the set it is called on and also hands back the united content, so the result
    // equals the set afterwards.
    NodeSet both = set.Add(other);
    EXPECT_EQ(both, set);
    EXPECT_EQ(set, (NodeSet{a, b, c}));
    EXPECT_EQ(other.size(), 2u) << "the other set is left alone";
}

// Notes laid out on the map of one container: each has a position, and the bunch started from
// one of them.
struct BunchCase {
    std::string name;
    std::vector<double> xs;  // every note is 2 wide and 1 high, all at y = 0
    // Index into xs, so it must be smaller than the number of positions.
    int start;
    std::string expected;  // names of the bunch's notes, sorted
};

std::ostream& operator<<(std::ostream& out, BunchCase const& c) { return out << c.name; }

class NodeBunchTest : public NoteFixture, public ::testing::WithParamInterface<BunchCase> {
protected:
    void SetUp() override {
        NoteFixture::SetUp();
        Declare("Height", AttributeType::kNumber, true, "1");
    }
};

TEST_P(NodeBunchTest, GathersTheTouchingSiblings) {
    BunchCase const& param = GetParam();
    std::vector<Node*> notes;
    for (size_t i = 0; i < param.xs.size(); ++i) {
        // Notes are named p, q, r and so on in the order of xs, which is how the expected names
        // refer to positions.
        std::string name(1, static_cast<char>('p' + i));
        notes.push_back(Make(name, root, param.xs[i], 0));
        notes.back()->SetDouble("Width", 2);
    }
    NodeBunch bunch(notes[static_cast<size_t>(param.start)]);
    std::string names;
    for (Node* note : NodeVector(NodeSet(bunch.Nodes()))) names += note->Name();
    // Sorting makes the comparison independent of the order in which the set yields its notes.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, param.expected);
    EXPECT_EQ(bunch.GetCount(), static_cast<int>(param.expected.size()));
    EXPECT_TRUE(bunch.Has(notes[static_cast<size_t>(param.start)]));
    EXPECT_FALSE(bunch.empty());
}

// With a width of 2, notes at 0, 2 and 4 share edges and form one chain from whichever member it
// starts. Notes at 0 and 1.5 overlap between 1.5 and 2, but no edges meet, so p stays alone.
INSTANTIATE_TEST_SUITE_P(Cases, NodeBunchTest,
                         ::testing::Values(BunchCase{"Alone", {0, 10, 20}, 1, "q"},
                                           BunchCase{"ChainFromTheStart", {0, 2, 4, 20}, 0, "pqr"},
                                           BunchCase{"ChainFromTheMiddle", {0, 2, 4, 20}, 1, "pqr"},
                                           BunchCase{"ChainFromTheEnd", {0, 2, 4, 20}, 2, "pqr"},
                                           BunchCase{
                                               "OverlapAloneIsNoTouch", {0, 1.5, 30}, 0, "p"}),
                         [](auto const& info) { return info.param.name; });

TEST_F(NodeBunchTest, AddReplacesTheContentAndNullEmptiesIt) {
    Declare("Height", AttributeType::kNumber, true, "1");
    Node* p = Make("p", root, 0, 0);
    // No width is set here: p covers 0 to 3 by the default width of 3, so q at 3 touches it.
    Node* q = Make("q", root, 3, 0);
    Node* far = Make("far", root, 50, 0);
    NodeBunch bunch(p);
    EXPECT_EQ(bunch.GetCount(), 2);
    // The bunch is gathered afresh around the added note, so p and q drop out and far remains
    // alone.
    bunch.Add(far);
    EXPECT_EQ(bunch.GetCount(), 1);
    EXPECT_FALSE(bunch.Has(q));
    bunch.Add(nullptr);
    EXPECT_TRUE(bunch.IsEmpty());
}

}  // namespace
}  // namespace plx
