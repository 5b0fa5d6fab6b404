#include "foundation/HTMLEscape.h"

#include <gtest/gtest.h>

#include <string>

#include "support/CaseName.h"

namespace plx {
namespace {

using test::operator<<;

// Every form of the one escaper, as the export layer and the action language's encoders use it.
enum class Form { kAmpersands, kQuotes, kHTMLAttribute, kXMLAttribute, kText };

struct EscapeCase {
    char const* label;
    Form form;
    std::string text;
    std::string escaped;
};

std::string Escape(Form form, std::string const& text) {
    switch (form) {
        case Form::kAmpersands:
            return HTMLEscape::EncodeAmpersands(text);
        case Form::kQuotes:
            return HTMLEscape::EncodeQuotes(text);
        case Form::kHTMLAttribute:
            return HTMLEscape::AttributeValue(text);
        case Form::kXMLAttribute:
            return HTMLEscape::AttributeValue(text, HTMLEscape::Reader::kXML);
        case Form::kText:
            return HTMLEscape::Text(text);
    }
    return {};
}

class HTMLEscapeTest : public ::testing::TestWithParam<EscapeCase> {};

TEST_P(HTMLEscapeTest, Gives) {
    EXPECT_EQ(Escape(GetParam().form, GetParam().text), GetParam().escaped);
}

EscapeCase const kEscapeCases[] = {
    {"EveryAmpersand", Form::kAmpersands, "a & b &amp;", "a &amp; b &amp;amp;"},
    {"EveryDoubleQuote", Form::kQuotes, "say \"hi\" 'x'", "say &quot;hi&quot; 'x'"},
    // An HTML attribute: a quote cannot end it, markup cannot open a tag, references stay.
    {"HTMLAttributeQuoteCannotEndIt", Form::kHTMLAttribute, "q\" onmouseover=\"alert(2)",
     "q&quot; onmouseover=&quot;alert(2)"},
    {"HTMLAttributeMarkup", Form::kHTMLAttribute, "a<b>c", "a&lt;b&gt;c"},
    {"HTMLAttributeKeepsReferences", Form::kHTMLAttribute, "a?x=1&amp;y=2&z=3",
     "a?x=1&amp;y=2&amp;z=3"},
    {"HTMLAttributeKeepsOtherBytes", Form::kHTMLAttribute, "it's caf\xc3\xa9\n",
     "it's caf\xc3\xa9\n"},
    // An XML attribute: every ampersand, the apostrophe, and line ends as one reference each.
    {"XMLAttributeEveryAmpersand", Form::kXMLAttribute, "&amp; &", "&amp;amp; &amp;"},
    {"XMLAttributeApostropheAndMarkup", Form::kXMLAttribute, "<it's \"q\">",
     "&lt;it&apos;s &quot;q&quot;&gt;"},
    {"XMLAttributeLineEnds", Form::kXMLAttribute, "a\r\nb", "a&#10;&#10;b"},
    // Text shown as it is: markup everywhere, lone ampersands, characters outside ASCII, quotes.
    {"TextKeepsReferencesEncodesTheRest", Form::kText, "&amp; & <b>", "&amp; &amp; &lt;b&gt;"},
    {"TextOutsideAsciiAndQuotes", Form::kText, "\xc3\xa9 \"q\"", "&#xe9; &quot;q&quot;"},
    {"TextPlainQuotesOnly", Form::kText, "say \"hi\"", "say &quot;hi&quot;"},
    {"TextInsideCodeElementToo", Form::kText, "<code>a</code>", "&lt;code&gt;a&lt;/code&gt;"},
    {"TextSurrogatePairIsOneReference", Form::kText, "\xf0\x9f\x98\x80", "&#x1f600;"},
    {"TextDropsThePicturePlaceholder", Form::kText,
     "a\xef\xbf\xbc"
     "b",
     "ab"},
};
INSTANTIATE_TEST_SUITE_P(Rows, HTMLEscapeTest, ::testing::ValuesIn(kEscapeCases), test::CaseName());

}  // namespace
}  // namespace plx
