/*
 * Exports a small tree of notes as rich text, plain text, OPML and an outline, and checks both the
 * string built in memory and the file written. One fixture makes the notes; Exported reads the
 * string directly under the model lock, while RunExport goes through the chooser,
 * FinishPreparation and the main queue until the export has run. The outline tests reuse the same
 * tree with OutlineExporter, which still numbers and lists the notes and children that the text
 * export leaves out. The marker tests need no document, only a model.
 */
#include "export/TextExporter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "ExportTestSupport.h"
#include "action/PlxError.h"
#include "export/OutlineExporter.h"
#include "export/PlxExportModel.h"
#include "import/OPMLReader.h"
#include "model/HTPath.h"
#include "model/HypertextFacade.h"
#include "model/HypertextSelection.h"
#include "model/ModelLock.h"
#include "model/NodeMaker.h"
#include "platform/core/RtfReader.h"
#include "support/RunTool.h"
#include "support/TempFolder.h"
#include "support/XmlLint.h"

namespace plx {
namespace {

namespace fs = std::filesystem;

// Reads in binary so that line breaks and bytes arrive unchanged. A file that cannot be opened
// gives an empty string, the same as an empty file, so a test that expects "" must check
// separately that the file exists.
std::string FileText(std::string const& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream contents;
    contents << in.rdbuf();
    return contents.str();
}

// A document: A (text), its child A1 (text with a caret code), its grandchild A1a and deeper
// A1a1; B left out of exports; C whose children are not exported; D without text.
class TextExport : public test::ExportDocument {
protected:
    // The base SetUp comes first because Make needs the document it prepares. The order of
    // creation matters too: A, B, C and D become the root's children one to four, and the outline
    // tests expect C to be number III.
    void SetUp() override {
        ExportDocument::SetUp();
        a = Make("A", nullptr, "alpha text");
        a1 = Make("A1", a, "about ^title^ here");
        a1a = Make("A1a", a1);
        a1a1 = Make("A1a1", a1a);
        b = Make("B", nullptr, "hidden text");
        b->SetBoolean("HTMLDontExport", true);
        c = Make("C", nullptr, "c text");
        c->SetBoolean("HTMLExportChildren", false);
        c1 = Make("C1", c, "c1 text");
        d = Make("D");
    }

    // Builds the string without chooser, file or walk. The lock is held across ExportedString
    // because it reads the notes; only the characters are returned, so styles have to be checked
    // through TitleString instead.
    std::string Exported(PlxExportModel const& model) {
        TextExporter exporter(doc.get());
        exporter.SetModel(model);
        ModelHold hold(doc->Lock());
        return exporter.ExportedString().String();
    }

    // Runs the whole export through the chooser, answering `file`, and waits for the walk.
    std::shared_ptr<TextExporter> RunExport(std::shared_ptr<TextExporter> exporter,
                                            PlxExportModel const& model, std::string const& file) {
        // The chooser and the export root must be set before FinishPreparation, which asks for the
        // file and returns false when none is chosen.
        auto chooser = std::make_shared<test::FixedChooser>();
        chooser->file = SFile(file);
        exporter->UseChooser(chooser);
        exporter->IsExporting(root);
        EXPECT_TRUE(exporter->FinishPreparation(model));
        // The walk runs from the main queue, so nothing can be expected of the file or of
        // Failures() until the queue is idle.
        platform::MainQueue::Get().RunUntilIdle();
        return exporter;
    }

