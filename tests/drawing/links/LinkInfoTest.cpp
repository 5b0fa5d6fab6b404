// Link records and their widgets: records without a link, clones, visibility against the port,
// stubs that are never hit, the animation cycle, widgets reporting to the tracker.

#include "drawing/links/LinkInfo.h"

#include <gtest/gtest.h>

#include "drawing/links/LinkTestKit.h"
#include "drawing/links/PlainLinkPolicy.h"

namespace plx {
namespace {

// Fixture for tests that work on a single record. Each test builds its own through LaidOut, then
// changes either the record or the link behind it and reads the result back through the record.
// Much of what a record answers is held by the link, so several tests change the link after the
// layout and expect the record to follow at once.
class LinkRecordTest : public linkkit::LinkFixture {
protected:
    // A laid-out record of a link from (0, 0, 100, 50) to (300, 200, 400, 250).
    std::unique_ptr<LinkInfo> LaidOut(LinkKind kind = LinkKind::kLink) {
        // Each call makes two new notes and a new link, so the member names the link of the latest
        // record only. A test that calls LaidOut again must not use it for an earlier record.
        link = Join(Make("a"), Make("b"), "label");
        auto info = std::make_unique<LinkInfo>();
        info->SetLink(link, nullptr);
        info->ArrowSize(12);
        info->Kind(kind);
        info->SourceRect(SRect(0, 0, 100, 50));
        info->DestRect(SRect(300, 200, 400, 250));
        // Layout comes last because it works from the kind, arrow size and rectangles set above.
        // The policy is a temporary, so the line, curve and widget bounds have to be kept in the
        // record.
        PlainLinkPolicy().Layout(*info);
        return info;
    }

