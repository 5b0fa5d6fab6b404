// Literals and references evaluated for notes of a document.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ExpressionTestSupport.h"
#include "action/AAMatchValue.h"
#include "action/AATemplateValue.h"
#include "action/AttributeToken.h"
#include "foundation/DateSettings.h"
#include "model/AliasNode.h"

namespace plx {
namespace {

class LiteralValueTest : public test::ExpressionDocument {
protected:
    // Passing false makes pattern tests ignore case; the test that needs case to matter calls the
    // parser itself with true.
    std::unique_ptr<AAValue> Parse(std::string const& text) {
        return AgentActionExpressionParser::Parse(text, false);
    }
};

// The word is parsed once and resolved again at each evaluation, so binding a variable afterwards
// changes both the value and the type of the same tree.
TEST_F(LiteralValueTest, ABareWordIsTheVariableElseTheAttributeElseItself) {
    Node* note = Make("apple");
    MatchList context;
    auto word = Parse("Frobnicate");
    EXPECT_EQ(word->Value(note, context), "Frobnicate");
    EXPECT_EQ(word->ResultType(note, context), 0);
    context.Bind("Frobnicate", "bound", 2);
    EXPECT_EQ(word->Value(note, context), "bound");
    EXPECT_EQ(word->ResultType(note, context), 2);

    auto name = Parse("Name");
    EXPECT_EQ(name->Value(note, context), "apple");
    // For a word that is both, the value is the variable's and the type the attribute's.
    context.Bind("Width", "wide", 0);
    auto width = Parse("Width");
    EXPECT_EQ(width->Value(note, context), "wide");
    EXPECT_EQ(width->ResultType(note, context), 2);
}

TEST_F(LiteralValueTest, LiteralsEvaluateToTheirText) {
    Node* note = Make("apple");
    MatchList context;
    // The text is kept as written, while the number is read as hexadecimal: ff is 255.
    auto hex = Parse("#ff");
    EXPECT_EQ(hex->Value(note, context), "#ff");
    EXPECT_EQ(hex->GetNum(note, context), 255);
    EXPECT_EQ(hex->ResultType(note, context), 2);
    EXPECT_EQ(Parse("false")->ResultType(note, context), 4);
    // Quotes make the word a literal; without them, Name would read the note's attribute.
    EXPECT_EQ(Parse("\"Name\"")->Value(note, context), "Name");
    EXPECT_EQ(Parse("\"Name\"")->ResultType(note, context), 0);
    EXPECT_EQ(Parse("")->Value(note, context), "");
    EXPECT_EQ(Parse("^value($Name)^")->Value(note, context), "apple");
}

// A successful test adds the whole match to the context, followed by its bracketed groups. A
// failed one adds nothing and does not clear earlier entries, so the size stays at one after
// banana.
TEST_F(LiteralValueTest, APatternTestAppendsItsGroupsOnAMatch) {
    Node* apple = Make("apple");
    Node* banana = Make("banana");
    MatchList context;
    auto test = Parse("Name(^a)");
    EXPECT_EQ(test->Value(apple, context), "true");
    ASSERT_EQ(context.size(), 1u);
    EXPECT_EQ(context[0], "a");
    EXPECT_EQ(test->Value(banana, context), "");
    EXPECT_EQ(context.size(), 1u);

    MatchList groups;
    // In apple the first p followed by some character is pp, so entry 0 is pp and entry 1 is p.
    // The reference $1 then reads p, while $3 lies beyond the two entries and evaluates to its own
    // text.
    EXPECT_EQ(Parse("Name(p(.))")->Value(apple, groups), "true");
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0], "pp");
    EXPECT_EQ(Parse("$1")->Value(apple, groups), "p");
    EXPECT_EQ(Parse("$3")->Value(apple, groups), "$3");
    // A dollar sign without digits gives index 0.
    EXPECT_EQ(AAMatchValue(ExpressionToken("$")).Index(), 0);
}

TEST_F(LiteralValueTest, APatternTestIsCaseInsensitiveUnlessTheParserWasNot) {
    Node* apple = Make("Apple");
    MatchList context;
    EXPECT_EQ(Parse("Name(^a)")->Value(apple, context), "true");
    EXPECT_EQ(AgentActionExpressionParser::Parse("Name(^a)", true)->Value(apple, context), "");
    // With no note there is nothing to match, so the answer is empty text.
    EXPECT_EQ(Parse("Name(^a)")->Value(nullptr, context), "");
}

