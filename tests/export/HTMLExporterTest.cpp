/*
 * Exports a small document into a temporary folder and compares the files found there with the
 * expected ones. Most tests call Run, which walks the document at once with a new exporter, then
 * change notes or files and run again. Whether a page was rewritten is told by setting its
 * modification time back an hour and looking at it after the next walk. Other tests put links,
 * pipes and folders in the way, or start the export through the facade, where the walk can run on
 * the document's agent queue.
 */
#include "export/HTMLExporter.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "ExportTestSupport.h"
#include "action/PlxError.h"
#include "document/PlxDocument.h"
#include "document/Prefs.h"
#include "export/AttributeBrowserExporter.h"
#include "export/ExportFileManager.h"
#include "export/SingleNoteExporter.h"
#include "model/DocumentTrust.h"
#include "model/HypertextFacade.h"
#include "model/NodeSettings.h"
#include "platform/core/Clock.h"
#include "platform/core/OperationQueue.h"
#include "startup/CoreServices.h"
#include "support/TempFolder.h"

namespace plx {
namespace {

namespace fs = std::filesystem;

// Records what the walk tells the bar; may stop the exporter at a given update.
class RecordingBar : public ProgressBarView {
public:
    // The labels in the order they came; their number is also the count of updates that stopAfter
    // is compared with.
    std::vector<std::string> labels;
    // Stays -1 if the walk does not call SetMax.
    double max = -1;
    // Not owned: the exporter must live as long as updates can arrive. Null means the bar just
    // records.
    Exporter* stopAt = nullptr;
    size_t stopAfter = 0;

    void SetMax(double value) override { max = value; }
    void Update(std::string const& label, double) override {
        labels.push_back(label);
        // The label is added first, so stopAfter counts from 1, and 0 stops nothing.
        if (stopAt && labels.size() == stopAfter) stopAt->Stop();
    }
};

// Gives an empty string for a file that cannot be opened, so a comparison with an empty text would
// not notice a missing file.
std::string ReadAll(std::string const& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream contents;
    contents << in.rdbuf();
    return contents.str();
}

// A small document: a template under a container that is not exported, notes with children, a
// note that is not exported but whose children are, a note whose children are not.
class HTMLExport : public test::ExportDocument {
protected:
    void SetUp() override {
        ExportDocument::SetUp();
        Node* templates = Make("Templates");
        // Both settings are needed: HTMLDontExport alone still lets children through, as B and B1
        // below show, and the template would get a page of its own.
        templates->SetBoolean("HTMLDontExport", true);
        templates->SetBoolean("HTMLExportChildren", false);
        // Each page is just the note's name in a paragraph, so the expected contents can be read
        // off the names.
        page = Make("page", templates, "<p>^title^</p>");
        page->SetBoolean("IsTemplate", true);
        root->Set("HTMLExportTemplate", std::string("/Templates/page"));
        a = Make("A");
        a1 = Make("A1", a);
        Make("A2", a);
        Node* b = Make("B");
        b->SetBoolean("HTMLDontExport", true);
        Make("B1", b);
        Node* c = Make("C");
        c->SetBoolean("HTMLExportChildren", false);
        Make("C1", c);
        // With the folder stored in the document, Run needs no chooser.
        NodeSettings(doc.get()).SetExportFolder(SFile(folder.Root().string()));
    }
    void TearDown() override {
        InstallCoreServices();
        ExportDocument::TearDown();
    }
    // Exports through an exporter that is not shared: the walk runs at once.
    std::unique_ptr<HTMLExporter> Run() {
        // A new exporter for each call means that Failures and HandledCount speak of this walk
        // alone. The template has to be loaded before DoExport.
        auto exporter = std::make_unique<HTMLExporter>(doc.get());
        exporter->LoadTemplate();
        exporter->DoExport();
        return exporter;
    }
    // The directory iterator gives no fixed order, hence the sort. Folders end in a slash and do
    // not get entered when they are links. In byte order '.' comes before '/', so "A.html" stands
    // before "A/" in the expected lists.
    std::vector<std::string> Files() const {
        std::vector<std::string> files;
        for (auto const& entry : fs::recursive_directory_iterator(folder.Root()))
            files.push_back(fs::relative(entry.path(), folder.Root()).string() +
                            (entry.is_directory() ? "/" : ""));
        std::sort(files.begin(), files.end());
        return files;
    }

