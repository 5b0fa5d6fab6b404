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

// Text of plain bytes skips the trip through UTF-16: on the edges of that shortcut it must give
// what the filter over the units gives, for every choice of the two flags.
struct ShortcutCase {
    std::string text;
    std::u16string units;
};

class HTMLEncoderShortcut : public ::testing::TestWithParam<ShortcutCase> {};

TEST_P(HTMLEncoderShortcut, GivesWhatTheUnitsGive) {
    ShortcutCase const& c = GetParam();
    for (bool const keepAmpersands : {false, true}) {
        for (bool const quoteHTML : {false, true}) {
            std::string full;
            HTMLEncoder::AppendEntityFiltered(full, c.units, keepAmpersands, quoteHTML);
            EXPECT_EQ(HTMLEncoder::EntityFilter(c.text, keepAmpersands, quoteHTML), full)
                << keepAmpersands << quoteHTML;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HTMLEncoderShortcut,
    ::testing::Values(ShortcutCase{"", u""}, ShortcutCase{"plain title 42", u"plain title 42"},
                      ShortcutCase{std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
                      ShortcutCase{"\t\n\r\x01 ~", u"\t\n\r\x01 ~"},
                      ShortcutCase{"~\x7f", u"~\x7f"}, ShortcutCase{"\"q\" 'x'", u"\"q\" 'x'"},
                      ShortcutCase{"a & b", u"a & b"}, ShortcutCase{"&amp;", u"&amp;"},
                      ShortcutCase{"1 < 2", u"1 < 2"}, ShortcutCase{"2 > 1", u"2 > 1"},
                      ShortcutCase{"<code>a<b></code>", u"<code>a<b></code>"},
                      ShortcutCase{"caf\xc3\xa9", u"caf\u00e9"},
                      ShortcutCase{"a\xef\xbf\xbc", u"a\ufffc"}));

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

}  // namespace
}  // namespace plx
