/*
 * Exercises an ordered bundle of link pointers: choosing by name pattern, inserting, removing,
 * exchanging, searching and sorting. The fixture fills `links` with six links, and the tests
 * change copies of it, so the original order stays at hand for comparison. Copying a bundle copies
 * pointers and makes no new links. Most expectations are strings built by Names, which show
 * content and order at once.
 */
#include "model/LinkBundle.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "model/Link.h"
#include "model/LinkFixture.h"

namespace plx {
namespace {

using test::LinkFixture;

// Each name is followed by a space, the last one too, and an untitled link shows as "-", so the
// expected strings must end in a space.
std::string Names(LinkBundle const& links) {
    std::string out;
    for (Link* link : links) out += (link->Name().empty() ? "-" : link->Name()) + " ";
    return out;
}

// Links named Reference, CrossRef, ref, an untitled one, one named "*untitled", and a hidden
// one named Ref.
class LinkBundleTest : public LinkFixture {
protected:
    void SetUp() override {
        LinkFixture::SetUp();
        // The link to this note is made while the note is visible and becomes hidden with it. The
        // base set-up has to run first, since it makes the root and the notes a and b.
        Node* hidden = Make("hidden", root);
        for (char const* name : {"Reference", "CrossRef", "ref", "", "*untitled"})
            links.Add(Connect(a, b, name));
        links.Add(Connect(a, hidden, "Ref"));
        hidden->Hide();
    }

    // Positions 0 to 4 are the visible links in the order of the names above, and position 5 is
    // the hidden one. Tests rely on these positions.
    LinkBundle links;
};

struct PatternCase {
    std::string pattern;
    std::string onPath;
    std::string notOnPath;
};

// Printed when a case fails. The quotes make the empty pattern visible.
std::ostream& operator<<(std::ostream& out, PatternCase const& c) {
    return out << "\"" << c.pattern << "\"";
}

class LinkPatternTest : public LinkBundleTest, public ::testing::WithParamInterface<PatternCase> {};

// The two answers are not always complements. For "" and "*" both give all six links, and for the
// other patterns the hidden link is in neither. "Ref" finds Reference and CrossRef but not ref,
// which goes to the second list.
TEST_P(LinkPatternTest, ChoosesByNamePattern) {
    EXPECT_EQ(Names(links.OnPath(GetParam().pattern)), GetParam().onPath);
    EXPECT_EQ(Names(links.NotOnPath(GetParam().pattern)), GetParam().notOnPath);
}

INSTANTIATE_TEST_SUITE_P(Patterns, LinkPatternTest,
                         ::testing::Values(
                             // Everything, hidden links too.
                             PatternCase{"", "Reference CrossRef ref - *untitled Ref ",
                                         "Reference CrossRef ref - *untitled Ref "},
                             PatternCase{"*", "Reference CrossRef ref - *untitled Ref ",
                                         "Reference CrossRef ref - *untitled Ref "},
                             // A match anywhere in the name; case counts; never a hidden link.
                             PatternCase{"Ref", "Reference CrossRef ", "ref - *untitled "},
                             PatternCase{"^ref$", "ref ", "Reference CrossRef - *untitled "},
                             // The untitled links, the star taken literally both ways.
                             PatternCase{"*untitled", "- *untitled ", "Reference CrossRef ref "},
                             // Patterns that do not compile match nothing.
                             PatternCase{"[", "", "Reference CrossRef ref - *untitled "},
                             PatternCase{"(a", "", "Reference CrossRef ref - *untitled "},
                             PatternCase{"*x", "", "Reference CrossRef ref - *untitled "}));

TEST_F(LinkBundleTest, InsertMovesOrAppends) {
    LinkBundle three;
    for (int i = 0; i < 3; ++i) three.Add(links.at(i));
    Link* extra = links.at(3);
    LinkBundle after = three;
    // After position 0 means index 1.
    after.Insert(extra, 0u, true);
    EXPECT_EQ(after.IndexOf(extra), 1u);
    LinkBundle beyond = three;
    // Position 5 lies beyond the three links, so the link is appended at index 3.
    beyond.Insert(extra, 5u, false);
    EXPECT_EQ(beyond.IndexOf(extra), 3u);
    LinkBundle moved = three;
    // The link is already in the bundle, so it moves and is not doubled: ref goes from last to
    // first.
    moved.Insert(three.at(2), three.at(0), false);
    EXPECT_EQ(Names(moved), "ref Reference CrossRef ");
    // `extra` is not in this bundle, and without that landmark the moved link goes to the end.
    moved.Insert(three.at(2), extra, true);
    EXPECT_EQ(Names(moved), "Reference CrossRef ref ");
    // A link that is not found gets the size, here 3, as its index. This also shows that changing
    // the copies left `three` alone.
    EXPECT_EQ(three.IndexOf(extra), 3u);
}

TEST_F(LinkBundleTest, BlocksOnAnEmptyBundle) {
    LinkBundle none;
    // With no links to ask, the block's answer does not matter: Every holds and Any does not.
    EXPECT_TRUE(none.Every([](Link*) { return false; }));
    EXPECT_FALSE(none.Any([](Link*) { return true; }));
    EXPECT_EQ(none.First([](Link*) { return true; }), nullptr);
    EXPECT_EQ(links.First([](Link* l) { return l->Name() == "ref"; }), links.at(2));
}

TEST_F(LinkBundleTest, RemoveTakesEveryOccurrenceAndExchangeNeedsBoth) {
    LinkBundle twice = links;
    twice.Add(links.at(0));
    // Six links and one repeat make seven. Both occurrences go, which leaves five, one fewer than
    // the original.
    twice.Remove(links.at(0));
    EXPECT_FALSE(twice.Has(links.at(0)));
    EXPECT_EQ(twice.size(), links.size() - 1);
    LinkBundle swapped = links;
    swapped.Exchange(links.at(0), links.at(1));
    EXPECT_EQ(swapped.at(0), links.at(1));
    // Without a second link nothing is exchanged, so the first swap still stands.
    swapped.Exchange(links.at(0), nullptr);
    EXPECT_EQ(swapped.at(1), links.at(0));
}

TEST_F(LinkBundleTest, UniqueSourcesKeepTheFirstLinkOfEachNote) {
    LinkBundle mixed;
    Link* fromA = links.at(0);
    Link* fromB = Connect(b, a, "b");
    Link* fromC = Connect(c, a, "c");
    mixed.Add(fromA);
    mixed.Add(fromB);
    mixed.Add(links.at(1));
    mixed.Add(fromC);
    // The sources are a, b, a and c, so CrossRef, the second link from a, is dropped and the rest
    // keep their order.
    EXPECT_EQ(Names(mixed.WithUniqueSources()), "Reference b c ");
}

TEST_F(LinkBundleTest, SortOrdersBySourceStart) {
    // The starts 9 and 2 go in the wrong way round, so the sorted pair must come out reversed.
    links.at(0)->SetSourceStart(9);
    links.at(1)->SetSourceStart(2);
    LinkBundle pair;
    pair.Add(links.at(0));
    pair.Add(links.at(1));
    EXPECT_EQ(Names(pair.sort()), "CrossRef Reference ");
}

}  // namespace
}  // namespace plx