    test::TempFolder folder{"plx-export"};
    Node* page = nullptr;
    Node* a = nullptr;
    Node* a1 = nullptr;
};

TEST_F(HTMLExport, WritesTheExpectedTreeOfPages) {
    std::unique_ptr<HTMLExporter> exporter = Run();
    // B has no page but still a folder, since B1 needs one; C has a page and no folder, since C1
    // is left out.
    EXPECT_EQ(Files(), (std::vector<std::string>{"A.html", "A/", "A/A1.html", "A/A2.html", "B/",
                                                 "B/B1.html", "C.html"}));
    EXPECT_EQ(ReadAll(folder.Path("A/A1.html")), "<p>A1</p>");
    EXPECT_TRUE(exporter->Failures().empty());
    // The number of notes counted from the tree must agree with the number the walk handled.
    EXPECT_EQ(exporter->CountExportedNotes(root), exporter->HandledCount());
}

TEST_F(HTMLExport, ASecondExportRewritesNothing) {
    Run();
    fs::file_time_type const old = fs::last_write_time(folder.Path("A.html"));
    fs::last_write_time(folder.Path("A.html"), old - std::chrono::hours(1));
    // Read back rather than computed, because the file system may store the time more coarsely
    // than it was given.
    fs::file_time_type const marked = fs::last_write_time(folder.Path("A.html"));
    Run();
    EXPECT_EQ(fs::last_write_time(folder.Path("A.html")), marked);
    // Fixes the file name, so that the new note name changes the page's contents and not its path.
    a->Set("HTMLExportFileName", std::string("A"));
    a->SetName("A & B");
    Run();
    EXPECT_EQ(ReadAll(folder.Path("A.html")), "<p>A &amp; B</p>");
}

// What a second walk finds where a page ("<p>A1</p>") goes, in a folder it did not make.
struct OldPage {
    enum class Kind { kFile, kLinkInside, kPipe };
    char const* label;
    // For kLinkInside the page is a link to kept.html, which lies in the export folder itself.
    Kind kind;
    std::string contents;  // of the file, or of the file the link leads to
    // Not looked at for a pipe, which has no marked time to compare.
    bool rewritten;
};

class HTMLExportOldPage : public HTMLExport, public ::testing::WithParamInterface<OldPage> {};

TEST_P(HTMLExportOldPage, IsRewrittenOnlyWhenItDiffers) {
    OldPage const& c = GetParam();
    // The first walk makes folder A, in which the old page is then replaced.
    Run();
    std::string const page = folder.Path("A/A1.html");
    std::string const kept = folder.Path("kept.html");
    // The name must be free, or neither the pipe nor the link could be created.
    fs::remove(page);
    if (c.kind == OldPage::Kind::kPipe) {
        ASSERT_EQ(::mkfifo(page.c_str(), 0600), 0);
    } else if (c.kind == OldPage::Kind::kLinkInside) {
        std::ofstream(kept, std::ios::binary) << c.contents;
        fs::create_symlink(kept, page);
    } else {
        std::ofstream(page, std::ios::binary) << c.contents;
    }
    // The file whose contents and time count: behind a link that is the target, not the link.
    std::string const real = c.kind == OldPage::Kind::kLinkInside ? kept : page;
    fs::file_time_type marked{};
    if (c.kind != OldPage::Kind::kPipe) {
        fs::last_write_time(real, fs::last_write_time(real) - std::chrono::hours(1));
        marked = fs::last_write_time(real);
    }
    std::unique_ptr<HTMLExporter> const again = Run();
    EXPECT_TRUE(again->Failures().empty());
    // Reading also shows that the pipe has given way to a regular file, since opening a pipe that
    // nobody writes to would block here.
    EXPECT_EQ(ReadAll(real), "<p>A1</p>");
    // A link is followed, as a first walk's write follows it: its target is replaced.
    EXPECT_EQ(fs::is_symlink(page), c.kind == OldPage::Kind::kLinkInside);
    if (c.kind != OldPage::Kind::kPipe) {
        EXPECT_EQ(fs::last_write_time(real) != marked, c.rewritten);
    }
}

// The new page has 9 bytes. The longer row has 10 and the shorter one 8, while sameLength has 9
// too, so there the contents alone tell them apart. The labels become part of the test names and
// must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Kinds, HTMLExportOldPage,
    ::testing::Values(OldPage{"same", OldPage::Kind::kFile, "<p>A1</p>", false},
                      OldPage{"longer", OldPage::Kind::kFile, "<p>A1</p>\n", true},
                      OldPage{"shorter", OldPage::Kind::kFile, "<p>A1</p", true},
                      OldPage{"sameLength", OldPage::Kind::kFile, "<p>B1</p>", true},
                      OldPage{"empty", OldPage::Kind::kFile, "", true},
                      OldPage{"linkSame", OldPage::Kind::kLinkInside, "<p>A1</p>", false},
                      OldPage{"linkOther", OldPage::Kind::kLinkInside, "old", true},
                      // A pipe named like the page must not hold the walk up.
                      OldPage{"pipe", OldPage::Kind::kPipe, "", true}),
    [](::testing::TestParamInfo<OldPage> const& info) { return std::string(info.param.label); });

TEST_F(HTMLExport, ADifferenceWhereTheOldFileHadBlanksIsRewritten) {
    Run();
    // The old page has two blanks where the new one has a letter, so a comparison that skipped
    // over blanks or a write that left old bytes behind would show.
    std::ofstream(folder.Path("A.html"), std::ios::binary) << "<p>  </p>";
    Run();
    EXPECT_EQ(ReadAll(folder.Path("A.html")), "<p>A</p>");
}

TEST_F(HTMLExport, WithoutATemplateEveryPageSaysSo) {
    // A missing template does not stop the walk: pages are still written, with a fixed text in
    // place of their contents.
    root->Set("HTMLExportTemplate", std::string());
    Run();
    EXPECT_EQ(ReadAll(folder.Path("A/A1.html")), Exporter::kMissingTemplateText);
}

TEST_F(HTMLExport, ProgressEveryFiveNotesWithTheTopLevelName) {
    // A gets twelve children, A1 to A12. With A itself, B1 and C that makes 15 pages; B is not
    // counted.
    for (int i = 3; i <= 12; ++i) Make("A" + std::to_string(i), a);
    auto bar = std::make_shared<RecordingBar>();
    HTMLExporter exporter(doc.get());
    exporter.UseProgressBar(bar);
    exporter.LoadTemplate();
    exporter.DoExport();
    EXPECT_EQ(bar->max, 15);
    // Updates come at notes 1, 5, 10 and 15, which are A, A4, A9 and C. A note below the top level
    // is shown after the name of its top-level ancestor, and C stands alone.
    std::vector<std::string> const expected{"A", "A ... A4", "A ... A9", "C"};
    EXPECT_EQ(bar->labels, expected);
}

TEST_F(HTMLExport, StoppingKeepsWrittenPagesAndWritesNoMore) {
    auto bar = std::make_shared<RecordingBar>();
    HTMLExporter exporter(doc.get());
    bar->stopAt = &exporter;
    bar->stopAfter = 1;
    exporter.UseProgressBar(bar);
    exporter.LoadTemplate();
    exporter.DoExport();
    // The stop comes during the first update, at A: its page is kept, and not even the folder for
    // its children is made.
    EXPECT_EQ(Files(), (std::vector<std::string>{"A.html"}));
}

TEST_F(HTMLExport, TheCommandRunsForATrustedDocumentOnly) {
    // The command reads the page and its output is what gets written, so the tags turn to capitals
    // as well.
    a1->Set("HTMLExportCommand", std::string("tr a-z A-Z"));
    // Keeps the path the same when the note is renamed below, so the second walk meets the file of
    // the first.
    a1->Set("HTMLExportFileName", std::string("A1"));
    DocumentTrust::Install([this](Hypertext const* asked) { return asked == doc.get(); });
    Run();
    EXPECT_EQ(ReadAll(folder.Path("A/A1.html")), "<P>A1</P>");
    DocumentTrust::Install(nullptr);
    // The rename makes the page differ from its file; without it an untouched file would prove
    // nothing about the refusal.
    a1->SetName("Changed");
    std::unique_ptr<HTMLExporter> refused = Run();
    // Departure: a refused command leaves the page's file as it was.
    EXPECT_EQ(ReadAll(folder.Path("A/A1.html")), "<P>A1</P>");
    // One failure in all: the pages without a command are exported as before.
    ASSERT_EQ(refused->Failures().size(), 1u);
    EXPECT_EQ(refused->Failures()[0].reason, Exporter::kCommandRefused);
    EXPECT_GT(doc->ErrorList()->Count(), 0);
}

TEST_F(HTMLExport, FailedWritesKeepOldFilesAndAreAllReported) {
    Run();
    // A folder where a page goes, and a file where a folder goes: neither can be replaced.
    fs::remove(folder.Path("C.html"));
    fs::create_directory(folder.Path("C.html"));
    fs::remove_all(folder.Path("A"));
    std::ofstream(folder.Path("A"), std::ios::binary) << "old";
    a1->SetName("changed");
    std::unique_ptr<HTMLExporter> exporter = Run();
    EXPECT_TRUE(fs::is_directory(folder.Path("C.html")));
    EXPECT_EQ(ReadAll(folder.Path("A")), "old");
    std::vector<Exporter::Failure> const failures = exporter->Failures();
    // Folder A fails once, not once for each of its two children, and C.html adds the second
    // failure. They are listed in the order of the walk, A before C.
    ASSERT_EQ(failures.size(), 2u);
    EXPECT_EQ(failures[0].reason, Exporter::kFolderFailed);
    EXPECT_EQ(failures[1].reason, Exporter::kWriteFailed);
    EXPECT_GT(doc->ErrorList()->Count(), 0);
}

TEST_F(HTMLExport, NothingIsWrittenOutsideTheExportFolder) {
    test::TempFolder outside("plx-outside");
    // Read as folders, the name leads from A through x and three steps up, to escaped.html beside
    // the export folder, which is where the check below looks.
    a1->Set("HTMLExportFileName", std::string("x:..:..:..:escaped"));
    // B1 is the one note that needs folder B, so this link accounts for one failure.
    fs::create_directory_symlink(outside.Root(), folder.Path("B"));
    // A page's own file that is a link leading out, met again by a second walk.
    test::TempFolder elsewhere("plx-outside");
    std::string const victim = elsewhere.Make("victim.html", "old");
    fs::create_symlink(victim, folder.Path("C.html"));
    std::unique_ptr<HTMLExporter> exporter = Run();
    // A second walk must refuse the same three places again instead of accepting what it finds
    // there.
    std::unique_ptr<HTMLExporter> again = Run();
    EXPECT_TRUE(outside.Listing("").empty());
    EXPECT_EQ(ReadAll(victim), "old");
    EXPECT_FALSE(fs::exists(folder.Root().parent_path() / "escaped.html"));
    for (Exporter const* each : {exporter.get(), again.get()}) {
        std::vector<Exporter::Failure> const failures = each->Failures();
        ASSERT_EQ(failures.size(), 3u);
        for (Exporter::Failure const& failure : failures)
            EXPECT_EQ(failure.reason, Exporter::kOutsideFolder) << failure.path;
    }
}

// Below a folder it resolved, a walk looks at each folder's own name: a link there, however
// deep, is resolved whole, followed when it stays inside and refused when it leads out.
TEST_F(HTMLExport, ALinkDeepInTheTreeIsFollowedOnlyInside) {
    Node* deep = Make("deep", a1);
    Make("deeper", deep);
    test::TempFolder outside("plx-outside");
    // Made by hand, so that the link can be in place before the first walk. A1's own page lies in
    // A, above the link, and is not affected by it.
    fs::create_directory(folder.Path("A"));
    fs::create_directory_symlink(outside.Root(), folder.Path("A/A1"));
    std::unique_ptr<HTMLExporter> exporter = Run();
    EXPECT_TRUE(outside.Listing("").empty());
    std::vector<Exporter::Failure> const failures = exporter->Failures();
    // The number of failures is left open; what matters is that each one has the same reason.
    ASSERT_FALSE(failures.empty());
    for (Exporter::Failure const& failure : failures)
        EXPECT_EQ(failure.reason, Exporter::kOutsideFolder) << failure.path;

    // Removes the link itself, not the folder it leads to.
    fs::remove(folder.Path("A/A1"));
    fs::create_directory(folder.Path("kept"));
    fs::create_directory_symlink(folder.Path("kept"), folder.Path("A/A1"));
    EXPECT_TRUE(Run()->Failures().empty());
    EXPECT_EQ(ReadAll(folder.Path("kept/deep.html")), "<p>deep</p>");
    EXPECT_EQ(ReadAll(folder.Path("kept/deep/deeper.html")), "<p>deeper</p>");
}

// A walk names pages and folders relative to folders it holds open, fewer than this chain is
// deep: every page is written, and a link met far down is still followed only inside.
TEST_F(HTMLExport, AChainDeeperThanTheFoldersKeptOpenFollowsLinksOnlyInside) {
    Node* at = a1;
    std::string path = "A/A1";
    // Makes 100 nested notes but adds 99 levels to the path, which thus ends at the folder that
    // holds the last note's page.
    for (int depth = 0; depth < 100; ++depth) {
        at = Make("c", at);
        if (depth < 99) path += "/c";
    }
    EXPECT_TRUE(Run()->Failures().empty());
    EXPECT_EQ(ReadAll(folder.Path(path + "/c.html")), "<p>c</p>");

    test::TempFolder outside("plx-outside");
    std::ofstream(outside.Root() / "kept.html") << "theirs";
    // Each level is two characters, "/c", so cutting 20 goes up ten levels. The page replaced
    // there has a real folder beside it, and the walk can still go on below.
    std::string const linked = path.substr(0, path.size() - 20);
    fs::remove(folder.Path(linked + "/c.html"));
    fs::create_symlink(outside.Root() / "kept.html", folder.Path(linked + "/c.html"));
    // The deepest folder moves to the top of the export folder and a link takes its place, so the
    // last page has to be written through a link that stays inside.
    fs::rename(folder.Path(path), folder.Path("moved"));
    fs::create_directory_symlink(folder.Path("moved"), folder.Path(path));
    // The page moved along with its folder; it is removed so that finding it later proves it was
    // written again.
    fs::remove(folder.Path("moved/c.html"));
    std::vector<Exporter::Failure> const failures = Run()->Failures();
    // Just the page that leads outside fails; the pages below it and the link to the moved folder
    // cause no failure.
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].reason, Exporter::kOutsideFolder);
    EXPECT_EQ(ReadAll((outside.Root() / "kept.html").string()), "theirs");
    EXPECT_EQ(ReadAll(folder.Path("moved/c.html")), "<p>c</p>");
}

