#include "platform/core/Document.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/AtomicFile.h"
#include "platform/core/Clock.h"
#include "platform/core/DocumentController.h"
#include "platform/core/MainQueue.h"
#include "support/AppFoldersTest.h"
#include "support/CaseName.h"
#include "support/SpecialFiles.h"

namespace plx::platform {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// A document whose data is one line of text. "bad" bytes do not read; `refuseData` makes the
// next saves fail before anything is written.
class LineDocument : public Document {
public:
    std::string text;
    bool refuseData = false;
    int dataAsked = 0;
    std::vector<std::string> saves;

protected:
    bool ReadFromData(std::string const& bytes, std::string const&, std::string* error) override {
        if (bytes == "bad") {
            if (error) *error = "unreadable";
            return false;
        }
        text = bytes;
        return true;
    }
    bool DataOfType(std::string const&, std::string& bytes, std::string* error) override {
        ++dataAsked;
        if (refuseData) {
            if (error) *error = "nothing sound to write";
            return false;
        }
        bytes = text;
        return true;
    }
    std::string AutosaveExtension() const override { return "line"; }
    void DidSave(SaveKind kind, std::string const& oldPath, std::string const& newPath) override {
        char const* name = kind == SaveKind::Save     ? "save"
                           : kind == SaveKind::SaveAs ? "save as"
                                                      : "autosave";
        saves.push_back(std::string(name) + " " + fs::path(oldPath).filename().string() + " -> " +
                        fs::path(newPath).filename().string());
    }
};

std::string Slurp(std::string const& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Answers the questions from a script and keeps what was asked.
class ScriptedCloseQuestions : public DocumentQuestions {
public:
    CloseAnswer answer = CloseAnswer::Cancel;
    ChangedFileAnswer changedFile = ChangedFileAnswer::Cancel;
    std::string path;
    std::vector<std::string> asked;
    CloseAnswer AskToSaveChanges(Document const& document) override {
        asked.push_back(document.IsAskingToClose() ? "save?" : "save? (not asking)");
        return answer;
    }
    std::string AskSavePath(Document const&, SaveKind kind) override {
        asked.push_back(kind == SaveKind::SaveAs ? "where to save as?" : "where?");
        return path;
    }
    ChangedFileAnswer AskAboutChangedFile(Document const&, std::string const&) override {
        asked.push_back("changed?");
        return changedFile;
    }
    void ShowError(Document const&, std::string const&) override { asked.push_back("error"); }
};

class PlatformDocumentTest : public test::AppFoldersTest {
protected:
    // Files left in a folder besides the expected ones (temporary files of a failed write).
    std::vector<std::string> Names(std::string const& folder) {
        std::vector<std::string> names;
        for (auto const& entry : fs::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    TestClock clock;
};

TEST_F(PlatformDocumentTest, OpensSavesAndCountsChanges) {
    std::string const path = Make("docs/one.line", "hello");
    LineDocument document;
    ASSERT_TRUE(document.ReadFromPath(path, "Line", nullptr));
    EXPECT_EQ(document.text, "hello");
    EXPECT_EQ(document.DisplayName(), "one.line");
    EXPECT_FALSE(document.IsDocumentEdited());
    document.text = "changed";
    document.UpdateChangeCount(ChangeKind::Done);
    document.UpdateChangeCount(ChangeKind::Done);
    document.UpdateChangeCount(ChangeKind::Undone);
    EXPECT_TRUE(document.IsDocumentEdited());
    std::string error;
    ASSERT_TRUE(document.Save(&error)) << error;
    EXPECT_EQ(Slurp(path), "changed");
    EXPECT_FALSE(document.IsDocumentEdited());
    EXPECT_EQ(document.saves, std::vector<std::string>{"save one.line -> one.line"});
}

TEST_F(PlatformDocumentTest, AFailedReadChangesNothing) {
    std::string const good = Make("good.line", "kept");
    LineDocument document;
    ASSERT_TRUE(document.ReadFromPath(good, "Line", nullptr));
    std::string error;
    EXPECT_FALSE(document.ReadFromPath(Make("bad.line", "bad"), "Line", &error));
    EXPECT_EQ(error, "unreadable");
    EXPECT_EQ(document.FilePath(), good);
    EXPECT_EQ(document.text, "kept");
    EXPECT_FALSE(document.ReadFromPath(Path("missing.line"), "Line", &error));
    EXPECT_NE(error.find("could not be opened"), std::string::npos) << error;
    EXPECT_FALSE(document.ReadFromPath(MakeFolder("folder.line"), "Line", &error));
    EXPECT_NE(error.find("is a folder"), std::string::npos) << error;
}

// A save that cannot be made, or cannot be written, keeps the good file and says why.
struct FailedSaveCase {
    std::string name;
    bool refuseData;
    std::string target;  // relative; "" saves over the document's own file
    std::string reason;
};

class PlatformDocumentFailedSaveTest : public PlatformDocumentTest,
                                       public ::testing::WithParamInterface<FailedSaveCase> {};

TEST_P(PlatformDocumentFailedSaveTest, LeavesTheOldFileWholeAndReportsWhy) {
    FailedSaveCase const& c = GetParam();
    std::string const path = Make("files/doc.line", "old version");
    MakeFolder("files/a folder");
    LineDocument document;
    ASSERT_TRUE(document.ReadFromPath(path, "Line", nullptr));
    document.text = "new version";
    document.UpdateChangeCount(ChangeKind::Done);
    document.refuseData = c.refuseData;
    std::string error;
    bool const saved =
        c.target.empty() ? document.Save(&error) : document.SaveAs(Path(c.target), "Line", &error);
    EXPECT_FALSE(saved);
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    EXPECT_EQ(Slurp(path), "old version");
    EXPECT_TRUE(document.IsDocumentEdited());
    EXPECT_EQ(document.FilePath(), path);
    EXPECT_EQ(Names(Path("files")), (std::vector<std::string>{"a folder", "doc.line"}))
        << "no temporary file is left behind";
    EXPECT_TRUE(document.saves.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Failures, PlatformDocumentFailedSaveTest,
    ::testing::Values(FailedSaveCase{"NoSoundData", true, "", "nothing sound to write"},
                      FailedSaveCase{"TargetIsAFolder", false, "files/a folder", "Is a directory"},
                      FailedSaveCase{"FolderMissing", false, "nowhere/doc.line",
                                     "No such file or directory"}),
    test::CaseName());

TEST_F(PlatformDocumentTest, SaveAsTakesTheNewFileAndTellsTheOldAndNewPaths) {
    LineDocument document;
    document.SetFileType("Line");
    document.text = "fresh";
    document.UpdateChangeCount(ChangeKind::Done);
    std::string error;
    EXPECT_FALSE(document.Save(&error)) << "an untitled document has no file";
    EXPECT_NE(error.find("untitled"), std::string::npos);
    ASSERT_TRUE(document.SaveAs(Path("first.line"), "Line", &error)) << error;
    ASSERT_TRUE(document.SaveAs(Path("second.line"), "Line", &error)) << error;
    EXPECT_EQ(document.FilePath(), Path("second.line"));
    EXPECT_EQ(document.saves, (std::vector<std::string>{"save as  -> first.line",
                                                        "save as first.line -> second.line"}));
    EXPECT_EQ(Slurp(Path("first.line")), "fresh");
}

TEST_F(PlatformDocumentTest, AReadOnlyDocumentIsNeverWrittenOverItsFile) {
    std::string const path = Make("ro.line", "source");
    LineDocument document;
    ASSERT_TRUE(document.ReadFromPath(path, "Line", nullptr));
    document.SetReadOnly(true);
    document.text = "edited";
    document.UpdateChangeCount(ChangeKind::Done);
    std::string error;
    EXPECT_FALSE(document.Save(&error));
    EXPECT_TRUE(document.Autosave(&error));
    EXPECT_EQ(Slurp(path), "source");
    ASSERT_TRUE(document.SaveAs(Path("copy.line"), "Line", &error)) << error;
    EXPECT_FALSE(document.IsReadOnly());
}

TEST_F(PlatformDocumentTest, RevertReadsTheSavedFileAndAFailedRevertKeepsTheDocument) {
    std::string const path = Make("r.line", "saved");
    LineDocument document;
    ASSERT_TRUE(document.ReadFromPath(path, "Line", nullptr));
    document.text = "unsaved";
    document.UpdateChangeCount(ChangeKind::Done);
    Make("r.line", "bad");
    std::string error;
    EXPECT_FALSE(document.Revert(&error));
    EXPECT_EQ(document.text, "unsaved");
    EXPECT_TRUE(document.IsDocumentEdited());
    Make("r.line", "saved again");
    ASSERT_TRUE(document.Revert(&error)) << error;
    EXPECT_EQ(document.text, "saved again");
    EXPECT_FALSE(document.IsDocumentEdited());
}

// --- Autosave: recovery copies, never the user's file ---

TEST_F(PlatformDocumentTest, AnUntitledDocumentAutosavesToARecoveryCopyListedForReopening) {
    LineDocument document;
    document.SetFileType("Line");
    document.text = "draft";
    document.UpdateChangeCount(ChangeKind::Done);
    std::string error;
    ASSERT_TRUE(document.Autosave(&error)) << error;
    std::string const copy = document.RecoveryPath();
    ASSERT_FALSE(copy.empty());
    EXPECT_EQ(fs::path(copy).parent_path(), fs::path(Document::RecoveryFolder()));
    EXPECT_EQ(fs::path(copy).extension(), ".line");
    EXPECT_EQ(Slurp(copy), "draft");
    EXPECT_FALSE(fs::exists(Document::RecordOf(copy))) << "an untitled document has no file";
    EXPECT_TRUE(document.IsDocumentEdited()) << "an autosave is not a save";
    EXPECT_FALSE(document.HasUnautosavedChanges());
    EXPECT_EQ(Document::RecoveryCopies(), std::vector<std::string>{copy});

    // After a crash the copy is offered again and reopens as the untitled, edited draft.
    DocumentController controller([] { return std::make_shared<LineDocument>(); });
    controller.AddType({"Line", {"line"}, {}});
    auto reopened = controller.ReopenRecovered(copy, &error);
    ASSERT_TRUE(reopened) << error;
    EXPECT_TRUE(reopened->IsUntitled());
    EXPECT_TRUE(reopened->IsDocumentEdited());
    EXPECT_EQ(reopened->RecoveryPath(), copy);

    // Saved under a name, it no longer needs the copy.
    ASSERT_TRUE(document.SaveAs(Path("named.line"), "Line", &error)) << error;
    EXPECT_FALSE(fs::exists(copy));
    EXPECT_TRUE(Document::RecoveryCopies().empty());
}

// The periodic autosave writes a recovery copy of a document that has a file, never the file:
// "Don't Save" must be able to leave the file as it was. Before, it wrote the file in place.
// Departure: autosaving does not happen in place, because in place it made "Don't Save" keep the
// changes it promised to drop.
TEST_F(PlatformDocumentTest, TheAutosaveTimerKeepsChangesInACopyAndNeverWritesTheFile) {
    std::string const path = Make("timed.line", "v1");
    LineDocument document;
    ASSERT_TRUE(document.ReadFromPath(path, "Line", nullptr));
    document.StartAutosaving(30s);
    clock.Advance(30s);
    MainQueue::Get().RunUntilIdle();
    EXPECT_EQ(document.dataAsked, 0) << "nothing changed";
    document.text = "v2";
    document.UpdateChangeCount(ChangeKind::Done);
    clock.Advance(29s);
    MainQueue::Get().RunUntilIdle();
    EXPECT_TRUE(document.RecoveryPath().empty());
    clock.Advance(1s);
    MainQueue::Get().RunUntilIdle();
    EXPECT_EQ(Slurp(path), "v1");
    ASSERT_FALSE(document.RecoveryPath().empty());
    EXPECT_EQ(Slurp(document.RecoveryPath()), "v2");
    EXPECT_EQ(Slurp(Document::RecordOf(document.RecoveryPath())).substr(0, path.size() + 1),
              path + "\n")
        << "the copy names the file it belongs to";
    EXPECT_TRUE(document.IsDocumentEdited()) << "the file is not the saved version";
    EXPECT_TRUE(document.saves ==
                std::vector<std::string>{"autosave timed.line -> " +
                                         fs::path(document.RecoveryPath()).filename().string()});
    document.StopAutosaving();
    document.UpdateChangeCount(ChangeKind::Done);
    clock.Advance(60s);
    MainQueue::Get().RunUntilIdle();
    EXPECT_EQ(document.dataAsked, 1);
}

TEST_F(PlatformDocumentTest, AnAutosaveThatCannotMakeSoundDataKeepsTheGoodFile) {
    std::string const path = Make("keep.line", "good");
    LineDocument document;
    ASSERT_TRUE(document.ReadFromPath(path, "Line", nullptr));
    document.refuseData = true;
    document.UpdateChangeCount(ChangeKind::Done);
    std::string error;
    EXPECT_FALSE(document.Autosave(&error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(Slurp(path), "good");
    EXPECT_TRUE(document.HasUnautosavedChanges());
    EXPECT_TRUE(Document::RecoveryCopies().empty()) << "no copy, and no record without one";
    EXPECT_TRUE(fs::is_empty(Document::RecoveryFolder()));
}

// After an unclean stop (the document object is dropped without closing) the recovery copy
// reopens as its document: with its changes, edited, and belonging to its file again, which it
// did not write. Saving it then writes the file and the copy goes.
struct RecoveryCase {
    std::string name;
    bool titled;
    bool fileChangedMeanwhile;  // another program wrote the file after the copy was made
};

class RecoveryCopyTest : public PlatformDocumentTest,
                         public ::testing::WithParamInterface<RecoveryCase> {};

TEST_P(RecoveryCopyTest, ReopensWithItsChangesMarkedEdited) {
    RecoveryCase const& c = GetParam();
    std::string const path = Make("docs/plan.line", "saved");
    std::string copy;
    {
        LineDocument lost;
        if (c.titled)
            ASSERT_TRUE(lost.ReadFromPath(path, "Line", nullptr));
        else
            lost.SetFileType("Line");
        lost.text = "unsaved change";
        lost.UpdateChangeCount(ChangeKind::Done);
        ASSERT_TRUE(lost.Autosave(nullptr));
        copy = lost.RecoveryPath();
    }
    if (c.fileChangedMeanwhile) Make("docs/plan.line", "theirs");
    ASSERT_EQ(Document::RecoveryCopies(), std::vector<std::string>{copy});

    DocumentController controller([] { return std::make_shared<LineDocument>(); });
    controller.AddType({"Line", {"line"}, {}});
    std::string error;
    auto reopened =
        std::dynamic_pointer_cast<LineDocument>(controller.ReopenRecovered(copy, &error));
    ASSERT_TRUE(reopened) << error;
    EXPECT_EQ(reopened->text, "unsaved change");
    EXPECT_TRUE(reopened->IsDocumentEdited());
    EXPECT_EQ(reopened->FilePath(), c.titled ? path : std::string());
    EXPECT_EQ(Slurp(path), c.fileChangedMeanwhile ? "theirs" : "saved");
    if (!c.titled) return;
    EXPECT_EQ(controller.DocumentForPath(path), reopened);

    ScriptedCloseQuestions questions;
    questions.changedFile = DocumentQuestions::ChangedFileAnswer::SaveOurs;
    ASSERT_TRUE(reopened->Save(&error, &questions)) << error;
    EXPECT_EQ(questions.asked, c.fileChangedMeanwhile ? std::vector<std::string>{"changed?"}
                                                      : std::vector<std::string>{});
    EXPECT_EQ(Slurp(path), "unsaved change");
    EXPECT_FALSE(reopened->IsDocumentEdited());
    EXPECT_FALSE(fs::exists(copy));
    EXPECT_FALSE(fs::exists(Document::RecordOf(copy)));
}

INSTANTIATE_TEST_SUITE_P(Copies, RecoveryCopyTest,
                         ::testing::Values(RecoveryCase{"Titled", true, false},
                                           RecoveryCase{"TitledWhoseFileChangedMeanwhile", true,
                                                        true},
                                           RecoveryCase{"Untitled", false, false}),
                         test::CaseName());

// --- Closing ---

struct CloseCase {
    std::string name;
    bool edited;
    bool untitled;
    DocumentQuestions::CloseAnswer answer;
    std::string savePath;  // relative; "" cancels the path question
    bool mayClose;
    std::vector<std::string> asked;
    bool copyKept;       // the recovery copy made before the question
    std::string inFile;  // what the file holds afterwards (a titled document's)
};

class PlatformDocumentCloseTest : public PlatformDocumentTest,
                                  public ::testing::WithParamInterface<CloseCase> {};

TEST_P(PlatformDocumentCloseTest, AsksWhatToDoWithUnsavedChanges) {
    CloseCase const& c = GetParam();
    LineDocument document;
    std::string const path = Make("c.line", "old");
    if (c.untitled)
        document.SetFileType("Line");
    else
        ASSERT_TRUE(document.ReadFromPath(path, "Line", nullptr));
    document.text = "new";
    if (c.edited) document.UpdateChangeCount(ChangeKind::Done);
    ASSERT_TRUE(document.Autosave(nullptr));
    std::string const copy = document.RecoveryPath();
    EXPECT_EQ(copy.empty(), !c.edited) << "only changes are copied";
    ScriptedCloseQuestions questions;
    questions.answer = c.answer;
    questions.path = c.savePath.empty() ? std::string() : Path(c.savePath);
    EXPECT_EQ(document.CanClose(&questions), c.mayClose);
    EXPECT_FALSE(document.IsAskingToClose());
    EXPECT_EQ(questions.asked, c.asked);
    if (!copy.empty()) {
        EXPECT_EQ(fs::exists(copy), c.copyKept);
        EXPECT_EQ(fs::exists(Document::RecordOf(copy)), c.copyKept && !c.untitled);
    }
    EXPECT_EQ(Slurp(path), c.inFile);
}

using A = DocumentQuestions::CloseAnswer;
INSTANTIATE_TEST_SUITE_P(
    Answers, PlatformDocumentCloseTest,
    ::testing::Values(
        CloseCase{"Unedited", false, false, A::Cancel, "", true, {}, false, "old"},
        CloseCase{"Cancel", true, false, A::Cancel, "", false, {"save?"}, true, "old"},
        // The file stays as it was read: no autosave wrote it.
        CloseCase{"DontSave", true, false, A::DontSave, "", true, {"save?"}, false, "old"},
        CloseCase{"Save", true, false, A::Save, "", true, {"save?"}, false, "new"},
        CloseCase{"UntitledDontSaveDropsTheCopy",
                  true,
                  true,
                  A::DontSave,
                  "",
                  true,
                  {"save?"},
                  false,
                  "old"},
        CloseCase{"UntitledSaveAsksWhere",
                  true,
                  true,
                  A::Save,
                  "chosen.line",
                  true,
                  {"save?", "where?"},
                  false,
                  "old"},
        CloseCase{"UntitledSaveCancelledKeepsTheCopy",
                  true,
                  true,
                  A::Save,
                  "",
                  false,
                  {"save?", "where?"},
                  true,
                  "old"}),
    test::CaseName());

// From the close question until its answer is carried out (a place to save asked for, the save
// made), the document says it is asking (a second close, or a quit, waits for it), and whoever
// keeps the documents then hears whether it goes.
TEST_F(PlatformDocumentTest, TheControllerKnowsOfAWaitingCloseQuestionAndHearsItsOutcome) {
    DocumentController controller([] { return std::make_shared<LineDocument>(); });
    controller.AddType({"Line", {"line"}, {}});
    DocumentController::SetShared(&controller);
    std::shared_ptr<Document> document = controller.NewDocument();
    document->UpdateChangeCount(ChangeKind::Done);
    std::vector<std::string> heard;
    controller.SetCloseAnswered(
        [&](Document&, bool closes) { heard.push_back(closes ? "closes" : "stays"); });
    class Watching : public ScriptedCloseQuestions {
    public:
        DocumentController* controller = nullptr;
        std::vector<bool> askingWhileAsked;
        CloseAnswer AskToSaveChanges(Document const& document) override {
            askingWhileAsked.push_back(controller->IsAskingToClose());
            return ScriptedCloseQuestions::AskToSaveChanges(document);
        }
        std::string AskSavePath(Document const& document, SaveKind kind) override {
            askingWhileAsked.push_back(controller->IsAskingToClose());
            return ScriptedCloseQuestions::AskSavePath(document, kind);
        }
    } questions;
    questions.controller = &controller;
    EXPECT_FALSE(document->CanClose(&questions));
    EXPECT_FALSE(controller.IsAskingToClose());
    questions.answer = A::Save;
    questions.path = Path("saved.line");
    EXPECT_TRUE(document->CanClose(&questions));
    EXPECT_FALSE(controller.IsAskingToClose());
    EXPECT_EQ(questions.askingWhileAsked, (std::vector<bool>{true, true, true}));
    EXPECT_EQ(heard, (std::vector<std::string>{"stays", "closes"}));
    DocumentController::SetShared(nullptr);
}

// Saving writes the file that was read. When another program has changed it since, or put a
// symbolic link in its place, the user is asked: keep theirs (the file is read again), save ours
// anyway, or cancel; with nobody to ask nothing is written. A recovery copy keeps our version
// while the question is open. Before, Save wrote over whatever was there, through a link too.
struct ChangedFileCase {
    std::string name;
    enum class Meanwhile {
        kNothing,
        kRewritten,          // other bytes, the same file
        kReplaced,           // other bytes, a new file renamed over it
        kReplacedSameBytes,  // an editor that rewrote it unchanged
        kTouched,            // a new time, the same bytes
        kLinkedToAnother,    // a symbolic link to another file put in its place
        kRemoved,
    } meanwhile;
    bool questions;  // someone answers
    DocumentQuestions::ChangedFileAnswer answer;
    bool asked;
    bool saved;             // Save answered true
    std::string inFile;     // what the document's path reads as afterwards
    std::string text;       // the document's text afterwards
    std::string elsewhere;  // what the link's other file holds afterwards
};

class ChangedFileTest : public PlatformDocumentTest,
                        public ::testing::WithParamInterface<ChangedFileCase> {};

TEST_P(ChangedFileTest, SaveAsksBeforeWritingOverAnotherProgramsChange) {
    ChangedFileCase const& c = GetParam();
    using M = ChangedFileCase::Meanwhile;
    std::string const path = Make("docs/doc.line", "ours before");
    std::string const elsewhere = Make("profile", "the user's profile");
    LineDocument document;
    ASSERT_TRUE(document.ReadFromPath(path, "Line", nullptr));
    document.text = "ours";
    document.UpdateChangeCount(ChangeKind::Done);
    switch (c.meanwhile) {
        case M::kNothing:
            break;
        case M::kRewritten: {
            std::ofstream(path, std::ios::binary) << "THEIRS";
            break;
        }
        case M::kReplaced:
            Make("docs/other", "theirs");
            fs::rename(Path("docs/other"), path);
            break;
        case M::kReplacedSameBytes:
            Make("docs/other", "ours before");
            fs::rename(Path("docs/other"), path);
            break;
        case M::kTouched:
            fs::last_write_time(path, fs::last_write_time(path) + 5s);
            break;
        case M::kLinkedToAnother:
            fs::remove(path);
            fs::create_symlink(elsewhere, path);
            break;
        case M::kRemoved:
            fs::remove(path);
            break;
    }
    ScriptedCloseQuestions questions;
    questions.changedFile = c.answer;
    std::string error;
    EXPECT_EQ(document.Save(&error, c.questions ? &questions : nullptr), c.saved) << error;
    EXPECT_EQ(!questions.asked.empty(), c.asked);
    EXPECT_EQ(Slurp(path), c.inFile);
    EXPECT_EQ(document.text, c.text);
    EXPECT_EQ(Slurp(elsewhere), c.elsewhere);
    if (c.text == "ours" && !c.saved) {
        // Not written: our version waits in a recovery copy.
        ASSERT_FALSE(document.RecoveryPath().empty());
        EXPECT_EQ(Slurp(document.RecoveryPath()), "ours");
        EXPECT_TRUE(document.IsDocumentEdited());
        EXPECT_EQ(error.empty(), c.questions) << "cancelled quietly, or refused with a reason";
    } else {
        EXPECT_FALSE(document.IsDocumentEdited());
        EXPECT_TRUE(Document::RecoveryCopies().empty());
    }
    if (c.saved && c.text == "ours") {
        EXPECT_FALSE(fs::is_symlink(path)) << "a link put in the file's place is replaced";
        // A second save finds the file as it left it.
        document.UpdateChangeCount(ChangeKind::Done);
        questions.asked.clear();
        ASSERT_TRUE(document.Save(&error, &questions)) << error;
        EXPECT_TRUE(questions.asked.empty());
    }
}

using M = ChangedFileCase::Meanwhile;
using F = DocumentQuestions::ChangedFileAnswer;
constexpr char kProfile[] = "the user's profile";
INSTANTIATE_TEST_SUITE_P(
    Meanwhile, ChangedFileTest,
    ::testing::Values(ChangedFileCase{"Unchanged", M::kNothing, true, F::Cancel, false, true,
                                      "ours", "ours", kProfile},
                      ChangedFileCase{"TouchedOnly", M::kTouched, true, F::Cancel, false, true,
                                      "ours", "ours", kProfile},
                      ChangedFileCase{"RewrittenTheSame", M::kReplacedSameBytes, true, F::Cancel,
                                      false, true, "ours", "ours", kProfile},
                      ChangedFileCase{"Removed", M::kRemoved, true, F::Cancel, false, true, "ours",
                                      "ours", kProfile},
                      ChangedFileCase{"RewrittenKeepTheirs", M::kRewritten, true, F::KeepTheirs,
                                      true, true, "THEIRS", "THEIRS", kProfile},
                      ChangedFileCase{"RewrittenSaveOurs", M::kRewritten, true, F::SaveOurs, true,
                                      true, "ours", "ours", kProfile},
                      ChangedFileCase{"ReplacedCancel", M::kReplaced, true, F::Cancel, true, false,
                                      "theirs", "ours", kProfile},
                      ChangedFileCase{"ReplacedNobodyToAsk", M::kReplaced, false, F::SaveOurs,
                                      false, false, "theirs", "ours", kProfile},
                      ChangedFileCase{"LinkSaveOursReplacesTheLink", M::kLinkedToAnother, true,
                                      F::SaveOurs, true, true, "ours", "ours", kProfile},
                      ChangedFileCase{"LinkCancel", M::kLinkedToAnother, true, F::Cancel, true,
                                      false, kProfile, "ours", kProfile},
                      ChangedFileCase{"LinkNobodyToAsk", M::kLinkedToAnother, false, F::SaveOurs,
                                      false, false, kProfile, "ours", kProfile}),
    test::CaseName());

// A document opened through a link whose link is pointed at another file meanwhile: Save asks,
// and "save ours" writes the file that was read, never the one the link leads to now.
TEST_F(PlatformDocumentTest, ALinkPointedElsewhereIsNotFollowedBySave) {
    std::string const real = Make("real/doc.line", "old");
    std::string const other = Make("other/profile", "keep me");
    MakeFolder("docs");
    std::string const link = Path("docs/link.line");
    fs::create_symlink(real, link);
    LineDocument document;
    ASSERT_TRUE(document.ReadFromPath(link, "Line", nullptr));
    document.text = "new";
    document.UpdateChangeCount(ChangeKind::Done);
    fs::remove(link);
    fs::create_symlink(other, link);
    ScriptedCloseQuestions questions;
    questions.changedFile = DocumentQuestions::ChangedFileAnswer::SaveOurs;
    std::string error;
    ASSERT_TRUE(document.Save(&error, &questions)) << error;
    EXPECT_EQ(questions.asked, std::vector<std::string>{"changed?"});
    EXPECT_EQ(Slurp(other), "keep me");
    EXPECT_EQ(Slurp(real), "new");
}

// A write killed in the middle leaves its temporary file beside the document; the next open or
// save of the document removes it. Only such files of this document, older than the running
// program and held by nobody, go.
struct StaleCase {
    std::string name;
    std::string file;  // in "files", beside "doc.line"
    bool old;          // written before this program started
    bool locked;       // a live writer holds it
    bool removed;
};

class StaleTemporaryFileTest : public PlatformDocumentTest,
                               public ::testing::WithParamInterface<StaleCase> {};

TEST_P(StaleTemporaryFileTest, TheNextOpenAndSaveRemoveOnlyStaleOnesOfTheirOwn) {
    StaleCase const& c = GetParam();
    for (bool opening : {true, false}) {
        std::string const path = Make("files/doc.line", "doc");
        LineDocument document;
        if (!opening) {
            ASSERT_TRUE(document.ReadFromPath(path, "Line", nullptr));
        }
        std::string const temp = Make("files/" + c.file, "half a document");
        if (c.old) fs::last_write_time(temp, fs::last_write_time(temp) - 1h);
        int const held = c.locked ? ::open(temp.c_str(), O_RDONLY) : -1;
        if (c.locked) {
            ASSERT_EQ(::flock(held, LOCK_EX), 0);
        }
        std::string error;
        if (opening) {
            ASSERT_TRUE(document.ReadFromPath(path, "Line", &error)) << error;
        } else {
            document.UpdateChangeCount(ChangeKind::Done);
            ASSERT_TRUE(document.Save(&error)) << error;
        }
        EXPECT_EQ(fs::exists(temp), !c.removed) << (opening ? "open" : "save");
        if (held >= 0) ::close(held);
        fs::remove_all(Path("files"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, StaleTemporaryFileTest,
    ::testing::Values(StaleCase{"LeftByAKilledSave", ".doc.line.a1B2c3.partial", true, false, true},
                      StaleCase{"StillBeingWritten", ".doc.line.a1B2c3.partial", true, true, false},
                      StaleCase{"WrittenSinceThisProgramStarted", ".doc.line.a1B2c3.partial", false,
                                false, false},
                      StaleCase{"AnotherDocuments", ".other.line.a1B2c3.partial", true, false,
                                false},
                      StaleCase{"NotOurName", ".doc.line.a1B2c3", true, false, false},
                      StaleCase{"NotOurLetters", ".doc.line.a1B2-3.partial", true, false, false}),
    test::CaseName());

// --- The atomic write ---

TEST_F(PlatformDocumentTest, AnAtomicWriteKeepsThePermissionsOfTheFileItReplaces) {
    std::string const path = Make("mode.txt", "old");
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_EQ(WriteFileAtomically(path, "new"), 0);
    EXPECT_EQ(Slurp(path), "new");
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_NE(WriteFileAtomically(Path("missing/x.txt"), "x"), 0);
    EXPECT_NE(WriteFileAtomically("", "x"), 0);
}

// The temporary file has the final permissions before its first byte: a private file is never
// readable by others while it is written. The file system's own record of the write (inotify)
// shows no change of permissions once the first byte was written.
struct TemporaryModeCase {
    std::string name;
    fs::perms old;  // none: no file to replace
    mode_t mask;
};

class AtomicWriteModeTest : public PlatformDocumentTest,
                            public ::testing::WithParamInterface<TemporaryModeCase> {};

TEST_P(AtomicWriteModeTest, TheTemporaryFileHasTheFinalModeBeforeItsFirstByte) {
    TemporaryModeCase const& c = GetParam();
    std::string const folder = MakeFolder("modes");
    std::string const path = folder + "/doc.txt";
    if (c.old != fs::perms::none) {
        Make("modes/doc.txt", "old");
        fs::permissions(path, c.old);
    }
    int const watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(::inotify_add_watch(watch, folder.c_str(), IN_CREATE | IN_MODIFY | IN_ATTRIB), 0);
    mode_t const mask = ::umask(c.mask);
    int const failure = WriteFileAtomically(path, std::string(1 << 20, 'x'));
    ::umask(mask);
    ASSERT_EQ(failure, 0);
    std::vector<std::string> record;  // what happened to the temporary file, in order
    alignas(inotify_event) char buffer[1 << 16];
    for (ssize_t n; (n = ::read(watch, buffer, sizeof buffer)) > 0;) {
        for (char* at = buffer; at < buffer + n;) {
            auto* event = reinterpret_cast<inotify_event*>(at);
            at += sizeof(inotify_event) + event->len;
            if (event->len == 0 || std::string(event->name) == "doc.txt") continue;
            char const* what = event->mask & IN_CREATE   ? "create"
                               : event->mask & IN_MODIFY ? "write"
                                                         : "permissions";
            if (record.empty() || record.back() != what) record.push_back(what);
        }
    }
    ::close(watch);
    ASSERT_FALSE(record.empty());
    EXPECT_EQ(record.front(), "create");
    auto const firstWrite = std::find(record.begin(), record.end(), "write");
    EXPECT_EQ(std::find(firstWrite, record.end(), "permissions"), record.end())
        << "the permissions changed after the first byte";
    fs::perms const expected =
        c.old != fs::perms::none ? c.old : fs::perms(0666 & ~c.mask) & fs::perms::all;
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, AtomicWriteModeTest,
    ::testing::Values(
        TemporaryModeCase{"PrivateFile", fs::perms::owner_read | fs::perms::owner_write, 022},
        TemporaryModeCase{"GroupReadableWithoutAMask",
                          fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read,
                          0},
        TemporaryModeCase{"WiderThanTheMask",
                          fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                              fs::perms::group_write | fs::perms::others_read,
                          077},
        TemporaryModeCase{"NewFile", fs::perms::none, 027}),
    test::CaseName());

// A write told that nothing is at the target makes the file whole, with the usual permissions
// or those asked for, and leaves nothing else in the folder, flushed now or later, by path or
// relative to an open folder; a file that is there after all is replaced, as any write does.
struct AbsentTargetCase {
    std::string name;
    Flush flush;
    bool byFolder;
    bool fileThere;
    std::optional<mode_t> mode;
};

class AbsentTargetWriteTest : public PlatformDocumentTest,
                              public ::testing::WithParamInterface<AbsentTargetCase> {};

TEST_P(AbsentTargetWriteTest, MakesTheWholeFileAndNothingElse) {
    AbsentTargetCase const& c = GetParam();
    std::string const folder = MakeFolder("absent");
    std::string const path = folder + "/page.html";
    if (c.fileThere) Make("absent/page.html", "an older page that is longer");
    AtomicWrite how;
    how.flush = c.flush;
    how.replaces = Replaces::kNothing;
    how.mode = c.mode;
    FileIdentity written;
    how.written = &written;
    std::string const contents(100000, 'p');
    mode_t const mask = ::umask(022);
    int failure = 0;
    if (c.byFolder) {
        int const at = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ASSERT_GE(at, 0);
        failure = WriteFileAtomicallyAt(at, folder, "page.html", contents, how);
        ::close(at);
    } else {
        failure = WriteFileAtomically(path, contents, how);
    }
    ::umask(mask);
    ASSERT_EQ(failure, 0);
    EXPECT_EQ(Slurp(path), contents);
    std::vector<std::string> names;
    for (auto const& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"page.html"});
    fs::perms const expected = fs::perms(c.mode ? *c.mode : 0644) & fs::perms::all;
    if (!c.fileThere) EXPECT_EQ(fs::status(path).permissions() & fs::perms::all, expected);
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(written.inode, info.st_ino);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AbsentTargetWriteTest,
    ::testing::Values(AbsentTargetCase{"ByPathFlushedLater", Flush::kLater, false, false, {}},
                      AbsentTargetCase{"ByPathFlushedNow", Flush::kNow, false, false, {}},
                      AbsentTargetCase{"InAnOpenFolder", Flush::kLater, true, false, {}},
                      AbsentTargetCase{"WithItsOwnMode", Flush::kNow, true, false, 0600},
                      AbsentTargetCase{"AFileThereAfterAll", Flush::kLater, true, true, {}},
                      AbsentTargetCase{"AFileThereAfterAllByPath", Flush::kNow, false, true, {}}),
    test::CaseName());

// A document opened through a symbolic link is written where the link leads: the link stays.
struct LinkedSaveCase {
    std::string name;
    enum class How { kSave, kAutosave, kSaveAsOntoTheLink } how;
    std::string link;  // what the link in "docs" says, to the file "real/doc.line"
    bool chained;      // a second link leads to the first one
};

class LinkedDocumentSaveTest : public PlatformDocumentTest,
                               public ::testing::WithParamInterface<LinkedSaveCase> {};

TEST_P(LinkedDocumentSaveTest, WritesTheLinkedFileAndKeepsTheLink) {
    LinkedSaveCase const& c = GetParam();
    std::string const real = Make("real/doc.line", "old");
    MakeFolder("docs");
    std::string const link = Path("docs/link.line");
    fs::create_symlink(c.link == "absolute" ? real : c.link, link);
    std::string opened = link;
    if (c.chained) {
        opened = Path("docs/again.line");
        fs::create_symlink("link.line", opened);
    }
    LineDocument document;
    std::string error;
    if (c.how == LinkedSaveCase::How::kSaveAsOntoTheLink) {
        document.SetFileType("Line");
    } else {
        ASSERT_TRUE(document.ReadFromPath(opened, "Line", &error)) << error;
        EXPECT_EQ(document.text, "old");
    }
    document.text = "new";
    document.UpdateChangeCount(ChangeKind::Done);
    bool const saved = c.how == LinkedSaveCase::How::kSave ? document.Save(&error)
                       : c.how == LinkedSaveCase::How::kAutosave
                           ? document.Autosave(&error)
                           : document.SaveAs(opened, "Line", &error);
    ASSERT_TRUE(saved) << error;
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(fs::read_symlink(link).string(), c.link == "absolute" ? real : c.link);
    if (c.chained) {
        EXPECT_TRUE(fs::is_symlink(opened));
    }
    // An autosave keeps the change in a recovery copy: the file stays as it was.
    EXPECT_EQ(Slurp(real), c.how == LinkedSaveCase::How::kAutosave ? "old" : "new");
    EXPECT_EQ(document.FilePath(), opened);
    EXPECT_EQ(Names(Path("real")), std::vector<std::string>{"doc.line"})
        << "no temporary file is left behind";
}

using How = LinkedSaveCase::How;
INSTANTIATE_TEST_SUITE_P(
    Links, LinkedDocumentSaveTest,
    ::testing::Values(LinkedSaveCase{"Save", How::kSave, "../real/doc.line", false},
                      LinkedSaveCase{"SaveThroughAnAbsoluteLink", How::kSave, "absolute", false},
                      LinkedSaveCase{"Autosave", How::kAutosave, "../real/doc.line", false},
                      LinkedSaveCase{"SaveThroughTwoLinks", How::kSave, "../real/doc.line", true},
                      LinkedSaveCase{"SaveAsOntoALink", How::kSaveAsOntoTheLink, "../real/doc.line",
                                     false}),
    test::CaseName());

// Only a regular file opens as a document: a device reads for ever, and opening a named pipe
// waits for a writer on the main thread. Either is refused with a message; the document stays.
struct RefusedOpenCase {
    std::string name;
    std::string (*make)(std::string const& path);
};

class RefusedDocumentFileTest : public PlatformDocumentTest,
                                public ::testing::WithParamInterface<RefusedOpenCase> {};

TEST_P(RefusedDocumentFileTest, IsRefusedWithAMessage) {
    std::string const kept = Make("kept.line", "kept");
    LineDocument document;
    ASSERT_TRUE(document.ReadFromPath(kept, "Line", nullptr));
    MakeFolder("odd");
    std::string const path = GetParam().make(Path("odd/doc.line"));
    test::FifoWriterStandIn standIn(path);
    std::string error;
    EXPECT_FALSE(document.ReadFromPath(path, "Line", &error));
    EXPECT_NE(error.find("is not a document file"), std::string::npos) << error;
    EXPECT_EQ(document.text, "kept");
    EXPECT_EQ(document.FilePath(), kept);
    // Nor is its first part read to tell its type by.
    DocumentController controller([] { return std::make_shared<LineDocument>(); });
    controller.AddType({"Line", {"line"}, [](std::string const&) { return true; }});
    EXPECT_EQ(controller.TypeForPath(test::MakeLink(Path("odd/unnamed"), path)), "");
    EXPECT_EQ(standIn.Rescued(), 0) << "opening waited for a writer";
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, RefusedDocumentFileTest,
    ::testing::Values(
        RefusedOpenCase{"Fifo", &test::MakeFifo}, RefusedOpenCase{"Socket", &test::MakeSocket},
        RefusedOpenCase{"LinkToDevNull",
                        [](std::string const& path) { return test::MakeLink(path, "/dev/null"); }},
        RefusedOpenCase{"LinkToDevZero",
                        [](std::string const& path) { return test::MakeLink(path, "/dev/zero"); }}),
    test::CaseName());

}  // namespace
}  // namespace plx::platform
