/*
 * Checks the object that turns regular ticks into sync runs for one document. Advance posts a
 * cycling number and hands every fifth tick's run to the sync queue, while a direct call to Sync
 * logs in and reads the index in the caller and queues only the steps. The tests control the
 * timing by suspending that queue, holding back logins or making them fail, and then look at the
 * run count, the queued operations and the fake service's requests.
 */
#include "import/SimplenoteStatus.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "document/Prefs.h"
#include "import/FakeNoteSync.h"
#include "import/SimplenoteImporter.h"
#include "import/WebServices.h"
#include "model/HTPath.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/NotificationCenter.h"
#include "support/DocumentFixture.h"

namespace plx {
namespace {

using test::FakeNoteSync;

class SimplenoteStatusTest : public test::DocumentFixture {
protected:
    // Sync itself is not switched on here; a test that needs a run calls On, and the first test
    // depends on it being off.
    void SetUp() override {
        DocumentFixture::SetUp();
        Prefs* prefs = doc->GetPreferences();
        prefs->fSimplenoteEmail = "user@example.org";
        prefs->fSimplenotePassword = "secret";
        status->SetHypertext(doc.get());
        observer = platform::NotificationCenter::Default().AddObserver(
            NoteSyncStatus::kNotification, [this](platform::Notification const& notice) {
                // Ticks may come from the agent queue's thread, so the list is guarded. The
                // handler also checks that each notice gives 5 as its maximum and names this
                // document.
                std::lock_guard<std::mutex> hold(mutex);
                numbers.push_back(*notice.Get<int64_t>("number"));
                EXPECT_EQ(*notice.Get<int64_t>("max"), 5);
                EXPECT_EQ(*notice.Get<uint64_t>("hypertext"), NoteSyncStatus::Identity(doc.get()));
            });
    }
    // The observer goes first because it captures this fixture. The status is then closed and
    // released while the document it was given still exists.
    void TearDown() override {
        platform::NotificationCenter::Default().RemoveObserver(observer);
        status->Close();
        status.reset();
        DocumentFixture::TearDown();
    }
    void On() { doc->GetPreferences()->fCheckSimplenote = 1; }
    void Ticks(int count) {
        for (int i = 0; i < count; ++i) status->Advance();
    }
    FakeNoteSync::Note Remote(std::string const& key) {
        FakeNoteSync::Note note;
        note.key = key;
        note.content = key + "\ntext";
        note.syncnum = "1";
        return note;
    }

