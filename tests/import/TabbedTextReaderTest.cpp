/*
 * Checks how TabbedTextReader recognises a tab-indented outline and turns it into nested notes.
 * The recognition table calls CanRead with a chosen line end and never parses; the parse table
 * calls Parse and compares the tree as test::Outline prints it. The other tests look into the
 * notes themselves, for their text, long lines, line ends of two characters, depth and place on
 * the map. Each case fills a ReaderDocument of its own, so no notes carry over from one to the
 * next.
 */
#include "import/TabbedTextReader.h"

#include <gtest/gtest.h>

#include <string>

#include "import/ImportTestSupport.h"
#include "model/NodeText.h"
#include "support/CaseName.h"

namespace plx {
namespace {

using test::operator<<;

struct OutlineRecognitionCase {
    std::string name;
    std::string text;
    // Handed to LineEnding before CanRead. Text with bare carriage returns is one single line when
    // split at line feeds, so the same text is refused with one value and accepted with the other.
    char lineEnd;
    bool canRead;
};

class TabbedTextRecognitionTest : public ::testing::TestWithParam<OutlineRecognitionCase> {};

TEST_P(TabbedTextRecognitionTest, CanReadLooksAtTheIndentation) {
    OutlineRecognitionCase const& c = GetParam();
    test::ReaderDocument doc;
    TabbedTextReader reader(doc.target, nullptr);
    reader.LineEnding(c.lineEnd);
    EXPECT_EQ(reader.CanRead(c.text), c.canRead);
}

// The rows hold the rule from both sides: two indented lines of four pass, one of seven does not,
// and two lines are too few even with the second indented.
INSTANTIATE_TEST_SUITE_P(
    Texts, TabbedTextRecognitionTest,
    ::testing::Values(
        OutlineRecognitionCase{"TwoIndentedOfFour", "A\n\tB\n\tC\nD", '\n', true},
        OutlineRecognitionCase{"CarriageReturnLinesWithLineFeed", "A\r\tB\r\tC\rD", '\n', false},
        OutlineRecognitionCase{"CarriageReturnLines", "A\r\tB\r\tC\rD", '\r', true},
        OutlineRecognitionCase{"BothLineEndsReadWithCarriageReturn", "A\r\n\tB\r\n\tC\r\nD", '\r',
                               true},
        OutlineRecognitionCase{"BothLineEndsReadWithLineFeed", "A\r\n\tB\r\n\tC\r\nD", '\n', true},
        OutlineRecognitionCase{"NoTabs", "A\nB\nC\nD", '\n', false},
        OutlineRecognitionCase{"TwoLines", "A\n\tB", '\n', false},
        OutlineRecognitionCase{"TwoLevelsDeeper", "A\n\t\tB\n\tC\nD", '\n', false},
        OutlineRecognitionCase{"FirstLineIndentedThenLess", "\tA\nB\n\tC", '\n', false},
        OutlineRecognitionCase{"FewIndented", "A\nB\nC\nD\nE\nF\n\tG", '\n', false},
        OutlineRecognitionCase{"Empty", "", '\n', false}),
    test::CaseName());

struct OutlineParseCase {
    std::string name;
    std::string text;
    // Two spaces stand for each level and every name ends in a line feed, so A holding B is "A\n
    // B\n". An empty string means that no note was made.
    std::string outline;
};

class TabbedTextParseTest : public ::testing::TestWithParam<OutlineParseCase> {};

TEST_P(TabbedTextParseTest, ParseNestsByTabs) {
    OutlineParseCase const& c = GetParam();
    test::ReaderDocument doc;
    // LineEnding is not called, so these rows rest on the reader's default, which splits at line
    // feeds.
    TabbedTextReader(doc.target, nullptr).Parse(c.text);
    EXPECT_EQ(test::Outline(doc.target), c.outline);
}

// Only one tab more than the line before makes a child: after A with none, B with two lands beside
// A.
INSTANTIATE_TEST_SUITE_P(
    Texts, TabbedTextParseTest,
    ::testing::Values(
        OutlineParseCase{"ChildrenAndSibling", "A\n\tB\n\tC\nD", "A\n  B\n  C\nD\n"},
        OutlineParseCase{"TwoLevelsDeeperIsASibling", "A\n\t\tB\nC", "A\nB\nC\n"},
        // Departure: a blank line leaves the nesting as it was (the Parts put C first, under A).
        OutlineParseCase{"BlankLineKeepsTheNesting", "A\n\tB\n\n\tC", "A\n  B\n  C\n"},
        OutlineParseCase{"BlankLinesOnly", "\n\t\n  \n", ""},
        OutlineParseCase{"DeepThenBack", "A\n\tB\n\t\tC\nD\n\tE", "A\n  B\n    C\nD\n  E\n"},
        // Departure: notes never climb out of the container the reader fills.
        OutlineParseCase{"ShallowerThanTheFirstLineStaysInside", "\tA\n\t\tB\nC", "A\n  B\nC\n"},
        OutlineParseCase{"LeadingLineFeedOfCarriageReturnText", "A\n\n\tB", "A\n  B\n"}),
    test::CaseName());

TEST(TabbedTextReaderTest, NotesTakeTheLineTextAndAnyLineLength) {
    test::ReaderDocument doc;
    // The comparison below fails if reading cuts or splits a line at some length limit.
    std::string const longLine(20000, 'x');
    TabbedTextReader reader(doc.target, nullptr);
    reader.Parse("First  \n\t" + longLine + "\nLast");
    Node* first = doc.target->Son();
    ASSERT_NE(first, nullptr);
    // Trailing white space stays, in the name and in the text.
    EXPECT_EQ(first->Name(), "First  ");
    EXPECT_EQ(NodeText(first).GetText(), "First  ");
    ASSERT_NE(first->Son(), nullptr);
    EXPECT_EQ(NodeText(first->Son()).GetText(), longLine);
    EXPECT_EQ(first->Brother()->Name(), "Last");
}

TEST(TabbedTextReaderTest, CarriageReturnThenLineFeedTextReadsWithEitherLineEnd) {
    for (char lineEnd : {'\n', '\r'}) {
        test::ReaderDocument doc;
        TabbedTextReader reader(doc.target, nullptr);
        // Split at carriage returns, the later lines begin with the line feed, as in "\n\tB". It
        // has to go before the tabs are counted, or B would not nest under A.
        reader.LineEnding(lineEnd);
        reader.Parse("A\r\n\tB\r\n\tC\r\nD");
        std::string outline = test::Outline(doc.target);
        // Read at line feeds, the carriage returns stay at the ends of the names.
        EXPECT_EQ(outline, lineEnd == '\n' ? "A\r\n  B\r\n  C\r\nD\n" : "A\n  B\n  C\nD\n");
    }
}

TEST(TabbedTextReaderTest, EveryContainerIsTidiedOnce) {
    test::ReaderDocument doc;
    std::string text;
    // A chain forty levels deep: tidying each note once per ancestor would never finish.
    for (int depth = 0; depth < 40; ++depth) text += std::string(size_t(depth), '\t') + "n\n";
    TabbedTextReader(doc.target, nullptr).Parse(text);
    int depth = 0;
    // Follows first children only. Line n carries n tabs, so one lost level ends the walk short of
    // 40.
    for (Node* note = doc.target->Son(); note; note = note->Son()) ++depth;
    EXPECT_EQ(depth, 40);
    // Tidied: the notes of a container stand apart on its map.
    test::ReaderDocument wide;
    TabbedTextReader(wide.target, nullptr).Parse("A\n\tB\n\tC\nD");
    Node* b = test::FindNamed(wide.target, "B");
    Node* c = test::FindNamed(wide.target, "C");
    // Compares the two heights with each other and not with fixed values, so the spacing may
    // change without touching this test.
    EXPECT_NE(b->GetDouble("Ypos"), c->GetDouble("Ypos"));
}

}  // namespace
}  // namespace plx
