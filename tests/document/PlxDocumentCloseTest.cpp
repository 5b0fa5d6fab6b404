/*
 * Checks how a document winds down, from one window closing to the destruction of the document and
 * its delayed deletion of the hypertext. Most tests get a settled document with fake windows from
 * WithWindows, drive the closing calls by hand, then look at the queues, dispatchers and logs.
 * Time is the fixture's clock and the main queue runs only when told to, so a delayed step happens
 * exactly when a test advances the one and runs the other.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "document/PlxDocument.h"
#include "document/PlxDocumentTestSupport.h"
#include "model/ChangeFacade.h"
#include "platform/core/DocumentController.h"
#include "platform/core/OperationQueue.h"

namespace plx {
namespace {

using namespace std::chrono_literals;
using Answer = platform::DocumentQuestions::CloseAnswer;

class PlxDocumentCloseTest : public test::PlxDocumentFixture {
protected:
    // An opened document with `count` loaded main windows, "w0", "w1"… in that order.
    std::shared_ptr<PlxDocument> WithWindows(int count) {
        auto document = Open(Make("Close.plx", test::DocumentText({"a", "b"})));
        EXPECT_TRUE(document);
        for (int i = 0; i < count; ++i)
            document->AddWindowController(&NewWindow("w" + std::to_string(i)));
        document->WindowDidLoad();
        Settle(*document);
        // Both logs start empty here, so the tests can compare them whole against what closing
        // alone adds.
        windowLog.clear();
        work->Clear();
        return document;
    }
    // The platform's road for one main window that closes: the request, the window's
    // will-close, its removal and its destruction.
    static void CloseWindow(PlxDocument& document, DocumentWindow* window) {
        // The order matters: Closed does nothing while a current window remains, so the window has
        // to be removed before it is called.
        document.Closing(window);
        document.RemoveWindowController(window);
        document.Closed();
    }
    // The index must be below the count given to WithWindows; the fixture keeps ownership of the
    // window.
    DocumentWindow* Window(int i) { return windows_[static_cast<std::size_t>(i)].get(); }
};

TEST_F(PlxDocumentCloseTest, ClosingOneOfTwoWindowsStopsNothing) {
    auto document = WithWindows(2);
    CloseWindow(*document, Window(0));
    EXPECT_EQ(document->WindowController(), Window(1));
    EXPECT_FALSE(document->IsClosing());
    EXPECT_TRUE(document->Dispatchers().HasDispatchers());
    EXPECT_FALSE(document->AgentsAreSuspended());
    EXPECT_FALSE(ChangeFacade(document->GetHypertext()).IsClosing());
    EXPECT_EQ(windowLog, std::vector<std::string>{"w0: will close"});
}

TEST_F(PlxDocumentCloseTest, ClosingTheLastWindowStopsTheWorkAndClosesTheDocument) {
    auto document = WithWindows(2);
    EXPECT_TRUE(document->IsAutosaving());
    CloseWindow(*document, Window(0));
    // One window is left, so autosaving must go on; only the second close may end it.
    EXPECT_TRUE(document->IsAutosaving());
    CloseWindow(*document, Window(1));
    EXPECT_FALSE(document->IsAutosaving());
    EXPECT_EQ(document->WindowController(), nullptr);
    EXPECT_TRUE(document->IsClosing());
    EXPECT_FALSE(document->Dispatchers().HasDispatchers());
    EXPECT_TRUE(document->AgentQueue()->IsSuspended());
    EXPECT_EQ(document->WorkQueue(), nullptr);
    EXPECT_EQ(ChangeFacade(document->GetHypertext()).AccumulatingChanges(),
              PlxDocument::kClosedHoldCount);
    // A change that arrives after the close must not mark the document edited again.
    document->UpdateChangeCount(platform::ChangeKind::Done);
    EXPECT_FALSE(document->IsDocumentEdited()) << "nobody is asked to save a closed document";
}

TEST_F(PlxDocumentCloseTest, ClosingAWindowThatIsNotCurrentKeepsTheCurrentOne) {
    auto document = WithWindows(3);
    document->SetWindowController(Window(2));
    CloseWindow(*document, Window(0));
    EXPECT_EQ(document->WindowController(), Window(2));
    // With w0 gone, w1 is the only other window left to choose once w2 closes.
    EXPECT_EQ(document->ChooseWindowControllerAfterClosing(Window(2)), Window(1));
}

TEST_F(PlxDocumentCloseTest, ClosedDoesNothingWhileACurrentWindowRemains) {
    auto document = WithWindows(1);
    document->Closed();
    EXPECT_FALSE(document->IsClosing());
    EXPECT_NE(document->WorkQueue(), nullptr);
}

TEST_F(PlxDocumentCloseTest, CloseDocumentStoresTheLayoutAndClosesEveryWindowInOrder) {
    auto document = WithWindows(3);
    document->CloseDocument();
    // The fake windows only log the request and are not removed, so the agent queue checked below
    // is suspended by CloseDocument itself, not by a last window leaving.
    EXPECT_EQ(windowLog, (std::vector<std::string>{"w0: perform close", "w1: perform close",
                                                   "w2: perform close"}));
    EXPECT_FALSE(document->GetHypertext()->WindowData().empty());
    EXPECT_TRUE(document->AgentQueue()->IsSuspended());
}

TEST_F(PlxDocumentCloseTest, ACancelledCloseRestartsTheWorkAndDropsTheStoredLayout) {
    auto document = WithWindows(1);
    // Without this edit the document would close unasked and the Cancel answer would never be
    // used.
    document->UpdateChangeCount(platform::ChangeKind::Done);
    test::ScriptedQuestions questions;
    questions.answer = Answer::Cancel;
    // Starts as true so that the test also fails if the window's hook never runs.
    bool mayClose = true;
    test::FakeWindow& window = *windows_[0];
    // The question is asked from inside CloseDocument, while the window handles its close request,
    // so the cancel arrives after the layout was stored and the work stopped.
    window.onPerformClose = [&] { mayClose = document->CanCloseDocument(&questions); };
    document->CloseDocument();
    EXPECT_FALSE(mayClose);
    EXPECT_EQ(questions.asked, std::vector<std::string>{"save changes?"});
    EXPECT_TRUE(document->GetHypertext()->WindowData().empty());
    EXPECT_TRUE(document->Dispatchers().HasDispatchers());
    // Zero means that each suspension made for the close was matched by a resume.
    EXPECT_EQ(document->SuspendCount(), 0);
    EXPECT_FALSE(document->AgentQueue()->IsSuspended());
}

TEST_F(PlxDocumentCloseTest, AnAcceptedCloseRequestStopsTheTimersWhateverTheAnswer) {
    auto document = WithWindows(1);
    test::ScriptedQuestions questions;
    EXPECT_TRUE(document->CanCloseDocument(&questions)) << "an unedited document just closes";
    EXPECT_TRUE(questions.asked.empty());
    EXPECT_FALSE(document->Dispatchers().HasDispatchers());
}

TEST_F(PlxDocumentCloseTest, OnlyWhenNoOtherDocumentIsOpen) {
    platform::DocumentController controller([] { return PlxDocument::Create(); });
    // The shared pointer refers to a local controller, so it is reset to null before the test
    // returns.
    platform::DocumentController::SetShared(&controller);
    EXPECT_TRUE(PlxDocument::NoDocumentsAreOpen());
    controller.NewDocument();
    // One open document still counts as none; the answer turns false with the second.
    EXPECT_TRUE(PlxDocument::NoDocumentsAreOpen());
    controller.NewDocument();
    EXPECT_FALSE(PlxDocument::NoDocumentsAreOpen());
    platform::DocumentController::SetShared(nullptr);
}

// The teardown, in order, and the hypertext deleted 0.1 s later on the main queue.
TEST_F(PlxDocumentCloseTest, TeardownRunsInOrderAndDeletesTheHypertextAfterItsDelay) {
    std::vector<std::string> log;
    auto document = PlxDocument::Create(std::make_unique<test::WatchedQelvo>(&log));
    // Kept as a raw pointer because the hypertext is used after its document is gone; it stays
    // valid until the clock has moved by the full delay.
    Hypertext* hypertext = document->GetHypertext();
    test::FakeWindow window("w", &log);
    document->AddWindowController(&window);
    document->SetWillCloseHook([&](PlxDocument& d) {
        log.push_back(std::string("will close") + (d.IsClosing() ? ", closing" : ""));
    });
    document->SetUndoClearer([&] { log.push_back("undo emptied"); });
    bool ranLate = false;
    // Suspended first, so the block dispatched next is still waiting when the document goes.
    document->AgentQueue()->SetSuspended(true);
    document->Dispatch([&] { ranLate = true; });

    document.reset();
    EXPECT_EQ(log, (std::vector<std::string>{"will close, closing", "undo emptied", "w: closing"}));
    EXPECT_EQ(hypertext->GetDocument(), nullptr);
    platform::MainQueue::Get().RunUntilIdle();
    // 90 ms falls short of the 100 ms delay, so the log keeps its three entries; the further 10 ms
    // reach it exactly.
    clock.Advance(90ms);
    platform::MainQueue::Get().RunUntilIdle();
    EXPECT_EQ(log.size(), 3u) << "the hypertext outlives its document by 0.1 s";
    clock.Advance(10ms);
    platform::MainQueue::Get().RunUntilIdle();
    EXPECT_EQ(log.back(), "hypertext deleted");
    // Gives a block left on the shared queue its chance to run before the flag is read.
    PlxDocument::SharedWorkQueue()->Sync([] {});
    EXPECT_FALSE(ranLate) << "waiting work is cancelled with the document";
}

TEST_F(PlxDocumentCloseTest, DestroyingADocumentThatNeverHadAHypertextDeletesNothing) {
    auto document = PlxDocument::Create();
    document.reset();
    clock.Advance(1s);
    // The count of tasks run is zero although 1 s is well past the deletion delay, so nothing was
    // even scheduled.
    EXPECT_EQ(platform::MainQueue::Get().RunUntilIdle(), 0u);
}

TEST_F(PlxDocumentCloseTest, WorkWaitingOnTheQueueDoesNotKeepADroppedDocumentAlive) {
    auto document = WithWindows(1);
    // Suspending before the update keeps the agents' work waiting instead of letting it finish
    // early.
    document->SuspendAgents();
    document->UpdateAgents();
    std::weak_ptr<PlxDocument> weak = document;
    // The fixture holds a reference of its own, so both must go before the weak pointer can tell
    // whether the queued work holds another.
    documents_.clear();
    document.reset();
    EXPECT_TRUE(weak.expired());
    PlxDocument::SharedWorkQueue()->Sync([] {});
    EXPECT_TRUE(work->What().empty());
}

}  // namespace
}  // namespace plx
