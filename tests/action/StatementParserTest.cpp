// The statement forms of an action text, and the completion lists.

#include "action/AgentActionParser.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ExpressionTestSupport.h"
#include "action/AAAssign.h"
#include "action/AAEach.h"
#include "action/AAExpressionToken.h"
#include "action/AAIf.h"
#include "action/AAVars.h"
#include "action/AgentAction.h"
#include "support/CaseName.h"

namespace plx {
namespace {

using test::operator<<;

// The statement as text: its form and the texts it was given.
std::string Described(AAToken const* statement) {
    // Turns a statement into one line of text, so that a table row can state both its class and
    // its parts. "none" means the parser gave no statement, "?" a class not handled here.
    if (!statement) return "none";
    if (auto const* assign = dynamic_cast<AAAssign const*>(statement)) {
        // The guarded assignments also pass the cast to AAAssign above, so they are told apart
        // here, with the plain "=" left for last.
        char const* op = dynamic_cast<AAOrAssign const*>(statement)    ? "|="
                         : dynamic_cast<AAAndAssign const*>(statement) ? "&="
                                                                       : "=";
        return std::string(op) + " " + assign->Target() + " | " + assign->ExpressionText();
    }
    // An if without else has an empty ElseText, so its line ends in "| " with the blank kept.
    if (auto const* branch = dynamic_cast<AAIf const*>(statement))
        return "if " + branch->ConditionText() + " | " + branch->ThenText() + " | " +
               branch->ElseText();
    // Names alone are listed, not the starting values: "var x(1), y" becomes "var x y".
    if (auto const* vars = dynamic_cast<AAVars const*>(statement)) {
        std::string text = "var";
        for (std::string const& name : vars->Names()) text += " " + name;
        return text;
    }
    if (auto const* loop = dynamic_cast<AAEach const*>(statement)) {
        // The body is read through its class AgentAction to get at its text. A missing body, or
        // one of another class, shows as empty text.
        auto const* body = dynamic_cast<AgentAction const*>(loop->Body());
        return "each " + test::ChainText(loop->List()) + " | " + loop->Variable() + " | " +
               (body ? body->Text() : "");
    }
    if (auto const* call = dynamic_cast<AAExpressionToken const*>(statement))
        return "call " + test::ChainText(call->Expression());
    return "?";
}

struct StatementRow {
    char const* label;
    char const* text;
    char const* expected;
};

// Some rows fix limits of the grammar. An if needs braces, or there is no statement. After else
// only one word or braced group is taken, so "else if" leaves the bare text "if" as the else part.
// A reference or word alone is no statement. In "a\=b = 1" the backslash makes the first "=" part
// of the target, which becomes a=b, and the second one assigns.
constexpr StatementRow kStatementRows[] = {
    {"Assign", "$Count = 1", "= $Count | 1"},
    {"OrAssign", "$Tags |= $Keywords", "|= $Tags | $Keywords"},
    {"AndAssign", "$Tags &= $Keywords", "&= $Tags | $Keywords"},
    {"QuotedValueKeepsItsQuotes", "$Name = \"a; b\"", "= $Name | \"a; b\""},
    {"DesignatorInTheTarget", "$Width(parent)=4", "= $Width(parent) | 4"},
    {"FacetInTheTarget", "$Color(parent).red = 255", "= $Color(parent).red | 255"},
    {"VariableTarget", "count = count + 1", "= count | count + 1"},
    // A departure: "==" at statement level assigns as "=" does.
    {"DoubleEqualsAssigns", "$A == 1", "= $A | 1"},
    {"IfElse", "if($Checked){$Width=4}else{$Width=2}", "if ($Checked) | $Width=4 | $Width=2"},
    {"IfWithoutElse", "if($Checked){$Width=4}", "if ($Checked) | $Width=4 | "},
    {"IfWithBlanks", "if ($A) { $B=1 } else { $B=2 }", "if ($A) | $B=1 | $B=2"},
    {"IfWithoutBraces", "if($A) $B=1", "none"},
    {"ElseIfTakesOnlyTheKeyword", "if($A){$B=1}else if($C){$B=2}", "if ($A) | $B=1 | if"},
    {"Each", "$Children.each(c){$Count=$Count+1}", "each $Children | c | $Count=$Count+1"},
    {"EachOverACall", "collect(children,$Name).each( item ){$A=item}",
     "each (collect children $Name) | item | $A=item"},
    {"Var", "var x(1), y", "var x y"},
    {"VarStopsAtAnAssignment", "var x = 1", "var x"},
    // A departure: keywords are keywords only when they stand alone.
    {"NameBeginningWithIf", "ifCount = 1", "= ifCount | 1"},
    {"NameBeginningWithVar", "variance = 1", "= variance | 1"},
    {"Call", "linkTo(/Notes/Inbox)", "call (linkTo (/ /Notes Inbox))"},
    {"LoneReference", "$Name", "none"},
    {"LoneWord", "beep", "none"},
    {"LoneAmpersand", "$A & $B", "none"},
    {"Blanks", "   ", "none"},
    {"EscapedEquals", "a\\=b = 1", "= a=b | 1"},
};

class StatementParserTest : public ::testing::TestWithParam<StatementRow> {};

TEST_P(StatementParserTest, BuildsTheStatementOfItsForm) {
    // The parsed statement is a temporary that lives to the end of this full expression. Described
    // returns a string of its own, so nothing refers to the statement afterwards.
    EXPECT_EQ(Described(AgentActionParser::Parse(GetParam().text).get()), GetParam().expected)
        << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(Rows, StatementParserTest, ::testing::ValuesIn(kStatementRows),
                         test::CaseName());

TEST(StatementParserFormsTest, AQuotedTextBeforeADotOperatorIsAnExpression) {
    std::string const described = Described(AgentActionParser::Parse("\"hello\".speak").get());
    // Checks the kind of statement and that the quotes are kept, and leaves the exact form of the
    // chain open.
    EXPECT_EQ(described.substr(0, 5), "call ");
    EXPECT_NE(described.find("\"hello\""), std::string::npos);
}

TEST(StatementParserFormsTest, TokensTakeGroupsWholeAndStopAtOperators) {
    std::istringstream stream(" $Color(parent).red |= \"x\" {a; b}");
    // Calls to Token read on from where the last one stopped, so the checks below depend on their
    // order. Parentheses stay in the token, while the quotes around x and the braces around "a; b"
    // are taken off. At the end of the stream the token is empty.
    AgentActionParser parser(stream);
    EXPECT_EQ(parser.Token(), "$Color(parent).red");
    EXPECT_EQ(parser.Token(), "|=");
    EXPECT_EQ(parser.Token(), "x");
    EXPECT_EQ(parser.Token(), "a; b");
    EXPECT_EQ(parser.Token(), "");
}

TEST(StatementParserFormsTest, NestingIsBounded) {
    std::string text = "$A=1";
    // Wraps the text from the inside out, to three times the depth the parser accepts.
    for (int i = 0; i < 3 * AgentActionParser::kMaxNesting; ++i) text = "if(1){" + text + "}";
    // The statements too deep are dropped; the outer ones are kept and run.
    MatchList context;
    std::unique_ptr<Action> action = Action::Create(text);
    // Dropping the deepest statements leaves an if with nothing valid inside, which makes the
    // whole action invalid. Applying it must still return normally.
    EXPECT_FALSE(action->IsValid(nullptr));
    action->Apply(nullptr, context);
    std::string loops = "$A=1";
    for (int i = 0; i < 3 * AgentActionParser::kMaxNesting; ++i)
        loops = "list(a).each(x){" + loops + "}";
    // No value is checked: the test passes when parsing and running come back without exhausting
    // the stack. The list has one item, so the nested loops do not multiply the work.
    Action::Create(loops)->Apply(nullptr, context);
}

TEST(CompletionTest, FunctionNamesContainingTheText) {
    // Despite the method's name the text may stand anywhere in an operator, which is why unlinkTo
    // is found. The order of the results is fixed too.
    EXPECT_EQ(
        Action::OperatorsStartingWith("link"),
        (std::vector<std::string>{"links", "linkedTo", "linkedFrom", "linkTo", "linkToOriginal",
                                  "unlinkTo", "linkFrom", "linkFromOriginal", "unlinkFrom"}));
    // An empty text is contained in every name, but gives no completions instead of the full list.
    EXPECT_TRUE(Action::OperatorsStartingWith("").empty());
    // These two counts change whenever an operator is added or removed, and must be changed along
    // with the tables.
    EXPECT_EQ(AgentActionParser::Operators().size(), 96u);
    EXPECT_EQ(AgentActionParser::DotOperators().size(), 48u);
}

TEST(CompletionTest, DotNamesFollowTheTextBeforeTheDot) {
    // The part after the dot, "sor", is searched for inside the operator names, and the part
    // before it is put back in front of the results.
    EXPECT_EQ(Action::DotOperatorsStartingWith("$Name.sor"),
              (std::vector<std::string>{"$Name.sort", "$Name.isort", "$Name.nsort"}));
    EXPECT_TRUE(Action::DotOperatorsStartingWith("$Name.").empty());
    EXPECT_TRUE(Action::DotOperatorsStartingWith("$Name").empty());
    // Parentheses before the dot give no completions, though "so" alone would match sort.
    EXPECT_TRUE(Action::DotOperatorsStartingWith("$Name(x).so").empty());
    // With a second argument the search text comes from there, and the first supplies just the
    // beginning of the results.
    EXPECT_EQ(Action::DotOperatorsStartingWith("$Tags.", "isbn"),
              (std::vector<std::string>{"$Tags.isbn10", "$Tags.isbn13"}));
}

}  // namespace
}  // namespace plx
