/*
 * Compares whole pages, character for character, for the codes that list a note's children,
 * ancestors and siblings as links. The outline is built anew for each row; the row's path picks
 * the page, the walk stands on it, and the relative addresses follow from its depth. Some rows
 * also use a list as the condition of an if code, where a list may be false although its frame is
 * written.
 */
#include <gtest/gtest.h>

#include <string>

#include "CodesPathFixture.h"

namespace plx {
namespace {

using test::codesc::PageCase;

// T1 (M (A B), Kept), T2 (Solo), N (D1 D2, neither exported).
class CodesListTest : public test::codesc::CodesDocument,
                      public ::testing::WithParamInterface<PageCase> {
protected:
    void SetUp() override {
        CodesDocument::SetUp();
        Node* t1 = Make("T1");
        Node* m = Make("M", t1);
        Make("A", m);
        Make("B", m);
        Make("Kept", t1);
        Make("Solo", Make("T2"));
        // N has children but none is exported, so childlinks writes an empty frame and counts as
        // false in a condition.
        Node* n = Make("N");
        Make("D1", n)->SetBoolean("HTMLDontExport", true);
        Make("D2", n)->SetBoolean("HTMLDontExport", true);
    }
};

TEST_P(CodesListTest, WritesThePage) {
    EXPECT_EQ(Page(GetParam().templateText, At(GetParam().page)), GetParam().expected);
}

// The four arguments are the text before the list, before an item, after an item and after the
// list. The exact word "default" picks the built-in piece, so (Default,default,-,default) writes
// "Default", then "<li>", link and "-" for both children, then "</ul>". Codes inside the pieces
// differ by list: ancestors leaves them as text, childlinks expands them for the page's note (M-
// before both items), and siblings expands item pieces for the sibling being listed (A:A, then
// B:B).
INSTANTIATE_TEST_SUITE_P(
    Codes, CodesListTest,
    ::testing::Values(
        PageCase{"ChildLinksWithTheDefaults", "^childlinks^", "/T1/M",
                 R"(<ul><li><a href="M/A.html">A</a></li><li><a href="M/B.html">B</a></li></ul>)"},
        PageCase{"ChildLinksOfChildrenNotExported",
                 "^childlinks^|^if(^childlinks^)^y^else^n^endif^", "/N", "<ul></ul>|n"},
        PageCase{"AncestorsOfATopLevelNote", "^ancestors^|^if(^ancestors^)^y^else^n^endif^", "/T1",
                 "<ul></ul>|n"},
        PageCase{"AncestorsOutermostFirst", "^ancestors^|^if(^ancestors^)^y^else^n^endif^",
                 "/T1/M/A",
                 R"(<ul><li><a href="../../T1.html">T1</a></li>)"
                 R"(<li><a href="../M.html">M</a></li></ul>|y)"},
        PageCase{"SiblingsOfAnOnlyChild", "^siblings^|^if(^siblings^)^y^else^n^endif^", "/T2/Solo",
                 "<ul><li>Solo</li></ul>|n"},
        PageCase{"SiblingsListTheNoteAsText", "^siblings(,[,],)^", "/T1/M/A",
                 R"([A][<a href="B.html">B</a>])"},
        PageCase{"QuotedPieces", R"(^childlinks("<ol>",'<li class="x">',"</li>","</ol>")^)",
                 "/T1/M",
                 R"(<ol><li class="x"><a href="M/A.html">A</a></li>)"
                 R"(<li class="x"><a href="M/B.html">B</a></li></ol>)"},
        PageCase{"EmptyPiecesCount", "^childlinks(<ol>,,,</ol>)^", "/T1/M",
                 R"(<ol><a href="M/A.html">A</a><a href="M/B.html">B</a></ol>)"},
        PageCase{"OnlyTheExactWordIsDefault", "^childlinks(Default,default,-,default)^", "/T1/M",
                 R"(Default<li><a href="M/A.html">A</a>-<li><a href="M/B.html">B</a>-</ul>)"},
        PageCase{"AncestorsWriteCodesLiterally", "^ancestors(^title^:,[,],.)^", "/T1/M/A",
                 R"(^title^:[<a href="../../T1.html">T1</a>][<a href="../M.html">M</a>].)"},
        PageCase{"SiblingsExpandItemsForEachSibling", "^siblings(^title^:,[^title^:,],.)^",
                 "/T1/M/A", R"(A:[A:A][B:<a href="B.html">B</a>].)"},
        // Departure: an item's address is written as an attribute value, markup characters
        // and ampersands encoded.
        PageCase{"ItemAddressIsAnAttributeValue", "^setroot(r&<x>/)^^childlinks(,,;,)^", "/T1/M",
                 R"(<a href="r&amp;&lt;x&gt;/T1/M/A.html">A</a>;)"
                 R"(<a href="r&amp;&lt;x&gt;/T1/M/B.html">B</a>;)"},
        PageCase{"ChildLinksExpandItemsForTheNote", "^childlinks(,^title^-,;,)^", "/T1/M",
                 R"(M-<a href="M/A.html">A</a>;M-<a href="M/B.html">B</a>;)"}),
    test::codesc::PageCaseName);

}  // namespace
}  // namespace plx
