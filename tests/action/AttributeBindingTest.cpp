// An expression keeps the declarations its names were found under: a tree parsed before the
// document's attributes were declared, renamed, deleted or retyped, or a tree evaluated in another
// document than the last, must answer as a tree parsed afresh does.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ExpressionTestSupport.h"
#include "attributes/Attribute.h"
#include "attributes/AttributeInfo.h"
#include "attributes/AttributeType.h"
#include "support/CaseName.h"

namespace plx {
namespace {

using test::operator<<;

// A change made to the registry between the two evaluations of one tree.
enum class RegistryChange {
    kDeclare,     // "Priority" (number) is declared, and the note given 3
    kRename,      // "Priority" becomes "Level"
    kRenameOnto,  // "Rank" (the note holds 7) becomes "Priority"
    kDelete,      // "Priority" is deleted as the user deletes an attribute
    kRetype,      // "Priority" becomes a set, its declaration kept
};

struct BindingCase {
    char const* name;
    char const* text;
    bool declared;  // "Priority" is declared (and the note holds 3) before the first evaluation
    RegistryChange change;
    char const* before;
    char const* after;
};

class AttributeBindingTest : public test::ExpressionDocument,
                             public ::testing::WithParamInterface<BindingCase> {
protected:
    void SetUp() override {
        ExpressionDocument::SetUp();
        note = Make("n");
        Declare("Rank", AttributeType::kNumber);
        note->Set("Rank", "7");
    }
    Attribute* Declare(std::string const& name, AttributeType::Type type) {
        return AttributeInfo(doc.get()).CreateBasicAttribute(name, "User", true, type);
    }
    Attribute* Declared(std::string const& name) {
        return AttributeInfo(doc.get()).GetAttribute(name);
    }
    void DeclarePriority() {
        ASSERT_NE(Declare("Priority", AttributeType::kNumber), nullptr);
        note->Set("Priority", "3");
    }
    void Change(RegistryChange change) {
        AttributeInfo info(doc.get());
        switch (change) {
            case RegistryChange::kDeclare:
                DeclarePriority();
                break;
            case RegistryChange::kRename:
                ASSERT_TRUE(info.RenameAttribute(Declared("Priority"), "Level"));
                break;
            case RegistryChange::kRenameOnto:
                ASSERT_TRUE(info.RenameAttribute(Declared("Rank"), "Priority"));
                break;
            case RegistryChange::kDelete: {
                Attribute* priority = Declared("Priority");
                priority->Hide(true);
                info.RemoveAttribute(priority);
                break;
            }
            case RegistryChange::kRetype:
                Declared("Priority")->SetType(AttributeType::kSet);
                break;
        }
    }
    std::string Fresh(std::string const& text) {
        MatchList context;
        return AgentActionExpressionParser::Parse(text, false)->Value(note, context);
    }

    Node* note = nullptr;
};

TEST_P(AttributeBindingTest, AKeptTreeAnswersAsAFreshOneAfterTheRegistryChanged) {
    BindingCase const& row = GetParam();
    if (row.declared) DeclarePriority();
    std::unique_ptr<AAValue> kept = AgentActionExpressionParser::Parse(row.text, false);
    ASSERT_NE(kept, nullptr);
    MatchList context;
    EXPECT_EQ(kept->Value(note, context), row.before);
    bool const validBefore = kept->IsValid(note);

    Change(row.change);
    context = MatchList();
    EXPECT_EQ(kept->Value(note, context), row.after);
    EXPECT_EQ(kept->Value(note, context), Fresh(row.text));
    EXPECT_EQ(kept->IsValid(note),
              AgentActionExpressionParser::Parse(row.text, false)->IsValid(note))
        << "valid before: " << validBefore;
    EXPECT_EQ(kept->ResultType(note, context),
              AgentActionExpressionParser::Parse(row.text, false)->ResultType(note, context));
}

INSTANTIATE_TEST_SUITE_P(
    Changes, AttributeBindingTest,
    ::testing::Values(
        BindingCase{"ReferenceDeclared", "$Priority", false, RegistryChange::kDeclare, "$Priority",
                    "3"},
        BindingCase{"WordDeclared", "Priority", false, RegistryChange::kDeclare, "Priority", "3"},
        BindingCase{"PatternDeclared", "Priority(^3$)", false, RegistryChange::kDeclare, "",
                    "true"},
        BindingCase{"ComparisonDeclared", "$Priority>2", false, RegistryChange::kDeclare, "", "1"},
        BindingCase{"ReferenceRenamedAway", "$Priority", true, RegistryChange::kRename, "3",
                    "$Priority"},
        BindingCase{"ReferenceToTheNewName", "$Level", true, RegistryChange::kRename, "$Level",
                    "3"},
        BindingCase{"WordRenamedAway", "Priority", true, RegistryChange::kRename, "3", "Priority"},
        BindingCase{"ReferenceRenamedOnto", "$Priority", false, RegistryChange::kRenameOnto,
                    "$Priority", "7"},
        BindingCase{"PatternRenamedOnto", "Priority(^7$)", false, RegistryChange::kRenameOnto, "",
                    "true"},
        BindingCase{"ReferenceDeleted", "$Priority", true, RegistryChange::kDelete, "3",
                    "$Priority"},
        BindingCase{"PatternDeleted", "Priority(^3$)", true, RegistryChange::kDelete, "true", ""},
        BindingCase{"ComparisonDeleted", "$Priority==3", true, RegistryChange::kDelete, "1", ""},
        // A set is tested for a whole item, not by the pattern.
        BindingCase{"PatternRetyped", "Priority(^3$)", true, RegistryChange::kRetype, "true", ""},
        BindingCase{"SetItemRetyped", "Priority(3)", true, RegistryChange::kRetype, "true",
                    "true"}),
    test::CaseName());

// One parsed tree serves notes of several documents in turn, as an action kept in a value that a
// template gave another document does: each note is read with its own document's declarations,
// and a document made where another was freed is not mistaken for it.
class SharedTreeTest : public ::testing::Test {
protected:
    struct Document {
        explicit Document(char const* priorityType) : doc(std::make_unique<Hypertext>()) {
            Node* root = doc->GetRoot();
            note = Node::Create("n", root, nullptr, 0, 0, false);
            if (std::string(priorityType) == "number") Declare(AttributeType::kNumber);
            if (std::string(priorityType) == "set") Declare(AttributeType::kSet);
            if (note->GetAttribute("Priority")->IsValid()) note->Set("Priority", "3");
        }
        void Declare(AttributeType::Type type) {
            AttributeInfo(doc.get()).CreateBasicAttribute("Priority", "User", true, type);
        }
        std::unique_ptr<Hypertext> doc;
        Node* note = nullptr;
    };

