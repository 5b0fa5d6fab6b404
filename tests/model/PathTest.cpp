/*
 * Checks the order in which a path lists its notes, which is worked out from the links bearing its
 * name, and how PathMap groups links by name. The path tests make links with Connect and read the
 * result through NamesOnPath, so the order of the Connect calls is part of each case.
 */
#include "model/Path.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/LinkFixture.h"
#include "model/NodeVector.h"
#include "model/PathMap.h"

namespace plx {
namespace {

using test::LinkFixture;

class PathTest : public LinkFixture {
protected:
    std::vector<std::string> NamesOnPath(std::string const& name) {
        NodeVector notes;
        Path(name).NodesOnPath(doc.get(), notes);
        std::vector<std::string> names;
        for (Node* note : notes) names.push_back(note->Name());
        return names;
    }
};

TEST(PathNameTest, TheUntitledPath) {
    Path path("");
    EXPECT_EQ(path.Name(), "<untitled>");
    EXPECT_EQ(path.ActualName(), "");
    EXPECT_TRUE(path.IsNamed("<untitled>"));
    EXPECT_TRUE(path.IsNamed(""));
    EXPECT_FALSE(path.IsNamed("see"));

    Path named("See");
    EXPECT_FALSE(named.IsNamed("see"));  // case counts
    EXPECT_FALSE(named.IsNamed("<untitled>"));
    // Setting the displayed placeholder stores an empty name, so both spellings mean the same
    // path.
    named.SetName("<untitled>");
    EXPECT_EQ(named.ActualName(), "");
    EXPECT_TRUE(named.IsNamed(""));
}

// The first two links give a, b, c; the last one's destination is already listed, so x goes in
// front of a.
TEST_F(PathTest, ALinkIntoTheListPutsItsSourceFirst) {
    Node* x = Make("x", root);
    Connect(a, b, "walk");
    Connect(b, c, "walk");
    Connect(x, a, "walk");
    EXPECT_EQ(NamesOnPath("walk"), (std::vector<std::string>{"x", "a", "b", "c"}));
}

// Neither c nor d is listed when their link is taken, so both go after b.
TEST_F(PathTest, UnjoinedLinksFollowEachOther) {
    Node* d = Make("d", root);
    Connect(a, b, "walk");
    Connect(c, d, "walk");
    EXPECT_EQ(NamesOnPath("walk"), (std::vector<std::string>{"a", "b", "c", "d"}));
}

// The first link gives c, b; a then goes directly before b, not to the front.
TEST_F(PathTest, ASourceGoesJustBeforeItsListedDestination) {
    Connect(c, b, "walk");
    Connect(a, b, "walk");
    EXPECT_EQ(NamesOnPath("walk"), (std::vector<std::string>{"c", "a", "b"}));
}

TEST_F(PathTest, OtherPathsAndTheUntitledOneAreApart) {
    Connect(a, b, "walk");
    Connect(b, c, "");
    EXPECT_EQ(NamesOnPath("walk"), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(NamesOnPath(""), (std::vector<std::string>{"b", "c"}));
    EXPECT_TRUE(NamesOnPath("nowhere").empty());
}

TEST_F(PathTest, AMapHoldsOnePathPerName) {
    Connect(a, b, "");
    Connect(b, c, "see");
    Connect(c, a, "see");
    PathMap map;
    map.FromHypertext(doc.get());
    ASSERT_EQ(map.size(), 2u);
    EXPECT_EQ(map.at("")->Name(), "<untitled>");
    EXPECT_EQ(map.at("see")->Name(), "see");
    // Filling the map again must keep the Path object it already holds for a name, so the pointers
    // are compared, not just the names.
    Path const* kept = map.at("see").get();
    map.FromHypertext(doc.get());
    EXPECT_EQ(map.at("see").get(), kept);
    map.Erase();
    EXPECT_TRUE(map.empty());
}

}  // namespace
}  // namespace plx
