/*
 * Drives a LayoutPolicy through a subclass that returns fixed font measurements and a fake host,
 * then checks the records, the selection and the log of calls that reach the views. The fixture
 * prepares the policy with the host, so the records a test creates in the host's map are the ones
 * the policy works on. Tests that need a view build a shown record, clear the log and compare the
 * lines that follow, where order counts. The threading tests call Finish from a worker and drain
 * the main queue by hand, which lets them remove the policy or the document between the posting
 * and the run.
 */
#include "drawing/layout/LayoutPolicy.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <thread>

#include "drawing/layout/LayoutTestKit.h"
#include "model/NodeSelection.h"
#include "platform/core/MainQueue.h"

namespace plx {
namespace {

using layoutkit::FakeHost;
using layoutkit::Log;
using layoutkit::RecordingController;

// A policy whose fonts measure what the test says, and that notes each finish.
class MeasuringPolicy : public LayoutPolicy {
public:
    // Gives a new policy with the default settings below; line, needed, columns, recordWidth and
    // the finishes noted so far are not carried over.
    std::unique_ptr<LayoutPolicy> Clone() const override {
        return std::make_unique<MeasuringPolicy>();
    }
    using LayoutPolicy::DisplayVisibleNotes;
    using LayoutPolicy::DoMeasure;
    using LayoutPolicy::FadeIn;
    using LayoutPolicy::FinishMeasurement;
    using LayoutPolicy::RemoveUnusedNode;
    using LayoutPolicy::RemoveUnusedNodes;
    using LayoutPolicy::TitleHeightIsCached;
    using LayoutPolicy::UpdateBounds;

    bool HasColumns() const override { return columns; }
    bool NeedToRecordTextWidth(double, double) const override { return recordWidth; }
    double LineHeight(SFont const&) const override { return line; }
    // Ignores font, text and bounds, so a test fixes the heights DoMeasure works from by setting
    // line and needed alone.
    double NeededHeight(SFont const&, std::string const&, SRect const&) const override {
        return needed;
    }
    double TextWidth(SFont const&, std::string const&, SRect const&) const override { return 50; }
    // Keeps the pointer without following it, so that a test can compare it later. The vector has
    // no lock: it relies on Finish bringing the calls to the main thread. finishedOnMain tells
    // only about the latest call.
    void DoFinish(Node* parent) override {
        finishes.push_back(parent);
        finishedOnMain = platform::IsMainThread();
    }

    double line = 14;
    double needed = 14;
    bool columns = false;
    bool recordWidth = false;
    std::vector<Node*> finishes;
    bool finishedOnMain = false;
};

class LayoutPolicyTest : public layoutkit::LayoutFixture {
protected:
    // The base runs first because the policy is prepared with its root. One FakeHost fills both
    // holder roles, so view requests and map lookups end in the same object.
    void SetUp() override {
        LayoutFixture::SetUp();
        host = std::make_unique<FakeHost>(log);
        policy = std::make_unique<MeasuringPolicy>();
        policy->Prepare(host.get(), host.get(), root);
    }
    // Taken down in reverse order: the policy goes before the host it was prepared with, and both
    // go before the document.
    void TearDown() override {
        policy.reset();
        host.reset();
        LayoutFixture::TearDown();
    }

    // Also serves to read a record back: tests call it again for the same note and rely on
    // CreateFor returning the record already made, with its state.
    LayoutInfo* Record(Node* note) { return host->map.CreateFor(note); }
    // A record with a controller, as the item view manager leaves it.
    LayoutInfo* Shown(Node* note, SRect const& frame) {
        LayoutInfo* info = Record(note);
        // This call and those after it may write lines of their own, so callers clear the log
        // before the step they check.
        info->SetController(std::make_shared<RecordingController>(log));
        info->SetMapView(host.get());
        info->Installed(true);
        info->SetFrame(frame);
        return info;
    }