// Far deeper than the folders a walk keeps open, each level holding a container and a note of
// the same name: every page is named by its place in the chain, numbered beside its namesake,
// and holds its own text; nothing else is written, and a second export rewrites nothing.
TEST_F(HTMLExport, ADeepChainsPagesAreNamedByTheirPlaceInTheChain) {
    constexpr int kDepth = 150;
    Run();
    // Starts from the seven entries of the fixture's own document, so the full listing can be
    // compared and a stray file anywhere is noticed.
    std::vector<std::string> expected = Files();
    Node* at = Make("deep");
    std::string folderPath = "deep/";
    expected.push_back("deep.html");
    for (int depth = 0; depth < kDepth; ++depth) {
        // The container is made before its namesake and keeps the plain name: its page is c.html
        // and its folder c/, while the second note becomes c_1.html.
        Node* container = Make("c", at);
        Make("c", at);
        expected.push_back(folderPath);
        expected.push_back(folderPath + "c.html");
        expected.push_back(folderPath + "c_1.html");
        at = container;
        folderPath += "c/";
    }
    std::sort(expected.begin(), expected.end());
    std::unique_ptr<HTMLExporter> const first = Run();
    EXPECT_TRUE(first->Failures().empty());
    EXPECT_EQ(Files(), expected);
    // The last container has no children and so no folder. Cutting the final "c/" gives the folder
    // at depth 149, where the last two pages lie.
    std::string const deepest = folderPath.substr(0, folderPath.size() - 2);
    EXPECT_EQ(ReadAll(folder.Path(deepest + "c.html")), "<p>c</p>");
    EXPECT_EQ(ReadAll(folder.Path(deepest + "c_1.html")), "<p>c</p>");
    fs::file_time_type const old = fs::last_write_time(folder.Path(deepest + "c_1.html"));
    fs::last_write_time(folder.Path(deepest + "c_1.html"), old - std::chrono::hours(1));
    fs::file_time_type const marked = fs::last_write_time(folder.Path(deepest + "c_1.html"));
    EXPECT_TRUE(Run()->Failures().empty());
    EXPECT_EQ(fs::last_write_time(folder.Path(deepest + "c_1.html")), marked);
    // The numbering must come out the same again: a c_2.html made because c_1.html already exists
    // would show here.
    EXPECT_EQ(Files(), expected);
}

