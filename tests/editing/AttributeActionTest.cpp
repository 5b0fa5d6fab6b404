// Declaration and value actions. A inherits from the prototype "proto", B holds its own values.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "attributes/Attribute.h"
#include "attributes/AttributeInfo.h"
#include "editing/BundleFixture.h"
#include "editing/ChangeAttributeAction.h"
#include "editing/CreateAttributeAction.h"
#include "editing/DeleteAttributeAction.h"
#include "editing/EditAttributeAction.h"
#include "editing/RemoveAttributeAction.h"
#include "editing/RenameAttributeAction.h"
#include "editing/ResizeAction.h"
#include "model/NodeMaker.h"

namespace plx::test {
namespace {

// Declared ahead because the case struct names the fixture in its factory's signature, while the
// fixture takes the case struct as its parameter type.
class DeclarationTableTest;

// One action and the text expected once it is done. The factory takes the fixture because the
// notes and the declaration it needs do not exist until SetUp has run. The label becomes part of
// the test's name.
struct DeclarationCase {
    std::string label;
    std::function<std::unique_ptr<LAction>(DeclarationTableTest&)> make;
    // The lines of proto, A and B after the action.
    std::string after;
};

// Sets up three notes that between them show each way to have a value: proto and B hold their own,
// A inherits from proto, and Border falls back to its default on proto and A. In the expected
// lines "=" marks a note's own value and "~" one that is inherited or a default.
class DeclarationFixture : public BundleFixture {
protected:
    void SetUp() override {
        // Must come first: the lines below already use the document and the notes a and b.
        BundleFixture::SetUp();
        proto = Note("proto", 20, 1, 2, 1);
        a->SetPrototype(proto, false);
        proto->Set("Badge", "cloud");
        b->Set("Badge", "flag");
        // B alone holds a Border, so the other two lines read "Border~2".
        b->SetLong("Border", 1);
        mood = NodeMaker(doc.get()).MakeAttribute("Mood", "User", true, AttributeType::kString);
        mood->Initialize(doc.get());
        // "abc" cannot be read as a number and B's "12" can, so a change of type shows both
        // outcomes.
        proto->Set("Mood", "abc");
        b->Set("Mood", "12");
        // These are the attributes printed on each line, in this order. A case that needs another
        // one adds it with Watch.
        watched = {"Badge", "Border", "Mood"};
    }
    // The second argument is the depth, which indents A and B by two spaces below proto.
    std::string Three() const { return Line(proto, 0) + Line(a, 1) + Line(b, 1); }
    // Gives null both for a name that is not found and for a declaration that is no longer valid,
    // so a deleted attribute counts as undeclared. The tests compare the pointer with mood to tell
    // the same declaration from a new one of the same name.
    Attribute* Declared(std::string const& name) const {
        Attribute* found = AttributeInfo(doc.get()).GetAttribute(name);
        return found && found->IsValid() ? found : nullptr;
    }

public:
    // Public because the factories in the table are plain lambdas outside the class and reach the
    // declaration through their fixture argument.
    Node* proto = nullptr;
    Attribute* mood = nullptr;
};

class DeclarationTableTest : public DeclarationFixture,
                             public ::testing::WithParamInterface<DeclarationCase> {};

TEST_P(DeclarationTableTest, UndoGivesTheTextBeforeAndRedoTheTextAfter) {
    // The action is made before any text is taken, so a Watch call inside a factory already
    // applies to the text before the action.
    std::unique_ptr<LAction> action = GetParam().make(*this);
    // Three is passed as something to call, so the lines are built afresh from the notes at each
    // comparison.
    ExpectInPlace(*action, GetParam().after, [this] { return Three(); });
}

INSTANTIATE_TEST_SUITE_P(
    Declarations, DeclarationTableTest,
    ::testing::Values(
        DeclarationCase{"ChangeAnOwnValue",
                        [](DeclarationTableTest& t) {
                            // Changing B's own value leaves proto alone, and so also A, which
                            // reads from proto.
                            return std::make_unique<ChangeAttributeAction>(t.b, "Badge", "star");
                        },
                        "proto (20,1 2x1) Badge=cloud Border~2 Mood=abc\n"
                        "  A (1,1 2x1) Badge~cloud Border~2 Mood~abc\n"
                        "  B (4,1 3x1) Badge=star Border=1 Mood=12\n"},
        // Undo leaves A inheriting "cloud" rather than holding it as its own.
        DeclarationCase{"ChangeAnInheritedValue",
                        [](DeclarationTableTest& t) {
                            return std::make_unique<ChangeAttributeAction>(t.a, "Badge", "star");
                        },
                        "proto (20,1 2x1) Badge=cloud Border~2 Mood=abc\n"
                        "  A (1,1 2x1) Badge=star Border~2 Mood~abc\n"
                        "  B (4,1 3x1) Badge=flag Border=1 Mood=12\n"},
        DeclarationCase{"ChangeToTheDefault",
                        [](DeclarationTableTest& t) {
                            // "#default" takes B's own value away instead of storing that word:
                            // the line changes from "Badge=flag" to "Badge~", with nothing after
                            // it because B has no prototype to supply a value.
                            return std::make_unique<ChangeAttributeAction>(t.b, "Badge",
                                                                           "#default");
                        },
                        "proto (20,1 2x1) Badge=cloud Border~2 Mood=abc\n"
                        "  A (1,1 2x1) Badge~cloud Border~2 Mood~abc\n"
                        "  B (4,1 3x1) Badge~ Border=1 Mood=12\n"},
        DeclarationCase{"RemoveAnOwnValue",
                        [](DeclarationTableTest& t) {
                            // Without its own 1, B falls back to the default, so "Border=1"
                            // becomes "Border~2".
                            return std::make_unique<RemoveAttributeAction>(t.b, "Border");
                        },
                        "proto (20,1 2x1) Badge=cloud Border~2 Mood=abc\n"
                        "  A (1,1 2x1) Badge~cloud Border~2 Mood~abc\n"
                        "  B (4,1 3x1) Badge=flag Border~2 Mood=12\n"},
        DeclarationCase{"CreateAnAttributeWithADefault",
                        [](DeclarationTableTest& t) {
                            // Without this the new attribute would not be printed, and the texts
                            // before and after would be the same.
                            t.Watch("Weight");
                            return std::make_unique<CreateAttributeAction>(
                                t.Document(), "Weight", AttributeType::kNumber, false, "5");
                        },
                        "proto (20,1 2x1) Badge=cloud Border~2 Mood=abc Weight~5\n"
                        "  A (1,1 2x1) Badge~cloud Border~2 Mood~abc Weight~5\n"
                        "  B (4,1 3x1) Badge=flag Border=1 Mood=12 Weight~5\n"},
        DeclarationCase{"DeleteAnAttribute",
                        [](DeclarationTableTest& t) {
                            // The note passed in is A, yet the declaration goes for the whole
                            // document: even the own values of proto and B vanish from the lines.
                            return std::make_unique<DeleteAttributeAction>(t.a, "Mood");
                        },
                        "proto (20,1 2x1) Badge=cloud Border~2 Mood~\n"
                        "  A (1,1 2x1) Badge~cloud Border~2 Mood~\n"
                        "  B (4,1 3x1) Badge=flag Border=1 Mood~\n"},
        DeclarationCase{"RenameAnAttribute",
                        [](DeclarationTableTest& t) {
                            // "Temper" is not watched in this case, so the lines show just the old
                            // name coming up blank. That the values live on under the new name is
                            // seen in EditNameAndDefault.
                            return std::make_unique<RenameAttributeAction>(t.a, "Mood", "Temper");
                        },
                        "proto (20,1 2x1) Badge=cloud Border~2 Mood~\n"
                        "  A (1,1 2x1) Badge~cloud Border~2 Mood~\n"
                        "  B (4,1 3x1) Badge=flag Border=1 Mood~\n"},
        // Own values are converted; A keeps inheriting. "abc" is no number; undo gives it
        // back as proto's own text.
        DeclarationCase{"ChangeTheTypeToNumber",
                        [](DeclarationTableTest& t) {
                            return std::make_unique<EditAttributeAction>(
                                t.Document(), t.mood, "Mood", AttributeType::kNumber, false, "");
                        },
                        "proto (20,1 2x1) Badge=cloud Border~2 Mood=0\n"
                        "  A (1,1 2x1) Badge~cloud Border~2 Mood~0\n"
                        "  B (4,1 3x1) Badge=flag Border=1 Mood=12\n"},
        DeclarationCase{"EditNameAndDefault",
                        [](DeclarationTableTest& t) {
                            // Both names are printed, which shows the values moving from one to
                            // the other. The new default "calm" appears nowhere, because proto and
                            // B keep their own values and A inherits "abc".
                            t.Watch("Temper");
                            return std::make_unique<EditAttributeAction>(
                                t.Document(), t.mood, "Temper", AttributeType::kString, false,
                                "calm");
                        },
                        "proto (20,1 2x1) Badge=cloud Border~2 Mood~ Temper=abc\n"
                        "  A (1,1 2x1) Badge~cloud Border~2 Mood~ Temper~abc\n"
                        "  B (4,1 3x1) Badge=flag Border=1 Mood~ Temper=12\n"},
        // Corners beyond 32767 units of the view stay whole.
        DeclarationCase{"ResizeAndMoveFarOut",
                        [](DeclarationTableTest& t) {
                            // The two points are the new and old corners in view units, 32 to one
                            // map unit. B starts at (4, 1), which is (128, 32) in the view, and
                            // ends at 1280000 / 32 = 40000 and 64000 / 32 = 2000.
                            return std::make_unique<ResizeAction>(
                                t.b, 5.0, 3.0, SPoint(1280000, 64000), SPoint(128, 32), 32.0);
                        },
                        "proto (20,1 2x1) Badge=cloud Border~2 Mood=abc\n"
                        "  A (1,1 2x1) Badge~cloud Border~2 Mood~abc\n"
                        "  B (40000,2000 5x3) Badge=flag Border=1 Mood=12\n"},
        DeclarationCase{"ResizeInPlace",
                        [](DeclarationTableTest& t) {
                            // Equal corners mean no move. (9, 9) is not where B lies in the view,
                            // and B still stays at (4, 1) while its size changes.
                            return std::make_unique<ResizeAction>(t.b, 5.0, 3.0, SPoint(9, 9),
                                                                  SPoint(9, 9), 32.0);
                        },
                        "proto (20,1 2x1) Badge=cloud Border~2 Mood=abc\n"
                        "  A (1,1 2x1) Badge~cloud Border~2 Mood~abc\n"
                        "  B (4,1 5x3) Badge=flag Border=1 Mood=12\n"}),
    [](::testing::TestParamInfo<DeclarationCase> const& info) { return info.param.label; });

// For tests that look at declarations or at several actions together, which the lines of the table
// cannot show.
class AttributeActionTest : public DeclarationFixture {};

TEST_F(AttributeActionTest, DeleteAndUndoGiveTheSameDeclarationBack) {
    DeleteAttributeAction remove(a, "Mood");
    remove.Redo();
    EXPECT_EQ(Declared("Mood"), nullptr);
    // Deleting hides the declaration but keeps the object, so mood may still be used here and Undo
    // can bring back the very same one.
    EXPECT_TRUE(mood->IsHidden());
    remove.Undo();
    EXPECT_EQ(Declared("Mood"), mood);
    EXPECT_FALSE(mood->IsHidden());
}

TEST_F(AttributeActionTest, RenameIsFoundUnderTheNewNameAndThenTheOld) {
    RenameAttributeAction rename(a, "Mood", "Temper");
    rename.Redo();
    // The same object answers to the new name; no second declaration is made.
    EXPECT_EQ(Declared("Temper"), mood);
    EXPECT_EQ(Declared("Mood"), nullptr);
    rename.Undo();
    EXPECT_EQ(Declared("Mood"), mood);
    EXPECT_EQ(Declared("Temper"), nullptr);
}

// Taking a name another declaration holds would leave one of the two unreachable.
TEST_F(AttributeActionTest, RenamingOntoAnotherDeclarationsNameIsRefused) {
    RenameAttributeAction rename(a, "Mood", "Badge");
    rename.Redo();
    EXPECT_EQ(Declared("Mood"), mood);
    EXPECT_NE(Declared("Badge"), mood);
    // Undoing a refused rename must do nothing as well; "Mood" has to keep its declaration.
    rename.Undo();
    EXPECT_EQ(Declared("Mood"), mood);
}

TEST_F(AttributeActionTest, CreateRedoGivesTheSameDeclarationBack) {
    CreateAttributeAction create(doc.get(), "Weight", AttributeType::kNumber, true, "");
    create.Redo();
    Attribute* made = Declared("Weight");
    // The next line dereferences the pointer, so the test stops if nothing was declared. The true
    // passed above is the flag read back as IsSequential.
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->IsSequential());
    create.Undo();
    EXPECT_EQ(Declared("Weight"), nullptr);
    create.Redo();
    // A second Redo brings back the declaration of the first rather than making another, so
    // pointers taken earlier stay good.
    EXPECT_EQ(Declared("Weight"), made);
}

// Creating a name that is declared already makes nothing, so its undo must take nothing away.
TEST_F(AttributeActionTest, CreatingADeclaredNameLeavesItAloneBothWays) {
    CreateAttributeAction create(a, "Mood");
    create.Redo();
    create.Undo();
    EXPECT_EQ(Declared("Mood"), mood);
    EXPECT_FALSE(mood->IsHidden());
}

// Own text and own-ness survive a change of type and back, twice over.
TEST_F(AttributeActionTest, ATextSurvivesStringToNumberToString) {
    EditAttributeAction toNumber(doc.get(), mood, "Mood", AttributeType::kNumber, false, "");
    toNumber.Redo();
    // Made after the first Redo, so it starts from the number type. The undos below run in the
    // reverse order, each one finding the state its own action left.
    EditAttributeAction toString(doc.get(), mood, "Mood", AttributeType::kString, false, "");
    toString.Redo();
    toString.Undo();
    // While the type was number, proto's value was 0. The text "abc" can come back only from what
    // this action kept, not by converting the number.
    toNumber.Undo();
    EXPECT_EQ(proto->GetString("Mood"), "abc");
    EXPECT_EQ(a->GetString("Mood"), "abc");
    // GetString gives "abc" for A whether it inherits or holds a copy, so own-ness has to be
    // checked separately.
    EXPECT_FALSE(NodeDefaults(a).HasImmediate("Mood")) << "A keeps inheriting";
    EXPECT_EQ(mood->GetType(), AttributeType::kString);
}

TEST_F(AttributeActionTest, ChangingToTheSameTextStillTellsTheViews) {
    // Discards the changes noted during SetUp, so that whatever is found below comes from the
    // Redo.
    TakeChanges();
    ChangeAttributeAction same(b, "Badge", "flag");
    same.Redo();
    EXPECT_FALSE(TakeChanges().empty());
}

}  // namespace
}  // namespace plx::test
