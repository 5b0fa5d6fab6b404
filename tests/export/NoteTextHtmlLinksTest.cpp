// Text links as link elements: clusters of overlapping anchors, auxiliary pages that list several
// destinations, web links with their attributes, and pictures written into the export folder.

#include "export/HTMLMarkup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "ExportTestSupport.h"
#include "export/ExportTemplate.h"
#include "export/HTMLExporter.h"
#include "export/LinkCluster.h"
#include "model/Link.h"
#include "model/NodeLinks.h"
#include "model/NodeSettings.h"
#include "model/NodeText.h"
#include "platform/core/AttributedString.h"
#include "support/CaseName.h"
#include "support/TempFolder.h"

namespace plx::test::notehtml {
namespace {

namespace fs = std::filesystem;
using test::operator<<;

std::string ReadFile(fs::path const& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream contents;
    contents << in.rdbuf();
    return contents.str();
}

// Keeps every list it is asked to write into an auxiliary page.
class RecordingTemplate : public ExportTemplate {
public:
    using ExportTemplate::ExportTemplate;
    std::string ExportAuxFile(Node const* note, std::string const& text) const override {
        lists.push_back(text);
        std::string const path = ExportTemplate::ExportAuxFile(note, text);
        paths.push_back(path);
        return path;
    }
    mutable std::vector<std::string> lists;
    mutable std::vector<std::string> paths;
};

// An anchor from the source note: to note `to` (an index into the fixture's notes), or, when
// `url` is set, to the web.
struct Anchor {
    int to;
    int32_t start;
    int32_t length;
    std::string url = {};
    std::string title = {};
    std::string target = {};
    std::string cssClass = {};
};

class NoteHtmlExportFolder : public ExportDocument {
protected:
    void SetUp() override {
        ExportDocument::SetUp();
        source = Make("A");
        notes = {source, Make("B"), Make("C"), Make("D"), Make("Tom & \"Jerry\"")};
        notes[3]->SetBoolean("HTMLDontExport", true);
        NodeSettings(doc.get()).SetExportFolder(SFile(folder.Root().string()));
        exporter = std::make_unique<HTMLExporter>(doc.get());
        exportTemplate =
            std::make_unique<RecordingTemplate>(std::string("^text^"), exporter.get(), nullptr);
    }
    void TearDown() override {
        exportTemplate.reset();
        exporter.reset();
        ExportDocument::TearDown();
    }
    Link* Connect(Anchor const& anchor) {
        Node* destination = anchor.url.empty() ? notes.at(size_t(anchor.to)) : root;
        Link* link = NodeLinks(source).CreateLink(source, destination);
        link->BeTextLink(anchor.start, anchor.length, -1, 0);
        if (!anchor.url.empty()) link->SetURL(anchor.url);
        link->SetTitle(anchor.title);
        link->SetTarget(anchor.target);
        link->SetCSSClass(anchor.cssClass);
        return link;
    }
    std::string Convert() { return HTMLMarkup(source, source, exportTemplate.get(), 0).ToString(); }

