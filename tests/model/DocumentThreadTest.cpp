// The document's look-ups, sorting, fetching and change posting while other threads work on the
// same notes, as agents do on the work queue. Runs under ThreadSanitizer too (scripts/test-tsan):
// what these tests check is foremost that nothing races and nothing deadlocks.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "document/PlxDocument.h"
#include "model/AttributeValueComparator.h"
#include "model/ChangeFacet.h"
#include "model/Content.h"
#include "model/DocumentTrust.h"
#include "model/HTPath.h"
#include "model/Hypertext.h"
#include "support/LoopbackHttp.h"
#include "model/NodeActions.h"
#include "model/NodeFinder.h"
#include "model/NodeIndex.h"
#include "model/NoteFixture.h"
#include "model/StChanges.h"
#include "platform/core/Clock.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/MainQueue.h"
#include "platform/core/OperationQueue.h"
#include "startup/CoreServices.h"
#include "support/Stress.h"

namespace plx {
namespace {

using namespace std::chrono_literals;

// Works on the doc and root used throughout the tests below, and adds a set of notes whose rank
// order is known.
class DocumentThreadTest : public test::NoteFixture {
protected:
    // Notes "note 0" … under a container, each with a rank that sorts them backwards.
    std::vector<Node*> MakeNotes(int count) {
        rank = Declare("Rank", AttributeType::kNumber, false);
        Node* container = Make("container", root);
        std::vector<Node*> notes;
        for (int i = 0; i < count; ++i) {
            Node* note = Make("note " + std::to_string(i), container);
            // Ranks run opposite to creation: with a count of 3, notes 0, 1 and 2 get 3, 2 and 1,
            // so an ascending sort gives 2, 1, 0. No two ranks are equal, which leaves just one
            // correct order.
            note->SetDouble("Rank", count - i);
            notes.push_back(note);
        }
        // The changes from building the notes are taken and dropped, so a test that calls
        // TakeChanges later looks at its own.
        TakeChanges();
        return notes;
    }

