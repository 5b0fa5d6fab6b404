// Change batching: the docket, nested batches and ignore scopes, what views are asked and told,
// and that they are told on the main thread whichever thread closes the batch. The concurrency
// cases run under ThreadSanitizer too (scripts/test-tsan).

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <ostream>
#include <semaphore>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "model/Change.h"
#include "model/ChangeDocket.h"
#include "model/ChangeFacade.h"
#include "model/ChangeFacet.h"
#include "model/NotANode.h"
#include "model/NoteFixture.h"
#include "model/StChanges.h"
#include "model/StIgnoreChanges.h"
#include "platform/core/MainQueue.h"
#include "platform/core/ThreadId.h"

namespace plx {
namespace {

using namespace std::chrono_literals;
using test::NoteFixture;

// A view that answers its questions from facet masks and records what it was asked and told.
// The questions may come from any thread; the refreshes must come on the main thread.
class RecordingView : public Changeable {
public:
    // Each mask holds the bits that its question answers with yes. They are not atomic, so a test
    // may change them only while no other thread can dispatch.
    ChangeFacet textMask = kChangedContent;
    ChangeFacet updateMask = kChangedNode | kChangedSelection;
    ChangeFacet layoutMask = kChangedChildren | kChangedShape | kDeletedNode;

    bool IgnoringChanges() override { return ignoring.load(); }
    void RefreshText() override { Told("text"); }
    void RefreshLayout() override { Told("layout"); }
    void Update() override { Told("update"); }
    bool IsTextUpdateNeeded(Node const* note, ChangeFacet facets) override {
        Asked(note, facets);
        return HasAny(facets, textMask);
    }
    bool IsUpdateNeeded(Node const* note, ChangeFacet facets) override {
        Asked(note, facets);
        bool const needed = HasAny(facets, updateMask);
        if (needed) ++updatesAnswered;
        return needed;
    }
    bool IsLayoutNeeded(Node const* note, ChangeFacet facets) override {
        Asked(note, facets);
        return HasAny(facets, layoutMask);
    }

    // Answers a copy made under the lock, so a test can compare it while another thread is still
    // dispatching.
    std::vector<std::string> Steps() {
        std::lock_guard<std::mutex> hold(mutex_);
        return steps_;
    }
    // Every facet bit each note was asked about, OR-ed over all dispatches.
    std::map<Node const*, ChangeFacet> Seen() {
        std::lock_guard<std::mutex> hold(mutex_);
        return seen_;
    }
    // Forgets the steps and the seen bits only. The two counters, updatesAnswered and offMain_,
    // run on, and a test that compares one of them must allow for that.
    void Reset() {
        std::lock_guard<std::mutex> hold(mutex_);
        steps_.clear();
        seen_.clear();
    }
    int offMainThread() const { return offMain_.load(); }

    std::atomic<bool> ignoring{false};
    // Yes answers to IsUpdateNeeded: one per dispatch that asked (the question stops there).
    std::atomic<int> updatesAnswered{0};

private:
    void Told(char const* step) {
        // Counted rather than asserted on the spot, so that the test itself can check for zero at
        // its end.
        if (!platform::IsMainThread()) ++offMain_;
        std::lock_guard<std::mutex> hold(mutex_);
        steps_.push_back(step);
    }
    void Asked(Node const* note, ChangeFacet facets) {
        std::lock_guard<std::mutex> hold(mutex_);
        // A note not seen before starts with no bits, and each question adds its own, so being
        // asked three times with the same bits leaves them unchanged.
        seen_[note] |= facets;
    }

