/*
 * Each case hands a text to AgentActionExpressionParser::Parse and checks the tree that comes
 * back. The table cases compare the whole tree, written as an S-expression by ParsedText, so a
 * syntax error appears as a {message} node at the place where it arose. The separate tests inspect
 * nodes directly: when there is no tree at all, how far the case flag reaches, and how nesting and
 * long chains are bounded. Because the expected strings depend on TreeText and ChainText, a change
 * to that notation breaks these cases even when the parser is unchanged.
 */
#include "action/AgentActionExpressionParser.h"

#include <gtest/gtest.h>

#include <string>

#include "ExpressionTestSupport.h"

namespace plx {
namespace {

using test::ParsedText;

// The tree string is compared whole, so its spaces and brackets must match the notation exactly.
struct TreeCase {
    std::string text;
    std::string tree;
};

// GoogleTest finds this function by argument-dependent lookup, so it has to stay in the same
// namespace as TreeCase. With it, a failing case is reported by its input text.
void PrintTo(TreeCase const& c, std::ostream* out) { *out << c.text; }

class ParsesTo : public ::testing::TestWithParam<TreeCase> {};

// ParsedText leaves the case flag at its default of false, and the notation does not show the
// flag. A rule that depends on it needs a test of its own, as the pattern tests below have.
TEST_P(ParsesTo, Tree) { EXPECT_EQ(ParsedText(GetParam().text), GetParam().tree); }

// Three levels of priority or more without parentheses: the new operator descends the right
// spine past looser nodes instead of comparing with the root only.
INSTANTIATE_TEST_SUITE_P(
    Precedence, ParsesTo,
    ::testing::Values(TreeCase{"$A & $X > $Y + 1", "(& $A (> $X (+ $Y 1)))"},
                      TreeCase{"a | b == c + d * e", "(| a (== b (+ c (* d e))))"},
                      TreeCase{"$A & !$B == 1", "(& $A (! (== $B 1)))"},
                      TreeCase{"a + b * c.size", "(+ a (* b (size c)))"},
                      TreeCase{"1+2*3", "(+ 1 (* 2 3))"}, TreeCase{"2*3+1", "(+ (* 2 3) 1)"},
                      TreeCase{"a-b-c", "(- (- a b) c)"}, TreeCase{"a|b&c", "(& (| a b) c)"},
                      TreeCase{"-3*2", "(* (- 3) 2)"}, TreeCase{"a*-b", "(* a (- b))"},
                      TreeCase{"a - -b", "(- a (- b))"},
                      TreeCase{"$A == $B.contains(x)", "(== $A (.contains $B (() x)))"},
                      TreeCase{"$A.lowercase.size", "(size (lowercase $A))"},
                      TreeCase{"!$Name.contains(x)", "(! (() (.contains $Name (() x))))"},
                      TreeCase{"!$Checked & $Done", "(& (! $Checked) $Done)"},
                      TreeCase{"count($A).json", "(count (jsonEncode $A))"}));

// What follows a complete term decides whether it is kept. Plain words and quotes in a row stay
// one text, so a "b" c comes back unchanged, but after an operator only one operand is read: a +
// "b" c becomes (+ a "b") and the c is dropped. In the same way 1 .5 yields just 1. An operand
// missing after a minus is an error node, while one missing after a comma is the empty expression,
// as in [a <>].
INSTANTIATE_TEST_SUITE_P(
    Terms, ParsesTo,
    ::testing::Values(TreeCase{"", "<>"}, TreeCase{"+5", "+5"}, TreeCase{"*", "*"},
                      TreeCase{"-", "(- {syntax error})"}, TreeCase{"12", "12"},
                      TreeCase{"#ff", "#ff"}, TreeCase{"true", "true"},
                      TreeCase{"\"Name\"", "\"Name\""}, TreeCase{"'it''s'", "'it's'"},
                      TreeCase{"$Color(parent)", "$Color(parent)"}, TreeCase{"$Name;", "$Name"},
                      TreeCase{"Name(abc)", "Name(abc)"}, TreeCase{"Name", "Name"},
                      TreeCase{"$2", "$2"}, TreeCase{"a b c", "a b c"},
                      TreeCase{"(1+2)*3", "(* (() (+ 1 2)) 3)"}, TreeCase{"a, b, c", "[a b c]"},
                      TreeCase{"a+1, b", "[(+ a 1) b]"}, TreeCase{"a,", "[a <>]"},
                      TreeCase{"^value($Name)^ and more", "^value($Name)^ and more"},
                      TreeCase{"x ^y", "x ^y"}, TreeCase{"x + ^y", "(+ x ^y)"},
                      TreeCase{"`ls -l", "(shell ls -l)"}, TreeCase{"a \"b\" c", "a \"b\" c"},
                      TreeCase{"a + \"b\" c", "(+ a \"b\")"}, TreeCase{"1 .5", "1"}));

// The outcome depends on where the open group stands. As a right operand it is replaced by an
// error node and the rest of the tree survives: a+(b keeps the plus and the a. At the start of a
// text, (a+b becomes a group around the empty expression with no error node, because the tokeniser
// hands over an empty pair of parentheses in that case. After a reference, the unfinished path is
// dropped and $A(b reads as $A.
INSTANTIATE_TEST_SUITE_P(
    UnclosedGroups, ParsesTo,
    ::testing::Values(TreeCase{"a+(b", "(+ a {syntax error: unclosed parenthesis})"},
                      TreeCase{"(a+b", "(() <>)"},
                      TreeCase{"a+{b", "(+ a {syntax error: unclosed brace})"},
                      TreeCase{"a+\"b",
                               "(+ a {syntax error: unterminated expression: expected \"})"},
                      TreeCase{"$A(b", "$A"}));

// Functions and dot operators reading their arguments.
INSTANTIATE_TEST_SUITE_P(
    Functions, ParsesTo,
    ::testing::Values(
        TreeCase{"$Text.size()", "(size $Text)"},
        TreeCase{"$Name.lowercase()", "(lowercase $Name)"},
        TreeCase{"$Name.lowercase", "(lowercase $Name)"}, TreeCase{"$Tags.foo", "[foo $Tags]"},
        TreeCase{"$A.icontains(x)", "(.contains $A (() x))"},
        TreeCase{"$A.format(\"x\", 2)", "(format $A [\"x\" 2])"},
        TreeCase{"$A.speak(v)", "(speak $A : (() v))"}, TreeCase{"$A.count", "(.count $A : <>)"},
        TreeCase{"if($A){1}", "(if (() $A) 1 null)"},
        TreeCase{"if($A){1}else{2}", "(if (() $A) 1 2)"},
        TreeCase{"if($A){1} + 2", "(+ (if (() $A) 1 null) 2)"},
        TreeCase{"values($Tags)", "(values all $Tags)"},
        TreeCase{"values(children, $Tags)", "(values children $Tags)"},
        TreeCase{"values()", "{syntax error: values}"},
        TreeCase{"find($Checked)", "(collect all $Checked $Path)"},
        TreeCase{"collect(children)", "{collect: syntax error}"},
        TreeCase{"sum(children)", "{sum: syntax error}"},
        TreeCase{"collect(children, $Name)", "(collect children $Name)"},
        TreeCase{"collect_if(children, $A)", "{collect_if: syntax error}"},
        TreeCase{"sum_if(children, $A)", "(collect children $A)"}, TreeCase{"sqrt()", "(sqrt 0)"},
        TreeCase{"sqrt", "(sqrt 0)"}, TreeCase{"sqrt(4, 9)", "(sqrt 4)"},
        TreeCase{"#contains(/A/B)", "(contains /A/B)"},
        TreeCase{"contains(/A/B)", "(contains /A/B)"}, TreeCase{"contains()", "(contains <>)"},
        TreeCase{"guard(a, b)", "(guard a, b)"}, TreeCase{"pow(2, 3)", "(power 2 3)"},
        TreeCase{"pow", "(power <>)"}, TreeCase{"eval()", "{eval: syntax error}"},
        TreeCase{"eval($A)", "(eval $A)"}, TreeCase{"action(parent, $A)", "(eval parent $A)"},
        TreeCase{"exportedString()", "{export: syntax error}"},
        TreeCase{"exportedString(parent)", "(export null)"},
        TreeCase{"runCommand()", "{shell: syntax error}"},
        TreeCase{"runCommand(\"ls\", $Text, \"/tmp\")", "(shell \"ls\" : [$Text \"/tmp\"])"},
        TreeCase{"links.outbound.to", "(links this .outbound.to)"},
        TreeCase{"links(parent).inbound.Name", "(links parent .inbound.Name)"},
        TreeCase{"links", "{links: syntax error}"}, TreeCase{"!x.y(z) & a", "(& (! (() y x)) a)"},
        TreeCase{"!", "(! {syntax error})"}));

// Parse can return a null pointer instead of an invalid node, so callers have to check for it.
// Once an operator follows, there is a tree again, and its left operand is the null pointer that
// the notation writes as null.
TEST(ExpressionParserTest, ATextThatBeginsWithADotNameAndHasNothingElseGivesNoTree) {
    EXPECT_EQ(AgentActionExpressionParser::Parse(".size", false), nullptr);
    EXPECT_EQ(ParsedText(".size + 1"), "(+ null 1)");
}

// The casts to a reference throw std::bad_cast if the node is of another type, so a wrong tree
// fails the test instead of being read as a pattern.
TEST(ExpressionParserTest, ThePatternTestTakesTheParsersCaseFlag) {
    auto sensitive = AgentActionExpressionParser::Parse("Name(abc)", true);
    auto insensitive = AgentActionExpressionParser::Parse("Name(abc)", false);
    EXPECT_TRUE(dynamic_cast<AARegexValue&>(*sensitive).CaseSensitive());
    EXPECT_FALSE(dynamic_cast<AARegexValue&>(*insensitive).CaseSensitive());
    // Groups keep the flag; the items after a comma are parsed without it.
    auto chained = AgentActionExpressionParser::Parse("(Name(a)), Name(b)", true);
    // A comma makes no list node: the first item is the root and the later ones hang on its
    // argument chain. Here the root is therefore the group, GetArgument leads inside it to
    // Name(a), and GetNextArgument leads past it to Name(b).
    auto* group = dynamic_cast<AAUnaryOperator*>(chained.get());
    ASSERT_NE(group, nullptr);
    EXPECT_TRUE(dynamic_cast<AARegexValue&>(*group->GetArgument()).CaseSensitive());
    EXPECT_FALSE(dynamic_cast<AARegexValue&>(*chained->GetNextArgument()).CaseSensitive());
}

// A bad pattern still yields a node, which carries the message, unlike the null result for a lone
// dot name. Only the bracket is looked for, so the test does not depend on the full wording of the
// message.
TEST(ExpressionParserTest, APatternThatDoesNotCompileIsAnInvalidNodeWithTheLibrarysMessage) {
    auto tree = AgentActionExpressionParser::Parse("Name(a[)", false);
    ASSERT_NE(tree, nullptr);
    EXPECT_FALSE(tree->IsValid(nullptr));
    EXPECT_NE(tree->Error().find("[", 0), std::string::npos) << tree->Error();
}

// Texts come from documents: nesting is bounded and long chains need no stack.
std::string Repeat(std::string const& piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += piece;
    return text;
}

TEST(ExpressionParserTest, NestingDeeperThanTheBoundIsAnInvalidNode) {
    // The shapes cover different ways to nest: groups, the two prefix operators, function
    // arguments, and groups as right operands. A bound that missed one of them would let a
    // document's text drive the recursion.
    for (std::string const& text :
         {Repeat("(", 5000) + "1" + Repeat(")", 5000), Repeat("!", 5000) + "x",
          Repeat("-", 5000) + "x", Repeat("sqrt(", 5000) + "1" + Repeat(")", 5000),
          Repeat("a+(", 5000) + "1" + Repeat(")", 5000)}) {
        std::string const tree = ParsedText(text);
        // The message is searched for anywhere in the tree text, since the refused part may sit
        // below outer nodes that were already accepted.
        EXPECT_NE(tree.find(AgentActionExpressionParser::kTooDeep), std::string::npos)
            << text.substr(0, 20);
    }
    // Ordinary nesting is well inside the bound.
    EXPECT_EQ(ParsedText(Repeat("(", 20) + "1" + Repeat(")", 20)),
              Repeat("(() ", 20) + "1" + Repeat(")", 20));
}

TEST(ExpressionParserTest, LongChainsAreBuiltAndFreedWithoutAStackFramePerItem) {
    std::string list = "1";
    // 200000 repeats after the first "1" give the 200001 items counted below.
    for (int i = 0; i < 200000; ++i) list += ",1";
    auto chain = AgentActionExpressionParser::Parse(list, false);
    int items = 0;
    for (AAValue* item = chain.get(); item; item = item->GetNextArgument()) ++items;
    EXPECT_EQ(items, 200001);
    // Freeing is part of the test although nothing is compared here: a destructor that called
    // itself for the next item would need 200001 nested calls and could exhaust the stack.
    chain.reset();

    // Exactly the largest permitted number of operators, so this sum must still be built in full.
    int const most = AgentActionExpressionParser::kMaxOperators;
    auto sum = AgentActionExpressionParser::Parse(Repeat("1+", most) + "1", false);
    int depth = 0;
    // Equal operators group to the left, so 1+1+1 is (+ (+ 1 1) 1) and two steps to the left reach
    // the first number. A leaf answers Left() with itself, which ends the walk; the depth is thus
    // the number of operators.
    for (AAValue* node = sum.get(); node && node->Left() != node; node = node->Left()) ++depth;
    EXPECT_EQ(depth, most);
    sum.reset();
    // Longer chains would be evaluated a stack frame per operator: they are refused.
    EXPECT_EQ(ParsedText(Repeat("1+", 200000) + "1"),
              "{" + std::string(AgentActionExpressionParser::kTooDeep) + "}");

    // Only a non-null result is asked for, so either a tree or an invalid node satisfies the test.
    // The result is freed at the end of the scope, and that must not overflow the stack either.
    auto dots = AgentActionExpressionParser::Parse("a" + Repeat(".size", 100000), false);
    EXPECT_NE(dots, nullptr);
}

// The whole run is read as one token that begins with a dot, and like .size on its own it gives no
// tree.
TEST(ExpressionParserTest, ATokenOfManyDotsIsOneWordNotANestingOfElements) {
    EXPECT_EQ(ParsedText(Repeat(".", 100000) + "5"), "null");
}

}  // namespace
}  // namespace plx
