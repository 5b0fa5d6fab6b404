// A note's styled text as HTML: style runs, cuts, paragraphs, headings, lists, the before and
// after texts and the encoding switches, each case a small note converted with default
// attributes unless it says otherwise.

#include "export/HTMLMarkup.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "ExportTestSupport.h"
#include "document/Prefs.h"
#include "export/ExportTemplate.h"
#include "model/HypertextFacade.h"
#include "model/NodeText.h"
#include "platform/core/AttributedString.h"

namespace plx::test::notehtml {

// One stretch of styled text.
struct Span {
    // May hold line breaks: "Hello\n" as one bold span makes the run reach past the end of its
    // paragraph.
    std::string text;
    // Changes the attributes Styled has already filled in, so a style names only what differs.
    // Left empty, the span is plain text.
    std::function<void(platform::TextAttributes&)> style = {};
};

// Builds the string span by span. Unstyled text is Helvetica at 12 points, the same size the test
// gives the note's TextFontSize, so only a span that asks for another size can become a heading.
inline platform::AttributedString Styled(std::vector<Span> const& spans) {
    platform::AttributedString styled;
    for (Span const& span : spans) {
        // Made afresh for each span, so that bold or a size set by one span does not carry over
        // into the next.
        platform::TextAttributes attributes;
        attributes.fontName = "Helvetica";
        attributes.fontSize = 12;
        // Calling an empty std::function throws, and plain spans such as {"y"} have one.
        if (span.style) span.style(attributes);
        styled.Append(span.text, attributes);
    }
    return styled;
}

inline void Bold(platform::TextAttributes& a) { a.bold = true; }
inline void Italic(platform::TextAttributes& a) { a.italic = true; }
// Returns a style that holds its own copy of the size. The heading rows use it to pin the steps
// above 12 points: 13 stays a paragraph, 14 gives h3, 16 and 17 give h2, and 18 gives h1. A
// paragraph that mixes 12 and 18 gets no heading.
inline std::function<void(platform::TextAttributes&)> Size(double points) {
    return [points](platform::TextAttributes& a) { a.fontSize = points; };
}

namespace {

// One row: make fills a new note, and html is the complete conversion, line breaks included.
struct ConversionCase {
    char const* name;
    // Receives the document as well as the note, because one row changes a preference of the
    // document; the others leave that argument unnamed.
    std::function<void(Node*, Hypertext*)> make;
    char const* html;
    // Zero converts the whole text. Otherwise it counts characters of text, without tags or the
    // added dots: 7 turns "one two three" into "one two...", and 6 over "one " and a bold "two
    // three" keeps "tw" in bold with the dots after the closing tag. A maximum longer than the
    // text adds no dots.
    int maximumLength = 0;
};

class NoteConversion : public ExportDocument,
                       public ::testing::WithParamInterface<ConversionCase> {};

TEST_P(NoteConversion, WritesTheExpectedHtml) {
    ConversionCase const& c = GetParam();
    Node* note = Make("note");
    // Set before make runs, so a row may still replace it.
    note->Set("TextFontSize", std::string("12"));
    c.make(note, doc.get());
    // The rows contain no links or pictures, so null stands where the link tests pass an
    // HTMLExporter. HTMLMarkup keeps to the note and the limit given to it, and its result is
    // compared directly, without running the template.
    ExportTemplate const exportTemplate(std::string("^text^"), nullptr, nullptr);
    EXPECT_EQ(HTMLMarkup(note, note, &exportTemplate, c.maximumLength).ToString(), c.html);
}

// Goes through SetRTFD because SetText takes only a string and would have no place for the runs.
void SetStyled(Node* note, std::vector<Span> const& spans) {
    platform::AttributedString const styled = Styled(spans);
    NodeText(note).SetRTFD(&styled);
}

// Returns the setup step instead of doing it, since no note exists while the table of cases is
// built. The text is captured by value because the parameter is gone by the time the step runs.
auto Plain(std::string text) {
    return [text](Node* note, Hypertext*) { NodeText(note).SetText(text); };
}

// The styled counterpart of Plain, with the spans copied into the step for the same reason.
auto StyledText(std::vector<Span> spans) {
    return [spans](Node* note, Hypertext*) { SetStyled(note, spans); };
}

// In the list rows the marker is removed but the space after it stays, hence "<li> one". Two stars
// open a second list inside the current item: for "* one\n** two\n* three" the first item closes
// only after the inner list has closed, and the line break before "three" follows that. A line
// break between two items or paragraphs is kept and stands between their tags.
INSTANTIATE_TEST_SUITE_P(Cases, NoteConversion,
                         ::
                             testing::
                                 Values(
                                     ConversionCase{"OneBoldParagraph",
                                                    StyledText({{"Hello", Bold}}),
                                                    "<p><b>Hello</b></p>"},
                                     // The bold run crosses the paragraph's end: its closing tag
                                     // follows the line break.
                                     ConversionCase{"BoldOverAFinalLineBreak",
                                                    StyledText({{"Hello\n", Bold}}),
                                                    "<p><b>Hello</p>\n</b>"},
                                     ConversionCase{
                                         "BoldAndItalicInOneRun",
                                         StyledText({{"abc",
                                                      [](auto& a) { a.bold = a.italic = true; }}}),
                                         "<p><b><i>abc</i></b></p>"},
                                     ConversionCase{
                                         "ItalicBeginningInsideBold",
                                         StyledText({{"ab", Bold},
                                                     {"cd",
                                                      [](auto& a) { a.bold = a.italic = true; }}}),
                                         "<p><b>ab</b><b><i>cd</i></b></p>"},
                                     ConversionCase{
                                         "ColourChangeInsideBoldKeepsOneRun",
                                         StyledText({{"a", Bold},
                                                     {"bc",
                                                      [](auto& a) {
                                                          // Bold has to be set again here, or the run would
                                                          // end at "a". The text then has three attribute
                                                          // runs, "a", "bc" and "d", but bold holds through
                                                          // all of them, so one pair covers the lot and the
                                                          // colour adds no markup.
                                                          a.bold = true;
                                                          a.SetForeground(
                                                              platform::TextColor::FromRgb8(200, 0,
                                                                                            0));
                                                      }},
                                                     {"d", Bold}}),
                                         "<p><b>abcd</b></p>"},
                                     ConversionCase{
                                         "BoldTagsFromTheNote",
                                         [](Node* note, Hypertext*) {
                                             // Attributes of the note itself replace the default
                                             // tags, and both ends are set so that the pair
                                             // matches. The plain "y" shows where the run stops.
                                             note->Set("HTMLBoldStart", std::string("<strong>"));
                                             note->Set("HTMLBoldEnd", std::string("</strong>"));
                                             SetStyled(note, {{"x", Bold}, {"y"}});
                                         },
                                         "<p><strong>x</strong>y</p>"},
                                     ConversionCase{"EmptyBoldTagsWriteNone",
                                                    [](Node* note, Hypertext*) {
                                                        // Setting an empty string is different from leaving
                                                        // the attribute alone, which would give the default
                                                        // "<b>".
                                                        note->Set("HTMLBoldStart", std::string());
                                                        note->Set("HTMLBoldEnd", std::string());
                                                        SetStyled(note, {{"x", Bold}, {"y"}});
                                                    },
                                                    "<p>xy</p>"},
                                     ConversionCase{
                                         "UnderlineAndStrike",
                                         StyledText({{"u",
                                                      [](auto& a) {
                                                          // Underline is a style value while strikethrough is
                                                          // a plain flag. The two runs touch without
                                                          // overlapping, so each pair is written once.
                                                          a.underline =
                                                              platform::UnderlineStyle::Single;
                                                      }},
                                                     {"s",
                                                      [](auto& a) { a.strikethrough = true; }}}),
                                         "<p><u>u</u><strike>s</strike></p>"},
                                     ConversionCase{"CutToFirstWords", Plain("one two three"),
                                                    "<p>one two...</p>", 7},
                                     ConversionCase{"ShorterThanTheMaximum", Plain("one two three"),
                                                    "<p>one two three</p>", 100},
                                     ConversionCase{"CutInsideABoldRun",
                                                    StyledText({{"one "}, {"two three", Bold}}),
                                                    "<p>one <b>tw</b>...</p>", 6},
                                     ConversionCase{
                                         "BeforeAndAfterEncloseEverything",
                                         [](Node* note, Hypertext*) {
                                             // Two paragraphs show that the before and after texts
                                             // are written once around the whole result and not
                                             // around each paragraph.
                                             note->Set("HTMLExportBefore", std::string("<div>"));
                                             note->Set("HTMLExportAfter", std::string("</div>"));
                                             NodeText(note).SetText("a\nb");
                                         },
                                         "<div><p>a</p>\n<p>b</p></div>"},
                                     ConversionCase{"TabIndentedLineIsABlockquote", Plain("a\n\tb"),
                                                    "<p>a</p>\n\t<blockquote>b</blockquote>"},
                                     ConversionCase{"TabThenSpacesStaysAParagraph",
                                                    Plain("a\n\t  b"), "<p>a</p>\n\t  <p>b</p>"},
                                     ConversionCase{"QuoteHTML",
                                                    [](Node* note, Hypertext*) {
                                                        // Quoting turns the note's own "<b>" into visible
                                                        // text, while the paragraph tags added by the
                                                        // conversion remain real markup.
                                                        note->SetBoolean("HTMLQuoteHTML", true);
                                                        NodeText(note).SetText("x <b>y</b> & z");
                                                    },
                                                    "<p>x &lt;b&gt;y&lt;/b&gt; &amp; z</p>"},
                                     ConversionCase{"NoEntities",
                                                    [](Node* note, Hypertext*) {
                                                        // Turns off encoding for the ampersand and for the
                                                        // accented letter, whose two UTF-8 bytes must come
                                                        // through unchanged.
                                                        note->SetBoolean("HTMLEntities", false);
                                                        NodeText(note).SetText("a & \xC3\xA9 <i>");
                                                    },
                                                    "<p>a & \xC3\xA9 <i></p>"},
                                     ConversionCase{
                                         "MarkupMacroAndCodeParagraphsKeepTheIndex",
                                         [](Node* note, Hypertext*) {
                                             // A start tag of its own for the first paragraph
                                             // makes visible which line counts as the first.
                                             note->Set("HTMLFirstParagraphStart",
                                                       std::string("<p class=\"f\">"));
                                             // The first three lines, a block of markup, a code
                                             // and a macro call, are written without paragraph
                                             // tags and do not use up the first paragraph. So
                                             // "plain" gets the special tag although it is the
                                             // fourth line, and "more" gets the ordinary one.
                                             NodeText(note).SetText(
                                                 "<div>x</div>\n^title^\n^do(m)\nplain\nmore");
                                         },
                                         "<div>x</div>\n^title^\n^do(m)\n<p "
                                         "class=\"f\">plain</p>\n<p>more</p>"},
                                     ConversionCase{"PreRegionGetsNoMarkup",
                                                    Plain("a <pre>x\ny</pre> b"),
                                                    "<p>a </p><pre>x\ny</pre> <p>b</p>"},
                                     ConversionCase{"BulletList", Plain("* one\n* two"),
                                                    "<ul><li> one</li>\n<li> two</li></ul>"},
                                     ConversionCase{"NestedList", Plain("* one\n** two\n* three"),
                                                    "<ul><li> one\n<ul><li> "
                                                    "two</li></ul></li>\n<li> three</li></ul>"},
                                     ConversionCase{"OrderedList", Plain("# a\n# b"),
                                                    "<ol><li> a</li>\n<li> b</li></ol>"},
                                     ConversionCase{"BulletCharacterList", Plain("\xE2\x80\xA2 a"),
                                                    "<ul><li> a</li></ul>"},
                                     ConversionCase{"ListThenParagraph", Plain("* a\nb"),
                                                    "<ul><li> a</li></ul>\n<p>b</p>"},
                                     ConversionCase{
                                         "ListsOffWhenBothItemTagsAreEmpty",
                                         [](Node* note, Hypertext*) {
                                             // Both item tags have to be empty for this. List
                                             // handling then stops altogether, so the star stays
                                             // in the text and the line becomes an ordinary
                                             // paragraph.
                                             note->Set("HTMLListItemStart", std::string());
                                             note->Set("HTMLListItemEnd", std::string());
                                             NodeText(note).SetText("* a");
                                         },
                                         "<p>* a</p>"},
                                     ConversionCase{"Size13IsAParagraph",
                                                    StyledText({{"x", Size(13)}}), "<p>x</p>"},
                                     ConversionCase{"Size14IsH3", StyledText({{"x", Size(14)}}),
                                                    "<h3>x</h3>"},
                                     ConversionCase{"Size16IsH2", StyledText({{"x", Size(16)}}),
                                                    "<h2>x</h2>"},
                                     ConversionCase{"Size17IsH2", StyledText({{"x", Size(17)}}),
                                                    "<h2>x</h2>"},
                                     ConversionCase{"Size18IsH1", StyledText({{"x", Size(18)}}),
                                                    "<h1>x</h1>"},
                                     ConversionCase{"MixedSizesAreAParagraph",
                                                    StyledText({{"x"}, {"y", Size(18)}}),
                                                    "<p>xy</p>"},
                                     ConversionCase{
                                         "NoHeadingsWithoutParagraphTags",
                                         [](Node* note, Hypertext*) {
                                             // At 18 points the text would otherwise be an h1.
                                             // With both first paragraph tags empty it gets
                                             // neither a heading nor a paragraph tag.
                                             note->Set("HTMLFirstParagraphStart", std::string());
                                             note->Set("HTMLFirstParagraphEnd", std::string());
                                             SetStyled(note, {{"x", Size(18)}});
                                         },
                                         "x"},
                                     ConversionCase{
                                         "HeadingsDoNotAdvanceTheIndex",
                                         [](Node* note, Hypertext*) {
                                             // The special start tag would show up on the wrong
                                             // line if the heading counted as the first paragraph.
                                             note->Set("HTMLFirstParagraphStart",
                                                       std::string("<p class=\"f\">"));
                                             // The line break belongs to the heading's span, so
                                             // the whole first line has one size. The body after
                                             // it is still the first paragraph and takes the
                                             // special tag.
                                             SetStyled(note, {{"Head\n", Size(18)}, {"body"}});
                                         },
                                         "<h1>Head</h1>\n<p class=\"f\">body</p>"},
                                     ConversionCase{"BreaksWhenNotProse",
                                                    [](Node* note, Hypertext* doc) {
                                                        // With this value lines end in "<br>" in place of
                                                        // being wrapped in paragraph tags. The tag comes
                                                        // before the line break, and the last line gets one
                                                        // although no line break follows it.
                                                        HypertextFacade(doc)
                                                            .GetPreferences()
                                                            ->fHTMLParagraphStyle = 2;
                                                        NodeText(note).SetText("a\nb");
                                                    },
                                                    "a<br>\nb<br>"},
                                     ConversionCase{"NoText", Plain(""), ""}),
                         [](::testing::TestParamInfo<ConversionCase> const& info) {
                             // Names each test after its row, so the names must be unique and use
                             // only characters GoogleTest accepts, which rules out spaces and
                             // hyphens.
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace plx::test::notehtml
