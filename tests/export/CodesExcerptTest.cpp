#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ExportTestSupport.h"
#include "export/ExportTemplate.h"
#include "export/Exporter.h"
#include "export/MarkupText.h"
#include "foundation/ThreadRandom.h"
#include "support/CaseName.h"

namespace plx::test::codesd {
namespace {

// Expected when the row's output passes the conversion of note text to HTML: that conversion of
// the note up to this many UTF-16 units (0: the whole text), asked of the same template.
constexpr int kExact = -1;

struct ExcerptCase {
    char const* label;
    char const* text;      // the note's text
    char const* code;      // the template
    char const* expected;  // the exact output, when cut is kExact
    int cut = kExact;
    bool unmarked = false;    // the note's HTMLMarkupText is false
    bool isTemplate = false;  // the note is a template
    bool fromOther = false;   // the converted text is the other note's
};

using test::operator<<;

// A note N to export and a note Other with three words.
class CodesExcerptNotes : public ExportDocument {
protected:
    void SetUp() override {
        ExportDocument::SetUp();
        note = Make("N");
        other = Make("Other", nullptr, "alpha beta gamma");
    }
    Node* note = nullptr;
    Node* other = nullptr;
};

class CodesExcerpt : public CodesExcerptNotes, public ::testing::WithParamInterface<ExcerptCase> {};

TEST_P(CodesExcerpt, Writes) {
    ExcerptCase const& row = GetParam();
    NodeText(note).SetText(row.text);
    if (row.unmarked) note->SetBoolean("HTMLMarkupText", false);
    if (row.isTemplate) note->SetBoolean("IsTemplate", true);
    std::string const written = Export(row.code, note);
    if (row.cut == kExact) {
        EXPECT_EQ(written, row.expected);
        return;
    }
    ExportTemplate const exportTemplate(row.code, nullptr, nullptr);
    Node const* source = row.fromOther ? other : note;
    EXPECT_EQ(written, exportTemplate.DoTextMarkup(source, row.cut));
}

ExcerptCase const kExcerpts[] = {
    // Plain text: the exact words.
    {"plain_whole_text", "one two three", "^text(plain)^", "one two three"},
    {"plain_first_two_words", "one two three", "^text(this,2,plain)^", "one two"},
    {"count_beyond_the_words_is_the_whole_text", "one two", "^text(this,25,plain)^", "one two"},
    {"leading_blanks_stay_with_the_first_word", "  one two", "^text(this,1,plain)^", "  one"},
    {"a_longer_run_of_blanks_stays_whole", "one   two", "^text(this,1,plain)^", "one   "},
    {"line_ends_separate_words", "one\rtwo\nthree", "^text(this,2,plain)^", "one\rtwo"},
    // Departure: one-letter words count like any other (the cut never falls short of the count).
    {"one_letter_words_count", "I am a cat", "^text(this,3,plain)^", "I am a"},
    {"negative_count_plain_is_empty", "one two", "^text(this,-2,plain)^", ""},
    {"plain_is_entity_encoded", "a&b <c> \xC3\xA9 d", "^text(this,3,plain)^", "a&amp;b <c> &#xe9;"},
    {"paragraph_ends_at_one_line_end", "first one\nsecond", "^paragraphs(this,1,plain)^",
     "first one"},
    {"paragraph_keeps_two_line_ends", "first one\r\rsecond", "^paragraphs(this,1,plain)^",
     "first one\r\r"},
    {"blanks_after_a_line_end_belong_to_the_gap", "a b\n  c d\ne", "^paragraphs(this,2,plain)^",
     "a b\n  c d"},
    // Shown unmarked: ampersands pass, the codes of a template note are not expanded.
    {"unmarked_note_is_not_converted", "x & y ^title^", "^text^", "x & y ^title^", kExact, true},
    {"unmarked_note_with_a_count", "x & y z", "^text(2)^", "x &", kExact, true},
    {"template_note_is_not_converted", "<p>^title^</p>", "^text^", "<p>^title^</p>", kExact, false,
     true},
    // Converted: the conversion's output up to the cut.
    {"lone_count_is_for_the_note_itself", "one two three", "^text(2)^", "", 7},
    {"whole_text_converted", "one two three", "^text^", "", 0},
    {"negative_count_converts_the_whole_text", "one two three", "^text(this,-1)^", "", 0},
    {"first_paragraph_converted", "p one\n\np two", "^paragraphs(1)^", "", 7},
    {"other_note_by_designator", "unused", "^text(/Other,2)^", "", 10, false, false, true},
};

INSTANTIATE_TEST_SUITE_P(Rows, CodesExcerpt, ::testing::ValuesIn(kExcerpts), test::CaseName());

TEST_F(CodesExcerptNotes, ANoteWhoseTextIncludesItselfWritesTheWarning) {
    NodeText(note).SetText("a ^text^ b");
    // The text around the warning passes the conversion; the warning itself is exact.
    EXPECT_NE(Export("^text^", note).find("<^text(N,):: text tries to include itself >"),
              std::string::npos);
}

TEST_F(CodesExcerptNotes, TruthIsHavingText) {
    NodeText(note).SetText("words");
    Node* empty = Make("Empty");
    EXPECT_EQ(Export("^if(^text^)^y^else^n^endif^|^if(^randomline^)^y^else^n^endif^", note), "y|y");
    EXPECT_EQ(Export("^if(^text^)^y^else^n^endif^|^if(^randomline^)^y^else^n^endif^", empty),
              "n|n");
}

// Departure: the cut is counted in the units of the path the text takes, UTF-16 units for the
// conversion to HTML and bytes for the plain text of other exports, so both end after word 2.
TEST_F(CodesExcerptNotes, TheCutIsCountedAsEachPathCountsIt) {
    NodeText(note).SetText("\xC3\xA9t\xC3\xA9 one two");
    Exporter const plain(doc.get());
    ExportTemplate const plainTemplate("^text(2)^", &plain, nullptr);
    std::ostringstream out;
    plainTemplate.Export(out, note, note, nullptr);
    EXPECT_EQ(out.str(), "\xC3\xA9t\xC3\xA9 one");
    ExportTemplate const html("^text(2)^", nullptr, nullptr);
    EXPECT_EQ(Export("^text(2)^", note), html.DoTextMarkup(note, 7));
}

struct LineCase {
    char const* label;
    char const* text;
    std::set<std::string> lines;
};

class CodesExcerptRandomLine : public ExportDocument,
                               public ::testing::WithParamInterface<LineCase> {};

TEST_P(CodesExcerptRandomLine, DrawsEveryLineAndNothingElse) {
    Node* note = Make("N", nullptr, GetParam().text);
    ThreadRandom::Seed(25);
    std::set<std::string> drawn;
    ExportTemplate const exportTemplate("^randomline^", nullptr, nullptr);
    for (int i = 0; i < 200; ++i) {
        std::ostringstream out;
        exportTemplate.Export(out, note, note, nullptr);
        drawn.insert(out.str());
    }
    std::set<std::string> expected = GetParam().lines;
    if (expected.empty()) expected.insert("");
    EXPECT_EQ(drawn, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, CodesExcerptRandomLine,
    ::testing::Values(LineCase{"three_lines", "a\rb & c\rc", {"a", "b & c", "c"}},
                      LineCase{"final_return_adds_no_line", "a\rb\r", {"a", "b"}},
                      LineCase{"two_returns_hold_an_empty_line", "a\r\rb", {"a", "", "b"}},
                      LineCase{"leading_return_is_an_empty_first_line", "\ra", {"", "a"}},
                      LineCase{"line_feeds_do_not_split", "a\nb\nc", {"a\nb\nc"}},
                      LineCase{"no_text_no_line", "", {}}),
    test::CaseName());

struct IndentCase {
    char const* label;
    char const* code;
    int depth;  // of the note: 1 for a top-level note
    char const* expected;
};

class CodesExcerptIndent : public ExportDocument,
                           public ::testing::WithParamInterface<IndentCase> {};

TEST_P(CodesExcerptIndent, Writes) {
    Node* note = root;
    for (int level = 1; level <= GetParam().depth; ++level) note = Make("L", note);
    EXPECT_EQ(Export(GetParam().code, note), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, CodesExcerptIndent,
    ::testing::Values(IndentCase{"default_top_level_writes_nothing", "^indent^", 1, ""},
                      IndentCase{"default_is_one_tab_fewer_than_the_depth", "^indent^", 3, "\t\t"},
                      IndentCase{"quoted_indent", "^indent(\"--\")^", 3, "----"},
                      IndentCase{"expression_of_150_writes_nothing", "^indent(x,150)^", 1, ""},
                      IndentCase{"negative_depth_writes_nothing", "^indent(x,0-2)^", 1, ""},
                      IndentCase{"expression_without_a_number", "^indent(x,\"'a'\")^", 1, ""},
                      IndentCase{"depth_from_an_expression", "^indent(ab,$OutlineDepth+1)^", 2,
                                 "ababab"}),
    test::CaseName());

TEST_F(CodesExcerptNotes, AHundredIsTheMostIndent) {
    EXPECT_EQ(Export("^indent(x,100)^", note), std::string(100, 'x'));
}

}  // namespace
}  // namespace plx::test::codesd
