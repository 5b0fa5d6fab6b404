/*
 * Feeds strings to the HTML filter and to TagState and compares the results with fixed values. One
 * table gives the expected text for a row's own choice of flags. A second table runs the same text
 * through the filter over bytes and the one over UTF-16 units, so a change made to one path and
 * not the other shows up as a difference. The last test scans a text unit by unit and records the
 * state after each step.
 */
#include "export/HTMLEncoder.h"
#include "export/TagState.h"

#include <gtest/gtest.h>

#include <string>

namespace plx {
namespace {

// With kKeepEntities an ampersand that begins a finished entity stays and a bare one becomes
// &amp;, so "a & b" changes; with kKeepAll it stays as typed.
constexpr HTMLEscape::Ampersands kFilterEntities = HTMLEscape::Ampersands::kKeepEntities;
constexpr HTMLEscape::Ampersands kFilterAll = HTMLEscape::Ampersands::kKeepAll;
// kInCodeOnly escapes angle brackets inside a code element and leaves them alone elsewhere;
// kQuoted escapes them outside one too, so the < in "a < b" becomes &lt;. Double quotes stay as
// they are even under kQuoted.
constexpr HTMLEncoder::Markup kFilterInCode = HTMLEncoder::Markup::kInCodeOnly;
constexpr HTMLEncoder::Markup kFilterQuoted = HTMLEncoder::Markup::kQuoted;

struct FilterCase {
    std::string text;
    HTMLEscape::Ampersands ampersands;
    HTMLEncoder::Markup markup;
    std::string filtered;
};

class HTMLEncoderFilter : public ::testing::TestWithParam<FilterCase> {};

TEST_P(HTMLEncoderFilter, Gives) {
    FilterCase const& c = GetParam();
    EXPECT_EQ(HTMLEncoder::EntityFilter(c.text, c.ampersands, c.markup), c.filtered);
}

// Characters beyond ASCII, and 0x7f, come out as lowercase hexadecimal references, while U+FFFC is
// dropped. The literal of that row is split before its b, which would otherwise be read as one
// more hex digit of the escape.
INSTANTIATE_TEST_SUITE_P(
    Cases, HTMLEncoderFilter,
    ::testing::Values(FilterCase{"a < b & c", kFilterEntities, kFilterInCode, "a < b &amp; c"},
                      FilterCase{"a < b & c", kFilterEntities, kFilterQuoted, "a &lt; b &amp; c"},
                      FilterCase{"a & b", kFilterAll, kFilterInCode, "a & b"},
                      FilterCase{"&amp; &#233; &#x1F600;", kFilterEntities, kFilterInCode,
                                 "&amp; &#233; &#x1F600;"},
                      // No semicolon before the end: no entity.
                      FilterCase{"&amp", kFilterEntities, kFilterInCode, "&amp;amp"},
                      FilterCase{"&;", kFilterEntities, kFilterInCode, "&;"},
                      FilterCase{"é", kFilterEntities, kFilterInCode, "&#xe9;"},
                      FilterCase{"😀", kFilterEntities, kFilterInCode, "&#x1f600;"},
                      FilterCase{"a\xef\xbf\xbc"
                                 "b",
                                 kFilterEntities, kFilterInCode, "ab"},
                      FilterCase{"\x7f", kFilterEntities, kFilterInCode, "&#x7f;"},
                      FilterCase{"\"q\"", kFilterEntities, kFilterQuoted, "\"q\""},
                      // Markup typed inside a code element shows as text; the code tags stay.
                      FilterCase{"x<code>a<b>c</code><i>", kFilterEntities, kFilterInCode,
                                 "x<code>a&lt;b&gt;c</code><i>"},
                      FilterCase{"<code></code><b>", kFilterEntities, kFilterInCode,
                                 "<code></code><b>"},
                      FilterCase{"<code>a<b>", kFilterEntities, kFilterInCode, "<code>a&lt;b&gt;"},
                      FilterCase{"&name", kFilterEntities, kFilterInCode, "&amp;name"},
                      FilterCase{"a & b", kFilterEntities, kFilterInCode, "a &amp; b"}));

// Text of plain bytes skips the trip through UTF-16: on the edges of that shortcut it must give
// what the filter over the units gives, for every choice of the two flags.
struct ShortcutCase {
    // Both fields must spell the same text, one in UTF-8 and one in UTF-16, or the row fails with
    // nothing wrong in the filter.
    std::string text;
    std::u16string units;
};

class HTMLEncoderShortcut : public ::testing::TestWithParam<ShortcutCase> {};

TEST_P(HTMLEncoderShortcut, GivesWhatTheUnitsGive) {
    ShortcutCase const& c = GetParam();
    for (HTMLEscape::Ampersands const ampersands : {kFilterEntities, kFilterAll}) {
        for (HTMLEncoder::Markup const markup : {kFilterInCode, kFilterQuoted}) {
            std::string full;
            // This call appends, so the string is declared anew for each pair of flags.
            HTMLEncoder::AppendEntityFiltered(full, c.units, ampersands, markup);
            EXPECT_EQ(HTMLEncoder::EntityFilter(c.text, ampersands, markup), full)
                << int(ampersands) << int(markup);
        }
    }
}

// The row with a NUL passes its length, 3, because a plain literal would end after the a.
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
        // The state carries over from one call to the next, so the indices are scanned in order,
        // without gaps.
        state.Scan(text, i);
        seen += static_cast<char>('0' + static_cast<int>(state.Current()));
    }
    // The opening tag gives 1 from index 1 to 7 and 2 at its > (8), the content gives 3, the
    // closing tag gives 4 from index 10, and its > at 16 is already back to 0.
    EXPECT_EQ(seen, "011111112344444400");
    TagState inside("<code", "</code");
    inside.Scan(text, 1);
    // Only the opening < has been scanned here. The answer is 17, the unit after the whole closing
    // tag, not the end of the opening tag at 8.
    EXPECT_EQ(inside.EndOfTag(text, 2), text.size() - 1);
}

}  // namespace
}  // namespace plx