    void TearDown() override { platform::MainQueue::Get().RunUntilIdle(); }

    static std::string Evaluate(AAValue& tree, Node* note) {
        MatchList context;
        return tree.Value(note, context);
    }
};

TEST_F(SharedTreeTest, EachNoteIsReadWithItsOwnDocumentsDeclarations) {
    auto number = std::make_unique<Document>("number");
    auto none = std::make_unique<Document>("none");
    auto set = std::make_unique<Document>("set");
    std::unique_ptr<AAValue> reference = AgentActionExpressionParser::Parse("$Priority", false);
    std::unique_ptr<AAValue> pattern = AgentActionExpressionParser::Parse("Priority(^3$)", false);
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(Evaluate(*reference, number->note), "3");
        EXPECT_TRUE(reference->IsValid(number->note));
        EXPECT_EQ(Evaluate(*reference, none->note), "$Priority");
        EXPECT_FALSE(reference->IsValid(none->note));
        EXPECT_EQ(Evaluate(*pattern, number->note), "true");
        EXPECT_EQ(Evaluate(*pattern, set->note), "") << "a set is tested for a whole item";
        MatchList context;
        EXPECT_EQ(reference->ResultType(set->note, context), AttributeType::kSet);
        EXPECT_EQ(reference->ResultType(number->note, context), AttributeType::kNumber);
    }
    // The next document may take the freed one's memory; it declares nothing.
    number.reset();
    auto later = std::make_unique<Document>("none");
    EXPECT_EQ(Evaluate(*reference, later->note), "$Priority");
    EXPECT_EQ(Evaluate(*pattern, later->note), "");
}

TEST_F(SharedTreeTest, AnActionAppliedInTwoDocumentsWritesEachFromItsOwn) {
    Document number("number");
    Document none("none");
    std::unique_ptr<Action> action = Action::Create("$Subtitle=$Priority");
    for (Document* document : {&number, &none, &number}) {
        MatchList context;
        action->Apply(document->note, context);
    }
    EXPECT_EQ(number.note->GetString("Subtitle"), "3");
    EXPECT_EQ(none.note->GetString("Subtitle"), "$Priority");
}

}  // namespace
}  // namespace plx
