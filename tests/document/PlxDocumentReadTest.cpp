/*
 * Checks what a document does with files: reading them by type, refusing bad ones, reverting,
 * naming the root, saving, and telling others about it. The tests write a small file, open it
 * through the fixture or with ReadFromPath, and examine the resulting notes, error text, edited
 * state and logs. A recurring rule is that a failed read changes nothing: a new document stays
 * empty, and a reverted one keeps its notes and unsaved edits. The later tests follow a document
 * through the saved-file hook, the trust gate and the progress callback, which are installed
 * before the reads or saves they observe.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "action/TrustGate.h"
#include "attributes/AttributeInfo.h"
#include "document/PlxDocument.h"
#include "document/PlxDocumentTestSupport.h"
#include "document/QelvoReader.h"
#include "model/HypertextFacade.h"
#include "model/NodeName.h"
#include "startup/CoreServices.h"
#include "support/CaseName.h"

namespace plx {
namespace {

using test::ChildNames;
using test::DocumentText;
using test::operator<<;

// --- The read road, by type ---

struct ReadRoadCase {
    std::string name;
    std::string type;
    std::string contents;  // "" for the good document file
    bool opens = false;
    // Searched for as a substring. An empty string is found in any text, so a refusing case that
    // leaves it empty checks only that the open fails.
    std::string message;    // part of the error when it does not open
    bool untitled = false;  // opens without a file that a save would overwrite
    std::vector<std::string> children;
};

// The same shape as kOneNote below, which opens; only the version is raised from 2 to 3, so the
// version alone causes the refusal.
std::string const kVersion3 =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plenthorn version=\"3\" revision=\"1\">"
    "<item ID=\"1\" Creator=\"x\"><item ID=\"2\" Creator=\"x\"/></item></plenthorn>\n";

class PlxDocumentReadRoadTest : public test::PlxDocumentFixture,
                                public ::testing::WithParamInterface<ReadRoadCase> {};

TEST_P(PlxDocumentReadRoadTest, OpensOrRefusesByType) {
    ReadRoadCase const& c = GetParam();
    std::string const contents = c.contents.empty() ? DocumentText({"one", "two"}) : c.contents;
    // The file has the same name whatever the case, so the type passed to Open decides how it is
    // read, not the extension.
    std::string const path = Make("files/Notes.plx", contents);
    std::string error;
    auto document = Open(path, c.type, &error);
    // The reader's error is printed when the outcome is not the expected one, which covers both an
    // unexpected refusal and an unexpected success.
    ASSERT_EQ(document != nullptr, c.opens) << error;
    if (!c.opens) {
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        return;
    }
    EXPECT_EQ(document->IsUntitled(), c.untitled);
    EXPECT_EQ(ChildNames(document->GetHypertext()), c.children);
    // Opening or importing does not count as an edit, even when the result is untitled.
    EXPECT_FALSE(document->IsDocumentEdited());
    if (c.untitled) {
        // Nothing can be saved over the file it came from.
        std::string saveError;
        // An import has no file of its own, so a plain Save must fail with a message. Comparing
        // the bytes afterwards shows that the source was not touched on the way.
        EXPECT_FALSE(document->Save(&saveError));
        EXPECT_FALSE(saveError.empty());
        EXPECT_EQ(test::ReadWholeFile(path), contents);
    }
}

// Three outcomes are covered: the document's own format opens with its file, foreign formats open
// untitled, and damaged or newer input is refused. The sibling format and an unknown type still
// open, but without notes.
INSTANTIATE_TEST_SUITE_P(
    Types, PlxDocumentReadRoadTest,
    ::testing::Values(
        ReadRoadCase{"OwnFile", PlxDocument::kDocumentType, "", true, "", false, {"one", "two"}},
        ReadRoadCase{
            "OwnFileByIdentifier", PlxDocument::kDocumentUTI, "", true, "", false, {"one", "two"}},
        ReadRoadCase{"DamagedFile",
                     PlxDocument::kDocumentType,
                     "<plenthorn version=\"2\"><item ID=\"1\"",
                     false,
                     "XML error:",
                     false,
                     {}},
        ReadRoadCase{"NewerFormat", PlxDocument::kDocumentType, kVersion3, false, "", false, {}},
        ReadRoadCase{"OpmlImportedUntitled",
                     PlxDocument::kOPMLType,
                     "<opml><body><outline text=\"a\"/><outline text=\"b\"/></body></opml>",
                     true,
                     "",
                     true,
                     {"a", "b"}},
        ReadRoadCase{"MalformedOpml",
                     PlxDocument::kOPMLType,
                     "<opml><body><outline>",
                     false,
                     "XML error:",
                     false,
                     {}},
        ReadRoadCase{"ScrivenerFileIsNoProject",
                     PlxDocument::kScrivenerType,
                     "x",
                     false,
                     "It is not a Scrivener project.",
                     false,
                     {}},
        ReadRoadCase{"SiblingFormatOpensEmptyAndUntitled",
                     PlxDocument::kQuarnewellType,
                     "data",
                     true,
                     "",
                     true,
                     {}},
        ReadRoadCase{
            "UnknownTypeOpensEmptyAndUntitled", "Some other type", "data", true, "", true, {}}),
    test::CaseName());

class PlxDocumentReadTest : public test::PlxDocumentFixture {};

TEST_F(PlxDocumentReadTest, AFailedOpenGivesTheReadersMessageAndInstallsNothing) {
    std::string const text = "<plenthorn version=\"2\">\n<item ID=\"1\"";
    std::string expected;
    // The expected message is taken from the reader itself for the same text, so this test checks
    // that the message is passed on and does not depend on its wording.
    ASSERT_EQ(QelvoReader::ReadDocument(text, &expected), nullptr);
    auto document = NewDocument();
    std::string error;
    // Reads into a document made beforehand, because Open gives back nothing on failure and the
    // state left behind could not be inspected.
    EXPECT_FALSE(document->ReadFromPath(Make("bad.plx", text), PlxDocument::kDocumentType, &error));
    EXPECT_EQ(error, expected);
    EXPECT_EQ(document->GetHypertext(), nullptr) << "no half-read document is kept";
    EXPECT_TRUE(document->IsUntitled());
    EXPECT_EQ(document->Docname(), "");
}

TEST_F(PlxDocumentReadTest, ANewerFormatIsRefusedWithAMessage) {
    std::string error;
    EXPECT_EQ(Open(Make("new.plx", kVersion3), PlxDocument::kDocumentType, &error), nullptr);
    // The NewerFormat case above has an empty message and would accept an empty error; this
    // requires that there is some text.
    EXPECT_FALSE(error.empty());
}

TEST_F(PlxDocumentReadTest, RevertKeepsTheGoodDocumentWhenTheFileBecameUnreadable) {
    std::string const path = Make("Notes.plx", DocumentText({"kept"}));
    auto document = Open(path);
    ASSERT_TRUE(document);
    // Kept to compare addresses later: a failed revert must leave this very hypertext in place,
    // not an equal copy.
    Hypertext* const before = document->GetHypertext();
    // One unsaved edit makes the change count 1. The failed revert must not clear it, or closing
    // could lose the edit without a question.
    document->UpdateChangeCount(platform::ChangeKind::Done);
    // Overwrites the file the document was opened from with one that breaks off inside a tag.
    Make("Notes.plx", "<plenthorn version=\"2\"><item");
    std::string error;
    EXPECT_FALSE(document->Revert(&error));
    EXPECT_NE(error.find("XML error:"), std::string::npos) << error;
    EXPECT_EQ(document->GetHypertext(), before);
    EXPECT_EQ(ChildNames(before), std::vector<std::string>{"kept"});
    EXPECT_EQ(document->ChangeCount(), 1) << "the edits are still unsaved";
    EXPECT_EQ(document->FilePath(), path);
}

TEST_F(PlxDocumentReadTest, RevertReadsTheFileAgainAndResumesTheAgents) {
    std::string const path = Make("Notes.plx", DocumentText({"old"}));
    auto document = Open(path);
    ASSERT_TRUE(document);
    // Releases the hold that the read placed on the agents, so the count starts at 0 and anything
    // the revert leaves behind would show.
    document->WindowDidLoad();
    Settle(*document);
    EXPECT_EQ(document->SuspendCount(), 0);
    Make("Notes.plx", DocumentText({"new", "newer"}));
    std::string error;
    ASSERT_TRUE(document->Revert(&error)) << error;
    EXPECT_EQ(ChildNames(document->GetHypertext()), (std::vector<std::string>{"new", "newer"}));
    EXPECT_EQ(document->SuspendCount(), 0) << "a revert leaves no suspension behind";
    EXPECT_FALSE(document->AgentQueue()->IsSuspended());
}

TEST_F(PlxDocumentReadTest, AReadTellsTheWindowAndNamesTheRoot) {
    // A reference, so lines that are logged later are seen through it as well.
    std::vector<std::string>& log = windowLog;
    auto document = NewDocument();
    // The window is attached before the read; one attached later would not be told of it.
    document->AddWindowController(&NewWindow("w"));
    ASSERT_TRUE(document->ReadFromPath(Make("Plans.plx", DocumentText({"a"})),
                                       PlxDocument::kDocumentType, nullptr));
    // The order matters: the layout is reset first, and only then is the window given its new
    // parent, the root named after the file.
    EXPECT_EQ(log, (std::vector<std::string>{"w: reset layout", "w: parent Plans"}));
    EXPECT_EQ(work->What(), (std::vector<std::string>{"startup scan"}))
        << "the first agent update waits for the window to load";
}

// --- Names ---

struct NameCase {
    std::string name;
    std::string file;
    std::string docname;
};

class PlxDocumentNameTest : public test::PlxDocumentFixture,
                            public ::testing::WithParamInterface<NameCase> {};

TEST_P(PlxDocumentNameTest, TheRootIsNamedAfterTheFileCutBeforeItsLastDot) {
    // The whole name before the last dot: "a.b.plx" opens as "a.b", not "a".
    auto document = Open(Make(GetParam().file, DocumentText({})));
    // Without a document there is no root to ask for its name, so the test stops here.
    ASSERT_TRUE(document);
    EXPECT_EQ(document->Docname(), GetParam().docname);
    EXPECT_EQ(document->GetHypertext()->Root()->Name(), GetParam().docname);
}

// Only the last dot counts, and a name without a dot is kept whole. ".hidden" is kept too, since
// cutting before its only dot would leave an empty name.
INSTANTIATE_TEST_SUITE_P(Files, PlxDocumentNameTest,
                         ::testing::Values(NameCase{"Plain", "Notes.plx", "Notes"},
                                           NameCase{"TwoDots", "a.b.plx", "a.b"},
                                           NameCase{"NoDot", "Notes", "Notes"},
                                           NameCase{"LeadingDot", ".hidden", ".hidden"}),
                         test::CaseName());

TEST_F(PlxDocumentReadTest, RenamingNamesTheRootAndRefreshesTheTabsOnlyOnAChange) {
    std::vector<std::string>& log = windowLog;
    auto document = Open(Make("a.b.plx", DocumentText({})));
    ASSERT_TRUE(document);
    // Attached after the open, so the log holds nothing from the read and the tab refresh is its
    // first line.
    document->AddWindowController(&NewWindow("w"));
    document->SetDisplayName("x.y.plx");
    EXPECT_EQ(document->GetHypertext()->Root()->Name(), "x.y");
    EXPECT_EQ(document->Docname(), "x.y");
    EXPECT_EQ(log, std::vector<std::string>{"w: update tabs"});
    // "x.y.other" is cut to "x.y", which the root is already called, so no second refresh is
    // logged.
    document->SetDisplayName("x.y.other");
    EXPECT_EQ(log.size(), 1u) << "the same cut name changes nothing";
}

TEST_F(PlxDocumentReadTest, RenamingADocumentWithoutAHypertextDoesNothing) {
    auto document = NewDocument();
    document->SetDisplayName("Some.plx");
    // The platform's display name changes, but the document name comes from the root, and there is
    // none yet.
    EXPECT_EQ(document->Docname(), "");
    EXPECT_EQ(document->DisplayName(), "Some.plx");
}

// --- The probe ---

struct ProbeCase {
    std::string name;
    std::string bytes;
    bool looksLikeADocument = false;
};

class PlxDocumentProbeTest : public ::testing::TestWithParam<ProbeCase> {};

TEST_P(PlxDocumentProbeTest, LooksForTheRootElementNearTheStart) {
    EXPECT_EQ(PlxDocument::CouldBeXML(GetParam().bytes), GetParam().looksLikeADocument);
}

// The limit is on where the tag begins, and it is inclusive: index 1024 is found and index 1025 is
// not. Bytes that are not valid UTF-8 are refused even though the tag follows right after them.
INSTANTIATE_TEST_SUITE_P(
    Bytes, PlxDocumentProbeTest,
    ::testing::Values(ProbeCase{"AtTheStart", "<plenthorn version=\"2\">", true},
                      ProbeCase{"AtIndex1024", std::string(1024, ' ') + "<plenthorn>", true},
                      ProbeCase{"AtIndex1025", std::string(1025, ' ') + "<plenthorn>", false},
                      // Characters, not bytes: 600 two-byte letters are 600 characters.
                      ProbeCase{"AfterWideCharacters",
                                [] {
                                    std::string s;
                                    // 600 letters put the tag at byte 1200 but at character 600. A
                                    // probe that counted bytes would miss it.
                                    for (int i = 0; i < 600; ++i) s += "\xC3\xA9";
                                    return s + "<plenthorn>";
                                }(),
                                true},
                      ProbeCase{"Empty", "", false},
                      ProbeCase{"NotUtf8", "\xFF\xFE<plenthorn>", false},
                      ProbeCase{"OtherRoot", "<qelvo version=\"2\">", false}),
    test::CaseName());

// --- The edited state ---

TEST_F(PlxDocumentReadTest, ADocumentOfOnlyItsRootIsNeverEdited) {
    auto document = NewDocument();
    // This change is counted before there is a hypertext, and it stays counted through the steps
    // below until it is cleared.
    document->UpdateChangeCount(platform::ChangeKind::Done);
    EXPECT_TRUE(document->IsDocumentEdited()) << "no hypertext yet: the platform's answer";
    document->InitializeHypertext();
    // The counted change is still there, but a document with nothing but its root has nothing
    // worth saving, so it reports itself as not edited.
    EXPECT_FALSE(document->IsDocumentEdited());
    {
        Hypertext* hypertext = document->GetHypertext();
        std::lock_guard<Node::ModelLock> hold(hypertext->Lock());
        NodeMaker(hypertext).Make("a", hypertext->Root(), nullptr);
    }
    // No further change was counted. Adding a note is enough to let the earlier one show.
    EXPECT_TRUE(document->IsDocumentEdited());
    EXPECT_TRUE(document->HasUnautosavedChanges());
    document->UpdateChangeCount(platform::ChangeKind::Cleared);
    EXPECT_FALSE(document->IsDocumentEdited());
}

TEST_F(PlxDocumentReadTest, AClosedDocumentIsNeitherEditedNorUnautosaved) {
    auto document = Open(Make("n.plx", DocumentText({"a", "b"})));
    ASSERT_TRUE(document);
    document->UpdateChangeCount(platform::ChangeKind::Done);
    EXPECT_TRUE(document->IsDocumentEdited());
    // The change is still unsaved at this point. Closing alone must turn both answers to false,
    // and the document also gives up its work queue.
    document->Closed();
    EXPECT_FALSE(document->IsDocumentEdited());
    EXPECT_FALSE(document->HasUnautosavedChanges());
    EXPECT_EQ(document->WorkQueue(), nullptr);
}

// --- Data of a type ---

TEST_F(PlxDocumentReadTest, SavingWritesTheDocumentFileAndMarksTheWindowsClean) {
    std::string const path = Make("n.plx", DocumentText({}));
    auto document = Open(path);
    ASSERT_TRUE(document);
    {
        Hypertext* hypertext = document->GetHypertext();
        std::lock_guard<Node::ModelLock> hold(hypertext->Lock());
        NodeMaker(hypertext).Make("a", hypertext->Root(), nullptr);
    }
    // The note was made directly in the model, so the document is marked as modified by hand; the
    // save then has a mark to clear.
    document->SetModified(true);
    std::string error;
    ASSERT_TRUE(document->Save(&error)) << error;
    EXPECT_FALSE(document->IsModified());
    // The saved file is read by the reader itself, not through a document, so the check depends on
    // the bytes on disk and not on the notes in memory.
    auto again = QelvoReader::ReadDocument(test::ReadWholeFile(path), &error);
    ASSERT_TRUE(again) << error;
    EXPECT_EQ(ChildNames(again.get()), std::vector<std::string>{"a"});
    // The count would be higher if the save had taken a hold without releasing it.
    EXPECT_EQ(document->SuspendCount(), 1) << "only the read's hold until a window loads";
}

TEST_F(PlxDocumentReadTest, TheSiblingFormatSavesItsDataUnchangedOrReportsThatThereIsNone) {
    auto document = NewDocument();
    document->InitializeHypertext();
    std::string const path = Path("sibling.qnw");
    std::string error;
    // The hypertext exists but carries no sibling data. The save has to fail before it creates the
    // file, instead of leaving an empty one behind.
    EXPECT_FALSE(document->SaveAs(path, PlxDocument::kQuarnewellType, &error));
    EXPECT_NE(error.find("no data"), std::string::npos) << error;
    EXPECT_FALSE(std::filesystem::exists(path)) << "nothing is written";
    // The data begins with a control character and ends with a byte that is not valid UTF-8, so it
    // survives only if it is written as raw bytes.
    document->GetHypertext()->QuarnewellData("\x01raw sibling bytes\xFF");
    ASSERT_TRUE(document->SaveAs(path, PlxDocument::kQuarnewellType, &error)) << error;
    EXPECT_EQ(test::ReadWholeFile(path), "\x01raw sibling bytes\xFF");
}

TEST_F(PlxDocumentReadTest, ADocumentWithoutAHypertextCannotBeSaved) {
    auto document = NewDocument();
    std::string error;
    EXPECT_FALSE(document->SaveAs(Path("x.plx"), PlxDocument::kDocumentType, &error));
    EXPECT_FALSE(error.empty());
    // A refused save must not leave an empty or partial file at the path.
    EXPECT_FALSE(std::filesystem::exists(Path("x.plx")));
}

// --- The hook told of saved files ---

// An imported document was not made here: its first save comes from the file it was imported
// from, so a hook that trusts documents saved from no file does not trust it.
TEST_F(PlxDocumentReadTest, AnImportedDocumentsFirstSaveNamesTheFileItCameFrom) {
    std::vector<std::string> told;
    // The hook keeps a reference to the local list and is shared by all documents, so it is taken
    // out again before the list goes out of scope. Only file names are kept, because the folder
    // differs from run to run.
    PlxDocument::SetFileSavedHook([&](std::string const& oldPath, std::string const& newPath) {
        told.push_back(std::filesystem::path(oldPath).filename().string() + " -> " +
                       std::filesystem::path(newPath).filename().string());
    });
    std::string const path =
        Make("files/Outline.opml", "<opml><body><outline text=\"a\" k=\"v\"/></body></opml>");
    std::string error;
    auto document = Open(path, PlxDocument::kOPMLType, &error);
    ASSERT_NE(document, nullptr) << error;
    EXPECT_EQ(NodeName(document->GetHypertext()->Root()).Name(), "Outline");
    // The outline element has an attribute "k" besides its text; the import adds that name to the
    // default of KeyAttributes.
    EXPECT_EQ(AttributeInfo(document->GetHypertext()).GetDefaultValueOf("KeyAttributes"), "k");
    ASSERT_TRUE(document->SaveAs(Path("first.plx"), PlxDocument::kDocumentType, &error)) << error;
    // From the second save on, the old path is the document's own file and no longer the imported
    // one.
    ASSERT_TRUE(document->SaveAs(Path("second.plx"), PlxDocument::kDocumentType, &error)) << error;
    PlxDocument::SetFileSavedHook(nullptr);
    EXPECT_EQ(told, (std::vector<std::string>{"Outline.opml -> first.plx",
                                              "first.plx -> second.plx"}));
}

TEST_F(PlxDocumentReadTest, AScrivenerProjectFolderOpensAsANewDocument) {
    // The project is a folder with a .scrivx file inside, and the open below is given the folder.
    // Its one binder item has the title "Draft", which becomes the only child of the root.
    Make("files/Book.scriv/Book.scrivx",
         "<ScrivenerProject><Binder><BinderItem ID=\"1\" Type=\"Text\"><Title>Draft</Title>"
         "</BinderItem></Binder></ScrivenerProject>");
    std::string error;
    auto document = Open(Path("files/Book.scriv"), PlxDocument::kScrivenerType, &error);
    ASSERT_NE(document, nullptr) << error;
    EXPECT_TRUE(document->IsUntitled());
    EXPECT_EQ(ChildNames(document->GetHypertext()), (std::vector<std::string>{"Draft"}));
}

TEST_F(PlxDocumentReadTest, SavesAndSavesAsTellTheHookTheOldAndNewFileButAutosavesDoNot) {
    std::vector<std::string> told;
    PlxDocument::SetFileSavedHook([&](std::string const& oldPath, std::string const& newPath) {
        told.push_back(std::filesystem::path(oldPath).filename().string() + " -> " +
                       std::filesystem::path(newPath).filename().string());
    });
    auto document = NewDocument();
    document->InitializeHypertext();
    {
        Hypertext* hypertext = document->GetHypertext();
        std::lock_guard<Node::ModelLock> hold(hypertext->Lock());
        NodeMaker(hypertext).Make("a", hypertext->Root(), nullptr);
    }
    document->UpdateChangeCount(platform::ChangeKind::Done);
    std::string error;
    // Autosaving before there is a file must not be reported. Otherwise the first entry below
    // would not be the one with an empty old path.
    ASSERT_TRUE(document->Autosave(&error)) << error;
    ASSERT_TRUE(document->SaveAs(Path("first.plx"), PlxDocument::kDocumentType, &error)) << error;
    // A plain save reports the same file as old and new.
    ASSERT_TRUE(document->Save(&error)) << error;
    ASSERT_TRUE(document->SaveAs(Path("second.plx"), PlxDocument::kDocumentType, &error)) << error;
    // Counts a new change, so that the second autosave has something to write.
    document->UpdateChangeCount(platform::ChangeKind::Done);
    ASSERT_TRUE(document->Autosave(&error)) << error;
    PlxDocument::SetFileSavedHook(nullptr);
    // Five writes give three entries. The first has nothing before the arrow, because the document
    // was made here and had no earlier file.
    EXPECT_EQ(told, (std::vector<std::string>{" -> first.plx", "first.plx -> first.plx",
                                              "first.plx -> second.plx"}));
}

// --- The trust gate hears of documents ---

// A document made here passes and its saved file is allowed; a file opened from elsewhere is
// asked about; a reverted or closed document's notes are forgotten (their address may be reused).
TEST_F(PlxDocumentReadTest, TheTrustGateHearsOfDocumentsMadeOpenedSavedAndClosed) {
    std::filesystem::create_directories(Path("trust"));
    TrustGate gate(Path("trust/answers"));
    std::vector<std::string> asked;
    // The question is always answered with a refusal, so wherever the gate allows a document, the
    // permission came from somewhere other than this answer.
    gate.SetQuestion([&](std::string const& path) {
        asked.push_back(std::filesystem::path(path).filename().string());
        return TrustGate::Decision::kRefuse;
    });
    TrustGate::HearDocuments(gate);
    // The program's own gate hears of documents again before this one goes, whatever fails.
    struct Deaf {
        // Locals are destroyed in reverse order, and this one is declared after the gate. Its
        // destructor therefore runs while the gate still exists, also when an ASSERT leaves the
        // test early.
        ~Deaf() { InstallCoreServices(); }
    } deafAtTheEnd;
    std::string error;

    auto made = PlxDocument::Create();  // not kept by the fixture: it is closed below
    made->SetFileType(PlxDocument::kDocumentType);
    made->InitializeHypertext();
    // Used only as a key to ask the gate about. After the document is gone the address must not be
    // followed.
    Hypertext const* const madeNotes = made->GetHypertext();
    EXPECT_TRUE(gate.Allows(madeNotes));
    ASSERT_TRUE(made->SaveAs(Path("made.plx"), PlxDocument::kDocumentType, &error)) << error;
    // Saving a document that was made here stores the permission for its path, which is what lets
    // it be opened again without a question.
    EXPECT_EQ(gate.StoredDecision(Path("made.plx")), TrustGate::Decision::kAllow);
    // This is the last reference, so the document is destroyed here and the gate has to forget its
    // notes.
    made.reset();
    EXPECT_FALSE(gate.Allows(madeNotes)) << "closed";

    auto reopened = NewDocument();
    ASSERT_TRUE(reopened->ReadFromPath(Path("made.plx"), PlxDocument::kDocumentType, &error))
        << error;
    // The permission now comes from the stored answer for the path, since this document was read
    // and not made.
    EXPECT_TRUE(gate.Allows(reopened->GetHypertext()));
    // The revert replaces these notes. The old address must lose its permission while the new
    // notes receive theirs.
    Hypertext const* const before = reopened->GetHypertext();
    ASSERT_TRUE(reopened->Revert(&error)) << error;
    EXPECT_FALSE(gate.Allows(before)) << "the notes a revert replaced";
    EXPECT_TRUE(gate.Allows(reopened->GetHypertext()));

    std::string const elsewhere = Path("elsewhere.plx");
    // The contents are identical to the allowed file, so only the path can make the gate ask.
    ASSERT_TRUE(std::filesystem::copy_file(Path("made.plx"), elsewhere));
    auto foreign = NewDocument();
    ASSERT_TRUE(foreign->ReadFromPath(elsewhere, PlxDocument::kDocumentType, &error)) << error;
    EXPECT_FALSE(gate.Allows(foreign->GetHypertext()));
    // Just one question was asked in the whole test: neither the made document, the reopened one
    // nor the forgotten notes caused one.
    EXPECT_EQ(asked, std::vector<std::string>{"elsewhere.plx"});
    // Saving a refused document allows nothing: its copy keeps the document's own answer.
    ASSERT_TRUE(foreign->SaveAs(Path("copy.plx"), PlxDocument::kDocumentType, &error)) << error;
    // If saving stored a permission for any document, a refused one could be allowed simply by
    // saving it under a new name.
    EXPECT_EQ(gate.StoredDecision(Path("copy.plx")), TrustGate::Decision::kRefuse);
    EXPECT_FALSE(gate.Allows(foreign->GetHypertext()));
}

// --- Progress while reading ---

// What a read tells the progress its document was made with: the range and the advances of a
// large file, nothing of one of 100 elements or fewer; either way the read lets go of it when it
// is done, which is what ends a placard that lives in it.
struct ReadProgressCase {
    std::string name;
    // Large enough a number passes the 100-element limit: 150 notes and the root make more than
    // 100. The small file has two elements, the root and one note.
    int notes = 0;  // a saved document of this many notes; 0: the smallest file of one note
    bool reported = false;
};

std::string const kOneNote =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plenthorn version=\"2\" revision=\"1\">"
    "<item ID=\"1\" Creator=\"x\"><item ID=\"2\" Creator=\"x\"/></item></plenthorn>\n";

class PlxDocumentReadProgressTest : public test::PlxDocumentFixture,
                                    public ::testing::WithParamInterface<ReadProgressCase> {};

TEST_P(PlxDocumentReadProgressTest, ALargeReadReportsItsProgressAndLetsGoOfIt) {
    struct Seen {
        int calls = 0;
        int64_t total = 0;
        int64_t done = 0;
        std::vector<std::string> subtitles;
    };
    // Shared with the callback, which may be copied by the reader, so that the copies count into
    // the same place.
    auto seen = std::make_shared<Seen>();
    // Watches the callback's lifetime without extending it.
    std::weak_ptr<int> held;
    int made = 0;
    // Has to be set before the document is opened, since the document is made with it. It counts
    // how often a progress is asked for, separately from how often that progress is called.
    services.readingProgress = [&made, &held, seen]() -> QelvoReader::Progress {
        ++made;
        // The returned callback owns the token by capture. Once its last copy is destroyed the
        // token goes too and the weak pointer expires; the local copy here ends with this
        // function.
        auto token = std::make_shared<int>(0);
        held = token;
        return [seen, token](int64_t done, int64_t total, std::string const& subtitle) {
            ++seen->calls;
            seen->done = done;
            seen->total = total;
            // Advances can come without a subtitle; only those that carry one are kept.
            if (!subtitle.empty()) seen->subtitles.push_back(subtitle);
        };
    };
    std::vector<std::string> names;
    for (int i = 0; i < GetParam().notes; ++i) names.push_back("note " + std::to_string(i));
    auto document = Open(Make("Notes.plx", names.empty() ? kOneNote : DocumentText(names)));
    ASSERT_NE(document, nullptr);
    if (!names.empty())
        EXPECT_EQ(ChildNames(document->GetHypertext()), names) << "the same notes either way";
    EXPECT_EQ(made, 1) << "one progress for one read";
    // Checked before the small case returns, because the read must let go of its progress even
    // when it never called it.
    EXPECT_TRUE(held.expired()) << "the read let go of its progress";
    if (!GetParam().reported) {
        // A progress is made for a small file as well, but the reader never calls it.
        EXPECT_EQ(seen->calls, 0);
        return;
    }
    ASSERT_FALSE(seen->subtitles.empty());
    EXPECT_EQ(seen->subtitles.front(), "Loading...");
    EXPECT_GT(seen->total, 100);
    EXPECT_GT(seen->done, 0);
    // More than two calls means that the read reported advances along the way, not just a start
    // and an end.
    EXPECT_GT(seen->calls, 2);
}

INSTANTIATE_TEST_SUITE_P(Sizes, PlxDocumentReadProgressTest,
                         ::testing::Values(ReadProgressCase{"Large", 150, true},
                                           ReadProgressCase{"Small", 0, false}),
                         test::CaseName());

}  // namespace
}  // namespace plx
