/*
 * Checks codes that encode or reshape their argument: entities, URL escapes, identifiers,
 * backslashes, letter case and words. Each row gets a fresh template, whose entity flag is set
 * before it is exported into a string stream for the same note. The output is compared whole, so a
 * row covers both what the code does to its argument and whether the result is entity-encoded
 * afterwards.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "ExportTestSupport.h"
#include "export/ExportTemplate.h"
#include "support/CaseName.h"

namespace plx::test::codesb {

struct EncodeCase {
    char const* label;
    char const* text;
    char const* expected;
    // Rows that leave this out run with entities on; only a row testing the flag itself needs to
    // give it.
    bool entities = true;  // the template's use-entities flag
};

class CodesEncode : public ExportDocument, public ::testing::WithParamInterface<EncodeCase> {
protected:
    void SetUp() override {
        ExportDocument::SetUp();
        // The ampersand in the name lets rows using ^title^ show how often a code's result is
        // encoded.
        note = Make("Tom & Jerry");
    }
    Node* note = nullptr;
};

TEST_P(CodesEncode, Exports) {
    ExportTemplate exportTemplate(std::string(GetParam().text), nullptr, nullptr);
    // Must come before Export, since the flag decides what is written: with false, ^encode(a<b
    // "c")^ leaves its text unchanged.
    exportTemplate.UseEntities(GetParam().entities);
    std::ostringstream out;
    exportTemplate.Export(out, note, note, nullptr);
    EXPECT_EQ(out.str(), GetParam().expected);
}

// In the first row < becomes &lt; and that ampersand is encoded again, giving a&amp;lt;b;
// uppercase is not encoded afterwards, so the title's &amp; comes out as &AMP;. Some literals are
// split after a hex escape because the escape takes in every hex digit that follows: "\x80B" would
// be read as one character, so "B c" starts a new literal. The escape before a closing parenthesis
// needs no split.
INSTANTIATE_TEST_SUITE_P(
    Cases, CodesEncode,
    ::testing::Values(
        EncodeCase{"encode_twice", "^encode(a<b)^", "a&amp;lt;b"},
        EncodeCase{"encode_quotes_then_ampersands", "^encode(say \"hi\" & go)^",
                   "say &amp;quot;hi&amp;quot; &amp;amp; go"},
        EncodeCase{"encode_whole_text_with_commas", "^encode(x, y,z)^", "x, y,z"},
        EncodeCase{"encode_trims_then_unquotes", "^encode( \"q, r\" )^", "q, r"},
        EncodeCase{"encode_expands_codes", "^encode(^title^)^", "Tom &amp;amp; Jerry"},
        EncodeCase{"encode_without_entities", "^encode(a<b \"c\")^", "a<b \"c\"", false},
        EncodeCase{"urlencode", "^urlencode(a b,c\td)^", "a%20b%2cc%09d"},
        EncodeCase{"urlencode_keeps_an_address", "^urlencode(http://x.org/a?b=1&c#d~e)^",
                   "http://x.org/a?b%3d1%26c%23d%7ee"},
        EncodeCase{"urlencode_bytes_of_a_letter", "^urlencode(caf\xC3\xA9)^", "caf%c3%a9"},
        EncodeCase{"urlencode_kept_marks", "^urlencode(*+-._@)^", "*+-._@"},
        EncodeCase{"idencode_leading_digit", "^idencode(9lives)^", "_9lives"},
        EncodeCase{"idencode_one_underscore_per_run", "^idencode(a - b)^", "a_b"},
        EncodeCase{"idencode_underscores_kept", "^idencode(a__b)^|^idencode(-x)^", "a__b|_x"},
        EncodeCase{"backslashencode", "^backslashencode(say \"hi\" it's a\\b)^",
                   "say \\\"hi\\\" it\\'s a\\\\b"},
        EncodeCase{"opmlencode_line_breaks", "^opmlencode(a\r\nb\nc)^", "a&#10;&#10;b&#10;c"},
        EncodeCase{"opmlencode_encodes_entities_again", "^opmlencode(<&amp;'>)^",
                   "&lt;&amp;amp;&apos;&gt;"},
        EncodeCase{"lowercase_unicode",
                   "^lowercase(\xC3\x80"
                   "B c)^",
                   "\xC3\xA0"
                   "b c"},
        EncodeCase{"uppercase_unicode",
                   "^uppercase(stra\xC3\x9F"
                   "e)^",
                   "STRASSE"},
        EncodeCase{"filter_uses_argument_zero", "^lowercase(A,B)^|^uppercase(\"a\",b)^", "a|\"A\""},
        EncodeCase{"capitalize_collapses_blanks", "^capitalize(hello   big\n\n world)^",
                   "Hello Big World"},
        EncodeCase{"first_and_last_word", "^firstword(one two three)^|^lastword(one two)^",
                   "one|two"},
        EncodeCase{"filter_not_entity_filtered", "^uppercase(^title^)^", "TOM &AMP; JERRY"},
        EncodeCase{"empty_parentheses_write_nothing",
                   "[^encode()^^urlencode()^^idencode()^^backslashencode()^^opmlencode()^"
                   "^lowercase()^^uppercase()^^capitalize()^^firstword()^^lastword()^]",
                   "[]"},
        EncodeCase{"filter_as_test",
                   "^if(^lowercase()^)Y^else^N^endif^|^if(^firstword(x)^)Y^else^N^endif^", "N|Y"}),
    CaseName());

}  // namespace plx::test::codesb
