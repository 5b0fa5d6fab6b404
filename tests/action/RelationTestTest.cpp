// Where a note stands relative to another: descendedFrom, contains, inside, indented and word.

#include <gtest/gtest.h>

#include <string>

#include "ExpressionTestSupport.h"
#include "model/Adornment.h"
#include "model/AliasNode.h"
#include "model/NodeText.h"

namespace plx {
namespace {

// box holds a, b and c; a holds deep, which holds deeper; elsewhere is a second top-level note.
class RelationTest : public test::BoxDocument {
protected:
    // The base makes box and a, so it runs first. Counted from the top, box is at level 0, a at 1,
    // deep at 2 and deeper at 3; the indented rows rely on these depths.
    void SetUp() override {
        BoxDocument::SetUp();
        deep = Make("deep", a);
        deeper = Make("deeper", deep);
        elsewhere = Make("elsewhere");
        inner = Make("inner", elsewhere);
    }
    Node *deep = nullptr, *deeper = nullptr, *elsewhere = nullptr, *inner = nullptr;
};

// The argument names the ancestor and the evaluated note is the one asked about. A note is not its
// own ancestor, and a path that names nothing answers the empty text.
TEST_F(RelationTest, DescendedFromWalksUpTheOutline) {
    EXPECT_EQ(Evaluate("descendedFrom(/box)", deep), "true");
    EXPECT_EQ(Evaluate("descendedFrom(/box)", deeper), "true");
    EXPECT_EQ(Evaluate("descendedFrom(/box/a)", a), "");  // the note itself
    EXPECT_EQ(Evaluate("descendedFrom()", deep), "");     // the empty path names the note itself
    EXPECT_EQ(Evaluate("descendedFrom(/elsewhere)", deep), "");
    EXPECT_EQ(Evaluate("descendedFrom(/elsewhere)", box), "");  // top-level notes descend from
    EXPECT_EQ(Evaluate("descendedFrom(/box)", box), "");        // nothing
    EXPECT_EQ(Evaluate("#descendedFrom(/nosuch)", deep), "");
}

// The first alias puts inner below deeper, and so below box, though inner itself stays in
// elsewhere. The second gives deeper a place in b beside its own place under a.
TEST_F(RelationTest, AnAliasInsideMakesItsOriginalDescend) {
    ASSERT_NE(AliasNode::CreateFor(inner, deeper, nullptr, 0, 0, true), nullptr);
    EXPECT_EQ(Evaluate("descendedFrom(/box)", inner), "true");
    ASSERT_NE(AliasNode::CreateFor(deeper, b, nullptr, 0, 0, true), nullptr);
    EXPECT_EQ(Evaluate("descendedFrom(/box/b)", deeper), "true");
}

// The roles are the reverse of descendedFrom: the argument is the child and the evaluated note is
// the container.
TEST_F(RelationTest, ContainsLooksAtDirectChildrenOnly) {
    EXPECT_EQ(Evaluate("contains(/box/a)", box), "true");
    EXPECT_EQ(Evaluate("contains(/box/a/deep)", box), "");  // a grandchild
    EXPECT_EQ(Evaluate("contains(/box)", box), "");
    EXPECT_EQ(Evaluate("contains()", box), "");
    ASSERT_NE(AliasNode::CreateFor(inner, c, nullptr, 0, 0, true), nullptr);
    EXPECT_EQ(Evaluate("contains(/elsewhere/inner)", c), "true");  // through an alias
}

TEST_F(RelationTest, InsideAContainerOrOnAnAdornment) {
    EXPECT_EQ(Evaluate("inside(/box)", a), "true");
    EXPECT_EQ(Evaluate("inside(/box)", deep), "");
    Node* alias = AliasNode::CreateFor(a, elsewhere, nullptr, 0, 0, true);
    ASSERT_NE(alias, nullptr);
    EXPECT_EQ(Evaluate("inside(/box)", alias), "true");  // the original's container

    // The pad covers 0 to 10 both ways. Note b at (2, 2) lies well within it and c at (50, 50) far
    // outside, so neither answer depends on how edges are treated.
    Node* pad = Adornment::Create(box, box->YoungestSon(), 0, 0, false);
    pad->SetName("pad");
    // The first element spells out std::pair to fix the list's type, which the braced ones after
    // it then take.
    for (auto [name, value] :
         {std::pair("Xpos", 0.0), {"Ypos", 0.0}, {"Width", 10.0}, {"Height", 10.0}})
        pad->SetDouble(name, value);
    b->SetDouble("Xpos", 2);
    b->SetDouble("Ypos", 2);
    c->SetDouble("Xpos", 50);
    c->SetDouble("Ypos", 50);
    EXPECT_EQ(Evaluate("inside(/box/pad)", b), "true");
    EXPECT_EQ(Evaluate("inside(/box/pad)", c), "");
    Node* other = Adornment::Create(box, box->YoungestSon(), 1, 1, false);
    EXPECT_EQ(Evaluate("inside(/box/pad)", other), "");  // adornments are on no adornment
}

// One argument counts from the top, and a second counts from the note it names: deep is 2 below
// box. A note outside the named one matches no level given here, and neither does a negative
// level.
TEST_F(RelationTest, IndentedCountsLevels) {
    EXPECT_EQ(Evaluate("indented(0)", box), "true");
    EXPECT_EQ(Evaluate("indented(0)", a), "");
    EXPECT_EQ(Evaluate("indented(1)", a), "true");
    EXPECT_EQ(Evaluate("indented(3)", deeper), "true");
    EXPECT_EQ(Evaluate("indented(1, /box)", a), "true");
    EXPECT_EQ(Evaluate("indented(1, /box)", deep), "");
    EXPECT_EQ(Evaluate("indented(2, /box)", deep), "true");
    EXPECT_EQ(Evaluate("indented(0, /box)", a), "");
    EXPECT_EQ(Evaluate("indented(1, /elsewhere)", deep), "");
    EXPECT_EQ(Evaluate("indented(2, /nosuch)", deep), "true");  // measured from the top
    EXPECT_EQ(Evaluate("indented(-1)", box), "");
}

// Words are matched whole and without regard to case. "mp3s" is not found although it stands in
// the text.
TEST_F(RelationTest, WordAsksTheNotesWordIndex) {
    NodeText(a).SetText("Apple pie, 3 mp3s");
    EXPECT_EQ(Evaluate("word(\"apple\")", a), "true");
    EXPECT_EQ(Evaluate("word(\"PIE\")", a), "true");
    EXPECT_EQ(Evaluate("word(\"pear\")", a), "");
    EXPECT_EQ(Evaluate("word(\"mp3s\")", a), "");
    EXPECT_EQ(Evaluate("word(\"apple pie\")", a), "") << "one word only";
    EXPECT_EQ(Evaluate("word()", a), "");
    // Set as an attribute, as actions set it, the text is indexed too.
    a->Set("Text", "pear tart");
    EXPECT_EQ(Evaluate("word(\"pear\")", a), "true");
    // New text replaces the old entries instead of adding to them, so a word that is gone from the
    // text is no longer found.
    EXPECT_EQ(Evaluate("word(\"apple\")", a), "");
}

}  // namespace
}  // namespace plx