    linkkit::TestLink* link = nullptr;
};

TEST_F(LinkRecordTest, ARecordWithoutALinkIsInvalidAndNeutral) {
    LinkInfo info;
    EXPECT_TRUE(info.Invalid());
    EXPECT_FALSE(info.IsVisible());
    // Even a port that covers practically everything does not make a record without a link
    // visible.
    EXPECT_FALSE(info.IsVisible(SRect(-1e9, -1e9, 1e9, 1e9)));
    EXPECT_FALSE(info.IsBroad() || info.IsDashed() || info.IsDotted() || info.IsBold());
    EXPECT_EQ(info.LinkWidth(), 1.0);
    EXPECT_FALSE(info.HasGuardField());
    EXPECT_FALSE(info.GuardFieldSatisfied());
    EXPECT_EQ(info.AnimationState(), 0);
    // Setters must tolerate the missing link. The pad code has nowhere to go, so 6 is dropped and
    // reads back as 0.
    info.AdvanceAnimation(3);
    info.SourcePad(6);
    EXPECT_EQ(info.SourcePad(), 0);
    EXPECT_FALSE(info.Refind());
}

TEST_F(LinkRecordTest, StyleAndGuardComeFromTheLink) {
    auto info = LaidOut();
    // Style, width and guard change after the layout and no second layout follows, so the getters
    // have to ask the link each time.
    link->SetStyle(LinkStyle(int(LinkStyle::kDotted | LinkStyle::kBold | LinkStyle::kBroad)));
    link->SetLinkWidth(4);
    link->SetGuard("$Checked");
    link->guardLets = false;
    EXPECT_TRUE(info->IsDotted());
    EXPECT_FALSE(info->IsDashed());
    EXPECT_TRUE(info->IsBold());
    EXPECT_TRUE(info->IsBroad());
    EXPECT_EQ(info->LinkWidth(), 4);
    EXPECT_TRUE(info->HasGuardField());
    EXPECT_TRUE(info->GuardFieldSatisfied());  // the guard blocks the link
}

TEST_F(LinkRecordTest, ClonesKeepWhatTheNextLayoutDoesNotMake) {
    auto info = LaidOut();
    info->SetNeighborhood(true);
    info->LabelOffset(SPoint(4, 5));
    info->LabelWidth(33);
    info->StubCount(7);
    info->LabelWidget().hot = true;
    info->SetCurrentWidget(WidgetKind::kLabel);
    // The count covers the record from LaidOut too, so the test compares with a starting value
    // instead of a fixed number.
    long const before = LinkInfo::sCount;
    std::unique_ptr<LinkInfo> clone = info->Clone();
    EXPECT_EQ(LinkInfo::sCount, before + 1);
    EXPECT_EQ(clone->GetLink(), link);
    EXPECT_EQ(clone->SourceRect(), info->SourceRect());
    EXPECT_TRUE(clone->Neighborhood());
    EXPECT_EQ(clone->LabelOffset(), SPoint(4, 5));
    EXPECT_EQ(clone->LabelWidth(), 33);
    EXPECT_EQ(clone->StubCount(), 7);
    EXPECT_EQ(clone->Line().EndPoint(), info->Line().EndPoint());
    EXPECT_EQ(clone->DeleteWidget().bounds, info->DeleteWidget().bounds);
    EXPECT_TRUE(clone->LabelWidget().hot);
    // Pads, label area and curve wait for the next layout.
    EXPECT_EQ(clone->Curve().Points(), 0);
    EXPECT_EQ(clone->LabelArea(), SRect());
    EXPECT_EQ(clone->EndPad().point, SPoint());
    // The clone's current widget is its own label widget, and tracking it names the clone.
    EXPECT_EQ(clone->CurrentWidget(), &clone->LabelWidget());
    linkkit::RecordingTracker tracker;
    clone->TrackLinkWidget(&tracker);
    ASSERT_EQ(tracker.calls, std::vector<std::string>{"label"});
    EXPECT_EQ(tracker.records[0], clone.get());
    // Destroying the clone must bring the count back down, which shows that copies are counted on
    // both construction and destruction.
    clone.reset();
    EXPECT_EQ(LinkInfo::sCount, before);
}

TEST_F(LinkRecordTest, EachWidgetReportsItsOwnMessage) {
    auto info = LaidOut();
    linkkit::RecordingTracker tracker;
    info->TrackLinkWidget(&tracker);  // no current widget: nothing
    for (WidgetKind kind : {WidgetKind::kDelete, WidgetKind::kInfo, WidgetKind::kLabel,
                            WidgetKind::kSource, WidgetKind::kDestination}) {
        info->SetCurrentWidget(kind);
        info->TrackLinkWidget(&tracker);
    }
    // The first call, made without a current widget, must leave no entry; otherwise the list would
    // hold more than these five.
    std::vector<std::string> expected{"delete", "info", "label", "source", "destination"};
    EXPECT_EQ(tracker.calls, expected);
    // Only the middle buttons take a highlight.
    info->SetCurrentWidget(WidgetKind::kSource);
    info->AdjustHighlight();
    EXPECT_FALSE(info->SourceWidget().hot);
    info->SetCurrentWidget(WidgetKind::kInfo);
    info->AdjustHighlight();
    EXPECT_TRUE(info->InfoWidget().hot);
}

// The source centre is (50, 25) and the destination centre (350, 225), so the first two ports hold
// one centre each. The third port holds neither, although a straight line between the pads at
// (100, 25) and (350, 200) would cross it near (200, 95).
TEST_F(LinkRecordTest, ALinkNeedsANoteCentreInThePortAStubOnlyToBeVisible) {
    auto info = LaidOut();
    EXPECT_TRUE(info->IsVisible(SRect(0, 0, 60, 60)));
    EXPECT_TRUE(info->IsVisible(SRect(340, 220, 360, 230)));
    EXPECT_FALSE(info->IsVisible(SRect(150, 50, 250, 150)));
    // Only the kind changes, without a new layout, and the port just refused is now accepted.
    info->Kind(LinkKind::kOutStub);
    EXPECT_TRUE(info->IsVisible(SRect(150, 50, 250, 150)));
    link->visible = false;
    EXPECT_FALSE(info->IsVisible(SRect(0, 0, 1000, 1000)));
}

TEST_F(LinkRecordTest, StubsAreNeverHit) {
    for (LinkKind kind : {LinkKind::kInStub, LinkKind::kOutStub}) {
        auto info = LaidOut(kind);
        // The points are taken from the stub's own line, where a hit would be most likely if stubs
        // could be hit at all.
        for (SPoint p :
             {info->Line().StartPoint(), info->Line().MidPoint(), info->Line().EndPoint()})
            EXPECT_FALSE(info->HitBy(p));
    }
    auto info = LaidOut();
    EXPECT_TRUE(info->HitBy(info->Curve().MidPoint()));
    EXPECT_FALSE(info->HitBy(SPoint(0, 240)));
}

TEST_F(LinkRecordTest, TheAnimationCycleWrapsOnlyStatesBeyondIt) {
    auto info = LaidOut();
    // With a cycle of 31, state 32 becomes 1 while 31 itself stays, so the last state of the cycle
    // is still shown.
    info->AnimationState(32);
    info->AnimationCycle(31);
    EXPECT_EQ(info->AnimationState(), 1);
    info->AnimationState(31);
    info->AnimationCycle(31);
    EXPECT_EQ(info->AnimationState(), 31);
    // Adding 3 to the largest int would overflow, which is undefined for signed numbers, so the
    // state has to stop at the maximum.
    info->AnimationState(std::numeric_limits<int>::max());
    info->AdvanceAnimation(3);
    EXPECT_EQ(info->AnimationState(), std::numeric_limits<int>::max());
    // The state lives on the link: records of the same link share it.
    std::unique_ptr<LinkInfo> clone = info->Clone();
    clone->AnimationState(5);
    EXPECT_EQ(info->AnimationState(), 5);
}

}  // namespace
}  // namespace plx
