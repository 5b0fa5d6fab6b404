#include "export/HTMLEncoder.h"
#include "export/TagState.h"

#include <gtest/gtest.h>

#include <string>

namespace plx {
namespace {

struct FilterCase {
    std::string text;
    bool keepAmpersands;
    bool quoteHTML;
    std::string filtered;
};

class HTMLEncoderFilter : public ::testing::TestWithParam<FilterCase> {};

TEST_P(HTMLEncoderFilter, Gives) {
    FilterCase const& c = GetParam();
    EXPECT_EQ(HTMLEncoder::EntityFilter(c.text, c.keepAmpersands, c.quoteHTML), c.filtered);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HTMLEncoderFilter,
    ::testing::Values(FilterCase{"a < b & c", false, false, "a < b &amp; c"},
                      FilterCase{"a < b & c", false, true, "a &lt; b &amp; c"},
                      FilterCase{"a & b", true, false, "a & b"},
                      FilterCase{"&amp; &#233; &#x1F600;", false, false, "&amp; &#233; &#x1F600;"},
                      // No semicolon before the end: no entity.
                      FilterCase{"&amp", false, false, "&amp;amp"},
                      FilterCase{"&;", false, false, "&;"}, FilterCase{"é", false, false, "&#xe9;"},
                      FilterCase{"😀", false, false, "&#x1f600;"},
                      FilterCase{"a\xef\xbf\xbc"
                                 "b",
                                 false, false, "ab"},
                      FilterCase{"\x7f", false, false, "&#x7f;"},
                      FilterCase{"\"q\"", false, true, "\"q\""},
                      // Markup typed inside a code element shows as text; the code tags stay.
                      FilterCase{"x<code>a<b>c</code><i>", false, false,
                                 "x<code>a&lt;b&gt;c</code><i>"},
                      FilterCase{"<code></code><b>", false, false, "<code></code><b>"},
                      FilterCase{"<code>a<b>", false, false, "<code>a&lt;b&gt;"},
                      FilterCase{"&name", false, false, "&amp;name"},
                      FilterCase{"a & b", false, false, "a &amp; b"}));

TEST(HTMLEncoderTest, EncodeAmpersandsReplacesEveryAmpersand) {
    EXPECT_EQ(HTMLEncoder::EncodeAmpersands("a & b &amp;"), "a &amp; b &amp;amp;");
}

TEST(HTMLEncoderTest, TagStateFollowsARegion) {
    std::u16string const text = u"a<code x>b</code>c";
    TagState state("<code", "</code");
    std::string seen;
    for (size_t i = 0; i < text.size(); ++i) {
        state.Scan(text, i);
        seen += static_cast<char>('0' + static_cast<int>(state.Current()));
    }
    EXPECT_EQ(seen, "011111112344444400");
    TagState inside("<code", "</code");
    inside.Scan(text, 1);
    EXPECT_EQ(inside.EndOfTag(text, 2), text.size() - 1);
}

TEST(HTMLEncoderTest, EncodeQuotesReplacesEveryDoubleQuote) {
    EXPECT_EQ(HTMLEncoder::EncodeQuotes("say \"hi\" 'x'"), "say &quot;hi&quot; 'x'");
}

}  // namespace
}  // namespace plx
