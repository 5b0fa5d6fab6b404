// The dot operators that search, measure and cut text, evaluated for a note of a document.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ExpressionTestSupport.h"
#include "action/AADotContains.h"
#include "action/AASize.h"
#include "action/AATr.h"
#include "support/CaseName.h"

namespace plx {
namespace {

using test::operator<<;

// One evaluation: two attribute values for a new note, the expression to run on it and the text it
// must give.
struct TextDotCase {
    char const* label;
    // Positions and sizes count bytes, and é is the two bytes c3 a9 in UTF-8. In "été" the t is
    // therefore at position 3 and the size is 5. When adding rows, note that a hex escape in C++
    // swallows any hex digits after it, so a letter from a to f right behind one needs a split
    // literal.
    char const* myString;  // $MyString (string)
    // Items are separated by semicolons and empty ones do not count: "a;b;;c" has size 3, and ";"
    // alone is an empty list.
    char const* myList;    // $MyList (list)
    char const* expression;
    // False is the empty text, not the word "false". For a missing text contains gives the empty
    // text too, but find gives -1. They also count differently: contains starts at 1, so a in
    // "abc" is at 1, while find starts at 0, so c is at 2.
    char const* expected;
};

// ExpressionDocument is already a test fixture, so the parameter is added with WithParamInterface.
// TestWithParam would bring in a second Test base.
class TextDotTest : public test::ExpressionDocument,
                    public ::testing::WithParamInterface<TextDotCase> {
protected:
    Node* Item(std::string const& myString, std::string const& myList) {
        Node* note = Make("item");
        note->Set("MyString", myString);
        note->Set("MyList", myList);
        // The set is the same for all rows. The capital in Green lets a row show that icontains
        // ignores case: searching for green finds item 2.
        note->Set("MySet", "red;Green");
        return note;
    }
};

// A pattern that does not compile does not stop the evaluation: contains gives the empty text,
// replace returns the text as it was and split returns it as one piece. A pattern with groups
// makes split return the groups and not the text between, so "a1b2" at "([0-9])" gives "1;2;". For
// words, a leading blank ends an empty first word, so words(1) of " alpha beta" is empty.
TEST_P(TextDotTest, Evaluates) {
    TextDotCase const& row = GetParam();
    Node* note = Item(row.myString, row.myList);
    EXPECT_EQ(Evaluate(row.expression, note), row.expected);
}

// On a list or set, contains compares whole items and takes "." literally; on a string the
// argument is a pattern. The sets of tr pair up by place: "$()" with "xyz" turns "a$(b)" into
// "axybz". They must reach tr as separate arguments and never pass through a shell, which would
// take $( as the start of a command. A set that begins with a dash must not be read as an option
// either, so "--help" with "-h" and "_H" gives "__Help".
TextDotCase const kTextDotCases[] = {
    // contains and icontains: an item's position in a list or set, else a pattern's.
    {"ListItemPosition", "", "a;b;c", "$MyList.contains(b)", "2"},
    {"ListItemCaseCounts", "", "a;b;c", "$MyList.contains(B)", ""},
    {"ListItemIgnoringCase", "", "a;b;c", "$MyList.icontains(B)", "2"},
    {"ListItemIsNoPattern", "", "a;b;c", "$MyList.contains(\".\")", ""},
    {"SetItemIgnoringCase", "", "", "$MySet.icontains(green)", "2"},
    {"PatternPositionFromOne", "abc", "", "$MyString.contains(\"(b)(c)\")", "2"},
    {"MatchAtTheStartIsOne", "abc", "", "$MyString.contains(a)", "1"},
    {"PatternIgnoringCase", "ABC", "", "$MyString.icontains(\"b.\")", "2"},
    {"NoMatch", "abc", "", "$MyString.contains(z)", ""},
    {"PositionsAreBytes", "\xc3\xa9t\xc3\xa9", "", "$MyString.contains(t)", "3"},
    {"PatternThatDoesNotCompileIsFalse", "a(c", "", "$MyString.contains(\"(\")", ""},
    // beginsWith, endsWith.
    {"BeginsWith", "abc", "", "$MyString.beginsWith(ab)", "true"},
    {"BeginsWithEmpty", "abc", "", "$MyString.beginsWith(\"\")", "true"},
    {"EndsWithEmpty", "abc", "", "$MyString.endsWith(\"\")", "true"},
    {"EndsWithLongerNever", "abc", "", "$MyString.endsWith(xabc)", ""},
    // countOccurrencesOf, find.
    {"CountsWithoutOverlap", "aaaa", "", "$MyString.countOccurrencesOf(aa)", "2"},
    {"CountsNone", "abc", "", "$MyString.countOccurrencesOf(x)", "0"},
    {"CountOfEmptyIsEmpty", "abc", "", "$MyString.countOccurrencesOf(\"\")", ""},
    {"FindFromZero", "abc", "", "$MyString.find(c)", "2"},
    {"FindNone", "abc", "", "$MyString.find(z)", "-1"},
    {"FindEmpty", "abc", "", "$MyString.find(\"\")", "0"},
    // paragraphs.
    {"FirstParagraphWithItsBreaks", "one\n\ntwo", "", "$MyString.paragraphs(1)", "one\n\n"},
    {"MoreParagraphsThanThere", "one\n\ntwo", "", "$MyString.paragraphs(5)", "one\n\ntwo"},
    {"NoParagraphs", "one\n\ntwo", "", "$MyString.paragraphs(0)", ""},
    {"ReturnsEndParagraphs", "one\r\ntwo\rthree", "", "$MyString.paragraphs(2)", "one\r\ntwo\r"},
    // words.
    {"FirstWords", "alpha beta gamma", "", "$MyString.words(2)", "alpha beta"},
    {"LastWords", "alpha beta gamma", "", "$MyString.words(\"-2\")", "beta gamma"},
    {"MoreLastWordsThanThere", "alpha beta gamma", "", "$MyString.words(\"-5\")",
     "alpha beta gamma"},
    {"LeadingBlankMakesAnEmptyWord", " alpha beta", "", "$MyString.words(1)", ""},
    {"BlanksBetweenWordsKept", "alpha \t beta gamma", "", "$MyString.words(2)", "alpha \t beta"},
    {"LastWordsOfMultiByteText", "\xc3\xa9t\xc3\xa9 d\xc3\xa9j\xc3\xa0", "",
     "$MyString.words(\"-1\")", "d\xc3\xa9j\xc3\xa0"},
    {"NoWords", "alpha beta", "", "$MyString.words(0)", ""},
    // replace.
    {"ReplaceWithGroups", "abcabd", "", "$MyString.replace(\"b(.)\", \"[$1]\")", "a[c]a[d]"},
    {"ReplaceWholeMatch", "abc", "", "$MyString.replace(b, \"<$&>\")", "a<b>c"},
    {"ReplaceWithoutReplacement", "abc", "", "$MyString.replace(b)", ""},
    {"ReplaceWithBadPatternKeepsText", "a(c", "", "$MyString.replace(\"(\", x)", "a(c"},
    // split.
    {"SplitAtPattern", "a,b", "", "$MyString.split(\",\")", "a;b;"},
    {"SplitGivesGroups", "a1b2", "", "$MyString.split(\"([0-9])\")", "1;2;"},
    {"SplitWithBadPatternIsOnePiece", "a,b", "", "$MyString.split(\"(\")", "a,b;"},
    {"SplitNothing", "", "", "$MyString.split(\",\")", ""},
    // tr: the system's tr with the two sets as arguments.
    {"TrTranslates", "hello", "", "$MyString.tr(\"a-z\", \"A-Z\")", "HELLO"},
    {"TrSetsAreNeverShellText", "a$(b)", "", "$MyString.tr(\"$()\", \"xyz\")", "axybz"},
    {"TrQuotesAreCharacters", "say \"hi\"", "", "$MyString.tr('\"', x)", "say xhix"},
    // A departure: sets that begin with "-" are sets, never options of tr.
    {"TrSetBeginningWithADash", "a-b_c", "", "$MyString.tr(\"-_\", \"_-\")", "a_b-c"},
    {"TrSetThatReadsAsAnOption", "--help", "", "$MyString.tr(\"-h\", \"_H\")", "__Help"},
    {"TrDashSetOnTextWithoutDashes", "abc", "", "$MyString.tr(\"-_\", \"__\")", "abc"},
    {"TrOptionLikeSetWithNoReplacementGivesNoUsage", "x", "", "$MyString.tr(\"--help\", \"\")", ""},
    // GNU tr translates bytes: both bytes of a two-byte character map to the one replacement
    // (a translator that works on characters would give "e").
    {"TrNonAsciiSetsWorkOnBytes", "\xc3\xa9", "", "$MyString.tr(\"\xc3\xa9\", e)", "ee"},
    // size, empty, toNumber.
    {"SizeOfTextIsBytes", "\xc3\xa9t\xc3\xa9", "", "$MyString.size", "5"},
    {"SizeOfListCountsItems", "", "a;b;;c", "$MyList.size", "3"},
    {"SizeOfNumberIsZero", "", "", "$MyNumber.size", "0"},
    {"EmptyText", "", "", "$MyString.empty", "true"},
    {"EmptyList", "", ";", "$MyList.empty", "true"},
    {"NumberNeverEmpty", "", "", "$MyNumber.empty", ""},
    {"ToNumberKeepsTheText", "12abc", "", "$MyString.toNumber", "12abc"},
};
INSTANTIATE_TEST_SUITE_P(Rows, TextDotTest, ::testing::ValuesIn(kTextDotCases), test::CaseName());

class TextDotGroupsTest : public test::ExpressionDocument {};

// A match on text leaves its parts in the context for later use, while finding a list item adds
// nothing.
TEST_F(TextDotGroupsTest, APatternAppendsTheMatchAndItsGroupsAListNothing) {
    Node* note = Make("item");
    note->Set("MyString", "abc");
    note->Set("MyList", "a;b;c");
    MatchList context;
    // An entry made beforehand shows that matches are appended and do not replace what is there.
    context.push_back("earlier");
    EXPECT_EQ(Action::Evaluate(note, "$MyString.contains(\"(b)(x)?(c)\")", context, false), "2");
    // The match "bc" comes first, then its groups. The optional (x) took no part but still gets an
    // empty entry; without it "c" would move up and be taken for the second group.
    EXPECT_EQ(context, (std::vector<std::string>{"earlier", "bc", "b", "", "c"}));
    EXPECT_EQ(Action::Evaluate(note, "$MyList.contains(b)", context, false), "2");
    // Still the five entries from before.
    EXPECT_EQ(context.size(), 5u);
}

TEST_F(TextDotGroupsTest, NodesAnswerTheirTypesAndValidity) {
    Node* note = Make("item");
    MatchList context;
    auto size = AgentActionExpressionParser::Parse("$MyString.size", false);
    EXPECT_EQ(size->ResultType(note, context), 2);
    EXPECT_TRUE(size->IsValid(note));
    // Built without an operand, which must not crash: it is invalid and has no error text, yet its
    // value is "0".
    AASize orphan(nullptr);
    EXPECT_FALSE(orphan.IsValid(note));
    EXPECT_EQ(orphan.Error(), "");
    EXPECT_EQ(orphan.Value(note, context), "0");
    auto split = AgentActionExpressionParser::Parse("$MyString.split(\",\")", false);
    EXPECT_EQ(split->ResultType(note, context), 10);
    auto contains = AgentActionExpressionParser::Parse("$MyString.contains(a)", false);
    // The type differs from that of find below, although both operators give a position.
    EXPECT_EQ(contains->ResultType(note, context), 4);
    auto find = AgentActionExpressionParser::Parse("$MyString.find(a)", false);
    EXPECT_EQ(find->ResultType(note, context), 2);
}

TEST_F(TextDotGroupsTest, MissingOperandsGiveTheEmptyText) {
    MatchList context;
    // One operand is missing in each of these two: here the argument, below the receiver. The note
    // passed to Value is null as well, so the empty text has to come back without reading from any
    // of them.
    AADotContains noArgument(AgentActionExpressionParser::Parse("abc", false), nullptr, true);
    AATr noReceiver(nullptr, AgentActionExpressionParser::Parse("a", false));
    EXPECT_EQ(noArgument.Value(nullptr, context), "");
    EXPECT_EQ(noReceiver.Value(nullptr, context), "");
}

}  // namespace
}  // namespace plx