    // Guards steps_ and seen_, which the questions and refreshes may touch from different threads;
    // the counters are atomic and need no lock.
    std::mutex mutex_;
    std::vector<std::string> steps_;
    std::map<Node const*, ChangeFacet> seen_;
    std::atomic<int> offMain_{0};
};

using Steps = std::vector<std::string>;

TEST(ChangeDocketTest, RecordsBitsPerNoteAndAnswersFromThem) {
    // Made-up addresses serve as keys. The docket only compares them here, so nothing may look
    // inside these notes.
    Node const* a = reinterpret_cast<Node const*>(0x10);
    Node const* b = reinterpret_cast<Node const*>(0x20);
    ChangeDocket docket;
    EXPECT_TRUE(docket.empty());
    docket.Add(a, kChangedSelection);
    EXPECT_FALSE(docket.IsModified()) << "selecting edits nothing";
    docket.Add(a, kChangedNode);
    // The deletion bit outweighs the others: b is recorded, but ChangedNodes leaves it out.
    docket.Add(b, kDeletedNode | kChangedSelection);
    EXPECT_TRUE(docket.IsModified());
    EXPECT_TRUE(docket.HasChange(kDeletedNode));
    EXPECT_FALSE(docket.HasChange(kMoved));
    NodeSet const changed = docket.ChangedNodes();
    EXPECT_EQ(changed.size(), 1u) << "deleted notes are left out";
    EXPECT_TRUE(changed.contains(a));

    // Copied while both notes are recorded, so the removals below must leave the copy as it is.
    ChangeDocket copy(docket);
    // Removing the null note is allowed and changes nothing; after a is removed, only b remains.
    docket.Remove(nullptr);
    docket.Remove(a);
    EXPECT_EQ(docket.Snapshot().size(), 1u);
    // The two Add calls for a were merged into one entry that carries both bits.
    EXPECT_EQ(copy.Snapshot().at(a), kChangedNode | kChangedSelection);

    auto taken = copy.TakeAll();
    EXPECT_EQ(taken.size(), 2u);
    EXPECT_TRUE(copy.empty());
}

TEST(ChangeUnitTest, RecordsNothingWhileIgnoringAndClosesItsQueue) {
    Change change;
    Node const* a = reinterpret_cast<Node const*>(0x10);
    // Despite its name, a count above zero stops recording, and zero lets changes in again.
    change.Enable(1);
    change.Add(a, kChangedNode);
    EXPECT_TRUE(change.empty());
    change.Enable(0);
    change.Add(a, kChangedNode);
    // Only the second Add counts: what came in while ignoring was dropped, not kept for later.
    EXPECT_EQ(change.ChangedNodes().size(), 1u);

    int ran = 0;
    EXPECT_TRUE(change.RunOnQueue([&] {
        // Nested: runs at once instead of waiting for itself.
        EXPECT_TRUE(change.RunOnQueue([&] { ++ran; }));
        ++ran;
    }));
    // One from the nested call and one from the outer. Both have run by the time RunOnQueue
    // returns, so the plain int needs no lock.
    EXPECT_EQ(ran, 2);

    // A count left open must not outlive the closing: WillClose sets it back to 0.
    change.Enable(3);
    change.WillClose();
    EXPECT_TRUE(change.IsClosing());
    EXPECT_EQ(change.GetEnabled(), 0);
    EXPECT_EQ(change.ChangeQueue(), nullptr);
    // After closing, the refusal is reported as false and the function is not run, so the count
    // stays at 2.
    EXPECT_FALSE(change.RunOnQueue([&] { ++ran; }));
    EXPECT_EQ(ran, 2);
}

class ChangeTest : public NoteFixture {
protected:
    void SetUp() override {
        NoteFixture::SetUp();
        change = ChangeFacade(doc.get()).Changes();
        ASSERT_NE(change, nullptr);
        change->AddView(&view);
        a = Make("a", root);
        b = Make("b", root);
        // Clears what making the two notes recorded, so that each test starts with an empty docket
        // and an empty view.
        Settle();
    }
    void TearDown() override {
        // Runs steps still waiting in the main queue while the view exists. The view is destroyed
        // before the base fixture's document, so it must also be taken off the list here, unless
        // the test has already closed the document.
        platform::MainQueue::Get().RunUntilIdle();
        if (doc) change->RemoveView(&view);
    }
    // Dispatches and drains what is waiting, then forgets what the view saw.
    void Settle() {
        // The order matters: dispatching may queue steps, running the queue tells them to the
        // view, and only then can the view forget them all.
        ChangeFacade(doc.get()).DoChanges();
        platform::MainQueue::Get().RunUntilIdle();
        view.Reset();
    }

