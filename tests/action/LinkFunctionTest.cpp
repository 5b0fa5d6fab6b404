/*
 * Creates, removes and looks up links between notes through expressions, then checks the outcome
 * by counting the outbound links from one note to another. Expressions run for the note passed to
 * Evaluate, which is the near end of the link; the path in the expression gives the far end.
 */
#include "action/AALinkFunctions.h"

#include <gtest/gtest.h>

#include <string>

#include "ExpressionTestSupport.h"
#include "model/Link.h"
#include "model/LinkBundle.h"
#include "model/NodeLinks.h"
#include "model/NodeMaker.h"

namespace plx {
namespace {

class LinkFnTest : public test::BoxDocument {
protected:
    size_t Count(Node* from, Node* to) {
        return NodeLinks(from).OutboundLinks().ListLinksTo(to, false).size();
    }
};

// Repeating a call leaves the count alone, while a new type adds a second link between the same
// two notes.
TEST_F(LinkFnTest, LinkToMakesOneLinkPerType) {
    EXPECT_EQ(Evaluate("linkTo(/box/b)", a), "true");
    EXPECT_EQ(Evaluate("linkTo(/box/b)", a), "true");
    EXPECT_EQ(Count(a, b), 1u);
    EXPECT_EQ(Evaluate("linkTo(/box/b, \"see\")", a), "true");
    EXPECT_EQ(Count(a, b), 2u);
    EXPECT_EQ(Evaluate("linkTo(/box/b, \"see\")", a), "true");
    EXPECT_EQ(Count(a, b), 2u);
}

TEST_F(LinkFnTest, LinkToComparesNamesExactly) {
    Evaluate("linkTo(/box/b, \"ex\")", a);
    Evaluate("linkTo(/box/b, \"x\")", a);
    EXPECT_EQ(Count(a, b), 2u) << "a link named ex is no link named x";
}

// With no type given, just the untitled link goes and "see" stays. Adding "seen" makes two again,
// and the pattern * then removes one of them, not both.
TEST_F(LinkFnTest, UnlinkToRemovesOneLinkOfTheTypeItsPatternTakes) {
    Evaluate("linkTo(/box/b)", a);
    Evaluate("linkTo(/box/b, \"see\")", a);
    Evaluate("unlinkTo(/box/b)", a);
    EXPECT_EQ(Count(a, b), 1u) << "only the untitled link";
    EXPECT_EQ(Evaluate("linkedTo(/box/b, \"see\")", a), "true");
    Evaluate("linkTo(/box/b, \"seen\")", a);
    Evaluate("unlinkTo(/box/b, \"*\")", a);
    EXPECT_EQ(Count(a, b), 1u) << "one link of any type";
}

TEST_F(LinkFnTest, LinkFromLinksEachChildToTheNote) {
    EXPECT_EQ(Evaluate("linkFrom(children)", box), "true");
    for (Node* child : {a, b, c}) EXPECT_EQ(Count(child, box), 1u);
    EXPECT_EQ(Evaluate("linkedFrom(/box/a)", box), "true");
    EXPECT_EQ(Evaluate("linkedFrom(*)", box), "true");
    EXPECT_EQ(Evaluate("linkedFrom(*)", a), "");
    Evaluate("unlinkFrom(/box/a)", box);
    EXPECT_EQ(Count(a, box), 0u);
    EXPECT_EQ(Count(b, box), 1u);
}

// The link leads to an alias of b, yet asking for b finds it. Types get no partial match: "agr"
// does not find "agree".
TEST_F(LinkFnTest, LinkedToFindsLinksThroughAliasesAndByType) {
    Node* alias = NodeMaker(doc.get()).MakeAlias(b, root, nullptr);
    NodeLinks(a).CreateLink(a, alias, "agree");
    EXPECT_EQ(Evaluate("linkedTo(/box/b)", a), "true") << "an alias of the target counts";
    EXPECT_EQ(Evaluate("linkedTo(*)", a), "true");
    EXPECT_EQ(Evaluate("linkedTo(\"*\", \"agree\")", a), "true");
    EXPECT_EQ(Evaluate("linkedTo(\"*\", \"agr\")", a), "") << "the type is compared exactly";
    EXPECT_EQ(Evaluate("#linkedTo(/box/c)", a), "");
    EXPECT_EQ(Evaluate("linkedTo(*)", c), "");
}

// Skipped targets still answer true, as does a path that names nothing, so the answer does not
// prove a link was made. Only the hidden caller answers empty text.
TEST_F(LinkFnTest, SkipsTheNoteItselfAdornmentsAndHiddenNotes) {
    Node* frame = NodeMaker(doc.get()).MakeAdornment("frame", box, nullptr);
    EXPECT_EQ(Evaluate("linkTo(/box/a)", a), "true");
    EXPECT_EQ(Evaluate("linkTo(/box/frame)", a), "true");
    EXPECT_EQ(Count(a, a), 0u);
    EXPECT_EQ(Count(a, frame), 0u);
    b->Hide(true);
    EXPECT_EQ(Evaluate("linkTo(/box/c)", b), "") << "a hidden note changes nothing";
    EXPECT_EQ(Count(b, c), 0u);
    EXPECT_EQ(Evaluate("linkTo(/nowhere)", a), "true");
}

// Both the caller and the note at /holder/b are aliases, but the counted links join a and b
// themselves, once in each direction.
TEST_F(LinkFnTest, LinkToOriginalJoinsTheOriginals) {
    Node* holder = Make("holder");
    Node* aliasOfA = NodeMaker(doc.get()).MakeAlias(a, holder, nullptr);
    NodeMaker(doc.get()).MakeAlias(b, holder, aliasOfA);
    Evaluate("linkToOriginal(/holder/b)", aliasOfA);
    EXPECT_EQ(Count(a, b), 1u);
    Evaluate("linkFromOriginal(/holder/b)", aliasOfA);
    EXPECT_EQ(Count(b, a), 1u);
}

}  // namespace
}  // namespace plx
