#include "platform/core/Document.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/AtomicFile.h"
#include "platform/core/Clock.h"
#include "platform/core/DocumentController.h"
#include "platform/core/MainQueue.h"
#include "support/AppFoldersTest.h"
#include "support/CaseName.h"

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

// --- Autosave ---

TEST_F(PlatformDocumentTest, AnUntitledDocumentAutosavesToItsOwnFileListedForReopening) {
    LineDocument document;
    document.SetFileType("Line");
    document.text = "draft";
    document.UpdateChangeCount(ChangeKind::Done);
    std::string error;
    ASSERT_TRUE(document.Autosave(&error)) << error;
    std::string const autosaved = document.AutosavePath();
    ASSERT_FALSE(autosaved.empty());
    EXPECT_EQ(fs::path(autosaved).parent_path(), fs::path(Document::AutosaveFolder()));
    EXPECT_EQ(fs::path(autosaved).extension(), ".line");
    EXPECT_EQ(Slurp(autosaved), "draft");
    EXPECT_TRUE(document.IsDocumentEdited()) << "an autosave is not a save";
    EXPECT_FALSE(document.HasUnautosavedChanges());
    EXPECT_EQ(Document::AutosavedUntitled(), std::vector<std::string>{autosaved});

    // After a crash the file is offered again and reopens as the untitled, edited draft.
    DocumentController controller([] { return std::make_shared<LineDocument>(); });
    controller.AddType({"Line", {"line"}, {}});
    auto reopened = controller.ReopenAutosaved(autosaved, &error);
    ASSERT_TRUE(reopened) << error;
    EXPECT_TRUE(reopened->IsUntitled());
    EXPECT_TRUE(reopened->IsDocumentEdited());
    EXPECT_EQ(reopened->AutosavePath(), autosaved);

    // Saved under a name, it no longer needs the autosave file.
    ASSERT_TRUE(document.SaveAs(Path("named.line"), "Line", &error)) << error;
    EXPECT_FALSE(fs::exists(autosaved));
    EXPECT_TRUE(Document::AutosavedUntitled().empty());
}

TEST_F(PlatformDocumentTest, TheAutosaveTimerWritesOnlyWhenThereAreChanges) {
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
    EXPECT_EQ(Slurp(path), "v1");
    clock.Advance(1s);
    MainQueue::Get().RunUntilIdle();
    EXPECT_EQ(Slurp(path), "v2");
    EXPECT_FALSE(document.IsDocumentEdited()) << "in place: the file is the saved version";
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
}

// --- Closing ---

struct CloseCase {
    std::string name;
    bool edited;
    bool untitled;
    DocumentQuestions::CloseAnswer answer;
    std::string savePath;  // relative; "" cancels the path question
    bool mayClose;
    std::vector<std::string> asked;
    bool autosaveKept;
};

class ScriptedCloseQuestions : public DocumentQuestions {
public:
    CloseAnswer answer = CloseAnswer::Cancel;
    std::string path;
    std::vector<std::string> asked;
    CloseAnswer AskToSaveChanges(Document const&) override {
        asked.push_back("save?");
        return answer;
    }
    std::string AskSavePath(Document const&) override {
        asked.push_back("where?");
        return path;
    }
    void ShowError(Document const&, std::string const&) override { asked.push_back("error"); }
};

class PlatformDocumentCloseTest : public PlatformDocumentTest,
                                  public ::testing::WithParamInterface<CloseCase> {};

TEST_P(PlatformDocumentCloseTest, AsksWhatToDoWithUnsavedChanges) {
    CloseCase const& c = GetParam();
    LineDocument document;
    if (c.untitled)
        document.SetFileType("Line");
    else
        ASSERT_TRUE(document.ReadFromPath(Make("c.line", "old"), "Line", nullptr));
    document.text = "new";
    if (c.edited) document.UpdateChangeCount(ChangeKind::Done);
    // A titled document autosaved in place would no longer be edited.
    if (c.untitled) {
        ASSERT_TRUE(document.Autosave(nullptr));
    }
    std::string const autosaved = document.AutosavePath();
    ScriptedCloseQuestions questions;
    questions.answer = c.answer;
    questions.path = c.savePath.empty() ? std::string() : Path(c.savePath);
    EXPECT_EQ(document.CanClose(&questions), c.mayClose);
    EXPECT_EQ(questions.asked, c.asked);
    if (!autosaved.empty()) {
        EXPECT_EQ(fs::exists(autosaved), c.autosaveKept);
    }
}

using A = DocumentQuestions::CloseAnswer;
INSTANTIATE_TEST_SUITE_P(
    Answers, PlatformDocumentCloseTest,
    ::testing::Values(CloseCase{"Unedited", false, false, A::Cancel, "", true, {}, false},
                      CloseCase{"Cancel", true, false, A::Cancel, "", false, {"save?"}, false},
                      CloseCase{"DontSave", true, false, A::DontSave, "", true, {"save?"}, false},
                      CloseCase{"Save", true, false, A::Save, "", true, {"save?"}, false},
                      CloseCase{"UntitledDontSaveDropsTheAutosave",
                                true,
                                true,
                                A::DontSave,
                                "",
                                true,
                                {"save?"},
                                false},
                      CloseCase{"UntitledSaveAsksWhere",
                                true,
                                true,
                                A::Save,
                                "chosen.line",
                                true,
                                {"save?", "where?"},
                                false},
                      CloseCase{"UntitledSaveCancelledKeepsTheAutosave",
                                true,
                                true,
                                A::Save,
                                "",
                                false,
                                {"save?", "where?"},
                                true}),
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

}  // namespace
}  // namespace plx::platform
