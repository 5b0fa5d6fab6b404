// The short ways queries read values (numbers and truth taken from the value, texts borrowed,
// plain patterns compared byte by byte) answer exactly what writing the value out as text and
// reading it back answers, with and without the model lock held.

#include <gtest/gtest.h>

#include <boost/regex.hpp>

#include <cmath>
#include <limits>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "ExpressionTestSupport.h"
#include "action/AABinaryOperator.h"
#include "action/LogicalResult.h"
#include "attributes/AttributeInfo.h"
#include "attributes/AttributeType.h"
#include "attributes/Value.h"

namespace plx {
namespace {

// Whether the test runs with the caller holding the model lock, as an agent pass does.
enum class Held { kNo, kYes };

class QueryReadingTest : public test::ExpressionDocument {
protected:
    // The base set-up comes first, since the attributes are defined on its document. Amount and
    // Words have different types so that both the number reading and the text reading are
    // exercised.
    void SetUp() override {
        ExpressionDocument::SetUp();
        note = Make("n");
        AttributeInfo info(doc.get());
        info.CreateBasicAttribute("Amount", "User", true, AttributeType::kNumber);
        info.CreateBasicAttribute("Words", "User", true, AttributeType::kString);
    }
    // Parses without evaluating, so one tree can be asked for its value, number, truth and text in
    // turn. The caller owns the tree.
    std::unique_ptr<AAValue> Parse(std::string const& text, bool caseSensitive = false) {
        return AgentActionExpressionParser::Parse(text, caseSensitive);
    }
    // The number and truth the node gives, against those its written value reads as.
    void ExpectReadsAsItsText(std::string const& expression, Held held) {
        // With defer_lock nothing is locked at construction. The lock is taken for Held::kYes
        // alone, and the destructor releases it only if it was taken.
        std::unique_lock<Node::ModelLock> hold(doc->Lock(), std::defer_lock);
        if (held == Held::kYes) hold.lock();
        auto tree = Parse(expression);
        MatchList context;
        // The written text is the reference: the number and truth expected below are read back
        // from it. A row therefore needs no expected answer of its own.
        std::string const text = tree->Value(note, context);
        double const expected = AABinaryOperator::OperandNumber(text);
        double const number = tree->AsOperandNumber(note, context);
        // NaN is unequal to itself, so EXPECT_EQ would fail even when both ways agree.
        if (std::isnan(expected)) {
            EXPECT_TRUE(std::isnan(number)) << expression << " written " << text;
        } else {
            EXPECT_EQ(number, expected) << expression << " written " << text;
            // 0.0 and -0.0 compare equal, so a lost sign would pass the check above.
            EXPECT_EQ(std::signbit(number), std::signbit(expected)) << expression;
        }
        EXPECT_EQ(tree->AsTruth(note, context), LogicalResult(text).IsTrue())
            << expression << " written " << text;
        // Declared outside the call so that it outlives the returned text, which may refer to it.
        std::string scratch;
        EXPECT_EQ(tree->TextFor(note, context, scratch), text) << expression;
    }

