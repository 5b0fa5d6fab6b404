/*
 * Exercises the making of template notes inside a document: a template is chosen by name, then the
 * notes, their text and the document's default for HTMLExportTemplate are read back. Notes made
 * from built-in files are compared with those files, and a note made from a user's file with what
 * the test wrote there. The template menu and the applying of stamps are checked on the same kind
 * of document. The last test passes exported pages to the tidy tool and is skipped where that is
 * not installed.
 */
#include "export/BuiltInTemplates.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "ExportTestSupport.h"
#include "action/Stamp.h"
#include "attributes/AttributeInfo.h"
#include "export/HTMLExporter.h"
#include "export/HypertextStampFacade.h"
#include "export/STemplateFile.h"
#include "export/TemplateMenu.h"
#include "model/HTPath.h"
#include "model/ModelLock.h"
#include "model/NodeFacade.h"
#include "model/NodeText.h"
#include "support/Environment.h"
#include "support/RunTool.h"
#include "support/TempFolder.h"

namespace plx {
namespace {

class BuiltIn : public test::ExportDocument {
protected:
    // Null when no note has the path, which the tests use to show that nothing was made there.
    Node* At(std::string const& path) { return HTPath(path).Get(root); }
    // Reads the default that the document holds for the attribute, not a value set on some note.
    std::string DefaultTemplate() {
        return AttributeInfo(doc.get()).GetDefaultValueOf("HTMLExportTemplate");
    }
    // A file that cannot be opened reads as an empty string here, not as a failure.
    std::string BuiltInText(std::string const& name) {
        std::ifstream in(SFile::BuiltInTemplateFile(name).UnixPath());
        std::stringstream contents;
        contents << in.rdbuf();
        return contents.str();
    }
};

TEST_F(BuiltIn, TheSevenTemplateFilesAreThere) {
    for (char const* name : {"HTML page", "HTML item", "OPML", "OPML item", "Scrivener",
                             "Scrivener item", "Outline"}) {
        SFile const file = STemplateFile::BuiltInTemplate(doc.get(), name);
        EXPECT_TRUE(file.Exists()) << name;
    }
    EXPECT_FALSE(STemplateFile::BuiltInTemplate(doc.get(), "no such").Exists());
    // A name that climbs out of its folder must give a file that does not exist, just as an
    // unknown name does.
    EXPECT_FALSE(STemplateFile::BuiltInTemplate(doc.get(), "../HTML page").Exists());
}

TEST_F(BuiltIn, HtmlMakesTheContainerThePairAndTheDefault) {
    BuiltInTemplates(doc.get()).Choose("HTML");
    Node* container = At("/Templates");
    ASSERT_TRUE(container);
    EXPECT_EQ(container->GetString("OnAdd"), BuiltInTemplates::kContainerOnAdd);
    EXPECT_EQ(container->GetDouble("Width"), 10);
    EXPECT_EQ(container->GetDouble("Height"), 4);
    EXPECT_EQ(container->GetDouble("MapScrollX"), 6);
    // The two flags work together: the first keeps the container itself out of an export, the
    // second the templates inside it.
    EXPECT_TRUE(container->GetBoolean("HTMLDontExport"));
    EXPECT_FALSE(container->GetBoolean("HTMLExportChildren"));
    Node* page = At("/Templates/HTML page");
    Node* item = At("/Templates/HTML page/HTML item");
    ASSERT_TRUE(page && item);
    for (Node* each : {page, item}) {
        Node* prototype = NodeFacade(each).GetPrototype();
        ASSERT_TRUE(prototype);
        EXPECT_EQ(prototype->Name(), "HTML Template");
    }
    EXPECT_EQ(NodeText(page).GetText(), BuiltInText("HTML page"));
    EXPECT_EQ(NodeText(item).GetText(), BuiltInText("HTML item"));
    EXPECT_EQ(DefaultTemplate(), "/Templates/HTML page");
}

// Node pointers are compared, so the second choice has to find the first note and leave it alone,
// not put an equal one in its place. The edited text shows that a built-in file is not read again
// over a note that exists.
TEST_F(BuiltIn, ChoosingAgainChangesNothing) {
    BuiltInTemplates(doc.get()).Choose("HTML");
    Node* page = At("/Templates/HTML page");
    NodeText(page).SetText("mine");
    BuiltInTemplates(doc.get()).Choose("HTML");
    EXPECT_EQ(At("/Templates/HTML page"), page);
    EXPECT_EQ(NodeText(page).GetText(), "mine");
    EXPECT_EQ(DefaultTemplate(), "/Templates/HTML page");
}

TEST_F(BuiltIn, AnExistingDefaultStaysWhenOpmlIsMade) {
    // Set before any choice: the default is filled in only where there is none, so neither OPML
    // nor Scrivener may replace this path, although no note stands at it.
    AttributeInfo(doc.get()).SetDefault("HTMLExportTemplate", "/elsewhere");
    BuiltInTemplates(doc.get()).Choose("OPML");
    EXPECT_TRUE(At("/Templates/OPML/OPML item"));
    EXPECT_EQ(DefaultTemplate(), "/elsewhere");
    BuiltInTemplates(doc.get()).Choose("Scrivener");
    EXPECT_TRUE(At("/Templates/Scrivener/Scrivener item"));
    EXPECT_EQ(DefaultTemplate(), "/elsewhere");
}

// The container is found by its name at any depth tried here: Outline lands in /Shelf/Templates,
// and no second container appears at the top.
TEST_F(BuiltIn, ATemplatesNoteBelowTheTopIsTheContainer) {
    Node* shelf = Make("Shelf");
    Node* nested = Make("Templates", shelf);
    BuiltInTemplates(doc.get()).ForOutline();
    EXPECT_FALSE(At("/Templates"));
    EXPECT_TRUE(HTPath("Outline").Get(nested));
}

TEST_F(BuiltIn, ADocumentThatCannotBeEditedGetsNothing) {
    doc->SetCanEdit(false);
    BuiltInTemplates templates(doc.get());
    templates.Choose("HTML");
    EXPECT_FALSE(templates.Container());
    EXPECT_FALSE(At("/Templates"));
    EXPECT_FALSE(templates.HasContainer());
}

TEST_F(BuiltIn, AUserTemplateIsReloadedFromItsFileEachTime) {
    test::TempFolder support;
    test::Environment environment;
    // Has to come before UserTemplateFile is asked for the path, so that the file lies in the
    // temporary folder.
    environment.Set("PLENTHORN_SUPPORT_DIR", support.Root().c_str());
    SFile const file = SFile::UserTemplateFile("mine");
    // An ofstream creates no folders, so without this the write below would fail silently.
    std::filesystem::create_directories(std::filesystem::path(file.UnixPath()).parent_path());
    std::ofstream(file.UnixPath()) << "first";
    BuiltInTemplates(doc.get()).Choose("mine");
    Node* note = At("/Templates/mine");
    ASSERT_TRUE(note);
    EXPECT_EQ(NodeText(note).GetText(), "first");
    EXPECT_EQ(DefaultTemplate(), "/Templates/mine");
    // Opening the stream truncates the file, and the temporary closes at the end of the statement,
    // so the next choice reads exactly this text.
    std::ofstream(file.UnixPath()) << "second";
    BuiltInTemplates(doc.get()).Choose("mine");
    // The pointer from the first choice is still used: the text is replaced inside the same note.
    EXPECT_EQ(NodeText(note).GetText(), "second");
}

TEST_F(BuiltIn, TheTemplateMenuListsUsableTemplatesWithTheCurrentSelected) {
    BuiltInTemplates(doc.get()).Choose("HTML");
    // Both a template and a prototype, which is what keeps it out of the menu below.
    Node* proto = Make("proto", At("/Templates"));
    proto->SetBoolean("IsTemplate", true);
    proto->SetBoolean("IsPrototype", true);
    Node* note = Make("note");
    note->Set("HTMLExportTemplate", std::string("/Templates/HTML page"));
    SMenu menu;
    TemplateMenu const templates(note, &menu);
    // Stops the test before the fixed positions below are read from a menu that is too short.
    ASSERT_GE(menu.GetCount(), 4);
    EXPECT_EQ(menu.GetString(0), "none");
    EXPECT_TRUE(menu.Items()[1].separator);
    EXPECT_EQ(menu.GetString(2), "/Templates/HTML page");
    EXPECT_EQ(menu.GetString(3), "/Templates/HTML page/HTML item");
    EXPECT_EQ(menu.IndexOf("/Templates/proto"), -1);
    EXPECT_EQ(menu.Current(), "/Templates/HTML page");
    EXPECT_TRUE(templates.TemplateNoteExists());
}

TEST_F(BuiltIn, ApplyingAMissingStampChangesNoValue) {
    Node* note = Make("note");
    note->Set("Subtitle", std::string("kept"));
    HypertextStampFacade const stamps(doc.get());
    EXPECT_TRUE(stamps.GetStamp("missing").Invalid());
    stamps.ApplyStamp("missing", note);
    EXPECT_EQ(note->GetString("Subtitle"), "kept");
    // The facade was built before this stamp existed, so it must look stamps up when asked and not
    // keep a list from its construction.
    doc->GetStamps()->Add(Stamp("mark", "$Subtitle=\"stamped\""));
    stamps.ApplyStamp("mark", note);
    EXPECT_EQ(note->GetString("Subtitle"), "stamped");
}

// Real-world check: a site from the built-in HTML templates has no errors in tidy.
TEST_F(BuiltIn, TheHtmlTemplatesMakeASiteTidyAccepts) {
    BuiltInTemplates(doc.get()).Choose("HTML");
    // Ampersand, quotes and an open tag stand in the name and the text, so a page that copied them
    // unescaped would give tidy something to object to.
    Node* top = Make("Top & \"more\"", nullptr, "first line\n\nsecond <b>");
    Node* child = Make("Child", top, "child text");
    test::TempFolder site;
    HTMLExporter exporter(doc.get());
    for (Node* note : {top, child}) {
        std::ostringstream page;
        exporter.IsExporting(note);
        exporter.ExportOne(page, note, nullptr);
        std::string const file = site.Path(note->Name() + ".html");
        std::ofstream(file) << page.str();
        test::ToolRun const run = test::RunTool({"tidy", "-errors", "-q", file});
        // Leaves the whole test at the first page, before the checks below.
        if (!run.ran) GTEST_SKIP() << "tidy is not installed";
        // 0 clean, 1 warnings only, 2 errors.
        EXPECT_LT(run.status, 2) << page.str() << run.output;
        EXPECT_NE(page.str().find("<!DOCTYPE html>"), std::string::npos);
    }
}

}  // namespace
}  // namespace plx
