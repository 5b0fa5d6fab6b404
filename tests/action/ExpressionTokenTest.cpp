/*
 * These cases check the layer beneath the parser: how a text is cut into tokens, and how a token's
 * text determines what it is. TokensOf reads tokens until an empty one comes back and then
 * collects the recorded error. The number and element tables skip the tokeniser and classify a
 * given string directly. The last tests cover copying and joining tokens, parsing without a
 * parser, and the set of operator characters.
 */
#include "action/ExpressionToken.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ExpressionTestSupport.h"
#include "action/ExpressionElement.h"

namespace plx {
namespace {

using test::TokensOf;

// The error is expected alongside the tokens, because an unclosed group or quote can still leave
// tokens behind.
struct TokenCase {
    std::string text;
    std::vector<std::string> tokens;
    std::string error;
};

void PrintTo(TokenCase const& c, std::ostream* out) { *out << c.text; }

class Tokenises : public ::testing::TestWithParam<TokenCase> {};

TEST_P(Tokenises, IntoTheseTokens) {
    test::Tokens const read = TokensOf(GetParam().text);
    EXPECT_EQ(read.tokens, GetParam().tokens);
    EXPECT_EQ(read.error, GetParam().error);
}

// Two-character comparisons are joined only in their proper order: <= is one token, but =< is two,
// and && is two as well. A dot splits 3.name and abc.5, yet 3.25 and 1.2.3 stay whole. A backslash
// outside groups disappears and makes the next character ordinary, whereas inside parentheses it
// is kept. Braces are stripped and their content trimmed. Among unclosed groups, (a gives an empty
// pair, {a gives no token at all, and 'ab gets its closing quote added; all three record an error.
INSTANTIATE_TEST_SUITE_P(
    Texts, Tokenises,
    ::testing::Values(
        TokenCase{"a<=b", {"a", "<=", "b"}, ""}, TokenCase{"a=<b", {"a", "=", "<", "b"}, ""},
        TokenCase{"a!=b==c>=d", {"a", "!=", "b", "==", "c", ">=", "d"}, ""},
        TokenCase{"$A&&$B", {"$A", "&", "&", "$B"}, ""},
        TokenCase{"$A||$B", {"$A", "|", "|", "$B"}, ""}, TokenCase{"x;y", {"x;", "y"}, ""},
        TokenCase{"3.name", {"3", ".name"}, ""}, TokenCase{"3.25", {"3.25"}, ""},
        TokenCase{"1.2.3", {"1.2.3"}, ""}, TokenCase{"abc.5", {"abc", ".5"}, ""},
        TokenCase{".5", {".5"}, ""}, TokenCase{"$Name.size", {"$Name", ".size"}, ""},
        TokenCase{"$A.format(2)", {"$A", ".format", "(2)"}, ""}, TokenCase{"a\\+b", {"a+b"}, ""},
        TokenCase{"(x(y))z", {"(x(y))", "z"}, ""}, TokenCase{"(a\\)b)", {"(a\\)b)"}, ""},
        TokenCase{"{ x }", {"x"}, ""}, TokenCase{"'it''s'", {"'it's'"}, ""},
        TokenCase{"\"a\\\"b\"", {"\"a\"b\""}, ""}, TokenCase{"  a b  + c", {"a b", "+", "c"}, ""},
        TokenCase{"^x(y)", {"^", "x", "(y)"}, ""}, TokenCase{"`ls", {"`", "ls"}, ""},
        TokenCase{"%x", {"%x"}, ""}, TokenCase{"(a", {"()"}, "unclosed parenthesis"},
        TokenCase{"{a", {}, "unclosed brace"},
        TokenCase{"'ab", {"'ab'"}, "unterminated expression: expected '"}));

struct NumberCase {
    std::string text;
    bool number;
    bool hex;
};

class NumberTest : public ::testing::TestWithParam<NumberCase> {};

// The two questions are independent: neither answer implies the other.
TEST_P(NumberTest, ReadsAsANumber) {
    ExpressionToken const token(GetParam().text);
    EXPECT_EQ(token.IsNumber(), GetParam().number);
    EXPECT_EQ(token.IsHexNumber(), GetParam().hex);
}

// For example, -12 is a number but not hexadecimal, 1e3 and abc are hexadecimal but not numbers,
// and #FF8800 is both. Exponents and a leading plus are not accepted as numbers, and 1.2.3 is
// neither kind even though the tokeniser keeps it as one token.
INSTANTIATE_TEST_SUITE_P(
    Texts, NumberTest,
    ::testing::Values(NumberCase{"-12", true, false}, NumberCase{"3.25", true, false},
                      NumberCase{".5", true, false}, NumberCase{"7.", true, false},
                      NumberCase{"1 2", true, true}, NumberCase{"-", false, false},
                      NumberCase{".", false, false}, NumberCase{"1.2.3", false, false},
                      NumberCase{"+5", false, false}, NumberCase{"1e3", false, true},
                      NumberCase{"#FF8800", true, true}, NumberCase{"#abc", true, true},
                      NumberCase{"#", false, false}, NumberCase{"", false, false},
                      NumberCase{"abc", false, true}));

struct ElementCase {
    std::string text;
    std::string element;
};

class ElementTest : public ::testing::TestWithParam<ElementCase> {};

TEST_P(ElementTest, NamesThisElement) {
    EXPECT_EQ(ExpressionElement::Create(GetParam().text)->Name(), GetParam().element);
}

// Names must match exactly, including case: sqrt is a function but Sqrt is not, and loweCase is an
// accepted spelling. MysteryElement is what remains for plain words, numbers and incomplete marks
// such as a lone $ or a lone quote. A leading dot counts as a dot operator unless it starts a
// number, so .size and .5 differ.
INSTANTIATE_TEST_SUITE_P(
    Texts, ElementTest,
    ::testing::Values(ElementCase{"", "StringElement"}, ElementCase{"!", "NotFunction"},
                      ElementCase{"~", "NotFunction"}, ElementCase{"-", "NegateFunction"},
                      ElementCase{"sqrt", "SqrtFunction"}, ElementCase{"RGB", "RGBFunction"},
                      ElementCase{"loweCase", "LowercaseFunction"},
                      ElementCase{"#first", "FirstFunction"}, ElementCase{"#log", "MysteryElement"},
                      ElementCase{"Sqrt", "MysteryElement"}, ElementCase{",", "CommaFunction"},
                      ElementCase{"=", "EqualOperator"}, ElementCase{"==", "EqualOperator"},
                      ElementCase{"<=", "LessEqualOperator"}, ElementCase{"$1", "MatchElement"},
                      ElementCase{"$Name", "AttributeElement"}, ElementCase{"$", "MysteryElement"},
                      ElementCase{"\"x\"", "StringElement"}, ElementCase{"\"", "MysteryElement"},
                      ElementCase{"(a)", "ParentheticalElement"},
                      ElementCase{"^", "ExportTemplateElement"}, ElementCase{"`", "ShellElement"},
                      ElementCase{"true", "MysteryElement"}, ElementCase{".size", "DotElement"},
                      ElementCase{".5", "MysteryElement"}, ElementCase{".", "DotElement"}));

TEST(ExpressionTokenTest, CopiesCloneTheElementAndJoiningMakesAFreshOne) {
    ExpressionToken const plus("+");
    ExpressionToken copy = plus;
    EXPECT_EQ(copy.AsString(), "+");
    EXPECT_TRUE(copy.IsBinaryOperator());
    // A copy has an element of its own, so the two tokens do not share one object.
    EXPECT_NE(&copy.Element(), &plus.Element());
    ExpressionToken const joined = plus + "5";
    EXPECT_EQ(joined.AsString(), "+5");
    // The element is chosen again from the joined text: "+" is a binary operator, but "+5" is an
    // ordinary term. Keeping the old element would make the parser treat it as an operator.
    EXPECT_FALSE(joined.IsBinaryOperator());
    EXPECT_TRUE(joined.CanBeParsed());
    // Assignment has to replace the element together with the text, or the copy would still behave
    // as a plus.
    copy = joined;
    EXPECT_EQ(copy.AsString(), "+5");
    EXPECT_EQ(copy.Element().Name(), "MysteryElement");
    EXPECT_EQ((ExpressionToken("a") + ExpressionToken("b")).AsString(), "ab");
}

// A null parser is a permitted argument, and the answer is a null tree, for the one-operand and
// the two-operand form alike.
TEST(ExpressionTokenTest, AskedWithoutAParserATokenParsesNothing) {
    EXPECT_EQ(ExpressionToken("x").Parse(nullptr), nullptr);
    EXPECT_EQ(ExpressionToken("+").Parse2(nullptr, nullptr), nullptr);
}

TEST(ExpressionTokenTest, OperatorCharacters) {
    for (char c : std::string("!&*+,-/<=>`|~")) EXPECT_TRUE(ExpressionToken::IsOperator(c)) << c;
    // Having an element of its own does not make a character an operator: ^ and $ are handled
    // elsewhere and must not be cut off as operators here.
    for (char c : std::string("^.%;(){}$")) EXPECT_FALSE(ExpressionToken::IsOperator(c)) << c;
    EXPECT_FALSE(ExpressionToken().IsOperator());
    EXPECT_TRUE(ExpressionToken("true").IsBoolean());
    EXPECT_FALSE(ExpressionToken("True").IsBoolean());
    EXPECT_TRUE(ExpressionToken(".size").IsDotOperator());
}

}  // namespace
}  // namespace plx