    Node* note = nullptr;
};

// --- Numbers held by a number attribute ---

class NumberValueTest : public QueryReadingTest,
                        public ::testing::WithParamInterface<std::tuple<double, Held>> {};

// The value is set before the helper takes the lock. The operators add a second step, where a
// number taken from the attribute feeds a result that is itself read both ways. With -0.0, times 3
// stays -0 and needs the sign check, while plus 0.25 gives plain 0.25.
TEST_P(NumberValueTest, AReferenceAndAnOperatorOnItReadAsTheirWrittenText) {
    auto const [number, held] = GetParam();
    note->Set("Amount", Value::ForDouble(number));
    ExpectReadsAsItsText("$Amount", held);
    ExpectReadsAsItsText("$Amount + 0.25", held);
    ExpectReadsAsItsText("$Amount * 3", held);
    ExpectReadsAsItsText("$Amount / 3", held);
}

// 18 numbers, with and without the lock, make 36 tests. A value such as 1.0 / 3 has no finite
// decimal form, so handing back the stored double would differ from reading the written text as
// soon as the writing drops digits.
INSTANTIATE_TEST_SUITE_P(
    Numbers, NumberValueTest,
    ::testing::Combine(::testing::Values(0.0, -0.0, 1.0, -7.0, 0.75, 0.1, 0.001, 0.000999, 1e-5,
                                         9999.5, 10000.0, 123456.789, 1e15, 1e20, -2.5e-7, 1.0 / 3,
                                         std::numeric_limits<double>::infinity(),
                                         std::numeric_limits<double>::quiet_NaN()),
                       ::testing::Values(Held::kNo, Held::kYes)));

// --- Texts and truths ---

class TextValueTest : public QueryReadingTest,
                      public ::testing::WithParamInterface<std::tuple<char const*, Held>> {};

TEST_P(TextValueTest, ATextAttributeReadsAsItsText) {
    auto const [text, held] = GetParam();
    note->Set("Words", text);
    ExpectReadsAsItsText("$Words", held);
}

// The texts sit at the edges of reading truth and numbers: "false" with and without blanks around
// it, zero in two spellings, and a number followed by letters. A further text can be added without
// working out an answer.
INSTANTIATE_TEST_SUITE_P(Texts, TextValueTest,
                         ::testing::Combine(::testing::Values("", "false", " false ", "0", "never",
                                                              "no", "true", "12abc", "#ff", "-3.5",
                                                              "1e3", "0.0"),
                                            ::testing::Values(Held::kNo, Held::kYes)));

// The helper gives the lock back when it returns, so the assignments between the calls run without
// it in both passes. Checked is read in both states, because a truth taken straight from the value
// could be right for one and wrong for the other.
TEST_F(QueryReadingTest, BooleansColoursAndNumbersOfTheBuiltInAttributesReadAsTheirTexts) {
    for (Held const held : {Held::kNo, Held::kYes}) {
        note->SetBoolean("Checked", true);
        ExpectReadsAsItsText("$Checked", held);
        note->SetBoolean("Checked", false);
        ExpectReadsAsItsText("$Checked", held);
        note->Set("Color", "red");
        ExpectReadsAsItsText("$Color", held);
        note->SetDouble("Width", 2.5);
        ExpectReadsAsItsText("$Width", held);
        ExpectReadsAsItsText("$Width*2 >= $Height+1", held);
        ExpectReadsAsItsText("$Name", held);
        ExpectReadsAsItsText("$Created", held);
    }
}

// --- Comparisons of texts ---

struct TextComparisonCase {
    char const* words;
    char const* expression;
    // The exact text of the answer: "true", or the empty text for false.
    char const* answer;
};

class TextComparisonTest
    : public QueryReadingTest,
      public ::testing::WithParamInterface<std::tuple<TextComparisonCase, Held>> {};

TEST_P(TextComparisonTest, BorrowedTextsCompareAsCopiesWould) {
    auto const& [test, held] = GetParam();
    note->Set("Words", test.words);
    // Declared before the tree, so the tree is destroyed first, while the lock is still held.
    std::unique_lock<Node::ModelLock> hold(doc->Lock(), std::defer_lock);
    if (held == Held::kYes) hold.lock();
    MatchList context;
    auto tree = Parse(test.expression);
    EXPECT_EQ(tree->Value(note, context), test.answer) << test.expression;
    EXPECT_EQ(tree->AsTruth(note, context), LogicalResult(std::string(test.answer)).IsTrue())
        << test.expression;
}

// Texts are ordered by their bytes and not as numbers: "10" comes before "9" because '1' comes
// before '9'. Bytes count as unsigned, so the first byte of the accented letter, 0xC3 or 195, is
// above 'z' at 122; as a signed char it would be -61 and come first. Case matters, so "Red" is not
// "red". The row with $Name holds because the fixture's note is called "n".
INSTANTIATE_TEST_SUITE_P(
    Comparisons, TextComparisonTest,
    ::testing::Combine(
        ::testing::Values(TextComparisonCase{"red", "$Words==\"red\"", "true"},
                          TextComparisonCase{"Red", "$Words==\"red\"", ""},
                          TextComparisonCase{"red", "\"red\"==$Words", "true"},
                          TextComparisonCase{"red", "$Words!=\"red\"", ""},
                          TextComparisonCase{"", "$Words==\"\"", "true"},
                          TextComparisonCase{"apple", "$Words<\"b\"", "true"},
                          TextComparisonCase{"10", "$Words<\"9\"", "true"},
                          TextComparisonCase{"\xc3\xa9", "$Words>\"z\"", "true"},
                          TextComparisonCase{"n", "$Words==$Name", "true"},
                          // An operand that is not a plain read: the left text is kept whole.
                          TextComparisonCase{"ab", "$Words==($Words+\"\")", "true"},
                          TextComparisonCase{"ab", "$Words==$Words.replace(\"a\",\"x\")", ""},
                          // A colour against a text compares the texts.
                          TextComparisonCase{"red", "$Color==\"warm gray dark\"", "true"},
                          TextComparisonCase{"red", "$Words==$Color", ""}),
        ::testing::Values(Held::kNo, Held::kYes)));

// --- Patterns ---

struct PatternCase {
    char const* pattern;
    char const* text;
    // Goes to the parser and to the regular expression alike; the two would otherwise answer
    // different questions.
    bool caseSensitive;
};

class PlainPatternTest : public QueryReadingTest,
                         public ::testing::WithParamInterface<PatternCase> {};

// Boost's search with the same pattern supplies the expected answer and captures, so the rows
// state none. It is a search and not a full match: "ar" is found in the middle of a word.
TEST_P(PlainPatternTest, AnswersAndCapturesAsTheRegularExpression) {
    PatternCase const& test = GetParam();
    note->Set("Words", test.text);
    boost::regex::flag_type flags = boost::regex::perl;
    if (!test.caseSensitive) flags |= boost::regex::icase;
    boost::regex const expression(test.pattern, flags);
    // The match keeps iterators into this string, so it must be a named copy that lives until the
    // captures are compared.
    std::string const text = test.text;
    boost::smatch match;
    bool const expected = boost::regex_search(text, match, expression);

    MatchList context;
    auto tree = Parse(std::string("Words(") + test.pattern + ")", test.caseSensitive);
    EXPECT_EQ(tree->Value(note, context) == "true", expected);
    if (expected) {
        // Entry 0 is the whole match and the groups follow: "^(r)ed" on "red" gives "red", then
        // "r". The sizes are asserted first because the loop indexes both lists.
        ASSERT_EQ(context.size(), match.size());
        for (std::size_t i = 0; i < match.size(); ++i) EXPECT_EQ(context[i], match[i].str());
    } else {
        // A failed search must leave no captures behind.
        EXPECT_TRUE(context.empty());
    }
}

// When adding bytes as hex escapes, mind the letter that follows: an escape takes in as many hex
// digits as it finds. The 'r' and 't' here end it, but a letter from a to f would need the literal
// split in two.
INSTANTIATE_TEST_SUITE_P(
    Patterns, PlainPatternTest,
    ::testing::Values(
        PatternCase{"^red$", "red", false}, PatternCase{"^red$", "RED", false},
        PatternCase{"^red$", "RED", true}, PatternCase{"^red$", "red dark", false},
        PatternCase{"^red$", "dark red", false}, PatternCase{"^red$", "", false},
        // Line breaks: the anchors also match beside them.
        PatternCase{"^red$", "blue\nred", false}, PatternCase{"^red$", "red\r\nblue", false},
        PatternCase{"^red$", "red\f", false}, PatternCase{"^Note 1", "x\nNote 12", false},
        PatternCase{"^Note 1", "Note 12", false}, PatternCase{"^Note 1", "note 1", true},
        PatternCase{"^Note 1", "A Note 1", false}, PatternCase{"dark$", "red dark", false},
        PatternCase{"dark$", "red Dark", false}, PatternCase{"dark$", "dark red", false},
        PatternCase{"ar", "red dARk", false}, PatternCase{"ar", "red dARk", true},
        PatternCase{"ar", "a", false}, PatternCase{"r", "\xc3\xa9r", false},
        PatternCase{"^r", "\xc3\xa9r", false},
        // Not plain: the regular expression decides.
        PatternCase{"^re.$", "red", false}, PatternCase{"^(r)ed", "red", false},
        PatternCase{"\\d", "a1", false}, PatternCase{"^\xc3\xa9", "\xc3\x89t\xc3\xa9", false}));

}  // namespace
}  // namespace plx
