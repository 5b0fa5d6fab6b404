// Cutting a note's text into paragraphs: line breaks, blank lines, leading white space and
// preformatted regions.

#include "export/HTMLMarkupParagraph.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/AttributedString.h"

namespace plx::test::notehtml {
namespace {

// The name becomes part of the test's name, so it must be unique and hold only letters, digits and
// underscores.
struct CutCase {
    char const* name;
    char const* text;
    // Each paragraph's text, a "|pre" suffix marking a preformatted one.
    std::vector<std::string> paragraphs;
};

class ParagraphCut : public ::testing::TestWithParam<CutCase> {};

TEST_P(ParagraphCut, FindsTheParagraphs) {
    CutCase const& c = GetParam();
    std::u16string const text = platform::Utf8ToUtf16(c.text);
    HTMLMarkupParagraphList const list = HTMLMarkupParagraphList::FromText(text);
    std::vector<std::string> found;
    for (HTMLMarkupParagraph const& paragraph : list) {
        // Start() and End() are offsets into the UTF-16 text, End() exclusive, so the characters
        // between them must be exactly what Text() returns.
        EXPECT_EQ(text.substr(paragraph.Start(), paragraph.End() - paragraph.Start()),
                  paragraph.Text());
        // Folding the preformatted flag into the string lets one comparison check count, order,
        // texts and flags together.
        found.push_back(platform::Utf16ToUtf8(paragraph.Text()) +
                        (paragraph.IsPreformatted() ? "|pre" : ""));
    }
    EXPECT_EQ(found, c.paragraphs);
}

// Blanks that follow a break or a region are dropped, but those before one stay: PreMidLine gives
// "a " with its blank, the region whole with its line break, then "b" without one. An unclosed
// region runs to the end of the text.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParagraphCut,
    ::testing::Values(CutCase{"NoLineBreak", "one line", {"one line"}},
                      CutCase{"TrailingBreakAddsNothing", "a\n", {"a"}},
                      CutCase{"BlankLinesSeparateLikeOne", "a\n\n\n \nb", {"a", "b"}},
                      CutCase{"CarriageReturnAlone", "a\rb", {"a", "b"}},
                      CutCase{"CarriageReturnLineFeed", "a\r\nb", {"a", "b"}},
                      CutCase{"LeadingWhiteSpaceOfTheFirstKept", "  a\n  b", {"  a", "b"}},
                      CutCase{
                          "PreMidLine", "a <pre>x\ny</pre> b", {"a ", "<pre>x\ny</pre>|pre", "b"}},
                      CutCase{"PreUnclosed", "a\n<pre>x\n\ny", {"a", "<pre>x\n\ny|pre"}},
                      CutCase{"PreEmpty", "<pre></pre>b", {"<pre></pre>|pre", "b"}},
                      CutCase{"Empty", "", {}}),
    [](::testing::TestParamInfo<CutCase> const& info) { return std::string(info.param.name); });

struct KindCase {
    // A std::string, not a character pointer, because one row starts with a zero byte that would
    // end a C string before its x.
    std::string text;
    bool hasText;
    bool html;
    bool macro;
    bool markup;
};

class ParagraphKind : public ::testing::TestWithParam<KindCase> {};

TEST_P(ParagraphKind, IsClassified) {
    KindCase const& c = GetParam();
    std::u16string const text = platform::Utf8ToUtf16(c.text);
    // Spans the whole text directly instead of going through FromText, so that a row of blanks
    // alone still yields a paragraph to classify.
    HTMLMarkupParagraph const paragraph(text, 0, text.size());
    EXPECT_EQ(paragraph.HasText(), c.hasText);
    EXPECT_EQ(paragraph.IsHTMLMarkup(), c.html);
    EXPECT_EQ(paragraph.IsMacro(), c.macro);
    EXPECT_EQ(paragraph.IsMarkup(), c.markup);
}

// Macro and markup are separate answers: ^do(m) is a macro without being markup, and a closing
// caret makes it both.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParagraphKind,
    ::testing::Values(
        KindCase{"plain", true, false, false, false}, KindCase{" \t ", false, false, false, false},
        KindCase{std::string("\0x", 2), false, false, false, false},
        KindCase{" <b>bold</b>\t", true, true, false, false},
        KindCase{"<b>x", true, false, false, false}, KindCase{"^do(m)", true, false, true, false},
        KindCase{"^do(m)^", true, false, true, true}, KindCase{"^title^", true, false, false, true},
        KindCase{"^get(Name)^", true, false, false, true},
        KindCase{"^1x^", true, false, false, false}, KindCase{"^a^", true, false, false, false}));

}  // namespace
}  // namespace plx::test::notehtml
