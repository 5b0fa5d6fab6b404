// Running statements: assignments with targets, the guarded assignments, var, if and each.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ExpressionTestSupport.h"
#include "action/AAAssign.h"
#include "action/AAToken.h"
#include "action/AATokenList.h"
#include "action/AgentAction.h"
#include "action/LoopBudget.h"
#include "attributes/AttributeType.h"
#include "graphics/PColor.h"
#include "model/HypertextFacade.h"
#include "model/NodeDefaults.h"
#include "model/NodeFacade.h"

namespace plx {
namespace {

class StatementTest : public test::BoxDocument {
protected:
    // Applies the action text to the note with the context.
    void Run(std::string const& text, Node* note) { Action::Create(text)->Apply(note, context); }

    MatchList context;
};

TEST_F(StatementTest, APathWritesEveryNoteItNamesWithTheRunningNotesValue) {
    Run("$Badge(children) = $Name + \"!\"", box);
    EXPECT_EQ(a->GetString("Badge"), "box!");
    EXPECT_EQ(b->GetString("Badge"), "box!");
    EXPECT_EQ(c->GetString("Badge"), "box!");
    EXPECT_EQ(box->GetString("Badge"), "");
    Run("$Badge(/nosuch) = 1", a);  // a path that names nothing writes nothing
    EXPECT_EQ(a->GetString("Badge"), "box!");
}

TEST_F(StatementTest, StatementsRunInOrderAndOneThatDoesNotParseIsDropped) {
    Run("$Badge = \"x\"; $Width = ; if($A) $B=1; $Badge = $Badge + \"y\"", a);
    EXPECT_EQ(a->GetString("Badge"), "xy");
    Run("var n(0); n = n + 1; n = n + 1; $Width = n", a);
    EXPECT_EQ(a->GetString("Width"), "2");
}

TEST_F(StatementTest, OrAssignOnlyWhenNotAlreadyTrue) {
    Run("$Checked |= true", a);
    EXPECT_TRUE(a->GetBoolean("Checked"));
    Run("$Checked |= false", a);
    EXPECT_TRUE(a->GetBoolean("Checked"));
}

TEST_F(StatementTest, OrAssignTestsTheAttributeOnEachTargetNote) {
    // A departure: the test reads the attribute the target names on each target note, not the
    // whole target text (which names no attribute when it has a path).
    box->SetBoolean("Checked", true);
    Run("$Checked(parent) |= false", a);
    EXPECT_TRUE(box->GetBoolean("Checked"));
    box->SetBoolean("Checked", false);
    Run("$Checked(parent) |= true", a);
    EXPECT_TRUE(box->GetBoolean("Checked"));
}

TEST_F(StatementTest, AndAssignOnlyWhereTheNoteHasItsOwnValue) {
    Node* proto = Make("Proto");
    proto->Set("Badge", "star");
    NodeFacade(a).SetPrototype(proto, false);
    Run("$Badge &= \"moon\"", a);
    EXPECT_EQ(a->GetString("Badge"), "star");  // inherited only
    a->Set("Badge", "sun");
    Run("$Badge &= \"moon\"", a);
    EXPECT_EQ(a->GetString("Badge"), "moon");
}

TEST_F(StatementTest, AndAssignWithAFacetTestsTheNamedAttribute) {
    // A departure: "$Color.red &= 255" decides by the note's own Color.
    Run("$Color.red &= 255", a);
    EXPECT_FALSE(NodeDefaults(a).HasImmediate("Color"));
    a->Set("Color", "#000000");
    Run("$Color.red &= 255", a);
    EXPECT_EQ(HypertextFacade(a).TranslateColor(a->GetString("Color")).Red(), 65535);
    Run("$Color(parent).green &= 255", a);
    EXPECT_FALSE(NodeDefaults(box).HasImmediate("Color"));
}

TEST_F(StatementTest, ReadOnlyAttributesAreNeverWritten) {
    std::string const id = a->GetString("ID");
    ASSERT_FALSE(id.empty());
    Run("$ID = 5", a);
    EXPECT_EQ(a->GetString("ID"), id);
    Run("var ID(1); ID = 7; $Badge = ID", a);  // a variable of the same name is
    EXPECT_EQ(a->GetString("Badge"), "7");
}

TEST_F(StatementTest, VarDeclarationsBindInOrder) {
    Run("var p(2), q(p + 1), r; $Badge = q + \"/\" + r + \"/\"", a);
    EXPECT_EQ(a->GetString("Badge"), "3//");
    EXPECT_EQ(context.Lookup("q"), "3");
    EXPECT_EQ(context.Type("p"), AttributeType::kNumber);
}

TEST_F(StatementTest, AVarWhoseValueDoesNotParseIsBoundToTheEmptyText) {
    // A departure: the variable is bound to the empty text, with the string type.
    Run("var x(.size); $Badge = x + \"!\"", a);
    EXPECT_TRUE(context.HasBinding("x"));
    EXPECT_EQ(context.Lookup("x"), "");
    EXPECT_EQ(context.Type("x"), AttributeType::kString);
}

TEST_F(StatementTest, IfChoosesABranch) {
    Run("if($Name == \"a\"){$Badge = \"yes\"}else{$Badge = \"no\"}", a);
    Run("if($Name == \"a\"){$Badge = \"yes\"}else{$Badge = \"no\"}", b);
    EXPECT_EQ(a->GetString("Badge"), "yes");
    EXPECT_EQ(b->GetString("Badge"), "no");
    Run("if(0){$Badge = \"zero\"}else{$Badge = \"else\"}", c);
    EXPECT_EQ(c->GetString("Badge"), "else");
    Run("if(\"\"){$Width = 9}", c);
    EXPECT_EQ(c->GetString("Width"), "3");
    Run("if(1){var inner(5)}; $Badge = inner", c);  // branches share the variables
    EXPECT_EQ(c->GetString("Badge"), "5");
}

TEST_F(StatementTest, IfValidity) {
    EXPECT_TRUE(Action::Create("if($Checked){$Width=4}")->IsValid(a));
    EXPECT_FALSE(Action::Create("if($Checked){}")->IsValid(a));
    EXPECT_FALSE(Action::Create("if($Nosuch){$Width=4}")->IsValid(a));
    EXPECT_FALSE(Action::Create("$Width = $Nosuch")->IsValid(a));
}

TEST_F(StatementTest, EachRunsOncePerItemAndKeepsOnlyOuterVariables) {
    Run("var n(0), final; list(x, y, z).each(item){n = n + 1; final = item; var inner(1)}; "
        "$Width = n; $Badge = final + item + inner",
        a);
    EXPECT_EQ(a->GetString("Width"), "3");
    EXPECT_EQ(a->GetString("Badge"), "ziteminner");
    EXPECT_FALSE(context.HasBinding("item"));
    EXPECT_FALSE(context.HasBinding("inner"));
    EXPECT_EQ(context.Type("n"), AttributeType::kNumber);  // the type it had before the loop
}

TEST_F(StatementTest, EachOverNothingLeavesTheContextAsItWas) {
    Run("var v(1); $MyList.each(item){v = 2}", a);
    EXPECT_EQ(context.Lookup("v"), "1");
    Run("var item(\"outer\"); list(p, q).each(item){}", a);
    EXPECT_EQ(context.Lookup("item"), "q");  // the outer variable holds the last item
}

TEST_F(StatementTest, EachOverChildren) {
    Run("$MyList = collect(children, $Name); $MyList.each(n){$Text = $Text + n}", box);
    EXPECT_EQ(box->GetString("Text"), "abc");
}

TEST_F(StatementTest, ACallRunsForItsEffects) {
    Node* proto = Make("Proto");
    NodeFacade(a).SetPrototype(proto, false);
    Run("inheritsFrom(/Proto)", a);  // no effect, and nothing to see
    EXPECT_EQ(a->GetString("Badge"), "");
}

TEST_F(StatementTest, AStatementListStopsWhenItsActionIsDiscarded) {
    // A statement that makes its action discard itself, as a rule that replaces its own text.
    struct Discarding : AAToken {
        explicit Discarding(Action** action) : action(action) {}
        void Apply(Node*, MatchList&) override { (*action)->Discarded(); }
        Action** action;
    };
    auto action = std::make_shared<AgentAction>("$Badge = \"before\"");
    Action* raw = action.get();
    action->Tokens().Add(std::make_unique<Discarding>(&raw));
    action->Tokens().Add(Action::CreateAssign("$Width", "9"));
    action->Apply(a, context);
    EXPECT_EQ(a->GetString("Badge"), "before");
    EXPECT_EQ(a->GetString("Width"), "3");
    action->Tokens().DeleteTokens();
    action->Tokens().Add(Action::CreateAssign("$Width", "8"));
    action->Apply(a, context);  // the next run runs whole
    EXPECT_EQ(a->GetString("Width"), "8");
}

TEST(LoopBudgetTest, LoopsInsideOneAnotherShareOneBudget) {
    // A departure: nested loops stop once they have taken kMaxSteps steps together, rather than
    // running for as long as their lists multiply.
    {
        LoopBudget outer;
        for (long i = 0; i < LoopBudget::kMaxSteps - 1; ++i) ASSERT_TRUE(outer.Step());
        LoopBudget inner;
        EXPECT_TRUE(inner.Step());
        EXPECT_FALSE(inner.Step());
        EXPECT_FALSE(outer.Step());
    }
    LoopBudget next;  // a loop after the nest has a budget of its own
    EXPECT_TRUE(next.Step());
}

}  // namespace
}  // namespace plx