    FakeNoteSync service;
    // Shared ownership is needed because ForDocument hands back the same object as a shared
    // pointer, and a test compares the two.
    std::shared_ptr<SimplenoteStatus> status = std::make_shared<SimplenoteStatus>();
    platform::NotificationCenter::ObserverId observer = 0;
    std::mutex mutex;
    std::vector<int64_t> numbers;
};

TEST_F(SimplenoteStatusTest, WhileSyncIsOffTicksDoNothingAndPostNothing) {
    // Seven ticks go past the fifth, where a run would have been due.
    Ticks(7);
    EXPECT_TRUE(numbers.empty());
    EXPECT_EQ(status->Runs(), 0);
    EXPECT_FALSE(status->IsActive());
    EXPECT_TRUE(service.Service().Requests().empty());
}

TEST_F(SimplenoteStatusTest, TheFifthTickStartsARunAndTheNumbersCycle) {
    On();
    Ticks(6);
    // The number is the tick count modulo 5, so the run belongs to the tick that posts 0.
    EXPECT_EQ(numbers, (std::vector<int64_t>{1, 2, 3, 4, 0, 1}));
    // The run itself goes to the sync queue.
    status->Queue().WaitUntilAllFinished();
    EXPECT_EQ(status->Runs(), 1);
    EXPECT_EQ(service.RequestsTo("/api/login").size(), 1u);
    EXPECT_EQ(NoteSyncStatus::ForDocument(NoteSyncStatus::Identity(doc.get())), status);
}

// The dispatcher steps on the agent queue; the login waits on the sync queue instead, so agents
// never wait for the service.
TEST_F(SimplenoteStatusTest, AnAgentPassIsNotHeldUpByASlowLogin) {
    On();
    WebServices const before = WebServices::Current();
    WebServices patient = before;
    // The late answer must come before the client gives up on it.
    patient.seconds = 600.0;
    WebServices::SetForTesting(patient);
    service.HoldLogins();
    auto agents = platform::DispatchQueue::CreateSerial("agents");
    std::mutex passMutex;
    std::condition_variable passDone;
    bool passed = false;
    agents->Async([this] { Ticks(5); });
    // The queue is serial, so this task can run only once the five ticks have returned. Its flag
    // therefore shows that the fifth tick did not wait for the login.
    agents->Async([&] {
        std::lock_guard<std::mutex> hold(passMutex);
        passed = true;
        passDone.notify_all();
    });
    {
        std::unique_lock<std::mutex> hold(passMutex);
        // Only a safety net: the pass runs at once unless the login holds up the agent queue.
        EXPECT_TRUE(passDone.wait_for(hold, std::chrono::seconds(30), [&] { return passed; }))
            << "the agent pass waited for the login";
    }
    // Shows that the login really is still held back; otherwise the agent pass could have got
    // through merely because the answer came quickly.
    EXPECT_TRUE(status->ImporterIsBusy());
    // A run due while the first still waits for its login is skipped.
    agents->Sync([this] { Ticks(5); });
    service.AnswerLogins();
    status->Queue().WaitUntilAllFinished();
    EXPECT_EQ(status->Runs(), 1);
    EXPECT_EQ(service.RequestsTo("/api/login").size(), 1u);
    EXPECT_FALSE(status->CantLogin());
    // The settings are global to the process, so the previous ones are put back for later tests.
    WebServices::SetForTesting(before);
}

TEST_F(SimplenoteStatusTest, ThreeEntriesQueueFourOperations) {
    On();
    for (auto key : {"a", "b", "c"}) service.Add(Remote(key));
    status->Queue().SetSuspended(true);
    status->Sync();
    // One operation for each of the three entries, plus the last step that uploads new notes. With
    // the queue suspended none can finish, so the count holds still.
    EXPECT_EQ(status->QueuedOperations(), 4u);
    EXPECT_TRUE(status->ImporterIsBusy());
    // A run due while the last one still has work is skipped, not queued.
    status->Sync();
    EXPECT_EQ(status->Runs(), 1);
    EXPECT_EQ(status->QueuedOperations(), 4u);
    status->Queue().SetSuspended(false);
    status->Queue().WaitUntilAllFinished();
    EXPECT_FALSE(status->ImporterIsBusy());
    EXPECT_EQ(HTPath::GetPlain(root, "/Simplenote")->ChildCount(), 3u);
}

TEST_F(SimplenoteStatusTest, AFailedLoginMarksCantLoginQueuesNothingAndALaterOneClearsIt) {
    On();
    service.Fail("/api/login", 500);
    // Sync logs in before it returns, so the mark can be read without waiting. The failure ends
    // the run before the index is requested.
    status->Sync();
    EXPECT_TRUE(status->CantLogin());
    EXPECT_EQ(status->QueuedOperations(), 0u);
    EXPECT_TRUE(service.RequestsTo("/api2/index").empty());
    service.Heal("/api/login");
    status->Sync();
    EXPECT_FALSE(status->CantLogin()) << "a successful login clears the mark";
}

TEST_F(SimplenoteStatusTest, AnAccountWithoutPasswordSendsNothing) {
    On();
    doc->GetPreferences()->fSimplenotePassword.clear();
    status->Sync();
    // The missing password is noticed before anything is sent: the mark is set although not even a
    // login was requested.
    EXPECT_TRUE(status->CantLogin());
    EXPECT_TRUE(service.Service().Requests().empty());
}

TEST_F(SimplenoteStatusTest, ClosingCancelsTheStepsStillWaiting) {
    On();
    for (auto key : {"a", "b", "c"}) service.Add(Remote(key));
    status->Queue().SetSuspended(true);
    status->Sync();
    // The queue is still suspended, so all four steps are waiting when Close drops them. TearDown
    // closes the status again, so Close has to bear a second call.
    status->Close();
    EXPECT_EQ(status->QueuedOperations(), 0u);
    status->Sync();
    EXPECT_EQ(status->Runs(), 1) << "a closed status starts no run";
    EXPECT_TRUE(service.RequestsTo("/api2/data/a").empty());
}

}  // namespace
}  // namespace plx
