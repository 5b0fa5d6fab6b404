#include <gtest/gtest.h>

#include <string>

#include "CodesPathFixture.h"
#include "model/Link.h"
#include "model/NodeLinks.h"
#include "model/NodeMaker.h"
#include "model/NodeText.h"

namespace plx {
namespace {

using test::codesc::PageCase;

// S links to D1 (untitled), D2 ("cites"), D3 ("precites") and the web, the web link anchored
// in S's text; K links to D1 with a class, title and target and to D2 with a title only; T's
// text links twice to S; U links twice and W once to D5; a link named "prototype" goes from P
// to S. An alias stands for S; E has no links.
class CodesLinkListTest : public test::codesc::CodesDocument,
                          public ::testing::WithParamInterface<PageCase> {
protected:
    void SetUp() override {
        CodesDocument::SetUp();
        Node* s = Make("S", nullptr, "Home page");
        Node* d1 = Make("D1");
        Node* d2 = Make("D2");
        Node* d3 = Make("D3");
        Connect(s, d1, "");
        Connect(s, d2, "cites");
        Connect(s, d3, "precites");
        Link* web = Connect(s, root, "web");
        web->SetURL("https://example.com/a?b=1&c=2&amp;d=\"3\"");
        web->SetTitle("Example");
        web->BeTextLink(0, 4, -1, 0);
        Node* k = Make("K");
        Link* dressed = Connect(k, d1, "");
        dressed->SetCSSClass("note");
        dressed->SetTitle(R"(A "t" & <b> &amp;)");
        dressed->SetTarget("_blank");
        Connect(k, d2, "")->SetTitle("only");
        Node* t = Make("T", nullptr, "see S, see S");
        Connect(t, s, "")->BeTextLink(0, 5, -1, 0);
        Connect(t, s, "")->BeTextLink(7, 5, -1, 0);
        Node* d5 = Make("D5");
        Node* u = Make("U");
        Connect(u, d5, "");
        Connect(u, d5, "again");
        Connect(Make("W"), d5, "");
        Connect(Make("P"), s, "prototype");
        Make("E");
        alias = NodeMaker(doc.get()).MakeAlias(s, root, root->YoungestSon());
    }
    static Link* Connect(Node* from, Node* to, std::string const& type) {
        return NodeLinks(from).CreateLink(from, to, type);
    }
    Node* PageNote(std::string const& page) { return page == "alias" ? alias : At(page); }

    Node* alias = nullptr;
};

TEST_P(CodesLinkListTest, WritesThePage) {
    EXPECT_EQ(Page(GetParam().templateText, PageNote(GetParam().page)), GetParam().expected);
}

// Items end in ";" and the list has no frame, to keep the rows short.
INSTANTIATE_TEST_SUITE_P(
    Codes, CodesLinkListTest,
    ::testing::Values(
        PageCase{"BasicLinks", "^basiclinks(,,;,)^", "/S",
                 R"(<a href="D1.html">D1</a>;<a href="D2.html">D2</a>;<a href="D3.html">D3</a>;)"},
        PageCase{"OutboundLinksIsBasicLinks", "^outboundlinks(,,;,)^", "/S",
                 R"(<a href="D1.html">D1</a>;<a href="D2.html">D2</a>;<a href="D3.html">D3</a>;)"},
        // Departure (this row and the web link's): title, class, target and address are
        // written as attribute values, quotes, markup characters and ampersands encoded,
        // entity references kept.
        PageCase{"DefaultFrame", "^basiclinks^", "/K",
                 R"(<ul><li><a href="D1.html" class="note"  title="A &quot;t&quot; &amp; )"
                 R"(&lt;b&gt; &amp;" target="_blank">D1</a></li>)"
                 R"(<li><a href="D2.html" title="only">D2</a></li></ul>)"},
        PageCase{"NoLinksNoFrame", "[^basiclinks^]^if(^basiclinks^)^y^else^n^endif^", "/E",
                 "[]n"},
        PageCase{"PatternInsideTheTypeName", "^basiclinks(,,;,,cites)^", "/S",
                 R"(<a href="D2.html">D2</a>;<a href="D3.html">D3</a>;)"},
        PageCase{"AnchoredPattern", "^basiclinks(,,;,,^cites$)^", "/S",
                 R"(<a href="D2.html">D2</a>;)"},
        PageCase{"UntitledPattern", "^basiclinks(,,;,,*untitled)^", "/S",
                 R"(<a href="D1.html">D1</a>;)"},
        PageCase{"StarKeepsEveryType", "^basiclinks(,,;,,*)^", "/S",
                 R"(<a href="D1.html">D1</a>;<a href="D2.html">D2</a>;<a href="D3.html">D3</a>;)"},
        PageCase{"PatternThatDoesNotCompile", "[^basiclinks(,,;,,[)^]", "/S", "[]"},
        PageCase{"AliasListsItsOriginalsLinks", "^basiclinks(,,;,,cites)^", "alias",
                 R"(<a href="D2.html">D2</a>;<a href="D3.html">D3</a>;)"},
        PageCase{"AliasWithoutWebOrTextLinks",
                 "[^outboundweblinks(,,;,)^][^outboundtextlinks(,,;,)^]", "alias", "[][]"},
        PageCase{"InboundLinks", "^inboundlinks(,,;,)^", "/D5",
                 R"(<a href="U.html">U</a>;<a href="U.html">U</a>;<a href="W.html">W</a>;)"},
        PageCase{"InboundBasicLinksOnePerSource", "^inboundbasiclinks(,,;,)^", "/D5",
                 R"(<a href="U.html">U</a>;<a href="W.html">W</a>;)"},
        PageCase{"InboundTextLinksOnePerSource", "^inboundtextlinks(,,;,)^", "/S",
                 R"(<a href="T.html">T</a>;)"},
        PageCase{"OutboundTextLinksEach", "^outboundtextlinks(,,;,)^", "/T",
                 R"(<a href="S.html">S</a>;<a href="S.html">S</a>;)"},
        PageCase{"WebLinkAddressAndAnchorText", "^outboundweblinks(,,;,)^", "/S",
                 R"(<a href="https://example.com/a?b=1&amp;c=2&amp;d=&quot;3&quot;")"
                 R"( title="Example">Home</a>;)"},
        PageCase{"TheLinkIsCurrentWhileItsItemIsWritten",
                 "^basiclinks(,^title(destination)^:,;,)^", "/K",
                 R"(D1:<a href="D1.html" class="note"  title="A &quot;t&quot; &amp; )"
                 R"(&lt;b&gt; &amp;" target="_blank">D1</a>;D2:<a href="D2.html" title="only">)"
                 R"(D2</a>;)"}),
    test::codesc::PageCaseName);

}  // namespace
}  // namespace plx