// For a set the bracketed text must equal one complete item, so alp does not find alpha. Unlike a
// pattern test on text, a hit adds no groups to the context.
TEST_F(LiteralValueTest, ASetAttributeIsTestedForAWholeItem) {
    Node* note = Make("tagged");
    note->SetSet("Tags", "alpha;beta");
    MatchList context;
    EXPECT_EQ(Parse("Tags(alpha)")->Value(note, context), "true");
    EXPECT_EQ(Parse("Tags(alp)")->Value(note, context), "");
    EXPECT_TRUE(context.empty());
}

// The bracketed path is resolved from the note being evaluated, which is why parent leads from
// seed to pear. A path that finds no note reads as empty text. With a null note the value is empty
// as well, and the type is -1.
TEST_F(LiteralValueTest, AnAttributeReferenceReadsTheNoteOrTheNoteItsPathNames) {
    Node* apple = Make("apple");
    Node* pear = Make("pear");
    pear->Set("Badge", "star");
    MatchList context;
    EXPECT_EQ(Parse("$Name")->Value(apple, context), "apple");
    EXPECT_EQ(Parse("$Badge(/pear)")->Value(apple, context), "star");
    EXPECT_EQ(Parse("$Badge(/nowhere)")->Value(apple, context), "");
    Node* seed = Make("seed", pear);
    EXPECT_EQ(Parse("$Badge(parent)")->Value(seed, context), "star");
    EXPECT_EQ(Parse("$Name(parent)")->Value(seed, context), "pear");
    EXPECT_EQ(Parse("$Badge")->ResultType(apple, context), 0);
    EXPECT_EQ(Parse("$Name")->Value(nullptr, context), "");
    EXPECT_EQ(Parse("$Name")->ResultType(nullptr, context), -1);

    // An alias answers with its original's attributes, here the name apple.
    AliasNode* alias = AliasNode::CreateFor(apple);
    ASSERT_NE(alias, nullptr);
    EXPECT_EQ(Parse("$Name")->Value(alias, context), "apple");
}

TEST_F(LiteralValueTest, ADateReferenceIsWrittenInItsShortForm) {
    // The settings come before the time, so that building it and writing it happen under the same
    // zone and locale.
    test::DateSettings settings("Europe/Berlin", "en_US");
    Node* note = Make("due");
    STime const due(3L, 5L, 2024L, 9L, 30L, 0L);
    note->SetTime("StartDate", due);
    MatchList context;
    auto reference = Parse("$StartDate");
    EXPECT_EQ(reference->Value(note, context), due.AsShortString());
    EXPECT_EQ(reference->ResultType(note, context), 5);
    // Reading the date gives back the stored time itself, not one parsed from the short text.
    EXPECT_EQ(reference->GetDate(note, context), due);
}

// Evaluation does not fail on an unknown attribute: its own text comes back as the value and Never
// as the date. Only IsValid and Error reveal the mistake, so a caller who needs to know has to ask
// them.
TEST_F(LiteralValueTest, AnUndeclaredAttributeReadsAsItselfAndIsNotValid) {
    Node* note = Make("apple");
    MatchList context;
    auto reference = Parse("$Nosuch");
    EXPECT_EQ(reference->Value(note, context), "$Nosuch");
    EXPECT_EQ(reference->GetDate(note, context), STime::Never());
    EXPECT_FALSE(reference->IsValid(note));
    EXPECT_EQ(reference->Error(), "No attribute named $Nosuch");
    EXPECT_TRUE(Parse("$Name")->IsValid(note));
}

TEST_F(LiteralValueTest, TheEmptyExpressionAssignedRemovesTheNotesOwnValue) {
    Node* note = Make("apple");
    // Taken before the note gets its own color, so that the test holds whatever color the document
    // supplies by default.
    std::string const inherited = note->GetString("Color");
    note->Set("Color", "red");
    MatchList context;
    EXPECT_EQ(Parse("")->DoAssign(note, note, AttributeToken("$Color"), context), inherited);
    EXPECT_EQ(note->GetString("Color"), inherited);
}