    Change* change = nullptr;
    RecordingView view;
    Node* a = nullptr;
    Node* b = nullptr;
};

TEST_F(ChangeTest, NestedBatchesDispatchOnceWhenTheOutermostCloses) {
    {
        StChanges outer(doc.get());
        {
            StChanges inner(a);
            a->Changed(kChangedShape);
            // Both batches count on the same document, whether they are opened through the
            // document or through one of its notes.
            EXPECT_EQ(change->Holding(), 2);
        }
        b->Changed(kChangedShape);
        EXPECT_TRUE(view.Steps().empty());
    }
    EXPECT_EQ(change->Holding(), 0);
    // The inner close only lowers the count from 2 to 1. The outer one brings it to 0 and
    // dispatches both shape changes together, so the view lays out once. On the main thread this
    // happens before the batch's closing returns.
    EXPECT_EQ(view.Steps(), Steps{"layout"});
    EXPECT_TRUE(change->empty());
}

TEST_F(ChangeTest, AChangeAddedOutsideABatchWaitsForTheNextOne) {
    // AddChange only records, whereas Changed also dispatches when no batch is open.
    a->AddChange(kChangedShape);
    EXPECT_TRUE(view.Steps().empty());
    EXPECT_FALSE(change->empty());
    { StChanges batch(doc.get()); }
    // The batch added nothing of its own; closing it sent out what was already waiting.
    EXPECT_EQ(view.Steps(), Steps{"layout"});
}

TEST_F(ChangeTest, ABatchOnTheNullNoteOpensNothing) {
    {
        StChanges none(static_cast<Node const*>(nullptr));
        // The null pointer and the null note are treated alike: neither leads to a document whose
        // count could be raised.
        StChanges null(NotANode::Get());
        EXPECT_EQ(change->Holding(), 0);
    }
    {
        StChanges forgotten(a);
        forgotten.Forget();
    }
    EXPECT_EQ(change->Holding(), 1) << "a forgotten batch does not close";
    // Sets the count back by hand, since the forgotten batch never will and an open count would
    // hold up every later dispatch.
    change->Hold(0);
}

TEST_F(ChangeTest, ChangesInsideAnIgnoreScopeNeverReachTheViews) {
    {
        StIgnoreChanges ignore(a);
        // Declared after the ignore scope, so it closes first, while the thread is still quiet.
        StChanges batch(a);
        a->Changed(kChangedShape | kChangedNode);
        EXPECT_EQ(change->GetEnabled(), 1);
    }
    EXPECT_EQ(change->GetEnabled(), 0);
    { StChanges later(doc.get()); }
    // The later batch would have sent out anything still waiting, so the changes were dropped and
    // not merely put off.
    EXPECT_TRUE(view.Steps().empty());
    EXPECT_TRUE(view.Seen().empty());
}

// A worker's quiet pass (the agents' first one runs so) must not swallow what the user does
// meanwhile: the scope quiets its own thread only, and its end tells what waited.
TEST_F(ChangeTest, AQuietScopeOnAnotherThreadKeepsThisThreadsChangesUntilItCloses) {
    // The first semaphore says that the worker's scope is open and its change made; the second
    // keeps the scope open until the main thread has looked.
    std::binary_semaphore opened{0};
    std::binary_semaphore release{0};
    std::thread worker([&] {
        StIgnoreChanges quiet(b);
        b->Changed(kChangedShape);
        opened.release();
        release.acquire();
    });
    opened.acquire();
    {
        StChanges batch(a);
        // Recorded, because this thread is not quiet, but the closing batch may not dispatch while
        // the worker's scope is open.
        a->Changed(kChangedSelection);
    }
    platform::MainQueue::Get().RunUntilIdle();
    EXPECT_TRUE(view.Steps().empty()) << "nothing goes out while a scope is open";
    release.release();
    worker.join();
    // The scope closes on the worker, which then dispatches what waited. The view is told through
    // the main queue, so the queue has to run first.
    platform::MainQueue::Get().RunUntilIdle();
    EXPECT_EQ(view.Steps(), Steps{"update"});
    EXPECT_EQ(view.Seen(), (std::map<Node const*, ChangeFacet>{{a, kChangedSelection}}))
        << "the quiet thread's own change stays unrecorded";
    EXPECT_EQ(view.offMainThread(), 0);
}

TEST_F(ChangeTest, EveryNoteIsAskedWithItsOwnBits) {
    doc->SetModified(false);
    {
        StChanges batch(doc.get());
        a->AddChange(kChangedSelection);
        a->AddChange(kChangedTime);
        b->AddChange(kMoved);
    }
    auto const seen = view.Seen();
    EXPECT_EQ(seen.size(), 2u);
    // Two calls for one note arrive as one set of bits, and b's bit does not mix with them.
    EXPECT_EQ(seen.at(a), kChangedSelection | kChangedTime);
    EXPECT_EQ(seen.at(b), kMoved);
    // Only the selection bit is in one of the view's masks, so an update is the single step.
    EXPECT_EQ(view.Steps(), Steps{"update"});
}

TEST_F(ChangeTest, OnlyASelectionLeavesTheDocumentUnmodified) {
    doc->SetModified(false);
    a->Changed(kChangedSelection);
    EXPECT_FALSE(doc->IsModified());
    // One bit other than the selection is enough to mark the document as modified.
    a->Changed(kChangedTime);
    EXPECT_TRUE(doc->IsModified());
}

TEST_F(ChangeTest, AWordOfNoBitsAsksNothingAndTheNullNoteLaysOutAgain) {
    {
        StChanges batch(doc.get());
        ChangeFacade(doc.get()).AddChange(a, kNoChange);
        // Changes without a note are accepted too. No layout mask names this bit, so the layout
        // step below comes from the null note itself.
        ChangeFacade(doc.get()).AddChange(nullptr, kChangedPrefs);
    }
    auto const seen = view.Seen();
    EXPECT_EQ(seen.count(a), 0u);
    EXPECT_EQ(view.Steps(), Steps{"layout"});
}

TEST_F(ChangeTest, TextChangesRefreshTextThenUpdate) {
    a->Changed(kChangedContent);
    // The content bit is in the text mask alone, yet an update follows, because a text refresh
    // brings one with it.
    EXPECT_EQ(view.Steps(), (Steps{"text", "update"}));
    view.Reset();
    a->Changed(kChangedContent | kChangedShape);
    // Within one dispatch the layout comes last, after the text and the update.
    EXPECT_EQ(view.Steps(), (Steps{"text", "update", "layout"}));
}

TEST_F(ChangeTest, AViewIgnoringChangesIsNotAsked) {
    view.ignoring = true;
    a->Changed(kChangedShape);
    // The view is skipped before any question, which is more than having its answers disregarded.
    EXPECT_TRUE(view.Seen().empty());
    EXPECT_TRUE(view.Steps().empty());
}

TEST_F(ChangeTest, ABatchClosedOnAWorkerTellsTheViewOnTheMainThreadInOneStep) {
    std::thread worker([&] {
        StChanges batch(doc.get());
        // Declared after the batch, so the lock is released before the batch closes and its
        // dispatch begins.
        std::lock_guard<Node::ModelLock> hold(doc->Lock());
        a->Changed(kChangedContent);
        b->Changed(kChangedShape);
    });
    worker.join();
    EXPECT_TRUE(view.Steps().empty()) << "nothing is told before the main queue runs";
    // Waits until all three steps are in, for five seconds at most, so a lost step fails the test
    // instead of hanging it.
    EXPECT_TRUE(platform::MainQueue::Get().RunUntil([&] { return view.Steps().size() >= 3; }, 5s));
    EXPECT_EQ(view.Steps(), (Steps{"text", "update", "layout"}));
    EXPECT_EQ(view.offMainThread(), 0);
}

TEST_F(ChangeTest, AViewThatUnregisteredBeforeItsTurnIsLeftAlone) {
    std::thread worker([&] {
        StChanges batch(doc.get());
        a->AddChange(kChangedShape);
    });
    worker.join();
    // The step is already waiting in the main queue when the view leaves. It must check the list
    // again when it runs, as the view could be gone by then.
    change->RemoveView(&view);
    platform::MainQueue::Get().RunUntilIdle();
    EXPECT_TRUE(view.Steps().empty());
    // Registered again so that TearDown takes off a view that is on the list.
    change->AddView(&view);
}

TEST_F(ChangeTest, AStepQueuedForAClosedDocumentDoesNothing) {
    std::thread worker([&] {
        StChanges batch(doc.get());
        a->AddChange(kChangedShape);
    });
    worker.join();
    // Closes the document between queueing the step and running it. From here change, a and b
    // point to nothing usable, and TearDown leaves them alone because doc is empty.
    doc.reset();
    platform::MainQueue::Get().RunUntilIdle();
    EXPECT_TRUE(view.Steps().empty());
}

TEST_F(ChangeTest, AfterWillCloseBatchesDoNotCountAndNoViewIsTold) {
    ChangeFacade(doc.get()).WillClose();
    EXPECT_EQ(ChangeFacade(doc.get()).ChangeQueue(), nullptr);
    {
        StChanges batch(doc.get());
        // A batch opened after the closing is not counted, and its end must not take the count
        // below zero either.
        EXPECT_EQ(change->Holding(), 0);
        a->Changed(kChangedShape);
    }
    // Tries the remaining ways in, a direct Add and an explicit DoChanges; neither may reach the
    // view.
    change->Add(a, kChangedShape);
    ChangeFacade(doc.get()).DoChanges();
    platform::MainQueue::Get().RunUntilIdle();
    EXPECT_TRUE(view.Steps().empty());
}

TEST_F(ChangeTest, AChangeAddedFromAWorkerIsRecordedOnTheMainThreadWhileItsNoteLives) {
    Node* gone = Make("gone", root);
    std::thread worker([&] {
        a->AddChangeAsync(kChangedShape);
        // The note is deleted before the main queue runs, so the queued work has to find it again
        // by something other than a bare pointer.
        gone->AddChangeAsync(kChangedShape);
    });
    worker.join();
    EXPECT_TRUE(change->empty()) << "nothing is recorded before the main queue runs";
    delete gone;
    platform::MainQueue::Get().RunUntilIdle();
    auto const entries = change->Docket().Snapshot();
    ASSERT_EQ(entries.size(), 1u) << "the deleted note is not found again";
    EXPECT_EQ(entries.begin()->first, a);
    a->AddChangeAsync(kChangedNode);
    // Joined with the shape bit recorded earlier, and visible without running the queue.
    EXPECT_EQ(change->Docket().Snapshot().at(a), kChangedShape | kChangedNode)
        << "on the main thread it is recorded at once";
}

// A writer on a worker and the main thread close batches at the same time; every bit either
// records reaches the view in some dispatch.
TEST_F(ChangeTest, NoNoticeIsLostUnderAConcurrentWriter) {
    // Each side cycles through 20 bits, so 400 rounds record every bit 20 times.
    constexpr int kRounds = 400;
    std::atomic<bool> done{false};
    std::thread writer([&] {
        for (int i = 0; i < kRounds; ++i) {
            StChanges batch(doc.get());
            // The writer uses bits 20 to 39 and the main thread bits 0 to 19: round 25 sets bit 25
            // on b and bit 5 on a. With separate ranges, a missing bit shows which side lost it.
            b->AddChange(ChangeFacet(1ul << (20 + i % 20)));
        }
        done = true;
    });
    // Goes on after its own rounds until the writer is done, so that the main queue keeps running
    // while steps still arrive.
    for (int i = 0; !done.load() || i < kRounds; ++i) {
        if (i < kRounds) {
            StChanges batch(doc.get());
            a->AddChange(ChangeFacet(1ul << (i % 20)));
        }
        platform::MainQueue::Get().RunPending();
    }
    writer.join();
    platform::MainQueue::Get().RunUntilIdle();
    EXPECT_TRUE(change->empty()) << "the last batch to close dispatched the rest";
    auto const seen = view.Seen();
    // The lowest 20 bits are all set, one for each value of i % 20.
    EXPECT_EQ(seen.at(a), ChangeFacet((1ul << 20) - 1));
    // Bits 20 to 39: the lowest 40 with the lowest 20 taken out.
    EXPECT_EQ(seen.at(b), ChangeFacet(((1ul << 40) - 1) & ~((1ul << 20) - 1)));
    EXPECT_EQ(view.offMainThread(), 0);
}

// A dispatch decides and takes its changes in one step: while a batch or scope is open nothing
// is taken, and what was taken goes out even when another thread opens one right afterwards (the
// snapshot keeps the counts of its decision, not the live ones of when it is made).
TEST_F(ChangeTest, ChangesTakenForADispatchGoOutWhateverOpensAfterwards) {
    struct Opening {
        char const* name;
        // Called with true to open and with false to close; each pair must leave the count as it
        // was.
        std::function<void(bool)> set;
    };
    // A quiet scope of another thread quiets that thread only.
    platform::ThreadId other;
    // A short-lived thread supplies an ID that differs from this thread's. It is joined before the
    // ID is read.
    std::thread([&] { other = platform::ThreadId::Current(); }).join();
    std::vector<Opening> const openings = {
        {"batch", [&](bool open) { change->Hold(open ? 1 : 0); }},
        {"scope", [&](bool open) { change->BumpIgnore(other, open ? 1 : -1); }},
    };
    for (Opening const& opening : openings) {
        SCOPED_TRACE(opening.name);
        view.Reset();
        opening.set(true);
        b->AddChange(kChangedNode);
        // First half: with the batch or scope already open, taking is refused and the change stays
        // in the docket.
        EXPECT_FALSE(change->TakeForDispatch().has_value());
        opening.set(false);
        EXPECT_FALSE(change->empty()) << "what waits stays for the next dispatch";
        // Sends out b's change, so that the second half deals with a alone.
        Settle();
        a->AddChange(kChangedNode);
        auto taken = change->TakeForDispatch();
        ASSERT_TRUE(taken.has_value());
        EXPECT_TRUE(change->empty());
        // Second half: the opening comes after the changes were taken, and before the snapshot is
        // built from a Change whose live count is now above zero.
        opening.set(true);
        Change snapshot(*change, std::move(*taken));
        ChangeableList views = change->Views();
        snapshot.ExecuteFor(views, doc.get());
        opening.set(false);
        // A snapshot that went by the live count would have told the view nothing.
        EXPECT_EQ(view.Steps(), Steps{"update"});
    }
}

// A quiet scope closing on another thread never quiets this one, not even for the moment
// between that thread leaving the quiet list and the count going down.
TEST_F(ChangeTest, AQuietScopeClosingOnAnotherThreadNeverQuietsThisOne) {
    std::atomic<bool> done{false};
    std::thread other([&] {
        // The bumps are made under this thread's own ID, so they may quiet only this thread.
        platform::ThreadId const self = platform::ThreadId::Current();
        // Relaxed order is enough, as the flag only ends the loop and hands over no data; join
        // does the rest.
        while (!done.load(std::memory_order_relaxed)) {
            change->BumpIgnore(self, 1);
            change->BumpIgnore(self, -1);
        }
    });
    int lost = 0;
    for (int i = 0; i < 20000 && lost == 0; ++i) {
        change->Add(b, kChangedNode);
        // Nothing here dispatches, so an empty docket right after Add means that the change was
        // refused. Clear then empties it for the next round.
        lost += change->empty() ? 1 : 0;
        change->Clear();
    }
    done = true;
    other.join();
    EXPECT_EQ(lost, 0) << "a change of this thread went unrecorded";
    // Each raise is paired with a drop before the flag is looked at again, so no count is left
    // over.
    EXPECT_TRUE(change->Enabled());
}

// The same with two threads: one changes note after note, each dispatched at once, while another
// opens and closes batches and quiet scopes without changing anything. No change may be lost:
// every note reaches the view's questions, and every dispatch that asked tells the view.
TEST_F(ChangeTest, ABatchOrScopeOpenedByAnotherThreadDuringADispatchLosesNoChange) {
    constexpr int kNotes = 300;
    std::vector<Node*> notes;
    for (int i = 0; i < kNotes; ++i) notes.push_back(Make("n" + std::to_string(i), root));
    Settle();
    // Leaves the update as the only question that can be answered with yes, so each dispatch that
    // asks yields exactly one yes and should yield one "update" step.
    view.textMask = kNoChange;
    view.layoutMask = kNoChange;
    view.updateMask = kChangedShape;
    // Settle does not reset this counter, and the steps are compared with it below.
    view.updatesAnswered = 0;
    std::atomic<bool> done{false};
    // Each batch and scope stays open about as long as the gap after it, so that one opens
    // while a dispatch is under way as often as not.
    std::atomic<long> spins{0};
    auto spin = [&] {
        for (int k = 0; k < 100; ++k) spins.fetch_add(1, std::memory_order_relaxed);
    };
    std::thread opener([&] {
        while (!done.load()) {
            {
                StChanges batch(b);
                spin();
            }
            spin();
            {
                // Neither the batch nor the scope changes a note, so anything lost is lost by the
                // opening itself.
                StIgnoreChanges quiet(b);
                spin();
            }
            spin();
        }
    });
    std::thread writer([&] {
        // Three passes over 300 notes make 900 changes. Several may share one dispatch, so the
        // number of dispatches is not known beforehand.
        for (int pass = 0; pass < 3; ++pass)
            for (Node* note : notes) note->Changed(kChangedShape);
        done = true;
    });
    // The writer is joined first because it sets the flag on which the opener stops.
    writer.join();
    opener.join();
    // Sends out changes that could not go while the opener held a batch or scope. The view's steps
    // all ran into the main queue meanwhile, and are told only when it runs below.
    ChangeFacade(doc.get()).DoChanges();
    platform::MainQueue::Get().RunUntilIdle();
    EXPECT_TRUE(change->empty());
    auto const seen = view.Seen();
    int asked = 0;
    for (Node* note : notes) asked += seen.contains(note) ? 1 : 0;
    EXPECT_EQ(asked, kNotes) << "every changed note reaches the view's questions";
    Steps const steps = view.Steps();
    // Compares promises with deliveries: a dispatch that got a yes but never told the view would
    // leave fewer steps than answers.
    EXPECT_EQ(std::count(steps.begin(), steps.end(), "update"), view.updatesAnswered.load())
        << "every dispatch that asked tells the view";
    EXPECT_EQ(view.offMainThread(), 0);
}

// Which facets re-sort a container whose "Sort" names an attribute.
struct SortCase {
    ChangeFacet facets;
    bool sorts;
};

std::ostream& operator<<(std::ostream& out, SortCase const& c) {
    // Doubles as the test's name, so it holds letters and digits only and differs from case to
    // case through the number.
    return out << "facets" << static_cast<unsigned long>(c.facets) << (c.sorts ? "Sort" : "Keep");
}

class ChangeSortTest : public NoteFixture, public ::testing::WithParamInterface<SortCase> {};

std::vector<std::string> ChildNames(Node* container) {
    std::vector<std::string> names;
    for (Node* child = container->Son(); child; child = child->Brother())
        names.push_back(child->Name());
    return names;
}

TEST_P(ChangeSortTest, ResortsContainersOnNodeChildrenAndDefinitionBits) {
    Node* box = Make("box", root);
    Make("c", box);
    Make("a", box);
    Make("b", box);
    // A second "a" shows that sorting keeps notes with equal names.
    Make("a", box);
    box->Set("Sort", "Name");
    ChangeFacade(doc.get()).DoChanges();
    // Setting "Sort" and dispatching leaves the order alone, so any sorting seen later is due to
    // the facets under test.
    ASSERT_EQ(ChildNames(box), (std::vector<std::string>{"c", "a", "b", "a"}));

    {
        StChanges batch(doc.get());
        // The change is recorded on the root and not on the box: it is the kind of change that
        // starts the sorting, not the container it names.
        ChangeFacade(doc.get()).AddChange(root, GetParam().facets);
        ChangeFacade(doc.get()).UpdateSorting();
        EXPECT_EQ(ChildNames(box)[0], "c") << "nothing is sorted while a batch is open";
    }
    std::vector<std::string> const expected = GetParam().sorts
                                                  ? std::vector<std::string>{"a", "a", "b", "c"}
                                                  : std::vector<std::string>{"c", "a", "b", "a"};
    // Closing the batch dispatched and ran the sort pass, which asking for it inside the batch
    // could not do.
    EXPECT_EQ(ChildNames(box), expected);
}

INSTANTIATE_TEST_SUITE_P(Facets, ChangeSortTest,
                         ::testing::Values(SortCase{kChangedNode, true},
                                           SortCase{kChangedChildren, true},
                                           SortCase{kChangedDefinitions, true},
                                           SortCase{kChangedContent, false},
                                           SortCase{kChangedShape | kMoved, false}),
                         [](auto const& info) {
                             std::ostringstream name;
                             name << info.param;
                             return name.str();
                         });

// The sort pass after a dispatch walks the notes only while some note holds a "Sort" value or
// the declaration's default names an attribute; a container that sorts by a prototype's setting
// or by the default must still be sorted.
enum class SortFrom { kOwn, kPrototype, kDefault, kRemoved };

struct SortSourceCase {
    char const* label;
    SortFrom from;
    bool sorts;
};

class ChangeSortSourceTest : public NoteFixture,
                             public ::testing::WithParamInterface<SortSourceCase> {};

TEST_P(ChangeSortSourceTest, AContainerSortsByItsOwnAPrototypesOrTheDefaultSetting) {
    Attribute* sort = doc->GetAttribute("Sort");
    // Lets "Sort" be inherited, without which the prototype case could not reach the box.
    sort->CanInherit(1);
    Node* box = Make("box", root);
    Make("c", box);
    Make("a", box);
    Make("b", box);
    switch (GetParam().from) {
        case SortFrom::kOwn:
            box->Set("Sort", "Name");
            break;
        case SortFrom::kPrototype: {
            Node* prototype = Make("prototype", root);
            prototype->Set("Sort", "Name");
            box->SetPrototype(prototype, false);
            break;
        }
        case SortFrom::kDefault:
            // No note holds a value in this case, so the pass must not rely on a count of such
            // notes alone.
            sort->SetDefault("Name");
            break;
        case SortFrom::kRemoved:
            box->Set("Sort", "Name");
            // Leaves neither a value nor a default that names an attribute, so the box has to keep
            // its order.
            box->Remove("Sort");
            break;
    }
    {
        StChanges batch(doc.get());
        // Uses a facet that the suite above shows to start sorting, which leaves the source of the
        // setting as the only difference between the cases.
        ChangeFacade(doc.get()).AddChange(root, kChangedNode);
    }
    std::vector<std::string> const sorted{"a", "b", "c"};
    std::vector<std::string> const kept{"c", "a", "b"};
    EXPECT_EQ(ChildNames(box), GetParam().sorts ? sorted : kept);
}

INSTANTIATE_TEST_SUITE_P(Sources, ChangeSortSourceTest,
                         ::testing::Values(SortSourceCase{"Own", SortFrom::kOwn, true},
                                           SortSourceCase{"Prototype", SortFrom::kPrototype, true},
                                           SortSourceCase{"Default", SortFrom::kDefault, true},
                                           SortSourceCase{"Removed", SortFrom::kRemoved, false}),
                         [](auto const& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace plx