TEST_F(HTMLExport, ACancelledPanelWritesNothing) {
    auto exporter = std::make_shared<HTMLExporter>(doc.get());
    HypertextFacade facade(doc.get());
    // One facade and one exporter serve all three exports, so a cancelled panel must leave both
    // ready for the next one.
    facade.ExportWith(exporter);
    facade.Export(true);
    EXPECT_TRUE(Files().empty()) << "no chooser installed means cancelled";
    auto chooser = std::make_shared<test::FixedChooser>();
    exporter->UseChooser(chooser);
    facade.Export(true);
    EXPECT_TRUE(Files().empty());
    // Cancelling must not overwrite the folder stored in the document.
    EXPECT_EQ(NodeSettings(doc.get()).ExportFolder().NSPath(), folder.Root().string());
    chooser->folder = SFile(folder.Root().string());
    facade.Export(true);
    // The exporter is shared here, unlike in Run, so the main queue is driven before the folder is
    // looked at.
    platform::MainQueue::Get().RunUntilIdle();
    EXPECT_FALSE(Files().empty());
    EXPECT_EQ(chooser->asked.back(), "HTML Export Folder|Export");
}

TEST_F(HTMLExport, SingleNoteAndAttributeBrowserExports) {
    auto chooser = std::make_shared<test::FixedChooser>();
    chooser->file = SFile(folder.Path("one.html"));
    SingleNoteExporter single(doc.get());
    single.UseChooser(chooser);
    // The note is named first, because Prepare already offers a file name made from it, A1.html;
    // the file the chooser returns decides where the page goes.
    single.IsExporting(a1);
    ASSERT_TRUE(single.Prepare(true));
    single.ExportDocument();
    EXPECT_EQ(ReadAll(folder.Path("one.html")), "<p>A1</p>");
    EXPECT_EQ(chooser->asked.back(), "HTML Export Folder|Export|A1.html");

    chooser->file = SFile(folder.Path("table.rtf"));
    AttributeBrowserExporter table(doc.get());
    table.UseChooser(chooser);
    table.SetResult(platform::AttributedString("cell"));
    table.Export(true);
    EXPECT_EQ(chooser->asked.back(), "Attribute Browser Export|Export|data.rtf");
    std::string const rtf = ReadAll(folder.Path("table.rtf"));
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // file begins with the RTF header.
    EXPECT_EQ(rtf.rfind("{\\rtf", 0), 0u);
    EXPECT_NE(rtf.find("cell"), std::string::npos);
}

