#include "export/HTMLEncoder.h"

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
                      FilterCase{"\"q\"", false, true, "\"q\""}));

TEST(HTMLEncoderTest, EncodeQuotesReplacesEveryDoubleQuote) {
    EXPECT_EQ(HTMLEncoder::EncodeQuotes("say \"hi\" 'x'"), "say &quot;hi&quot; 'x'");
}

}  // namespace
}  // namespace plx