    TempFolder folder{"plx-note-html"};
    Node* source = nullptr;
    std::vector<Node*> notes;
    std::unique_ptr<HTMLExporter> exporter;
    std::unique_ptr<RecordingTemplate> exportTemplate;
};

struct LinkCase {
    char const* name;
    std::vector<Anchor> anchors;
    // "AUX" stands for the auxiliary page's file name.
    char const* html;
    // The lists written into auxiliary pages, in order.
    std::vector<std::string> lists = {};
};

class NoteTextLinks : public NoteHtmlExportFolder,
                      public ::testing::WithParamInterface<LinkCase> {};

TEST_P(NoteTextLinks, BecomeLinkElements) {
    LinkCase const& c = GetParam();
    NodeText(source).SetText("alpha beta gamma");
    for (Anchor const& anchor : c.anchors) Connect(anchor);
    std::string html = Convert();
    ASSERT_EQ(exportTemplate->lists, c.lists);
    for (std::string const& path : exportTemplate->paths) {
        std::string const name = fs::path(path).filename().string();
        // Each auxiliary page is written beside the page, under the name the link uses.
        EXPECT_TRUE(fs::exists(folder.Root() / name)) << name;
        size_t const at = html.find("\"" + name + "\"");
        ASSERT_NE(at, std::string::npos) << html;
        html.replace(at + 1, name.size(), "AUX");
    }
    EXPECT_EQ(html, c.html);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NoteTextLinks,
    ::testing::Values(
        LinkCase{"OneNote", {{1, 0, 5}}, "<p><a href=\"B.html\">alpha</a> beta gamma</p>"},
        LinkCase{"SameWordsTwoNotes",
                 {{1, 6, 4}, {2, 6, 4}},
                 "<p>alpha <a href=\"AUX\">beta</a> gamma</p>",
                 {"<ul>\r   <li><a HREF=\"B.html\">B</a></li>\r"
                  "   <li><a HREF=\"C.html\">C</a></li>\r</ul>\r"}},
        LinkCase{"AdjacentWordsStayApart",
                 {{1, 0, 5}, {2, 5, 5}},
                 "<p><a href=\"B.html\">alpha</a><a href=\"C.html\"> beta</a> gamma</p>"},
        LinkCase{"ChainedAnchorsFormOneCluster",
                 {{1, 0, 7}, {2, 6, 6}, {4, 11, 5}},
                 "<p><a href=\"AUX\">alpha beta gamma</a></p>",
                 {"<ul>\r   <li><a HREF=\"B.html\">B</a></li>\r"
                  "   <li><a HREF=\"C.html\">C</a></li>\r"
                  "   <li><a HREF=\"Tom_Jerry_.html\">Tom &amp; \"Jerry\"</a></li>\r</ul>\r"}},
        LinkCase{"NoteNotExportedIsLeftOut", {{3, 0, 5}}, "<p>alpha beta gamma</p>"},
        LinkCase{"NoteNotExportedBesideAnother",
                 {{3, 0, 5}, {1, 0, 5}},
                 "<p><a href=\"B.html\">alpha</a> beta gamma</p>"},
        LinkCase{"SelfLinkMakesNoElement", {{0, 0, 5}}, "<p>alpha beta gamma</p>"},
        // Values inside attributes are encoded whole: quotes and brackets too, not only the
        // ampersand, so that a title cannot end its attribute or the tag.
        LinkCase{"WebLinkWithTitleAndTarget",
                 {{-1, 0, 5, "http://e.com/?a=1&b=2&amp;c", "Tom & \"Jerry\" <x>", "_blank"}},
                 "<p><a href=\"http://e.com/?a=1&amp;b=2&amp;c\" "
                 "title=\"Tom &amp; &quot;Jerry&quot; &lt;x&gt;\" target=\"_blank\">alpha</a> "
                 "beta gamma</p>"},
        LinkCase{"WebLinkBare",
                 {{-1, 0, 5, "http://e.com/"}},
                 "<p><a href=\"http://e.com/\">alpha</a> beta gamma</p>"},
        LinkCase{"ClassAttribute",
                 {{1, 0, 5, "", "", "", "note"}},
                 "<p><a href=\"B.html\" class=\"note\">alpha</a> beta gamma</p>"},
        LinkCase{"TwoWebLinksTheLastAddedWins",
                 {{-1, 0, 5, "http://one/", "one", "a"}, {-1, 2, 2, "http://two/", "two", "b"}},
                 "<p><a href=\"http://two/\" title=\"two\" target=\"b\">alpha</a> beta "
                 "gamma</p>"}),
    [](::testing::TestParamInfo<LinkCase> const& info) { return std::string(info.param.name); });

TEST_F(NoteHtmlExportFolder, WebLinkOverANoteLinkListsBoth) {
    NodeText(source).SetText("alpha beta");
    Connect({-1, 0, 5, "http://e.com/"});
    Connect({1, 2, 5});
    std::string const html = Convert();
    ASSERT_EQ(exportTemplate->lists.size(), 1u);
    std::string const& list = exportTemplate->lists[0];
    EXPECT_NE(list.find("<a HREF=\"B.html\">B</a>"), std::string::npos) << list;
    EXPECT_EQ(std::count(list.begin(), list.end(), '\r'), 4) << list;
    EXPECT_EQ(html.find("<a href=\"http"), std::string::npos) << html;
}

TEST_F(NoteHtmlExportFolder, NoTextLinksWhenTheExportHasNone) {
    NodeText(source).SetText("alpha beta");
    Connect({1, 0, 5});
    class NoTextLinks : public HTMLExporter {
    public:
        using HTMLExporter::HTMLExporter;
        bool HasTextLinks() const override { return false; }
    } none(doc.get());
    ExportTemplate const withNone(std::string("^text^"), &none, nullptr);
    EXPECT_EQ(HTMLMarkup(source, source, &withNone, 0).ToString(), "<p>alpha beta</p>");
}

// Pictures: a line with the picture element at the attachment's place, the file written once
// unless the note asks to overwrite, and a write that fails recorded with the export.
TEST_F(NoteHtmlExportFolder, PicturesAreWrittenOnceAndFailuresRecorded) {
    platform::TextAttributes bold;
    bold.bold = true;
    platform::AttributedString styled("ab", bold);
    styled.Append(platform::AttributedString::WithAttachment({"p.png", "first"}, bold));
    styled.Append("cd", bold);
    NodeText(source).SetRTFD(&styled);
    std::string const html = Convert();
    std::string const name = exporter->ImageFileName(source, 0);
    fs::path const file =
        folder.Root() / fs::path(exporter->ImageLocalFileName(source, 0)).relative_path();
    EXPECT_EQ(html, "<p><b>ab</b>\n<img src=\"" + name + "\" alt=\"\" >\n<b>cd</b></p>");
    EXPECT_EQ(ReadFile(file), "first");

    styled = platform::AttributedString("ab", bold);
    styled.Append(platform::AttributedString::WithAttachment({"p.png", "second"}, bold));
    NodeText(source).SetRTFD(&styled);
    Convert();
    EXPECT_EQ(ReadFile(file), "first");
    source->SetBoolean("HTMLOverwriteImages", true);
    Convert();
    EXPECT_EQ(ReadFile(file), "second");

    // A folder where the picture should go: the atomic write cannot replace it.
    fs::remove(file);
    fs::create_directories(file / "x");
    Convert();
    ASSERT_EQ(exporter->Failures().size(), 1u);
    EXPECT_EQ(exporter->Failures()[0].reason, Exporter::kWriteFailed);
    EXPECT_TRUE(fs::is_directory(file));
}

// A departure: the picture's address is written as the links' are, so a file name from the
// document cannot end the attribute or open a tag.
struct PictureAddressCase {
    char const* name;
    char const* fileName;  // the note's HTMLExportFileName
    char const* src;
};

class PictureAddress : public NoteHtmlExportFolder,
                       public ::testing::WithParamInterface<PictureAddressCase> {};

TEST_P(PictureAddress, IsAnEncodedAttribute) {
    source->Set("HTMLExportFileName", std::string(GetParam().fileName));
    platform::AttributedString const styled =
        platform::AttributedString::WithAttachment({"p.png", "bytes"});
    NodeText(source).SetRTFD(&styled);
    EXPECT_EQ(Convert(), std::string("<p>\n<img src=\"") + GetParam().src + "\" alt=\"\" >\n</p>");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PictureAddress,
    ::testing::Values(PictureAddressCase{"PlainName", "picture", "picture.jpg"},
                      PictureAddressCase{"QuoteCannotEndTheAttribute", "q\" onmouseover=\"alert(2)",
                                         "q&quot; onmouseover=&quot;alert(2).jpg"},
                      PictureAddressCase{"MarkupAndAmpersand", "<b>&x", "&lt;b&gt;&amp;x.jpg"}),
    test::CaseName());

// A picture name that climbs out of the export folder is refused and recorded, never joined to
// the folder's path as it is.
TEST_F(NoteHtmlExportFolder, PictureNameOutsideTheFolderIsRecorded) {
    class Escaping : public HTMLExporter {
    public:
        using HTMLExporter::HTMLExporter;
        std::string ImageLocalFileName(Node const*, int) const override { return "../escaped.png"; }
    } escaping(doc.get());
    ExportTemplate const withEscaping(std::string("^text^"), &escaping, nullptr);
    platform::AttributedString const styled =
        platform::AttributedString::WithAttachment({"p.png", "bytes"});
    NodeText(source).SetRTFD(&styled);
    HTMLMarkup(source, source, &withEscaping, 0).ToString();
    ASSERT_EQ(escaping.Failures().size(), 1u);
    EXPECT_EQ(escaping.Failures()[0].reason, Exporter::kOutsideFolder);
    EXPECT_FALSE(fs::exists(folder.Root().parent_path() / "escaped.png"));
}

TEST_F(NoteHtmlExportFolder, LinkStartComparatorOrdersByAnchorStart) {
    NodeText(source).SetText("alpha beta");
    Link* late = Connect({1, 6, 4});
    Link* early = Connect({2, 0, 5});
    EXPECT_TRUE(LinkStartComparator()(early, late));
    EXPECT_FALSE(LinkStartComparator()(late, early));
}

}  // namespace
}  // namespace plx::test::notehtml

namespace plx::test::notehtml {
namespace {

// An auxiliary page is written in the middle of a page's export: the include counts of that page
// (and its exporting note) must survive it, or the include limit would start again after every
// text link cluster.
TEST_F(NoteHtmlExportFolder, AuxiliaryPageKeepsThePageState) {
    for (int i = 0; i < ExportTemplate::kIncludeLimit; ++i) exportTemplate->Including(notes[1]);
    ASSERT_TRUE(exportTemplate->AlreadyIncluded(notes[1]));
    exportTemplate->ExportAuxFile(source, "<ul>\r</ul>\r");
    EXPECT_TRUE(exportTemplate->AlreadyIncluded(notes[1]));
}

}  // namespace
}  // namespace plx::test::notehtml
