// An export as a reader meets it: pages of a small HTML5 template, with a style sheet and a
// picture exported as notes of their own, must pass tidy (when it is installed) and every
// relative link between them must lead to a written file. The links are the relative URLs the
// exporter gives the codes, stored in attributes that the template writes. (Markup in a note's text
// passes the entity filter as written, so the fixture's texts hold valid markup only.)

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ExportTestSupport.h"
#include "attributes/AttributeType.h"
#include "export/HTMLExporter.h"
#include "model/NodeMaker.h"
#include "model/NodeSettings.h"
#include "support/LinkCrawler.h"
#include "support/RunTool.h"
#include "support/TempFolder.h"

namespace plx {
namespace {

constexpr char kPageTemplate[] =
    "<!DOCTYPE html>\n"
    "<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>^title^</title>\n"
    "<link rel=\"stylesheet\" href=\"^get(Style)^\">\n</head>\n<body>\n"
    "<h1><img src=\"^get(Logo)^\" alt=\"logo\"> ^title^</h1>\n"
    "<p>^get(Text)^</p>\n"
    "<p>Name length: ^value($Name.size)^</p>\n"
    "<nav><a href=\"^get(Up)^\">up</a> <a href=\"^get(Next)^\">next</a></nav>\n"
    "</body>\n</html>\n";
constexpr char kSheetTemplate[] = "^get(Text)^\n";
constexpr char kPictureTemplate[] =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"8\" height=\"8\"><title>^title^</title>"
    "</svg>\n";

class ExportRealWorld : public test::ExportDocument {
protected:
    void SetUp() override {
        ExportDocument::SetUp();
        NodeMaker maker(doc.get());
        for (char const* name : {"Style", "Logo", "Up", "Next"})
            maker.MakeAttribute(name, "User", true, AttributeType::kString);
        Node* templates = Make("Templates");
        templates->SetBoolean("HTMLDontExport", true);
        templates->SetBoolean("HTMLExportChildren", false);
        Make("page", templates, kPageTemplate);
        Make("sheet", templates, kSheetTemplate);
        Make("picture", templates, kPictureTemplate);
        root->Set("HTMLExportTemplate", std::string("/Templates/page"));
        sheet = Make("style", nullptr, "body { font-family: serif; }");
        sheet->Set("HTMLExportExtension", std::string("css"));
        sheet->Set("HTMLExportTemplate", std::string("/Templates/sheet"));
        logo = Make("logo");
        logo->Set("HTMLExportExtension", std::string("svg"));
        logo->Set("HTMLExportTemplate", std::string("/Templates/picture"));
        Node* home = Make("Home", nullptr, "Start here & <em>read</em> on.");
        Node* notes = Make("Notes", home, "First notes.");
        Make("Notes", home, "The same name again.");
        Node* news = Make("What's new? (2014)", home, "News \"quoted\".");
        Make("D\xC3\xA9j\xC3\xA0 vu", news, "Deep down, caf\xC3\xA9.");
        Make("Deeper", notes, "Two levels down.");
        Make("Else", nullptr, "Another top-level page.");
        NodeSettings(doc.get()).SetExportFolder(SFile(folder.Root().string()));
    }

    // Each page links to the sheet, the picture, its parent (or itself at the top) and its next
    // sibling (or its parent, or itself), by the exporter's relative URLs.
    void Link(HTMLExporter const& exporter) {
        std::vector<Node*> pending{root};
        while (!pending.empty()) {
            Node* note = pending.back();
            pending.pop_back();
            for (Node* child = note->Son(); child; child = child->Brother()) pending.push_back(child);
            if (note == root || note == sheet || note == logo) continue;
            Node* up = note->Father()->IsRoot() ? note : note->Father();
            Node* next = note->Brother() ? note->Brother() : up;
            note->Set("Style", exporter.RelativeURL(sheet, note));
            note->Set("Logo", exporter.RelativeURL(logo, note));
            note->Set("Up", exporter.RelativeURL(up, note));
            note->Set("Next", exporter.RelativeURL(next, note));
        }
    }