// On the right of an assignment the brackets hold a path, not a pattern. The attribute is copied
// from the note found there, and the answer is the path text rather than the copied value. If no
// note is found, the word before the brackets is assigned instead, replacing the earlier star.
TEST_F(LiteralValueTest, APatternTestAssignedCopiesTheAttributeOfTheNoteItNames) {
    Node* pear = Make("pear");
    pear->Set("Badge", "star");
    Node* note = Make("apple");
    MatchList context;
    EXPECT_EQ(Parse("Badge(/pear)")->DoAssign(note, note, AttributeToken("$Badge"), context),
              "/pear");
    EXPECT_EQ(note->GetString("Badge"), "star");
    EXPECT_EQ(Parse("Badge(/nowhere)")->DoAssign(note, note, AttributeToken("$Badge"), context),
              "Badge");
    EXPECT_EQ(note->GetString("Badge"), "Badge");
}

// An if-expression on the right of an assignment assigns through the branch it chooses, not
// nothing at all; a missing branch assigns nothing.
TEST_F(LiteralValueTest, AnIfExpressionAssignsThroughItsChosenBranch) {
    Node* note = Make("apple");
    MatchList context;
    AttributeToken const width("$Width");
    EXPECT_EQ(Parse("if(true){1}else{2}")->DoAssign(note, note, width, context), "1");
    EXPECT_EQ(note->GetString("Width"), "1");
    EXPECT_EQ(Parse("if(0){1}else{2}")->DoAssign(note, note, width, context), "2");
    EXPECT_EQ(note->GetString("Width"), "2");
    // With no else branch the answer is empty text and Width keeps the 2 from the step before; it
    // is not cleared.
    EXPECT_EQ(Parse("if(0){1}")->DoAssign(note, note, width, context), "");
    EXPECT_EQ(note->GetString("Width"), "2");

    // The dollar sign changes the meaning. $Name(^a) is a reference whose path ^a finds no note,
    // so it reads as empty and the else branch is taken. Name(^a) is a pattern test, which matches
    // apple.
    auto conditional = Parse("if($Name(^a)){yes}else{no}");
    EXPECT_EQ(conditional->Value(note, context), "no");
    EXPECT_EQ(Parse("if(Name(^a)){yes}else{no}")->Value(note, context), "yes");
    EXPECT_TRUE(Parse("if(Name(^a)){yes}")->IsValid(note));
    // An unknown attribute in the condition makes the entire if-expression invalid, even though
    // the branch itself is sound.
    EXPECT_FALSE(Parse("if($Nosuch){yes}")->IsValid(note));
}

// Both kinds of quote get a backslash and the tab passes through unchanged. GetFor also wraps the
// result in double quotes, except for a null note, where it gives empty text without quotes.
TEST_F(LiteralValueTest, AnExportCodeIsQuotedWithItsInnerQuotesEscaped) {
    AATemplateValue code(ExpressionToken("^value($Name)^"));
    EXPECT_EQ(code.EscapeQuotes("a \"b\" 'c'\td"), "a \\\"b\\\" \\'c\\'\td");
    EXPECT_EQ(code.GetFor(nullptr), "");
    EXPECT_EQ(code.GetFor(Make("it's")), "\"it\\'s\"");
}

TEST_F(LiteralValueTest, EvaluationOfTextThatDoesNotParse) {
    Node* note = Make("apple");
    MatchList context;
    // An unclosed group at the start reads as an empty group, which evaluates to empty text.
    EXPECT_EQ(Action::Evaluate(note, "((", context, false), "");
    // Here the parse error comes back as the answer. The eval function differs: it gives empty
    // text for the same input.
    EXPECT_EQ(Action::Evaluate(note, ".size", context, false), "syntax error: .size");
    EXPECT_EQ(Action::Evaluate(note, "$Name"), "apple");
}

// Texts come from documents: an expression that reads itself, directly or through a path that
// is itself an expression, ends at a bound instead of exhausting the stack.
TEST_F(LiteralValueTest, EvaluationsNestedInsideOneAnotherAreBounded) {
    // The display name is computed from the display expression, which asks for the display name
    // again. At the bound the note's plain name is what remains.
    Node* note = Make("apple");
    note->Set("DisplayExpression", "$DisplayName");
    EXPECT_EQ(note->DisplayName(), "apple");
    std::string path = "/apple";
    // Each pass wraps the path once more, first $Name(/apple), then $Name($Name(/apple)), down to
    // 2000 levels.
    for (int i = 0; i < 2000; ++i) path = "$Name(" + path + ")";
    MatchList context;
    // The value is not compared; what matters is that evaluation returns, since running out of
    // stack would end the whole test program.
    EXPECT_NO_FATAL_FAILURE(Parse(path)->Value(note, context));
}

}  // namespace
}  // namespace plx
