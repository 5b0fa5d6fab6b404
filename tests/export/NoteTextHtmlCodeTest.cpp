// Tagged text: inline pairs repeated in every piece they cover, enclosing pairs written once,
// single tags at their place, cuts, skips and the entity filter per piece.

#include "export/HTMLCode.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace plx::test::notehtml {
namespace {

// The third constructor argument is what separates an opening tag from a closing one. The offset
// counts positions in the unmarked text, so tags placed earlier do not shift it.
HTMLMarkupTag Open(std::string text, int32_t at) {
    return HTMLMarkupTag(std::move(text), at, true);
}
// Besides ending a pair, this builds the lone tags most rows hand to Add, such as "<hr>", the
// picture and the dots.
HTMLMarkupTag Close(std::string text, int32_t at) {
    return HTMLMarkupTag(std::move(text), at, false);
}

// One row: place puts its tags into a fresh HTMLCode over text, and html is the whole expected
// output, compared exactly.
struct CodeCase {
    char const* name;
    char const* text;
    std::function<void(HTMLCode&)> place;
    char const* html;
    // By default even rows about tags pass through the entity filter, so a bare ampersand in their
    // text would come out as "&amp;".
    HTMLCode::Entities entities = HTMLCode::Entities::kEncoded;
    // With this default "<c>" in the text stays markup; under kQuoted the same characters come out
    // as "&lt;c&gt;", while an "&amp;" already there is not encoded twice.
    HTMLEncoder::Markup markup = HTMLEncoder::Markup::kInCodeOnly;
};

class TaggedText : public ::testing::TestWithParam<CodeCase> {};

TEST_P(TaggedText, WritesTheTagsNested) {
    CodeCase const& c = GetParam();
    HTMLCode code(std::string(c.text), c.entities, c.markup);
    // The tags go in before ToHTML runs, and in the order the row places them, since that order
    // decides the nesting.
    c.place(code);
    EXPECT_EQ(code.ToHTML(nullptr), c.html);
}

// The ranges 0 to 4 and 2 to 6 share 2 to 4, which cuts "abcdef" into "ab", "cd" and "ef". Bold
// goes in first, so it is the outer tag in the shared piece.
void BoldThenItalic(HTMLCode& code) {
    code.Insert(Open("<b>", 0), Close("</b>", 4));
    code.Insert(Open("<i>", 2), Close("</i>", 6));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TaggedText,
    ::testing::Values(
        CodeCase{"OverlappingStylesGiveThreePieces", "abcdef", BoldThenItalic,
                 "<b>ab</b><b><i>cd</i></b><i>ef</i>"},
        CodeCase{"ParagraphEnclosedAfterwardsOpensOnceAndClosesOnce", "abcdef",
                 [](HTMLCode& code) {
                     BoldThenItalic(code);
                     // The range covers all three pieces, yet Enclose writes "<p>" before the
                     // first and "</p>" after the last, where Insert would repeat the pair in
                     // each.
                     code.Enclose(Open("<p>", 0), Close("</p>", 6));
                 },
                 "<p><b>ab</b><b><i>cd</i></b><i>ef</i></p>"},
        CodeCase{"LaterEnclosingPairEnclosesTheEarlier", "abcdef",
                 [](HTMLCode& code) {
                     // Both pairs cover 0 to 6, so only the order of the calls puts the list
                     // outside its item.
                     code.Enclose(Open("<li>", 0), Close("</li>", 6));
                     code.Enclose(Open("<ul>", 0), Close("</ul>", 6));
                 },
                 "<ul><li>abcdef</li></ul>"},
        // Ranges that only touch share no piece: each pair is written once.
        CodeCase{"AdjacentEnclosingPairs", "abcdef",
                 [](HTMLCode& code) {
                     // Offset 3 ends one pair and starts the next; the closing tag has to come out
                     // before the opening one.
                     code.Enclose(Open("<p>", 0), Close("</p>", 3));
                     code.Enclose(Open("<p>", 3), Close("</p>", 6));
                 },
                 "<p>abc</p><p>def</p>"},
        CodeCase{"TagAtTheEndFollowsTheLastCloseTags", "abcdef",
                 [](HTMLCode& code) {
                     code.Insert(Open("<b>", 2), Close("</b>", 6));
                     // Offset 6 is the length of the text and still a valid place. The bold pair
                     // closes there too, and its closing tag is written first.
                     code.Add(Close("<hr>", 6), false);
                 },
                 "ab<b>cdef</b><hr>"},
        CodeCase{"TagBeyondTheEndIsDropped", "abcdef",
                 [](HTMLCode& code) { code.Add(Close("<hr>", 7), false); }, "abcdef"},
        CodeCase{"TagAtAPieceStartOpensThere", "abcdef",
                 [](HTMLCode& code) {
                     code.Insert(Open("<b>", 2), Close("</b>", 4));
                     // The bar shares offset 2 with the bold opening tag and lands after it,
                     // inside the pair.
                     code.Add(Close("|", 2), false);
                 },
                 "ab<b>|cd</b>ef"},
        CodeCase{"SetLastWritesTheFirstThreeOnly", "abcdef",
                 [](HTMLCode& code) {
                     // The cut comes before the other calls because End() is read below to place
                     // the dots. The bold range 1 to 5 reaches past the cut and shrinks to "bc",
                     // closing before the dots.
                     code.SetLast(3);
                     code.Insert(Open("<b>", 1), Close("</b>", 5));
                     code.Add(Close("...", code.End()), false);
                 },
                 "a<b>bc</b>..."},
        // The decision for a tag added inside a piece: the bold run goes on after the picture,
        // and the link around both is written once.
        CodeCase{"PictureInABoldRunInsideALink", "abcdef",
                 [](HTMLCode& code) {
                     code.Insert(Open("<b>", 1), Close("</b>", 5));
                     code.Enclose(Open("<a>", 0), Close("</a>", 6));
                     // Offset 3 splits the bold range 1 to 5 into "bc" and "de". Bold closes
                     // before the picture and opens again after it, so the picture itself stands
                     // outside bold but inside the link.
                     code.Add(Close("\n<img>\n", 3), false);
                 },
                 "<a>a<b>bc</b>\n<img>\n<b>de</b>f</a>"},
        CodeCase{"BreakInsideStylesAndAParagraph", "abcdef",
                 [](HTMLCode& code) {
                     BoldThenItalic(code);
                     code.Enclose(Open("<p>", 0), Close("</p>", 6));
                     // The break falls within "cd", where both styles apply, so both close before
                     // it and reopen in the same order after it. This lone tag is built with Open,
                     // and still gets no closing partner.
                     code.Add(Open("<br>", 3), false);
                 },
                 "<p><b>ab</b><b><i>c</i></b><br><b><i>d</i></b><i>ef</i></p>"},
        // An enclosing range that ends inside an inline pair: the pair's far tag moves with the
        // split, so the two are written crossed.
        CodeCase{"EnclosingRangeCrossingAStyleRun", "abcdef",
                 [](HTMLCode& code) {
                     code.Insert(Open("<b>", 2), Close("</b>", 6));
                     // The paragraph ends at 4, in the middle of the bold range 2 to 6. Unlike
                     // overlapping Insert pairs, bold is not closed and reopened here.
                     code.Enclose(Open("<p>", 0), Close("</p>", 4));
                 },
                 "<p>ab<b>cd</p>ef</b>"},
        CodeCase{"SkipLeavesOutTheBullets", "** ab",
                 [](HTMLCode& code) {
                     HTMLMarkupTag item = Open("<li>", 0);
                     // Skip drops the two characters from the tag's offset on, the stars, but not
                     // the space after them. Offsets still count the skipped characters, so the
                     // closing tag goes at 5, the full length.
                     item.Skip(2);
                     code.Enclose(item, Close("</li>", 5));
                 },
                 "<li> ab</li>"},
        CodeCase{"EachPieceIsFiltered", "a&b <c> \xC3\xA9",
                 [](HTMLCode& code) { code.Insert(Open("<b>", 2), Close("</b>", 4)); },
                 "a&amp;<b>b </b><c> &#xe9;"},
        CodeCase{"QuotedMarkup", "a&amp;<c>", [](HTMLCode&) {}, "a&amp;&lt;c&gt;",
                 HTMLCode::Entities::kEncoded, HTMLEncoder::Markup::kQuoted},
        CodeCase{"NoEntities", "a&b<c>\xC3\xA9", [](HTMLCode&) {}, "a&b<c>\xC3\xA9",
                 HTMLCode::Entities::kAsWritten, HTMLEncoder::Markup::kInCodeOnly},
        CodeCase{"EmptyText", "",
                 [](HTMLCode& code) {
                     // An inline pair over an empty range has no piece to wrap and writes nothing,
                     // whereas the lone tag at 0 is still written.
                     code.Insert(Open("<b>", 0), Close("</b>", 0));
                     code.Add(Close("x", 0), false);
                 },
                 "x"}),
    [](::testing::TestParamInfo<CodeCase> const& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace plx::test::notehtml
