#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "document/PlxDocument.h"
#include "document/PlxDocumentTestSupport.h"
#include "document/PlxDocumentUpdates.h"
#include "model/Hypertext.h"
#include "model/NodeMaker.h"
#include "platform/core/MainQueue.h"

namespace plx {
namespace {

using namespace std::chrono_literals;

// A main window that keeps its edited mark and counts how often it was set.
class MarkedWindow : public DocumentWindow {
public:
    bool EditedMark() const override { return edited; }
    void SetEditedMark(bool flag) override {
        edited = flag;
        ++sets;
    }
    bool edited = false;
    int sets = 0;
};

class PlxDocumentUpdatesTest : public test::PlxDocumentFixture {
protected:
    std::shared_ptr<PlxDocument> WithWindows(int count) {
        std::shared_ptr<PlxDocument> document = NewDocument();
        document->InitializeHypertext();
        for (int i = 0; i < count; ++i) {
            marked_.push_back(std::make_unique<MarkedWindow>());
            document->AddWindowController(marked_.back().get());
        }
        return document;
    }
    // Lets every queued update reach the windows.
    static void Deliver(PlxDocumentUpdates& updates) {
        updates.Flush();
        platform::MainQueue::Get().RunUntilIdle();
    }
    MarkedWindow& Marked(int i) { return *marked_[static_cast<std::size_t>(i)]; }

    std::vector<std::unique_ptr<MarkedWindow>> marked_;
};

TEST_F(PlxDocumentUpdatesTest, ABurstMarksOnce) {
    auto document = WithWindows(1);
    PlxDocumentUpdates updates(document);
    for (int i = 0; i < 100; ++i) updates.SetModified(true);
    Deliver(updates);
    EXPECT_TRUE(Marked(0).edited);
    EXPECT_EQ(Marked(0).sets, 1);
    // A window already marked as asked is not set again.
    updates.SetModified(true);
    Deliver(updates);
    EXPECT_EQ(Marked(0).sets, 1);
}

// The pending update carries the flag asked for last, not the first of its burst, and marks
// every window: a burst that ends "not modified" leaves no window marked. This departs from
// marking only the first window with the flag the update was queued with.
TEST_F(PlxDocumentUpdatesTest, TheLatestFlagReachesEveryWindow) {
    auto document = WithWindows(3);
    PlxDocumentUpdates updates(document);
    updates.SetModified(true);
    Deliver(updates);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(Marked(i).edited) << i;

    updates.SetModified(true);
    updates.SetModified(false);
    Deliver(updates);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(Marked(i).edited) << i;
}

TEST_F(PlxDocumentUpdatesTest, CleanRightAfterModifiedEndsClean) {
    auto document = WithWindows(2);
    PlxDocumentUpdates updates(document);
    updates.SetModified(true);
    updates.MarkAllWindowsAsClean();
    Deliver(updates);
    EXPECT_FALSE(Marked(0).edited);
    EXPECT_FALSE(Marked(1).edited);
}

// A change right after a save (an undo) finds the clean update still pending and queues none of
// its own: the pending one shows it, so the window's mark follows the document.
TEST_F(PlxDocumentUpdatesTest, ModifiedRightAfterCleanEndsModified) {
    auto document = WithWindows(1);
    PlxDocumentUpdates updates(document);
    for (int i = 0; i < 200; ++i) {
        updates.SetModified(true);
        Deliver(updates);
        updates.MarkAllWindowsAsClean();
        updates.SetModified(true);
        Deliver(updates);
        ASSERT_TRUE(Marked(0).edited) << "round " << i;
    }
}

TEST_F(PlxDocumentUpdatesTest, NothingIsMarkedOnceClosingOrWithoutWindows) {
    auto lonely = WithWindows(0);
    PlxDocumentUpdates withoutWindows(lonely);
    withoutWindows.SetModified(true);
    Deliver(withoutWindows);  // finds no window and does nothing

    auto document = WithWindows(1);
    PlxDocumentUpdates updates(document);
    updates.SetModified(true);
    updates.Flush();
    // Closes with the task already on the main queue: it stops at the closing test.
    updates.WillClose();
    EXPECT_TRUE(updates.IsClosing());
    platform::MainQueue::Get().RunUntilIdle();
    updates.SetModified(true);
    updates.MarkAllWindowsAsClean();
    Deliver(updates);
    EXPECT_EQ(Marked(0).sets, 0);
}

TEST_F(PlxDocumentUpdatesTest, TheDocumentsOwnQueueMarksItsWindows) {
    auto document = WithWindows(1);
    {
        // A document of only its root is never edited.
        Hypertext* hypertext = document->GetHypertext();
        std::lock_guard<Node::ModelLock> hold(hypertext->Lock());
        NodeMaker(hypertext).Make("a", hypertext->Root(), nullptr);
    }
    document->SetModified(true);
    ASSERT_TRUE(platform::MainQueue::Get().RunUntil([&] { return Marked(0).edited; }, 5s));
    document->MarkAllWindowsAsClean();
    ASSERT_TRUE(platform::MainQueue::Get().RunUntil([&] { return !Marked(0).edited; }, 5s));
}

// Agent work reports modifications from the worker while the main thread saves the document
// and closes it; under ThreadSanitizer this shows the update queue's hand-over is clean.
TEST_F(PlxDocumentUpdatesTest, ModifiedFromTheWorkerWhileSavingAndClosing) {
    auto document = Open(Make("Updates.plx", test::DocumentText({"a", "b"})));
    ASSERT_TRUE(document);
    MarkedWindow window;
    document->AddWindowController(&window);
    document->WindowDidLoad();
    Settle(*document);

    std::atomic<bool> stop{false};
    std::atomic<int> reports{0};
    std::weak_ptr<PlxDocument> weak = document;
    for (int i = 0; i < 20; ++i) {
        document->Dispatch([weak, &stop, &reports] {
            for (int j = 0; j < 50 && !stop; ++j) {
                if (auto held = weak.lock()) held->SetModified(j % 2 == 0);
                ++reports;
            }
        });
    }
    std::string error;
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(document->Save(&error)) << error;
        platform::MainQueue::Get().RunPending();
    }
    document->Closing(&window);
    document->RemoveWindowController(&window);
    document->Closed();
    stop = true;
    PlxDocument::SharedWorkQueue()->Sync([] {});
    platform::MainQueue::Get().RunUntilIdle();
    EXPECT_TRUE(document->IsClosing());
    EXPECT_GT(reports.load(), 0);
}

}  // namespace
}  // namespace plx
