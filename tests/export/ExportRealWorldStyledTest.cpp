// An export as a reader meets it, for notes whose text carries what a writer puts there: styled
// runs, headings by font size, bullet and numbered lists, text links (some sharing words, which
// makes auxiliary pages), a web link and a picture, written through a template of list, link,
// include and conditional codes. Every page, auxiliary pages too, must pass tidy (when it is
// installed) and every relative link and picture source must lead to a written file.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "ExportTestSupport.h"
#include "export/HTMLExporter.h"
#include "model/Link.h"
#include "model/NodeLinks.h"
#include "model/NodeSettings.h"
#include "model/NodeText.h"
#include "platform/core/AttributedString.h"
#include "platform/core/Image.h"
#include "support/LinkCrawler.h"
#include "support/RunTool.h"
#include "support/TempFolder.h"

namespace plx::test::sitestyled {
namespace {

constexpr char kPage[] =
    "<!DOCTYPE html>\n"
    "<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>^title^</title>\n</head>\n"
    "<body>\n"
    "^if(^ancestors^)^<nav>^ancestors^</nav>^endif^\n"
    "<h1>^title^</h1>\n"
    "<div>^text^</div>\n"
    "^if(^childLinks^)^<nav>^childLinks^</nav>^endif^\n"
    "^if(^outboundLinks^)^<aside>^outboundLinks^</aside>^endif^\n"
    "^if(^outboundWebLinks^)^<aside>^outboundWebLinks^</aside>^endif^\n"
    "^if(^exists(/Home)^)^<p>^linkTo(/Home,Home page,home)^ "
    "<a href=\"^url(/Home)^\">again</a></p>^endif^\n"
    "^if(^children^)^<div>^children(/Templates/item)^</div>^endif^\n"
    "</body>\n</html>\n";

// Included for each child: its text converted for the page that includes it.
constexpr char kItem[] = "<section>\n<h2><a href=\"^url^\">^title^</a></h2>\n^text^\n</section>\n";

// A real picture: four pixels in two colours, encoded as PNG.
std::string SmallPng() {
    std::string rgba;
    for (int pixel = 0; pixel < 4; ++pixel)
        rgba += pixel % 2 ? "\x20\x60\xC0\xFF" : "\xF0\x80\x10\xFF";
    return platform::Image::EncodePNG(rgba, 2, 2);
}

std::string Contents(std::string const& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// One stretch of styled text at the note's text size unless it says otherwise.
struct Piece {
    std::string text;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    double size = 12;
    bool picture = false;  // a picture in place of the text
};

platform::AttributedString Styled(std::vector<Piece> const& pieces) {
    platform::AttributedString styled;
    for (Piece const& piece : pieces) {
        platform::TextAttributes attributes;
        attributes.fontName = "Helvetica";
        attributes.fontSize = piece.size;
        attributes.bold = piece.bold;
        attributes.italic = piece.italic;
        if (piece.underline) attributes.underline = platform::UnderlineStyle::Single;
        attributes.strikethrough = piece.strike;
        if (piece.picture)
            styled.Append(
                platform::AttributedString::WithAttachment({"dot.png", SmallPng()}, attributes));
        else
            styled.Append(piece.text, attributes);
    }
    return styled;
}

class ExportRealWorldStyled : public ExportDocument {
protected:
    void SetUp() override {
        ExportDocument::SetUp();
        Node* templates = Make("Templates");
        templates->SetBoolean("HTMLDontExport", true);
        templates->SetBoolean("HTMLExportChildren", false);
        for (Node* made : {Make("page", templates, kPage), Make("item", templates, kItem)})
            made->SetBoolean("IsTemplate", true);
        root->Set("HTMLExportTemplate", std::string("/Templates/page"));

        home = Make("Home");
        alpha = Make("Alpha", home);
        beta = Make("Beta & \"Co\"", home);
        gamma = Make("Gamma", home);
        delta = Make("Delta", gamma);
        Make("Else");

        SetText(home, {{"Welcome\n", false, false, false, false, 18},
                       {"Some "},
                       {"bold", true},
                       {", "},
                       {"italic", false, true},
                       {", "},
                       {"both", true, true},
                       {", "},
                       {"underlined", false, false, true},
                       {" and "},
                       {"struck", false, false, false, true},
                       {" words.\n"},
                       {"Lists\n", false, false, false, false, 14},
                       {"* first item\n* second "},
                       {"item", true},
                       {"\n** nested item\n# one\n# two\n"},
                       {"See Alpha and Beta together, Gamma alone, or the web.\n"},
                       {"A picture follows:\n"},
                       {"", false, false, false, false, 12, true},
                       {"\n"},
                       {"The end, in bold.", true}});
        // Two notes on overlapping words: one link to an auxiliary page that lists both.
        TextLink(home, "Alpha and Beta", alpha);
        TextLink(home, "Beta", beta);
        TextLink(home, "Gamma", gamma);
        WebLink(home, "the web", "https://example.org/a?b=1&c=2", "Example & \"friends\"");

        SetText(alpha, {{"Alpha links back "},
                        {"home and to Delta", false, true},
                        {" in one breath.\n"},
                        {"\tAn indented remark.\n"},
                        {"Size 16 heading\n", false, false, false, false, 16}});
        TextLink(alpha, "home and to Delta", home);
        TextLink(alpha, "Delta", delta);
        NodeLinks(alpha).CreateLink(alpha, gamma);

        SetText(beta, {{"Beta: "}, {"bold to the end\n", true}, {"* one\n* two"}});
        TextLink(beta, "one", gamma);

        SetText(gamma, {{"# first\n# second\n## deeper\nAfter the list, see Alpha."}});
        TextLink(gamma, "Alpha", alpha);

        SetText(delta, {{"Delta at the bottom, "},
                        {"linking Beta", false, false, true},
                        {".\n"},
                        {"", false, false, false, false, 12, true}});
        TextLink(delta, "Beta", beta);
        WebLink(delta, "bottom", "https://example.org/", "");

        NodeSettings(doc.get()).SetExportFolder(SFile(folder.Root().string()));
    }

    // Headings are read against the note's text size.
    void SetText(Node* note, std::vector<Piece> const& pieces) {
        note->Set("TextFontSize", std::string("12"));
        platform::AttributedString const styled = Styled(pieces);
        NodeText(note).SetRTFD(&styled);
    }
    // The fixture's texts are ASCII up to their pictures, so byte offsets of the words linked
    // (all before the pictures) are UTF-16 positions.
    Link* Anchor(Node* source, Node* destination, std::string const& words) {
        std::string const text = NodeText(source).GetText();
        size_t const at = text.find(words);
        EXPECT_NE(at, std::string::npos) << words;
        Link* link = NodeLinks(source).CreateLink(source, destination);
        link->BeTextLink(int(at), int(words.size()), -1, 0);
        return link;
    }
    void TextLink(Node* source, std::string const& words, Node* destination) {
        Anchor(source, destination, words);
    }
    void WebLink(Node* source, std::string const& words, std::string const& url,
                 std::string const& title) {
        Link* link = Anchor(source, root, words);
        link->SetURL(url);
        link->SetTitle(title);
    }

    TempFolder folder{"plx-export-styled"};
    Node* home = nullptr;
    Node* alpha = nullptr;
    Node* beta = nullptr;
    Node* gamma = nullptr;
    Node* delta = nullptr;
};

TEST_F(ExportRealWorldStyled, PagesPassTidyAndEveryRelativeLinkLeadsToAWrittenFile) {
    ASSERT_FALSE(platform::Image::FromData(SmallPng()).IsEmpty());
    HTMLExporter exporter(doc.get());
    exporter.LoadTemplate();
    exporter.DoExport();
    // Pictures and lists of included texts go to folders the walk has not reached yet.
    for (Exporter::Failure const& failure : exporter.Failures())
        ADD_FAILURE() << failure.path << ": " << failure.reason;

    test::Crawl const crawl = test::CrawlLinks(folder.Root().string());
    // Home_1 lists Alpha and Beta for Home's own text; Home_2 lists Home and Delta for Alpha's
    // text included in Home's page, beside that page; Alpha_1 the same for Alpha's own page.
    std::vector<std::string> const pages{
        "Else.html",          "Home.html",       "Home/Alpha.html",       "Home/Alpha_1.html",
        "Home/Beta_Co_.html", "Home/Gamma.html", "Home/Gamma/Delta.html", "Home_1.html",
        "Home_2.html"};
    EXPECT_EQ(crawl.pages, pages);
    EXPECT_GE(crawl.relativeLinks, 40u);
    for (test::BrokenLink const& broken : crawl.broken)
        ADD_FAILURE() << broken.page << " links to " << broken.link;
    // The list beside Home's page names Home's page by its file, not "#" (the list itself).
    std::string const list = Contents(folder.Path("Home_2.html"));
    EXPECT_NE(list.find("HREF=\"Home.html\">Home<"), std::string::npos) << list;
    // Delta's picture, included in Gamma's page before the walk reached Delta's folder.
    EXPECT_EQ(Contents(folder.Path("Home/Gamma/Delta.jpg")), SmallPng());

    if (!test::RunTool({"tidy", "-v"}).ran) GTEST_SKIP() << "tidy is not installed";
    for (std::string const& page : crawl.pages) {
        test::ToolRun const tidy = test::RunTool({"tidy", "-errors", "-q", folder.Path(page)});
        EXPECT_LT(tidy.status, 2) << page << "\n" << tidy.output;
    }
}

}  // namespace
}  // namespace plx::test::sitestyled
