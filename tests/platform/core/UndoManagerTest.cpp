#include "platform/core/UndoManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/MainQueue.h"

namespace plx::platform {
namespace {

// A trace of the entries that ran; each entry registers its mirror when it runs, as undo records
// do, so that undo and redo alternate.
struct UndoTrace {
    std::vector<std::string> ran;
};

struct UndoStep {
    UndoTrace* trace;
    std::string name;
    bool forward;
    int* alive;
    UndoStep(UndoTrace* t, std::string n, bool f, int* a)
        : trace(t), name(std::move(n)), forward(f), alive(a) {
        ++*alive;
    }
    ~UndoStep() { --*alive; }
};

class UndoManagerTest : public ::testing::Test {
protected:
    void Register(std::string const& name, bool forward = false) {
        auto step = std::make_shared<UndoStep>(&trace, name, forward, &alive);
        manager.RegisterUndo(
            [this](UndoManager::Argument const& a) {
                auto* s = static_cast<UndoStep*>(a.get());
                trace.ran.push_back((s->forward ? "redo " : "undo ") + s->name);
                Register(s->name, !s->forward);
            },
            step);
    }

    UndoManager manager;
    UndoTrace trace;
    int alive = 0;
};

TEST_F(UndoManagerTest, WhatIsRegisteredWhileUndoingGoesToRedoAndBack) {
    Register("a");
    manager.SetActionName("Create note");
    manager.CloseGroup();
    EXPECT_TRUE(manager.CanUndo());
    EXPECT_FALSE(manager.CanRedo());
    EXPECT_EQ(manager.UndoMenuItemTitle(), "Undo Create note");

    manager.Undo();
    EXPECT_FALSE(manager.CanUndo());
    EXPECT_TRUE(manager.CanRedo());
    EXPECT_EQ(manager.RedoActionName(), "Create note");
    manager.Redo();
    EXPECT_TRUE(manager.CanUndo());
    EXPECT_FALSE(manager.CanRedo());
    EXPECT_EQ(manager.UndoActionName(), "Create note");
    manager.Undo();
    manager.Redo();
    EXPECT_EQ(trace.ran, (std::vector<std::string>{"undo a", "redo a", "undo a", "redo a"}));
    EXPECT_EQ(alive, 1);  // only the entry waiting on the undo stack
    EXPECT_EQ(manager.RedoMenuItemTitle(), "Redo");
}

TEST_F(UndoManagerTest, OneEventIsOneGroupUndoneInReverse) {
    Register("a");
    Register("b");
    manager.SetActionName("Move");
    UndoManager::EndEventGroups();
    Register("c");
    MainQueue::Get().RunPending();  // a drain ends the event too

    manager.Undo();
    EXPECT_EQ(trace.ran, (std::vector<std::string>{"undo c"}));
    manager.Undo();
    EXPECT_EQ(trace.ran, (std::vector<std::string>{"undo c", "undo b", "undo a"}));
    EXPECT_EQ(manager.RedoActionName(), "Move");
    manager.Redo();
    // The redo group was filled b, a and runs reversed: the original order again.
    EXPECT_EQ(trace.ran,
              (std::vector<std::string>{"undo c", "undo b", "undo a", "redo a", "redo b"}));
    EXPECT_EQ(manager.UndoActionName(), "Move");
}

TEST_F(UndoManagerTest, UndoClosesTheOpenGroupFirst) {
    Register("a");
    manager.Undo();
    EXPECT_EQ(trace.ran, (std::vector<std::string>{"undo a"}));
}

TEST_F(UndoManagerTest, ANewRegistrationClearsRedoAndReleasesItsArguments) {
    Register("a");
    manager.CloseGroup();
    manager.Undo();
    EXPECT_EQ(alive, 1);
    EXPECT_TRUE(manager.CanRedo());
    Register("b");
    EXPECT_FALSE(manager.CanRedo());
    EXPECT_EQ(alive, 1);  // the redo entry of "a" was dropped with its argument
}

TEST_F(UndoManagerTest, ArgumentIsReleasedWithItsEntry) {
    Register("a");
    manager.CloseGroup();
    EXPECT_EQ(alive, 1);
    manager.Undo();
    // The executed entry went; the one it registered waits on the redo stack.
    EXPECT_EQ(alive, 1);
}

TEST_F(UndoManagerTest, RemoveAllActionsEmptiesBothStacksAndTheOpenGroup) {
    Register("a");
    manager.CloseGroup();
    Register("b");
    manager.CloseGroup();
    manager.Undo();
    Register("c");  // open, clears redo
    manager.Undo();
    Register("d");
    EXPECT_GT(alive, 0);
    manager.RemoveAllActions();
    EXPECT_EQ(alive, 0);
    EXPECT_FALSE(manager.CanUndo());
    EXPECT_FALSE(manager.CanRedo());
    manager.Undo();  // nothing left: no effect
    EXPECT_EQ(manager.UndoMenuItemTitle(), "Undo");
}

TEST_F(UndoManagerTest, DestroyingTheManagerReleasesEverythingAndItsWeakReference) {
    int count = 0;
    std::weak_ptr<UndoManager> weak;
    {
        UndoManager local;
        weak = local.Weak();
        EXPECT_EQ(weak.lock().get(), &local);
        auto step = std::make_shared<UndoStep>(&trace, "x", false, &count);
        local.RegisterUndo([](UndoManager::Argument const&) {}, step);
    }
    EXPECT_EQ(count, 0);
    EXPECT_EQ(weak.lock(), nullptr);
}

TEST_F(UndoManagerTest, NothingToUndoOrRedoDoesNothing) {
    manager.Undo();
    manager.Redo();
    EXPECT_TRUE(trace.ran.empty());
    EXPECT_EQ(manager.UndoActionName(), "");
}

}  // namespace
}  // namespace plx::platform
