// Setting one property on several notes: A inherits from the prototype "proto", B holds its own
// values. Undo gives A its inherited values back as inherited, not as values of its own (the
// shown texts alone cannot tell them apart), and B its own.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "editing/BundleAttributeAction.h"
#include "editing/BundleBorderWidthAction.h"
#include "editing/BundleFixture.h"
#include "editing/BundleLockAction.h"
#include "editing/BundleRemoveAttributeAction.h"
#include "editing/BundleShapeAction.h"
#include "model/AliasNode.h"

namespace plx::test {
namespace {

// Declared ahead because the case's function takes the test by reference before the class can be
// defined.
class PropertyTableTest;

// The action is performed directly, so a case needs no name for the undo manager. The expected
// text covers two lines, not the whole document.
struct PropertyCase {
    std::string label;
    std::function<std::unique_ptr<LAction>(PropertyTableTest&)> make;
    // The lines of A and B after the action.
    std::string after;
};

// Kept apart from the parameterized class so that the plain tests below can share the same notes.
class PropertyFixture : public BundleFixture {
protected:
    // In the texts "=" marks a value the note holds itself and "~" one it gets from elsewhere. A
    // sets nothing of its own, so it shows cloud, 4, oval and true from the prototype. B has no
    // prototype, so a value removed from it falls back to the attribute's default. The prototype
    // has no NameAlignment, which is why A starts with "~left".
    void SetUp() override {
        BundleFixture::SetUp();
        proto = Note("proto", 20, 1, 2, 1);
        proto->Set("Badge", "cloud");
        proto->SetLong("Border", 4);
        proto->Set("Shape", "oval");
        proto->SetBoolean("Lock", true);
        a->SetPrototype(proto, false);
        b->Set("Badge", "flag");
        b->SetLong("Border", 1);
        b->Set("Shape", "lotus");
        b->Set("NameAlignment", "center");
        b->SetBoolean("Lock", false);
        // Assigned whole, so this is also the order of the values in each expected line; a name
        // added by Watch comes last.
        watched = {"Badge", "Border", "Shape", "NameAlignment", "Lock"};
    }
    // The lines of A and B.
    std::string Pair() const { return Line(a, 1) + Line(b, 1); }

public:
    Node* proto = nullptr;
};

class PropertyTableTest : public PropertyFixture,
                          public ::testing::WithParamInterface<PropertyCase> {};

TEST_P(PropertyTableTest, UndoGivesEachNoteItsOwnOrInheritedValueBack) {
    std::unique_ptr<LAction> action = GetParam().make(*this);
    // Pair is used for the text after the first do; undo and redo are compared over the whole
    // document, so a value of the prototype that undo failed to restore would show too.
    ExpectInPlace(*action, GetParam().after, [this] { return Pair(); });
}

INSTANTIATE_TEST_SUITE_P(
    Properties, PropertyTableTest,
    ::testing::Values(
        PropertyCase{
            "TextValue",
            [](PropertyTableTest& t) {
                // A gets a star of its own over the inherited cloud, so undo has to remove the
                // value and not write cloud.
                return std::make_unique<BundleAttributeAction>(t.List({t.a, t.b}), "Badge", "star");
            },
            "  A (1,1 2x1) Badge=star Border~4 Shape~oval NameAlignment~left Lock~true\n"
            "  B (4,1 3x1) Badge=star Border=1 Shape=lotus NameAlignment=center "
            "Lock=false\n"},
        PropertyCase{"NormalRemovesOwnValues",
                     [](PropertyTableTest& t) {
                         // "normal" is not stored as a badge: it removes the note's own value. A
                         // has none and still shows cloud; B loses flag and shows an empty badge.
                         return std::make_unique<BundleAttributeAction>(t.List({t.a, t.b}), "Badge",
                                                                        "normal");
                     },
                     "  A (1,1 2x1) Badge~cloud Border~4 Shape~oval NameAlignment~left Lock~true\n"
                     "  B (4,1 3x1) Badge~ Border=1 Shape=lotus NameAlignment=center Lock=false\n"},
        PropertyCase{"InheritedRemovesOwnValues",
                     [](PropertyTableTest& t) {
                         // "inherited" has the same effect on B as "normal". A is not in the list
                         // and stays as it was.
                         return std::make_unique<BundleAttributeAction>(t.List({t.b}), "Badge",
                                                                        "inherited");
                     },
                     "  A (1,1 2x1) Badge~cloud Border~4 Shape~oval NameAlignment~left Lock~true\n"
                     "  B (4,1 3x1) Badge~ Border=1 Shape=lotus NameAlignment=center Lock=false\n"},
        PropertyCase{
            "WholeNumber",
            [](PropertyTableTest& t) {
                // The L suffix passes a long instead of text. A's inherited 4 is covered by its
                // own 3, and B's own 1 is replaced.
                return std::make_unique<BundleAttributeAction>(t.List({t.a, t.b}), "Border", 3L);
            },
            "  A (1,1 2x1) Badge~cloud Border=3 Shape~oval NameAlignment~left Lock~true\n"
            "  B (4,1 3x1) Badge=flag Border=3 Shape=lotus NameAlignment=center "
            "Lock=false\n"},
        PropertyCase{"PatternStyle",
                     [](PropertyTableTest& t) {
                         // Runs while the action is being built, before the first text is taken,
                         // so Pattern appears in the texts before and after alike.
                         t.Watch("Pattern");
                         return std::make_unique<BundlePatternStyleAction>(t.List({t.a}), "bar");
                     },
                     "  A (1,1 2x1) Badge~cloud Border~4 Shape~oval NameAlignment~left Lock~true "
                     "Pattern=bar\n"
                     "  B (4,1 3x1) Badge=flag Border=1 Shape=lotus NameAlignment=center "
                     "Lock=false Pattern~plain\n"},
        // Each note's alignment follows the shape it shows once its own shape is gone.
        PropertyCase{"ShapeNormal",
                     [](PropertyTableTest& t) {
                         // A has no own shape to lose and goes on showing oval, which gives
                         // center; B loses lotus, shows no shape and gets left. Both alignments
                         // are written as own values, so undo must restore the alignment as well
                         // as the shape.
                         return std::make_unique<BundleShapeAction>(t.List({t.a, t.b}), "normal");
                     },
                     "  A (1,1 2x1) Badge~cloud Border~4 Shape~oval NameAlignment=center "
                     "Lock~true\n"
                     "  B (4,1 3x1) Badge=flag Border=1 Shape~ NameAlignment=left Lock=false\n"},
        PropertyCase{
            "Shape",
            [](PropertyTableTest& t) {
                // B's alignment changes from its own center to left along with the shape; A's left
                // was inherited and becomes its own.
                return std::make_unique<BundleShapeAction>(t.List({t.a, t.b}), "tag right");
            },
            "  A (1,1 2x1) Badge~cloud Border~4 Shape=tag right NameAlignment=left "
            "Lock~true\n"
            "  B (4,1 3x1) Badge=flag Border=1 Shape=tag right NameAlignment=left "
            "Lock=false\n"},
        // A was locked by its prototype, B unlocked by its own value.
        PropertyCase{"Unlock",
                     [](PropertyTableTest& t) {
                         // A needs a false of its own: with no value there the prototype's true
                         // would show through again.
                         return std::make_unique<BundleLockAction>(t.List({t.a, t.b}), false);
                     },
                     "  A (1,1 2x1) Badge~cloud Border~4 Shape~oval NameAlignment~left "
                     "Lock=false\n"
                     "  B (4,1 3x1) Badge=flag Border=1 Shape=lotus NameAlignment=center "
                     "Lock=false\n"},
        PropertyCase{"Lock",
                     [](PropertyTableTest& t) {
                         // A already showed true by inheritance, yet the action writes its own;
                         // undo must turn "=true" back into "~true".
                         return std::make_unique<BundleLockAction>(t.List({t.a, t.b}), true);
                     },
                     "  A (1,1 2x1) Badge~cloud Border~4 Shape~oval NameAlignment~left "
                     "Lock=true\n"
                     "  B (4,1 3x1) Badge=flag Border=1 Shape=lotus NameAlignment=center "
                     "Lock=true\n"},
        PropertyCase{"BorderWidth",
                     [](PropertyTableTest& t) {
                         // Both notes end with their own 7, whether the earlier width was
                         // inherited, as A's 4, or their own, as B's 1.
                         return std::make_unique<BundleBorderWidthAction>(t.List({t.a, t.b}), 7);
                     },
                     "  A (1,1 2x1) Badge~cloud Border=7 Shape~oval NameAlignment~left Lock~true\n"
                     "  B (4,1 3x1) Badge=flag Border=7 Shape=lotus NameAlignment=center "
                     "Lock=false\n"},
        PropertyCase{
            "RemoveAttribute",
            [](PropertyTableTest& t) {
                // A has no own Border, so its line keeps the prototype's 4. B's own 1 goes and the
                // default 2 appears, marked "~".
                return std::make_unique<BundleRemoveAttributeAction>(t.List({t.a, t.b}), "Border");
            },
            "  A (1,1 2x1) Badge~cloud Border~4 Shape~oval NameAlignment~left Lock~true\n"
            "  B (4,1 3x1) Badge=flag Border~2 Shape=lotus NameAlignment=center "
            "Lock=false\n"},
        // The same note twice is changed twice; undo gives the value it had at the start.
        PropertyCase{
            "TheSameNoteTwice",
            [](PropertyTableTest& t) {
                // The second change finds star already there. An undo that finished by restoring
                // that star instead of flag would fail the comparison.
                return std::make_unique<BundleAttributeAction>(t.List({t.b, t.b}), "Badge", "star");
            },
            "  A (1,1 2x1) Badge~cloud Border~4 Shape~oval NameAlignment~left Lock~true\n"
            "  B (4,1 3x1) Badge=star Border=1 Shape=lotus NameAlignment=center "
            "Lock=false\n"}),
    [](::testing::TestParamInfo<PropertyCase> const& info) { return info.param.label; });

class PropertyActionTest : public PropertyFixture {};

TEST_F(PropertyActionTest, AlignmentForShapes) {
    // The list is empty and the shape given is oval, yet lookups for other shapes are answered
    // from the argument alone. The empty string is the case of a note without a shape, as B in
    // ShapeNormal.
    BundleShapeAction shapes(NodeVector(), "oval");
    EXPECT_EQ(shapes.AlignmentFor("lotus"), "center");
    EXPECT_EQ(shapes.AlignmentFor("oval"), "center");
    EXPECT_EQ(shapes.AlignmentFor("tag right"), "left");
    EXPECT_EQ(shapes.AlignmentFor(""), "left");
}

TEST_F(PropertyActionTest, AnAliasStandsForItsOriginal) {
    Node* alias = AliasNode::CreateFor(b, box, d, 3.0, 0.5, false);
    // The alias is exchanged for B as soon as the action is built, before anything is performed,
    // so the value will be set on the original.
    BundleAttributeAction badge(List({alias}), "Badge", "star");
    EXPECT_EQ(badge.Nodes().First(), b);
}

// The bridge works on copies: the fixed-attribute forms copy as plain attribute actions.
TEST_F(PropertyActionTest, TheBadgeFormThroughTheBridge) {
    std::string const before = Text();
    // Register also performs the action, so the next text is the one after it.
    Register(std::make_unique<BundleBadgeAction>(List({a, b}), "star"), "Badge");
    std::string const after = Text();
    EXPECT_EQ(Pair(),
              "  A (1,1 2x1) Badge=star Border~4 Shape~oval NameAlignment~left Lock~true\n"
              "  B (4,1 3x1) Badge=star Border=1 Shape=lotus NameAlignment=center Lock=false\n");
    // Compares whole texts with their "=" and "~" marks, so A must come back as "~cloud" even
    // though the undo works on copies.
    ExpectUndoRedo(before, after, "Badge");
}

}  // namespace
}  // namespace plx::test