    test::TempFolder folder;
    Node* a = nullptr;
    Node* a1 = nullptr;
    Node* a1a = nullptr;
    Node* a1a1 = nullptr;
    Node* b = nullptr;
    Node* c = nullptr;
    Node* c1 = nullptr;
    Node* d = nullptr;
};

// B is missing altogether, while C is written and only its child C1 is missing. A1a, A1a1 and D
// have no text and give a title line alone, and the caret code in A1's text has become its name.
TEST_F(TextExport, NotesLeftOutOfExportsWriteNeitherTitleNorText) {
    std::string const text = Exported(PlxExportModel());
    EXPECT_EQ(text,
              "A\nalpha text\nA1\nabout A1 here\nA1a\nA1a1\nC\nc text\nD\n");
}

// Notes without text, such as A1a and D, must not leave an empty line behind.
TEST_F(TextExport, WithoutTitlesOnlyTextsAreWrittenEachWithOneLineBreak) {
    PlxExportModel model;
    model.includeTitles = false;
    EXPECT_EQ(Exported(model), "alpha text\nabout A1 here\nc text\n");
}

// Counting A as level 0, the size is 16 less 2 for each level, but not below 12: A1 gets 14, A1a
// gets 12, and A1a1 would get 10 but stays at 12.
TEST_F(TextExport, TitleSizesFallTwoPointsALevelToTwelve) {
    TextExporter exporter(doc.get());
    ModelHold hold(doc->Lock());
    EXPECT_EQ(exporter.TitleString(a).Runs().front().attributes.fontSize, 16);
    EXPECT_EQ(exporter.TitleString(a1).Runs().front().attributes.fontSize, 14);
    EXPECT_EQ(exporter.TitleString(a1a).Runs().front().attributes.fontSize, 12);
    EXPECT_EQ(exporter.TitleString(a1a1).Runs().front().attributes.fontSize, 12);
    EXPECT_EQ(exporter.TitleString(a).Runs().front().attributes.fontName, "HelveticaNeue");
}

// "doc" shares the RTF writer under another extension, and Scrivener shares OPML's extension. An
// unknown kind gives an empty extension and empty attributes instead of falling back to another
// kind.
TEST_F(TextExport, ExtensionsAndWritersFollowTheKind) {
    PlxExportModel model;
    for (auto const& [kind, extension, attributes] :
         {std::tuple{"RTF", ".rtf", "RTF"}, std::tuple{"doc", ".doc", "RTF"},
          std::tuple{"text", ".txt", ""}, std::tuple{"OPML", ".opml", ""},
          std::tuple{"Scrivener", ".opml", ""}, std::tuple{"other", "", ""}}) {
        model.exportKind = kind;
        EXPECT_EQ(model.Extension(), extension) << kind;
        EXPECT_EQ(model.DocumentAttributes(), attributes) << kind;
    }
}

// The selection's scope with nothing selected: no notes in rich text, doc and text; the whole
// document in OPML and Scrivener.
struct EmptySelectionCase {
    char const* kind;
    bool holdsNotes;
};

// Takes the parameter through WithParamInterface because TextExport already derives from the test
// base class; TestWithParam would bring that base in a second time.
class EmptySelection : public TextExport,
                       public ::testing::WithParamInterface<EmptySelectionCase> {};

TEST_P(EmptySelection, WritesWhatTheKindWritesWithoutNotes) {
    PlxExportModel model;
    model.exportKind = GetParam().kind;
    model.exportScope = int64_t(ExportScope::kSelection);
    std::string const file = folder.Path(std::string("out") + model.Extension());
    auto exporter = RunExport(std::make_shared<TextExporter>(doc.get()), model, file);
    // Checked before reading, since FileText gives "" for a missing file and the plain text row
    // would then pass with nothing written.
    ASSERT_TRUE(fs::exists(file));
    std::string const written = FileText(file);
    EXPECT_EQ(written.find("alpha text") != std::string::npos, GetParam().holdsNotes) << written;
    // Only plain text is expected to be empty, because the other formats have syntax of their own
    // around the notes.
    if (model.Format() == ExportFormat::kText) EXPECT_EQ(written, "");
    EXPECT_TRUE(exporter->Failures().empty());
}

// The kind serves as the test's name, so each must be unique and free of blanks and punctuation.
INSTANTIATE_TEST_SUITE_P(Kinds, EmptySelection,
                         ::testing::Values(EmptySelectionCase{"RTF", false},
                                           EmptySelectionCase{"doc", false},
                                           EmptySelectionCase{"text", false},
                                           EmptySelectionCase{"OPML", true},
                                           EmptySelectionCase{"Scrivener", true}),
                         [](auto const& info) { return std::string(info.param.kind); });

TEST_F(TextExport, TheSelectionScopeWritesTheSelectedNotes) {
    // A1 is selected without its parent A, so finding A1's text but not "alpha text" shows that a
    // selected child does not bring in the note above it.
    HypertextSelection(doc.get()).Select(NodeVector{c, a1});
    PlxExportModel model;
    model.exportScope = int64_t(ExportScope::kSelection);
    std::string const text = Exported(model);
    EXPECT_NE(text.find("about A1 here"), std::string::npos);
    EXPECT_EQ(text.find("alpha text"), std::string::npos);
}

TEST_F(TextExport, DocWritesTheSameRichTextAsRTF) {
    PlxExportModel model;
    RunExport(std::make_shared<TextExporter>(doc.get()), model, folder.Path("a.rtf"));
    model.exportKind = PlxExportModel::kDoc;
    RunExport(std::make_shared<TextExporter>(doc.get()), model, folder.Path("a.doc"));
    std::string const rtf = FileText(folder.Path("a.rtf"));
    // rfind with position 0 can match only at the very start, so this asks whether the file begins
    // with the RTF header. The default model is thus shown to write rich text.
    EXPECT_EQ(rtf.rfind("{\\rtf1", 0), 0u);
    // Compared byte for byte, so nothing that depends on the kind or the file name may enter the
    // rich text.
    EXPECT_EQ(FileText(folder.Path("a.doc")), rtf);
    platform::AttributedString read;
    platform::RtfReader::Read(rtf, read);
    EXPECT_NE(read.String().find("about A1 here"), std::string::npos);
}

// The proposed name is the export root's display name with the kind's extension; a cancelled
// panel leaves no file and no walk.
TEST_F(TextExport, TheSavePanelProposesTheRootsNameAndMayBeCancelled) {
    // No file is set on this chooser, which makes it answer like a cancelled panel while still
    // recording what it was asked.
    auto chooser = std::make_shared<test::FixedChooser>();
    auto exporter = std::make_shared<TextExporter>(doc.get());
    exporter->UseChooser(chooser);
    // A, not the document's root, is the export root here, which is why the proposed name is
    // "A.opml".
    exporter->IsExporting(a);
    PlxExportModel model;
    model.exportKind = PlxExportModel::kScrivener;
    EXPECT_FALSE(exporter->FinishPreparation(model));
    ASSERT_EQ(chooser->asked.size(), 1u);
    EXPECT_EQ(chooser->asked.front(), "HTML Export Folder|Export|A.opml");
    EXPECT_EQ(exporter->GetFile().UnixPath(), SFile::NoFile().UnixPath());
    EXPECT_FALSE(exporter->IsRunning());
}

// Replaced atomically rather than deleted first: a write that fails keeps what was there and
// becomes an error of the document.
TEST_F(TextExport, AFailedWriteKeepsTheOldFileAndIsADocumentError) {
    // The target is a folder with a file in it, which a written file cannot replace, so the write
    // fails whatever permissions the test runs with.
    std::string const target = folder.Path("taken");
    fs::create_directory(target);
    // The unnamed stream is destroyed at the end of this statement, so "old" is on disk before the
    // export starts.
    std::ofstream(folder.Path("taken/inside")) << "old";
    auto exporter = RunExport(std::make_shared<TextExporter>(doc.get()), PlxExportModel(), target);
    ASSERT_EQ(exporter->Failures().size(), 1u);
    EXPECT_EQ(FileText(folder.Path("taken/inside")), "old");
    EXPECT_GT(doc->ErrorList()->Count(), 0);
}

// Real-world check: the rich text reads back in unrtf with every note's name and text.
TEST_F(TextExport, UnrtfReadsTheNamesAndTexts) {
    std::string const file = folder.Path("doc.rtf");
    RunExport(std::make_shared<TextExporter>(doc.get()), PlxExportModel(), file);
    test::ToolRun const run = test::RunTool({"unrtf", "--text", file});
    // Whether the tool exists is known only after trying to run it. Without it the test is
    // skipped, not failed.
    if (!run.ran) GTEST_SKIP() << "unrtf is not installed";
    EXPECT_EQ(run.status, 0) << run.output;
    for (char const* expected : {"A1a1", "alpha text", "about A1 here", "c text"})
        EXPECT_NE(run.output.find(expected), std::string::npos) << expected << run.output;
}

// Real-world check: OPML and Scrivener files are well-formed XML that our OPML reader reads back
// into the same outline.
TEST_F(TextExport, OpmlPassesXmllintAndReadsBack) {
    for (char const* kind : {PlxExportModel::kOPML, PlxExportModel::kScrivener}) {
        PlxExportModel model;
        model.exportKind = kind;
        std::string const file = folder.Path(std::string(kind) + ".opml");
        RunExport(std::make_shared<TextExporter>(doc.get()), model, file);
        std::string const written = FileText(file);
        bool ran = false;
        // When xmllint could not be run, ran stays false and the check passes, leaving the
        // read-back below to judge the file. The call must stand left of the test of ran, because
        // it sets it.
        EXPECT_TRUE(test::XmllintAccepts(written, &ran) || !ran) << written;
        // A new document for each kind, so that notes read from the OPML file cannot satisfy the
        // checks on the Scrivener one.
        Hypertext readBack;
        Node* top = readBack.GetRoot();
        OPMLReader reader(top);
        ASSERT_TRUE(reader.Parse(written)) << reader.ErrorMessage();
        ModelHold hold(readBack.Lock());
        // A is looked for directly below the new root, so the export must not write its own root
        // as a further level. The lock held is that of the second document, not of doc.
        Node* readA = HTPath("/A").Get(top);
        ASSERT_TRUE(readA) << written;
        EXPECT_TRUE(HTPath("/A/A1/A1a/A1a1").Get(top)) << written;
        EXPECT_EQ(NodeText(readA).GetText(), "alpha text");
    }
}

// --- The outline. ---

class OutlineExport : public TextExport {
protected:
    // Starts from the exporter's own model, not a default one, so that only the style and kind are
    // changed. The title is built for one note alone, without a walk.
    platform::AttributedString Title(Node const* note, OutlineStyle style,
                                     char const* kind = PlxExportModel::kRTF) {
        OutlineExporter exporter(doc.get());
        PlxExportModel model = exporter.Model();
        model.outlineType = int64_t(style);
        model.exportKind = kind;
        exporter.SetModel(model);
        ModelHold hold(doc->Lock());
        return exporter.TitleString(note);
    }
};

// A title is one tab for each level counted from one, then the marker with its closing tab, then
// the name. C is at the top and third among its siblings, B counted; A1a is on the third level,
// where Harvard uses plain numbers, hence three tabs and "1.".
TEST_F(OutlineExport, HarvardWritesTabsRomanNumeralAndName) {
    EXPECT_EQ(Title(c, OutlineStyle::kHarvard).String(), "\tIII.\tC");
    EXPECT_EQ(Title(a1a, OutlineStyle::kHarvard).String(), "\t\t\t1.\tA1a");
}

// A1 is on the second level, which gives two tabs; the third is the plain style's marker, a tab
// with no number.
TEST_F(OutlineExport, PlainWritesTabsAndNamesAndTextHasNoStyle) {
    EXPECT_EQ(Title(a1, OutlineStyle::kPlain).String(), "\t\t\tA1");
    platform::AttributedString const text = Title(a1, OutlineStyle::kPlain, PlxExportModel::kText);
    EXPECT_EQ(text.String(), "\t\t\tA1");
    EXPECT_TRUE(text.Runs().front().attributes.fontName.empty());
    EXPECT_TRUE(text.Runs().front().attributes.paragraph.tabStops.empty());
}

// The first stop is at 0, so the sixteenth lies at 15 times 36, which is 540.
TEST_F(OutlineExport, TheParagraphStyleHasSixteenTabStopsEveryThirtySixPoints) {
    std::vector<platform::TabStop> const stops =
        Title(a, OutlineStyle::kHarvard).Runs().front().attributes.paragraph.tabStops;
    ASSERT_EQ(stops.size(), 16u);
    EXPECT_EQ(stops.front().location, 0);
    EXPECT_EQ(stops.back().location, 540);
}

// The alias goes after the root's youngest child, so the numbers of the notes before it do not
// change. Each style is checked on one note: italic must come from being an alias and not appear
// on B, whose strike and bold come from its own attributes.
TEST_F(OutlineExport, AliasesAreItalicStruckNamesStruckSizesTheNotesOwn) {
    Node* alias = NodeMaker(doc.get()).MakeAlias(a, root, root->YoungestSon());
    b->SetBoolean("NameStrike", true);
    b->SetBoolean("NameBold", true);
    b->Set("OutlineTextSize", std::string("150"));
    auto const aliasStyle = Title(alias, OutlineStyle::kHarvard).Runs().front().attributes;
    EXPECT_TRUE(aliasStyle.italic);
    auto const struck = Title(b, OutlineStyle::kHarvard).Runs().front().attributes;
    EXPECT_TRUE(struck.strikethrough);
    EXPECT_TRUE(struck.bold);
    EXPECT_FALSE(struck.italic);
    EXPECT_EQ(struck.fontSize, 24);
}

// Notes left out of HTML exports are still in the outline; texts are not written.
TEST_F(OutlineExport, EveryNoteIsWrittenWithoutItsText) {
    // Uses the exporter's model as it comes, whose default style already numbers with Roman
    // numerals. B stands for the notes left out of exports and C1 for children that are not
    // exported; both must appear.
    OutlineExporter exporter(doc.get());
    ModelHold hold(doc->Lock());
    std::string const text = exporter.ExportedString().String();
    EXPECT_NE(text.find("II.\tB\n"), std::string::npos) << text;
    EXPECT_NE(text.find("C1\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("alpha"), std::string::npos) << text;
}

// Markers by style, level and number.
struct MarkerCase {
    OutlineStyle style;
    // Levels count from 0 but item numbers from 1.
    int64_t level;
    int64_t number;
    char const* marker;
};

class OutlineMarkers : public ::testing::TestWithParam<MarkerCase> {};

TEST_P(OutlineMarkers, MarkerForTheItemNumber) {
    PlxExportModel model;
    model.outlineType = int64_t(GetParam().style);
    EXPECT_EQ(model.TextListFor(GetParam().level).MarkerForItemNumber(GetParam().number),
              GetParam().marker);
}

// Harvard goes through capital Roman, capital letters, numbers, small letters and small Roman by
// level, and level 7 uses numbers. 1994 is M, CM, XC, IV, that is 1000 + 900 + 90 + 4; item 27
// comes after Z and doubles to AA. A style value outside the known ones, here 9, gives plain
// numbers.
INSTANTIATE_TEST_SUITE_P(
    Styles, OutlineMarkers,
    ::testing::Values(MarkerCase{OutlineStyle::kHarvard, 0, 4, "IV.\t"},
                      MarkerCase{OutlineStyle::kHarvard, 0, 1994, "MCMXCIV.\t"},
                      MarkerCase{OutlineStyle::kHarvard, 1, 2, "B.\t"},
                      MarkerCase{OutlineStyle::kHarvard, 1, 27, "AA.\t"},
                      MarkerCase{OutlineStyle::kHarvard, 2, 3, "3.\t"},
                      MarkerCase{OutlineStyle::kHarvard, 3, 3, "c.\t"},
                      MarkerCase{OutlineStyle::kHarvard, 4, 9, "ix.\t"},
                      MarkerCase{OutlineStyle::kHarvard, 7, 9, "9.\t"},
                      MarkerCase{OutlineStyle::kBullets, 0, 5, "\u2022\t"},
                      MarkerCase{OutlineStyle::kBullets, 2, 5, "\u25E6\t"},
                      MarkerCase{OutlineStyle::kBullets, 3, 5, "\u2043\t"},
                      MarkerCase{OutlineStyle::kNumbers, 5, 12, "12.\t"},
                      MarkerCase{OutlineStyle(9), 0, 2, "2.\t"},
                      MarkerCase{OutlineStyle::kPlain, 0, 2, "\t"}));

}  // namespace
}  // namespace plx
