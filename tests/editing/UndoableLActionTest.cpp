#include "editing/UndoableLAction.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "document/PlxDocument.h"
#include "editing/EditingFixture.h"
#include "model/Hypertext.h"
#include "model/HypertextFacade.h"
#include "model/NodeFacade.h"
#include "platform/core/Clock.h"
#include "platform/core/MainQueue.h"

namespace plx::test {
namespace {

// What the recording actions did, in order, and how many of them are alive.
struct BridgeLog {
    std::vector<std::string> steps;
    int alive = 0;
};

class RecordingAction : public LAction {
public:
    RecordingAction(BridgeLog* log, int id, bool done, bool copyable = true)
        : LAction(done), log_(log), id_(id), copyable_(copyable) {
        ++log_->alive;
    }
    RecordingAction(RecordingAction const& other) : LAction(other) {
        log_ = other.log_;
        id_ = other.id_ + 1;  // each copy is a new object: a new id
        copyable_ = other.copyable_;
        ++log_->alive;
    }
    ~RecordingAction() override { --log_->alive; }
    std::unique_ptr<LAction> Clone() const override {
        if (!copyable_) return nullptr;
        return std::make_unique<RecordingAction>(*this);
    }

protected:
    void RedoSelf() override { log_->steps.push_back("redo " + std::to_string(id_)); }
    void UndoSelf() override { log_->steps.push_back("undo " + std::to_string(id_)); }

private:
    BridgeLog* log_;
    int id_;
    bool copyable_;
};

using Steps = std::vector<std::string>;

class UndoBridgeTest : public EditingFixture {
protected:
    BridgeLog log;
};

TEST_F(UndoBridgeTest, AnActionRunsOnceEachWayOnFreshCopies) {
    Register(std::make_unique<RecordingAction>(&log, 0, false), "Create note");
    EXPECT_EQ(log.steps, (Steps{"redo 0"}));
    manager.Undo();
    manager.Redo();
    manager.Undo();
    manager.Redo();
    // Copy 1 undoes, copy 2 redoes, and so on: no object runs twice.
    EXPECT_EQ(log.steps, (Steps{"redo 0", "undo 1", "redo 2", "undo 3", "redo 4"}));
    EXPECT_EQ(log.alive, 1);  // only the copy waiting on the undo stack
    EXPECT_EQ(manager.UndoMenuItemTitle(), "Undo Create note");
}

TEST_F(UndoBridgeTest, AnActionDoneBeforehandIsNotPerformedAgainButUndoes) {
    Register(std::make_unique<RecordingAction>(&log, 0, true), "Paste");
    EXPECT_TRUE(log.steps.empty());
    manager.Undo();
    EXPECT_EQ(log.steps, (Steps{"undo 1"}));
}

TEST_F(UndoBridgeTest, ANewRegistrationDropsTheRedoEntryAndItsAction) {
    Register(std::make_unique<RecordingAction>(&log, 0, false), "A");
    manager.Undo();
    EXPECT_EQ(log.alive, 1);
    Register(std::make_unique<RecordingAction>(&log, 10, false), "B");
    EXPECT_EQ(log.alive, 1);  // the pending redo copy went; B's action waits on the undo stack
    EXPECT_FALSE(manager.CanRedo());
}

TEST_F(UndoBridgeTest, TwoRegistrationsOfOneEventUndoTogether) {
    UndoableLAction::UndoFor(std::make_unique<RecordingAction>(&log, 0, false), &manager, "A");
    UndoableLAction::UndoFor(std::make_unique<RecordingAction>(&log, 10, false), &manager, "B");
    manager.CloseGroup();
    manager.Undo();
    EXPECT_EQ(log.steps, (Steps{"redo 0", "redo 10", "undo 11", "undo 1"}));
    EXPECT_FALSE(manager.CanUndo());
    EXPECT_EQ(manager.RedoActionName(), "B");
}

TEST_F(UndoBridgeTest, NoActionFilesNothing) {
    EXPECT_EQ(UndoableLAction::UndoFor(nullptr, &manager, "A"), nullptr);
    EXPECT_FALSE(manager.CanUndo());
}

TEST_F(UndoBridgeTest, NoUndoManagerPerformsOnceAndReleases) {
    UndoableLAction::UndoFor(std::make_unique<RecordingAction>(&log, 0, false), nullptr, "A");
    EXPECT_EQ(log.steps, (Steps{"redo 0"}));
    EXPECT_EQ(log.alive, 0);
}

TEST_F(UndoBridgeTest, AGoneUndoManagerReadsAsNone) {
    std::shared_ptr<UndoableLAction> record;
    {
        platform::UndoManager local;
        record = UndoableLAction::UndoFor(std::make_unique<RecordingAction>(&log, 0, false), &local,
                                          "A");
        EXPECT_EQ(record->UndoManager(), &local);
    }
    EXPECT_EQ(record->UndoManager(), nullptr);
}

// Refused rather than filed as an entry that would do nothing when undone.
TEST_F(UndoBridgeTest, AnActionWithoutACopyIsRefused) {
    EXPECT_DEBUG_DEATH(
        {
            UndoableLAction::UndoFor(std::make_unique<RecordingAction>(&log, 0, false, false),
                                     &manager, "A");
            EXPECT_EQ(log.steps, (Steps{"redo 0"}));
            EXPECT_FALSE(manager.CanUndo());
        },
        "");
}

TEST_F(UndoBridgeTest, PostingPerformsOnceAndDeletes) {
    Node* note = Note("A");
    NodeFacade(note).PostAction(std::make_unique<RecordingAction>(&log, 0, false));
    EXPECT_EQ(log.steps, (Steps{"redo 0"}));
    EXPECT_EQ(log.alive, 0);
    EXPECT_FALSE(manager.CanUndo());
}

TEST_F(UndoBridgeTest, TheBaseRunsEachDirectionOnlyWhenItMayTakeIt) {
    RecordingAction action(&log, 0, false);
    action.Undo();
    EXPECT_FALSE(action.IsDone());
    action.Redo();
    action.Redo();
    EXPECT_TRUE(action.IsDone());
    action.Undo();
    action.Redo();
    EXPECT_EQ(log.steps, (Steps{"redo 0", "undo 0", "redo 0"}));
    std::unique_ptr<LAction> copy = action.Clone();
    EXPECT_TRUE(copy->IsDone());
}

// The document object's manager: emptied when the document object goes, while every note is
// still there (the records' actions read their notes as they go).
class NoteReadingAction : public LAction {
public:
    NoteReadingAction(Node* note, std::vector<std::string>* seen)
        : LAction(false), note_(note), seen_(seen) {}
    ~NoteReadingAction() override { seen_->push_back(note_->Name()); }
    std::unique_ptr<LAction> Clone() const override {
        return std::make_unique<NoteReadingAction>(*this);
    }

protected:
    void RedoSelf() override {}
    void UndoSelf() override {}

private:
    Node* note_;
    std::vector<std::string>* seen_;
};

TEST(UndoDocumentTest, ClosingADocumentFreesEveryRecordBeforeItsNotes) {
    platform::TestClock clock;
    std::vector<std::string> seen;
    {
        auto hypertext = std::make_unique<Hypertext>();
        Node* note = Node::Create("kept", hypertext->GetRoot(), nullptr, 0, 0, false);
        std::shared_ptr<PlxDocument> document = PlxDocument::Create(std::move(hypertext));
        platform::UndoManager* manager = HypertextFacade(note).UndoManager();
        ASSERT_EQ(manager, document->UndoManager());
        UndoableLAction::UndoFor(std::make_unique<NoteReadingAction>(note, &seen), manager, "A");
        manager->CloseGroup();
        UndoableLAction::UndoFor(std::make_unique<NoteReadingAction>(note, &seen), manager, "B");
        manager->Undo();  // one copy on the redo stack, one on the undo stack
    }
    // The bridge's trial copies (2) and B's original went on the way; A and B's copy went with the
    // document object, each reading its note, which was still there.
    EXPECT_EQ(seen, std::vector<std::string>(5, "kept"));
    clock.Advance(std::chrono::milliseconds(200));
    platform::MainQueue::Get().RunUntilIdle();  // now the hypertext and its notes go
}

}  // namespace
}  // namespace plx::test