    test::TempFolder folder{"plx-export-real"};
    Node* sheet = nullptr;
    Node* logo = nullptr;
};

TEST_F(ExportRealWorld, PagesPassTidyAndEveryRelativeLinkLeadsToAWrittenFile) {
    HTMLExporter exporter(doc.get());
    Link(exporter);
    exporter.LoadTemplate();
    exporter.DoExport();
    ASSERT_TRUE(exporter.Failures().empty());

    test::Crawl const crawl = test::CrawlLinks(folder.Root().string());
    std::vector<std::string> const pages{
        "Else.html", "Home.html", "Home/Notes.html", "Home/Notes/Deeper.html", "Home/Notes_1.html",
        "Home/What_s_new_2014_.html", "Home/What_s_new_2014_/D_j_vu.html"};
    EXPECT_EQ(crawl.pages, pages);
    // Style and picture from every page; up and next too, but where they name the page itself.
    EXPECT_GE(crawl.relativeLinks, 2 * pages.size() + 6);
    for (test::BrokenLink const& broken : crawl.broken)
        ADD_FAILURE() << broken.page << " links to " << broken.link;

    if (!test::RunTool({"tidy", "-v"}).ran) GTEST_SKIP() << "tidy is not installed";
    for (std::string const& page : pages) {
        test::ToolRun const tidy = test::RunTool({"tidy", "-errors", "-q", folder.Path(page)});
        EXPECT_LT(tidy.status, 2) << page << "\n" << tidy.output;
    }
}

// The crawler itself: what it reads as links, and which it follows.
struct LinkCase {
    char const* html;
    std::vector<std::string> links;
};

class CrawlerLinks : public ::testing::TestWithParam<LinkCase> {};

TEST_P(CrawlerLinks, ReadsTheHrefAndSrcOfEveryTag) {
    EXPECT_EQ(test::LinksOf(GetParam().html), GetParam().links);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CrawlerLinks,
    ::testing::Values(
        LinkCase{"<a href=\"a.html\">x</a><img src='b.png' alt=\"\">", {"a.html", "b.png"}},
        LinkCase{"<A HREF=c.html>x</A><script src=d.js></script>", {"c.html", "d.js"}},
        LinkCase{"<!-- <a href=\"no.html\"> --><a title=\"href=x\" href = \"e.html?a=1&amp;b=2\">",
                 {"e.html?a=1&b=2"}},
        LinkCase{"<p>href=\"f.html\" is text</p><link rel=stylesheet href=\"g.css\"/>",
                 {"g.css"}}));

struct FileCase {
    char const* link;
    char const* file;
};

class CrawlerFiles : public ::testing::TestWithParam<FileCase> {};

TEST_P(CrawlerFiles, FollowsOnlyRelativeLinks) {
    EXPECT_EQ(test::RelativeFileOf(GetParam().link), GetParam().file);
}

INSTANTIATE_TEST_SUITE_P(Cases, CrawlerFiles,
                         ::testing::Values(FileCase{"../a/b.html#top", "../a/b.html"},
                                           FileCase{"my%20note.html?x=1", "my note.html"},
                                           FileCase{"#top", ""}, FileCase{"", ""},
                                           FileCase{"/abs.html", ""}, FileCase{"//host/x", ""},
                                           FileCase{"http://x.org/a.html", ""},
                                           FileCase{"mailto:me@x.org", ""},
                                           FileCase{"a:b/c.html", ""},
                                           FileCase{"dir/a:b.html", "dir/a:b.html"}));

TEST_F(ExportRealWorld, TheCrawlerFindsALinkToAPageThatWasNotWritten) {
    folder.Make("a.html", "<a href=\"b.html\">b</a><a href=\"sub/c.html\">c</a>"
                          "<a href=\"../outside.html\">o</a>");
    folder.Make("sub/c.html", "<a href=\"../a.html\">a</a><img src=\"missing.png\" alt=\"\">");
    test::Crawl const crawl = test::CrawlLinks(folder.Root().string());
    EXPECT_EQ(crawl.relativeLinks, 5u);
    ASSERT_EQ(crawl.broken.size(), 3u);
    EXPECT_EQ(crawl.broken[0].link, "b.html");
    EXPECT_EQ(crawl.broken[1].link, "../outside.html");
    EXPECT_EQ(crawl.broken[2].page, "sub/c.html");
}

}  // namespace
}  // namespace plx