TEST_F(HTMLExport, URLsAndTheActionLanguage) {
    HTMLExporter exporter(doc.get());
    ExportTemplate const relative("^value(1)", &exporter, nullptr);
    EXPECT_EQ(relative.URLFor(a1, a), "A/A1.html");
    // Set after the template object was made, yet it counts: the address is put together at each
    // call, with a slash added after the prefix.
    doc->GetPreferences()->fExportURL = "http://example.org";
    EXPECT_EQ(relative.URLFor(a1, a), "http://example.org/A/A1.html");
    // The preference is still set at this point, so the root path takes precedence over it.
    exporter.RootPath("root/");
    EXPECT_EQ(relative.URLFor(a1, a), "root/A/A1.html");
    EXPECT_EQ(HTMLExporter::ExportString(a1, page), "<p>A1</p>");
}

// The walk runs on the document's agent queue and never waits for the main thread: a main thread
// that blocks on the agent queue, without driving the main queue, still sees the walk end.
TEST_F(HTMLExport, TheWalkRunsOnTheAgentQueueWithoutWaitingForTheMainThread) {
    // Taken before the move, which leaves the fixture's pointer empty; from then on the document
    // object owns the hypertext.
    Hypertext* hypertext = doc.get();
    std::shared_ptr<PlxDocument> object = PlxDocument::Create(std::move(doc));
    auto chooser = std::make_shared<test::FixedChooser>();
    chooser->folder = SFile(folder.Root().string());
    auto exporter = std::make_shared<HTMLExporter>(hypertext);
    exporter->UseChooser(chooser);
    exporter->UseProgressBar(std::make_shared<RecordingBar>());
    HypertextFacade facade(hypertext);
    facade.ExportWith(exporter);
    facade.Export(true);
    // Blocks without running the main queue, so a walk that waited for the main thread would hang
    // here.
    object->AgentQueue()->WaitUntilAllFinished();
    EXPECT_FALSE(exporter->IsRunning());
    EXPECT_TRUE(facade.CanExport());
    EXPECT_EQ(ReadAll(folder.Path("A/A2.html")), "<p>A2</p>");
    // Stopped from the main thread before the walk began: nothing more is written.
    fs::remove_all(folder.Path("A"));
    facade.Export(true);
    exporter->Stop();
    object->AgentQueue()->WaitUntilAllFinished();
    platform::MainQueue::Get().RunUntilIdle();
    object.reset();
    // Moves time a second ahead without waiting, so that main-queue work put off by up to that
    // long can run before the test ends.
    platform::TestClock clock;
    clock.Advance(std::chrono::seconds(1));
    platform::MainQueue::Get().RunUntilIdle();
}

}  // namespace
}  // namespace plx