    // Null until MakeNotes has run; a test that sorts by it must call that first.
    Attribute* rank = nullptr;
};

TEST_F(DocumentThreadTest, LookUpsAndRenamesOnBothSidesOfTheModelLockNeverDeadlock) {
    std::vector<Node*> const notes = MakeNotes(40);
    std::shared_ptr<NodeIndex> const index = doc->GetIndex();
    index->RebuildNameCache();
    // The index is fetched before this line because doc is moved away here. From now on the test
    // reaches the notes through object and document.
    std::shared_ptr<PlxDocument> object = PlxDocument::Create(std::move(doc));
    Hypertext* document = object->GetHypertext();
    std::shared_ptr<platform::DispatchQueue> work = object->WorkQueue();
    ASSERT_TRUE(work);

    // The work queue renames and looks up, a unit of work at a time under the model lock, and
    // asks for index rebuilds, which need the model lock on the index queue.
    std::atomic<int> done{0};
    constexpr int kRounds = 100;
    for (int round = 0; round < kRounds; ++round) {
        // round is copied because the loop moves on before the job runs. Everything else is
        // captured by reference, so these locals must outlive every job.
        work->Async([&, round] {
            {
                std::lock_guard<Node::ModelLock> hold(document->Lock());
                Node* note = notes[static_cast<std::size_t>(round % 40)];
                // Since 40 is even, round and round % 40 are both odd or both even: rounds 1, 41
                // and 81 all name note 1 "renamed 1", and rounds 2, 42 and 82 name note 2 "note
                // 2". The look-ups that follow may therefore find nothing, and their results are
                // ignored.
                note->SetName(round % 2 ? "renamed " + std::to_string(round % 40)
                                        : "note " + std::to_string(round % 40));
                (void)NodeFinder(document).FindNodeNamed("note 3");
                (void)HTPath::GetPlain(document->GetRoot(), "/container/note 5");
            }
            // Called after the block above has released the model lock, so this thread does not
            // hold the lock a rebuild is waiting for.
            index->UpdateIfNeeded();
            ++done;
        });
    }
    // Meanwhile the main thread holds the model lock for whole events of look-ups and renames.
    int event = 0;
    // There is no time limit: if the two sides deadlock, done stops rising and the test hangs here
    // instead of failing an expectation.
    while (done.load() < kRounds) {
        {
            std::lock_guard<Node::ModelLock> hold(document->Lock());
            Node* note = notes[static_cast<std::size_t>(event % 40)];
            note->SetName("main " + std::to_string(event % 40));
            (void)index->Find("note 7");
            (void)index->FindPrototype("note 9");
            (void)NodeFinder(document).FindNodeNamed("main 1");
            (void)HTPath::GetPlain(document->GetRoot(), "container");
            ++event;
        }
        // Events come one after another, not back to back.
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    // A job raises done before it has fully returned, so the loop can end slightly early. The
    // empty block waits behind the jobs, and the next line then waits for the index work they
    // asked for.
    work->Sync([] {});
    document->IndexQueue()->WaitUntilAllFinished();

    {
        std::lock_guard<Node::ModelLock> hold(document->Lock());
        index->RebuildNameCache();
        // Whichever thread renamed a note last, its name ends in its own number, as in "main 5" or
        // "note 5", so no two notes share a name and each must be found as itself.
        for (Node* note : notes) EXPECT_EQ(index->Find(note->Name()), note) << note->Name();
    }
    // The test lets go of the document and then runs the main queue dry, so work still waiting on
    // that shared queue runs here and not during a later test.
    object.reset();
    platform::TestClock clock;
    clock.Advance(1s);
    platform::MainQueue::Get().RunUntilIdle();
}

TEST_F(DocumentThreadTest, ComparisonsFromManyThreadsAgree) {
    std::vector<Node*> const notes = MakeNotes(60);
    // Sized up front so that each thread writes only its own slot, which needs no lock.
    std::vector<std::vector<Node*>> sorted(4);
    // Two threads sort through the comparison queue, two in place under the model lock, while
    // a worker keeps reading the same values.
    test::Background reader(1, [&](int) {
        {
            std::lock_guard<Node::ModelLock> hold(doc->Lock());
            for (Node* note : notes) (void)note->GetDouble("Rank");
        }
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    });
    test::OnThreads(4, [&](int i) {
        AttributeValueComparator const compare(
            rank, nullptr, AttributeValueComparator::Direction::kForward,
            AttributeValueComparator::Direction::kForward, "", "");
        std::vector<Node*> mine = notes;
        // Created unlocked; threads 1 and 3 then lock it and hold it for the whole sort, while 0
        // and 2 sort without it.
        std::unique_lock<Node::ModelLock> hold(doc->Lock(), std::defer_lock);
        if (i % 2) hold.lock();
        std::stable_sort(mine.begin(), mine.end(), [&](Node* a, Node* b) {
            return compare(static_cast<Node const*>(a), static_cast<Node const*>(b));
        });
        sorted[static_cast<std::size_t>(i)] = mine;
    });
    reader.Stop(1);
    std::vector<Node*> backwards(notes.rbegin(), notes.rend());
    for (auto const& result : sorted) EXPECT_EQ(result, backwards);
}

TEST_F(DocumentThreadTest, AFetchWritesBackWhileAWorkerReadsTheNote) {
    Declare("URL", AttributeType::kString, false);
    Declare("AutoFetchCommand", AttributeType::kString, false);
    Declare("LastFetched", AttributeType::kDate, false);
    // Answers yes for every document, so trust does not decide whether the fetch goes ahead.
    DocumentTrust::Install([](Hypertext const*) { return true; });
    test::LoopbackHttp server{
        {{"/page", test::LoopbackHttp::Ok("text/html", "<p>fetched <b>text</b></p>")}}};
    Node* note = Make("page", root);
    note->Set("URL", server.Url("/page"));
    // Atomic because the background readers set it while the main thread polls it.
    std::atomic<bool> seen{false};
    test::Background agent(2, [&](int) {
        {
            std::lock_guard<Node::ModelLock> hold(doc->Lock());
            // The markup is gone by the time the content is stored: "<p>fetched <b>text</b></p>"
            // reads as "fetched text".
            if (note->GetContent()->GetText() == "fetched text") seen = true;
            (void)note->GetContent()->GetAttributedString();
            (void)note->GetString("LastFetched");
        }
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    });
    doc->FetchFromNetwork(note);
    // Keeps running main queue work while it waits, for up to 10 seconds. EXPECT lets the test go
    // on after a timeout, so the readers are still stopped and the queues emptied.
    EXPECT_TRUE(platform::MainQueue::Get().RunUntil([&] { return seen.load(); }, 10s));
    agent.Stop(1);
    // Network work is finished first, because it may still hand something to the main queue, which
    // the next line empties.
    doc->NetworkQueue()->WaitUntilAllFinished();
    platform::MainQueue::Get().RunUntilIdle();
    InstallCoreServices();
}

TEST_F(DocumentThreadTest, ChangesPostedFromWorkersReachTheViewsOnTheMainThread) {
    std::vector<Node*> const notes = MakeNotes(8);
    test::OnThreads(4, [&](int i) {
        for (int round = 0; round < 50; ++round) {
            std::lock_guard<Node::ModelLock> hold(doc->Lock());
            // The threads start at notes 0, 2, 4 and 6, as 50, 100 and 150 leave 2, 4 and 6 when
            // divided by 8. With 50 rounds each passes over all eight notes at least six times.
            NodeActions(notes[static_cast<std::size_t>((i * 50 + round) % 8)])
                .AddChangeAsync(kChangedContent);
        }
    });
    // Runs what the workers left for the main thread; the changes are collected only after that.
    platform::MainQueue::Get().RunUntilIdle();
    { StChanges batch(doc.get()); }
    std::vector<Node const*> told;
    for (auto const& change : TakeChanges())
        if (Has(change.facets, kChangedContent)) told.push_back(change.note);
    // Asks only that each note was reported at least once, since many posts for one note may
    // arrive as fewer changes.
    for (Node* note : notes)
        EXPECT_NE(std::find(told.begin(), told.end(), note), told.end()) << note->Name();
}

}  // namespace
}  // namespace plx