    std::unique_ptr<FakeHost> host;
    std::unique_ptr<MeasuringPolicy> policy;
};

struct MeasureCase {
    char const* name;
    double line;
    double needed;
    int expected;
};

class DoMeasureTest : public LayoutPolicyTest, public ::testing::WithParamInterface<MeasureCase> {};

TEST_P(DoMeasureTest, TitleHeights) {
    policy->line = GetParam().line;
    policy->needed = GetParam().needed;
    LayoutInfo* info = Record(Make("title"));
    // A leftover width that DoMeasure has to clear: recordWidth is false here, so the record must
    // end with 0 and not the old 99.
    info->TitleTextWidth(99);
    EXPECT_EQ(policy->DoMeasure(info, SRect(0, 0, 100, 20)), GetParam().expected);
    EXPECT_EQ(info->TitleTextWidth(), 0);
}

double const kInfinity = std::numeric_limits<double>::infinity();

// A needed height of 0 or NaN is treated like one line of 14 and gives 14 + 0.5 + 3.5 = 18. From
// 24 up only the 0.5 is added, so 30 becomes 30.5 and comes out as 31, while 23.9 still gets the
// full addition, 27.9, and comes out as 28. Results too large for an int are expected to stop at
// its largest value, since converting them directly is undefined in C++.
INSTANTIATE_TEST_SUITE_P(
    Cases, DoMeasureTest,
    ::testing::Values(MeasureCase{"OneLine", 14, 14, 18},  // 14 + 0.5 + 3.5
                      MeasureCase{"Tall", 14, 30, 31},     // no line added at 24 and above
                      MeasureCase{"JustBelow24", 14, 23.9, 28},
                      MeasureCase{"NothingNeeded", 14, 0, 18},
                      MeasureCase{"NotANumber", 14, std::nan(""), 18},
                      MeasureCase{"Endless", 14, kInfinity, std::numeric_limits<int>::max()},
                      MeasureCase{"Huge", 1e300, 1e300, std::numeric_limits<int>::max()}),
    [](auto const& info) { return std::string(info.param.name); });

TEST_F(LayoutPolicyTest, TextWidthsAreRecordedWhenThePolicyAsks) {
    policy->recordWidth = true;
    LayoutInfo* info = Record(Make("title"));
    policy->DoMeasure(info, SRect(0, 0, 100, 20));
    // TextWidth always says 50, so the record is expected to hold 6 more than the text measures.
    EXPECT_EQ(info->TitleTextWidth(), 56);
}

TEST_F(LayoutPolicyTest, FinishedMeasurementsAreCachedUntilReset) {
    LayoutInfo* info = Record(Make("n"));
    EXPECT_FALSE(policy->TitleHeightIsCached(info, SRect(0, 0, 100, 20)));
    // The frame comes out 6 high, from 5 to 11, though the measured height is 4; the title cache
    // keeps the 4 itself.
    policy->FinishMeasurement(info, 4, SRect(5, 5, 105, 25));
    EXPECT_EQ(info->Frame(), SRect(5, 5, 105, 11));
    EXPECT_EQ(info->TitleHeight(), 4);
    // The check does more than answer: on a hit it also sets the record's frame, here to the given
    // left, top and width with the cached height of 4, not the 6 from before.
    EXPECT_TRUE(policy->TitleHeightIsCached(info, SRect(0, 0, 100, 20)));
    EXPECT_EQ(info->Frame(), SRect(0, 0, 100, 4));
    info->ResetTitleCache();
    EXPECT_FALSE(policy->TitleHeightIsCached(info, SRect(0, 0, 100, 20)));
}

TEST_F(LayoutPolicyTest, APolicyWithColumnsCachesNoTitleHeight) {
    policy->columns = true;
    LayoutInfo* info = Record(Make("n"));
    // The frame still takes the full measured height of 30; only the cached title height is left
    // at 0.
    policy->FinishMeasurement(info, 30, SRect(0, 0, 100, 20));
    EXPECT_EQ(info->TitleHeight(), 0);
    EXPECT_EQ(info->Frame().Height(), 30);
}

TEST_F(LayoutPolicyTest, TogglingALeafCollapsesItsParentAndSelectsIt) {
    Node* parent = Make("parent");
    Node* leaf = Make("leaf", parent);
    Node* other = Make("other");
    Record(parent);
    Record(leaf);
    // Records start out expanded, so the first toggle collapses. The leaf has nothing of its own
    // to fold, so the parent's record changes instead, and the selection moves to the parent
    // because collapsing hides the leaf.
    policy->ToggleExpand(host.get(), host.get(), NodeVector(leaf));
    EXPECT_FALSE(Record(parent)->Expanded());
    EXPECT_TRUE(NodeSelection(parent).IsSelected());

    // Selecting another note first shows that expanding leaves the selection alone, where
    // collapsing moved it to the parent.
    NodeSelection(other).Select();
    policy->ToggleExpand(host.get(), host.get(), NodeVector(leaf));
    EXPECT_TRUE(Record(parent)->Expanded());
    EXPECT_TRUE(NodeSelection(other).IsSelected());
    EXPECT_FALSE(NodeSelection(parent).IsSelected());

    // A container flips its own flag.
    policy->ToggleExpand(host.get(), host.get(), NodeVector(parent));
    EXPECT_FALSE(Record(parent)->Expanded());
}

// A departure: a leaf whose parent has no record here (the shown container, say) changes
// nothing; the parent is not shown, so there is nothing to collapse and it is not selected.
TEST_F(LayoutPolicyTest, TogglingALeafOfAParentWithoutARecordSelectsNothing) {
    Node* parent = Make("parent");
    Node* leaf = Make("leaf", parent);
    Record(leaf);
    policy->ToggleExpand(host.get(), host.get(), NodeVector(leaf));
    EXPECT_FALSE(NodeSelection(parent).IsSelected());
    // Asks with Has and not with Record, which would create the very record whose absence is
    // checked.
    EXPECT_FALSE(host->map.Has(parent));
}

TEST_F(LayoutPolicyTest, ExpandingChangesOnlyContainersWithRecords) {
    Node* parent = Make("parent");
    Node* child = Make("child", parent);
    // Gives child something to hold, which makes it a container. It has no record itself, so
    // ExpandAll also meets a note for which there is nothing to change.
    Make("grandchild", child);
    Record(parent)->SetExpanded(false);
    Record(child)->SetExpanded(false);
    policy->ExpandAll(host.get(), host.get(), root);
    EXPECT_TRUE(Record(parent)->Expanded());
    EXPECT_TRUE(Record(child)->Expanded());
    // Collapse keeps to the notes it is given: the parent above child stays expanded.
    policy->Collapse(host.get(), host.get(), NodeVector(child));
    EXPECT_FALSE(Record(child)->Expanded());
    EXPECT_TRUE(Record(parent)->Expanded());
    policy->CollapseAll(host.get(), host.get(), root);
    EXPECT_FALSE(Record(parent)->Expanded());
}

TEST_F(LayoutPolicyTest, FadingInRisesFromTheParentsTop) {
    Node* parent = Make("parent");
    Node* child = Make("child", parent);
    Record(parent)->SetFrame(SRect(0, 100, 200, 120));
    LayoutInfo* info = Shown(child, SRect(10, 140, 60, 160));
    log.clear();
    policy->FadeIn(info);
    // The start takes its left and size from the child's frame and only the top, 100, from the
    // parent; the animation ends at the child's own top, 140. Start frame and zero opacity are set
    // directly and first, as the animation needs a state to leave from.
    EXPECT_EQ(log, (Log{"frame 10 100 50x20", "opacity 0.0", "animate opacity 1.0",
                        "animate frame 10 140 50x20"}));
}

TEST_F(LayoutPolicyTest, FadingInWithoutAParentRecordStartsAtTheFrame) {
    LayoutInfo* info = Shown(Make("n"), SRect(10, 140, 60, 160));
    log.clear();
    policy->FadeIn(info);
    // Only the first line matters here: with no parent top to borrow, the start is the item's own
    // place.
    EXPECT_EQ(log.front(), "frame 10 140 50x20");
}

TEST_F(LayoutPolicyTest, UnusedItemsGoAboveTheOriginBeforeRecycling) {
    LayoutInfo* used = Shown(Make("used"), SRect());
    used->SetInUse(true);
    LayoutInfo* unused = Shown(Make("unused"), SRect());
    // The frame is set on the view and not on the record, and its 80x20 size is what the removal
    // keeps. A height of 20 puts the top at -20, so the lower edge lies at 0.
    unused->View()->SetFrame(SRect(30, 40, 110, 60));
    log.clear();
    policy->RemoveUnusedNode(used);
    EXPECT_TRUE(log.empty());
    policy->RemoveUnusedNode(unused);
    EXPECT_EQ(log, (Log{"frame 0 -20 80x20", "recycle unused"}));
    log.clear();
    // With both records in use, the sweep over the whole map must leave no trace.
    unused->SetInUse(true);
    policy->RemoveUnusedNodes();
    EXPECT_TRUE(log.empty());
}

TEST_F(LayoutPolicyTest, DisplayingMovesShownItemsFadesNewOnesAndTakesHiddenOnesAway) {
    Node* moved = Make("moved");
    Node* fresh = Make("fresh");
    Node* gone = Make("gone");
    Node* after = Make("after");
    // moved was visible before and so glides to its frame; fresh was not and so fades in, starting
    // at its own frame as its parent has no record; gone is hidden and is handed back to the host.
    Shown(moved, SRect(0, 0, 10, 10))->PreviouslyVisible(true);
    Shown(fresh, SRect(0, 20, 10, 30));
    Shown(gone, SRect(0, 40, 10, 50))->SetVisible(false);
    Shown(after, SRect(0, 60, 10, 70));
    log.clear();
    // The range stops before its second note, so equal ends cover nothing. That is also why after
    // leaves no line in the log below.
    policy->DisplayVisibleNotes(moved, moved);
    EXPECT_TRUE(log.empty());
    policy->DisplayVisibleNotes(moved, after);
    EXPECT_EQ(log, (Log{"animate frame 0 0 10x10", "frame 0 20 10x10", "opacity 0.0",
                        "animate opacity 1.0", "animate frame 0 20 10x10", "recycle gone"}));
}

TEST_F(LayoutPolicyTest, PresentingARecordWithoutAViewAsksForOne) {
    // Made with Record and not Shown: without a controller there is no view to move, so the policy
    // turns to the host. The log is not cleared, so preparing the policy and creating a record
    // must write nothing.
    LayoutInfo* info = Record(Make("n"));
    info->PreviouslyVisible(true);
    policy->DisplayVisibleNotes(info->GetNode(), nullptr);
    EXPECT_EQ(log, (Log{"install n"}));
}

TEST_F(LayoutPolicyTest, TheHostIsSizedAroundTheItems) {
    // Fractions are rounded outward so that the item fits: 10.5 to 50.5 becomes 10 to 51, 41 wide,
    // and 20.25 to 40 becomes 20 to 40, 20 high.
    Shown(Make("n"), SRect(10.5, 20.25, 50.5, 40))->SetInUse(true);
    log.clear();
    policy->UpdateBounds();
    EXPECT_EQ(log, (Log{"host frame 10 20 41x20 offset 0,0"}));
}

TEST_F(LayoutPolicyTest, WithoutAHolderTheLayoutIsTheSharedNullMap) {
    // Never prepared, so it has no holder. The shared null map answers a lookup with the null
    // record, and RemoveUnusedNodes must be able to run on it.
    MeasuringPolicy fresh;
    EXPECT_EQ(fresh.GetLayout(), LayoutPolicy::NullLayoutMap());
    EXPECT_EQ(fresh.GetLayout()->Get(root), LayoutInfo::NullObject());
    fresh.RemoveUnusedNodes();
    EXPECT_EQ(policy->GetLayout(), &host->map);
}

TEST_F(LayoutPolicyTest, FinishOnTheMainThreadRunsAtOnce) {
    policy->Finish(host.get(), host.get(), root);
    // No queue is drained before this check, so a finish that was merely posted would fail here.
    EXPECT_EQ(policy->finishes, std::vector<Node*>{root});
}

// Finish from a worker returns at once; the main queue then finishes on the main thread, after
// finding the policy and the note again.
TEST_F(LayoutPolicyTest, FinishFromAWorkerRunsOnTheMainThread) {
    Node* parent = Make("parent");
    std::thread worker([&] { policy->Finish(host.get(), host.get(), parent); });
    // Joining first makes sure the work has been posted and that the worker no longer runs beside
    // the checks.
    worker.join();
    EXPECT_TRUE(policy->finishes.empty());
    platform::MainQueue::Get().RunUntilIdle();
    EXPECT_EQ(policy->finishes, std::vector<Node*>{parent});
    EXPECT_TRUE(policy->finishedOnMain);
}

// The posted work and the passes on the main thread share nothing unguarded: a worker finishing
// again and again while the main thread lays out and drains its queue (run under
// ThreadSanitizer too).
TEST_F(LayoutPolicyTest, FinishFromAWorkerDuringPasses) {
    Node* parent = Make("parent");
    for (int i = 0; i < 20; ++i) Record(Make("child" + std::to_string(i), parent));
    constexpr int kFinishes = 200;
    std::atomic<bool> done{false};
    std::thread worker([&] {
        for (int i = 0; i < kFinishes; ++i) policy->Finish(host.get(), host.get(), parent);
        done = true;
    });
    int passes = 0;
    // The main thread's own finishes run at once and are counted in passes, while RunPending takes
    // what the worker has posted so far. passes may stay 0 if the worker ends first.
    while (!done) {
        policy->Prepare(host.get(), host.get(), parent);
        policy->Layout(host.get(), host.get(), parent);
        policy->Finish(host.get(), host.get(), parent);
        ++passes;
        platform::MainQueue::Get().RunPending();
    }
    worker.join();
    // Work posted after the last RunPending is still waiting. Once it is drained the total must be
    // exact, 200 plus passes, so posted finishes may be neither lost nor merged.
    platform::MainQueue::Get().RunUntilIdle();
    EXPECT_EQ(policy->finishes.size(), std::size_t(kFinishes + passes));
}

// There is no expectation at the end: the test passes if draining the queue completes without
// touching freed memory.
TEST_F(LayoutPolicyTest, FinishFromAWorkerDoesNothingOnceThePolicyIsGone) {
    std::thread worker([&] { policy->Finish(host.get(), host.get(), root); });
    worker.join();
    policy.reset();
    platform::MainQueue::Get().RunUntilIdle();  // must not reach the destroyed policy
}

TEST_F(LayoutPolicyTest, FinishFromAWorkerDoesNothingOnceTheDocumentCloses) {
    Node* parent = Make("parent");
    std::thread worker([&] { policy->Finish(host.get(), host.get(), parent); });
    worker.join();
    // Records point at notes, so they go before the document does. After the reset parent no
    // longer points at a note, so the queued work has to look the note up again and give up when
    // it is not found.
    host->map.Clear();
    doc.reset();
    platform::MainQueue::Get().RunUntilIdle();
    EXPECT_TRUE(policy->finishes.empty());
}

}  // namespace
}  // namespace plx
