// The map's link animator, headless on a test clock: neighbourhoods, the dash animation and its
// limits, deleted links noticed, hit tests, label moves written back, tracking areas, and
// nothing after closing.

#include "mapview/LinkAnimator.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "drawing/links/LinkInfo.h"
#include "drawing/links/LinkTestKit.h"
#include "drawing/paint/RecordingDC.h"
#include "model/Adornment.h"
#include "model/ChangeFacet.h"
#include "model/ChangeRecorder.h"
#include "model/NodeSelection.h"
#include "platform/core/Clock.h"
#include "platform/core/MainQueue.h"
#include "platform/qt/PHostView.h"
#include "platform/qt/PView.h"
#include "support/PHostViewTestApi.h"
#include "support/WidgetApplication.h"

namespace plx {
namespace {

using linkkit::Count;

class LinkAnimatorTest : public linkkit::LinkFixture {
protected:
    void SetUp() override {
        test::WidgetApplication();
        LinkFixture::SetUp();
        animator = std::make_unique<LinkAnimator>(*host, *host);
    }
    void TearDown() override {
        animator.reset();
        LinkFixture::TearDown();
    }

    // Two notes side by side and a link between them, gathered.
    void TwoLinkedNotes() {
        a = Shown("a", SRect(0, 0, 100, 50));
        b = Shown("b", SRect(300, 0, 400, 50));
        link = Join(a, b, "label");
        animator->UpdateLinks();
    }
    // The two linked notes in a port that shows them, with an index, and a link "far" between
    // two notes 5,000 points below it.
    void NearAndFarLinks() {
        host->keepsIndex = true;
        host->port = SRect(0, 0, 500, 200);
        TwoLinkedNotes();
        Join(Shown("c", SRect(0, 5000, 100, 5050)), Shown("d", SRect(300, 5000, 400, 5050)), "far");
        animator->UpdateLinks();
    }
    // The same and a link in the tracking areas' margin below the port, drawn.
    void NearFarAndMarginLinks() {
        NearAndFarLinks();
        Join(Shown("e", SRect(0, 280, 100, 300)), Shown("f", SRect(300, 280, 400, 300)), "margin");
        animator->UpdateLinks();
        Drawn();
    }
    void Select(Node* note) {
        NodeSelection(note).Select();
        host->selected = {note};
    }
    std::vector<std::string> Drawn() {
        RecordingDC dc;
        animator->Draw(&dc);
        return dc.Calls();
    }
    LinkInfo* Held(std::size_t i) const { return (*animator->Records())[i]; }

    std::unique_ptr<LinkAnimator> animator;
    Node* a = nullptr;
    Node* b = nullptr;
    linkkit::TestLink* link = nullptr;
};

TEST_F(LinkAnimatorTest, NothingSelectedDimsNothingAndShowsNoButtons) {
    TwoLinkedNotes();
    std::vector<std::string> calls = Drawn();
    EXPECT_TRUE(animator->CurrentNeighborhood()->IsEmpty());
    EXPECT_TRUE(host->map.Get(a)->Neighborhood());
    EXPECT_TRUE(host->map.Get(b)->Neighborhood());
    EXPECT_EQ(Count(calls, "SetStrokeColor #000000 0.5"), 1);
    EXPECT_EQ(Count(calls, "SetShadow 2 2"), 0);
}

TEST_F(LinkAnimatorTest, TheSelectedNotesLinksAreItsNeighbourhood) {
    TwoLinkedNotes();
    Node* c = Shown("c", SRect(0, 300, 100, 350));
    Select(a);
    std::vector<std::string> calls = Drawn();
    Neighborhood const* around = animator->CurrentNeighborhood();
    ASSERT_FALSE(around->IsEmpty());
    EXPECT_EQ(around->Nodes(), (NodeVector{a, b}));
    EXPECT_TRUE(Held(0)->Neighborhood());
    EXPECT_TRUE(host->map.Get(b)->Neighborhood());
    EXPECT_FALSE(host->map.Get(c)->Neighborhood());  // dimmed
    EXPECT_EQ(Count(calls, "SetStrokeColor #000000 1"), 1);
    EXPECT_EQ(Count(calls, "SetShadow 2 2"), 2);  // delete and info buttons
}

TEST_F(LinkAnimatorTest, AnAdornmentOrInvisibleLinksMakeNoNeighbourhood) {
    TwoLinkedNotes();
    Node* adornment = Adornment::Create(root, root->YoungestSon(), 0, 0, false);
    host->map.CreateFor(adornment)->SetFrame(SRect(500, 500, 600, 600));
    Select(adornment);
    Drawn();
    EXPECT_TRUE(animator->CurrentNeighborhood()->IsEmpty());
    EXPECT_TRUE(host->map.Get(a)->Neighborhood());

    Select(a);
    link->visible = false;
    Drawn();
    EXPECT_TRUE(animator->CurrentNeighborhood()->IsEmpty());
    EXPECT_TRUE(host->map.Get(a)->Neighborhood());
    EXPECT_TRUE(host->map.Get(b)->Neighborhood());
}

// Links that may have changed are let go of and gathered when next drawn, as they stand then:
// a pass that changes none gathers nothing.
TEST_F(LinkAnimatorTest, ChangedLinksAreGatheredWhenNextDrawnAsTheyStandThen) {
    TwoLinkedNotes();
    animator->LinksChanged();
    Node* c = Shown("c", SRect(0, 300, 100, 350));
    Join(b, c, "later");
    Drawn();
    ASSERT_EQ(animator->Records()->size(), 2u);
    EXPECT_EQ(Held(1)->GetLink()->DestNode(), c);
    // A new container: nothing is held until asked for.
    animator->WillSetParent();
    Node* d = Shown("d", SRect(300, 300, 400, 350));
    Join(c, d, "last");
    EXPECT_EQ(animator->Records()->size(), 3u);
}

TEST_F(LinkAnimatorTest, StepsRunOnTheTimerAndMoveNeighbourhoodDashes) {
    platform::TestClock clock;
    TwoLinkedNotes();
    Select(a);
    Drawn();
    int const displays = host->displayRequests;
    animator->Start();
    clock.Advance(std::chrono::milliseconds(49));
    platform::MainQueue::Get().RunUntilIdle();
    EXPECT_EQ(link->AnimationState(), 0);
    clock.Advance(std::chrono::milliseconds(1));
    platform::MainQueue::Get().RunUntilIdle();
    EXPECT_EQ(link->AnimationState(), 3);
    EXPECT_EQ(host->displayRequests, displays + 1);
    // The step armed the next one.
    clock.Advance(std::chrono::milliseconds(50));
    platform::MainQueue::Get().RunUntilIdle();
    EXPECT_EQ(link->AnimationState(), 6);
    animator->Stop();
    clock.Advance(std::chrono::milliseconds(100));
    platform::MainQueue::Get().RunUntilIdle();
    EXPECT_EQ(link->AnimationState(), 6);
}

struct StepCase {
    char const* name;
    std::size_t extraRecords;
    double drawingSeconds;
    bool keyWindow;
    int state;
};

class AnimationLimitTest : public LinkAnimatorTest,
                           public ::testing::WithParamInterface<StepCase> {};

TEST_P(AnimationLimitTest, DashesMoveOnlyWhenCheap) {
    StepCase const& c = GetParam();
    TwoLinkedNotes();
    for (std::size_t i = 0; i < c.extraRecords; ++i) Join(b, a);
    animator->UpdateLinks();
    Select(a);
    Drawn();
    host->keyWindow = c.keyWindow;
    animator->LinkDrawingTime(c.drawingSeconds);
    animator->Animate();
    EXPECT_EQ(link->AnimationState(), c.state);
}

INSTANTIATE_TEST_SUITE_P(Limits, AnimationLimitTest,
                         ::testing::Values(StepCase{"Records250", 249, 0, true, 3},
                                           StepCase{"Records251", 250, 0, true, 0},
                                           StepCase{"DrawingAt30th", 0, 0.03333333333333333, true,
                                                    3},
                                           StepCase{"DrawingSlower", 0, 0.034, true, 0},
                                           StepCase{"NotTheKeyWindow", 0, 0, false, 0}),
                         [](auto const& info) { return std::string(info.param.name); });

// Departure: the step runs only while something animates (a neighbourhood link of the key
// window to march), not every 0.05 s for the view's whole life, so that an idle program is never
// woken; the dashes march as before, from the first step after something starts to animate.
TEST_F(LinkAnimatorTest, TheStepIsArmedOnlyWhileSomethingAnimates) {
    platform::TestClock clock;
    TwoLinkedNotes();
    animator->Start();
    Drawn();
    EXPECT_FALSE(animator->StepArmed()) << "nothing selected: nothing marches";
    clock.Advance(std::chrono::seconds(1));
    platform::MainQueue::Get().RunUntilIdle();
    EXPECT_EQ(host->displayRequests, 0);

    Select(a);
    Drawn();
    ASSERT_TRUE(animator->StepArmed());
    clock.Advance(std::chrono::milliseconds(50));
    platform::MainQueue::Get().RunUntilIdle();
    EXPECT_EQ(link->AnimationState(), 3);
    EXPECT_TRUE(animator->StepArmed());

    // The selection goes: the step that finds nothing to move arms no other.
    NodeSelection(a).Deselect();
    host->selected.clear();
    Drawn();
    clock.Advance(std::chrono::milliseconds(50));
    platform::MainQueue::Get().RunUntilIdle();
    EXPECT_FALSE(animator->StepArmed());
    clock.Advance(std::chrono::seconds(1));
    platform::MainQueue::Get().RunUntilIdle();
    EXPECT_EQ(link->AnimationState(), 3);

    // Another window takes the keyboard: nothing marches until this one has it again.
    Select(a);
    host->keyWindow = false;
    Drawn();
    EXPECT_FALSE(animator->StepArmed());
    host->keyWindow = true;
    animator->Start();
    EXPECT_TRUE(animator->StepArmed());
    animator->Stop();
    EXPECT_FALSE(animator->StepArmed());
    Drawn();
    EXPECT_FALSE(animator->StepArmed()) << "stopped until the next start";
}

// Links between notes far from the visible rectangle are neither drawn nor routed by a drawing
// pass; a hit test routes them once.
TEST_F(LinkAnimatorTest, AFrameRoutesAndDrawsOnlyTheLinksOfNotesNearThePort) {
    NearAndFarLinks();
    std::vector<std::string> const calls = Drawn();
    auto shown = [&calls](std::string const& label) {
        return std::count_if(calls.begin(), calls.end(), [&](std::string const& call) {
            return call.rfind("ShowText", 0) == 0 && call.find('"' + label + '"') != call.npos;
        });
    };
    EXPECT_GT(shown("label"), 0);
    EXPECT_EQ(shown("far"), 0);
    EXPECT_GE(Held(0)->Line().Points(), 2);
    EXPECT_EQ(Held(1)->Line().Points(), 0) << "not routed";

    LinkInfo* hit = animator->LinkAt(SPoint(200, 5030));
    ASSERT_EQ(hit, Held(1));
    EXPECT_GE(Held(1)->Line().Points(), 2);
}

// A drawing pass with nothing changed routes nothing again; a layout pass, or a drawn note moved
// without one, routes the records again.
TEST_F(LinkAnimatorTest, RecordsAreRoutedAgainOnlyWhenTheirNotesMayHaveMoved) {
    TwoLinkedNotes();
    Drawn();
    SLine const routed = Held(0)->Line();
    SLine const marker(SPoint(1, 1), SPoint(2, 2));
    Held(0)->Line() = marker;
    Drawn();
    EXPECT_EQ(Held(0)->Line().StartPoint(), marker.StartPoint()) << "routed again for nothing";

    animator->LayoutHasChanged();
    Drawn();
    EXPECT_EQ(Held(0)->Line().StartPoint(), routed.StartPoint());

    host->map.Get(b)->SetFrame(SRect(300, 100, 400, 150));
    Drawn();
    EXPECT_EQ(Held(0)->DestRect(), host->map.Get(b)->BodyFrame());
    EXPECT_NE(Held(0)->Line().EndPoint(), routed.EndPoint());
}

TEST_F(LinkAnimatorTest, ADeletedNeighbourhoodLinkIsNoticedAndTheRecordsGathered) {
    TwoLinkedNotes();
    Join(b, a);
    animator->UpdateLinks();
    Select(a);
    Drawn();
    ASSERT_EQ(animator->Records()->size(), 2u);
    link->Delete();
    int const displays = host->displayRequests;
    // A slow sanitized draw would otherwise stop the animation that notices the deletion.
    animator->LinkDrawingTime(0);
    animator->Animate();
    EXPECT_EQ(animator->Records()->size(), 1u);
    EXPECT_FALSE(animator->NeedsLayout());
    EXPECT_EQ(host->displayRequests, displays + 1);
}

TEST_F(LinkAnimatorTest, DrawingGathersAgainWhenALinkWentBeforeTheNotice) {
    TwoLinkedNotes();
    Join(b, a);
    animator->UpdateLinks();
    // Deleted as a worker would, with no notice to the view yet.
    {
        ModelHold hold(doc->Lock());
        link->Delete();
    }
    Drawn();
    EXPECT_EQ(animator->Records()->size(), 1u);
    EXPECT_GT(host->displayRequests, 0);  // and draws again, as asked
    Drawn();
    EXPECT_EQ(animator->LinkAt(SPoint(200, 25))->GetLink()->SourceNode(), b);
}

TEST_F(LinkAnimatorTest, TheLaterRecordWinsAndEqualDistancesPickTheSource) {
    a = Shown("a", SRect(0, 0, 100, 50));
    b = Shown("b", SRect(300, 0, 400, 50));
    Join(a, b, "same");
    Join(a, b, "same");
    animator->UpdateLinks();
    host->labelSize = 10;
    Drawn();
    LinkInfo* first = Held(0);
    LinkInfo* second = Held(1);
    ASSERT_EQ(first->LabelWidget().bounds, second->LabelWidget().bounds);
    EXPECT_EQ(animator->LinkAt(first->LabelWidget().bounds.Center()), second);
    EXPECT_EQ(first->CurrentWidget(), &first->LabelWidget());
    EXPECT_EQ(second->CurrentWidget(), &second->LabelWidget());

    // Half way along the straight link, below the labels.
    LinkInfo* hit = animator->LinkAt(SPoint(200, 30));
    ASSERT_EQ(hit, second);
    EXPECT_EQ(hit->CurrentWidget(), &hit->SourceWidget());
    EXPECT_EQ(animator->LinkAt(SPoint(290, 30))->CurrentWidget(), &second->DestWidget());
    EXPECT_EQ(animator->LinkAt(SPoint(200, 300)), nullptr);
}

TEST_F(LinkAnimatorTest, HighlightsComeAndGoOnTheMiddleButtons) {
    TwoLinkedNotes();
    Select(a);
    Drawn();
    SPoint const button = Held(0)->DeleteWidget().bounds.Center();
    animator->HighlightLinkAt(button);
    EXPECT_EQ(animator->HighlightedDeleteWidget(), Held(0));
    animator->RemoveHighlights();
    EXPECT_EQ(animator->HighlightedDeleteWidget(), nullptr);
}

TEST_F(LinkAnimatorTest, AMovedLabelIsStoredAtTheStandardScaleAsAChange) {
    host->scale = 64;
    TwoLinkedNotes();
    test::ChangeRecorder recorder(doc.get());
    recorder.Take();
    std::unique_ptr<LinkInfo> clone = Held(0)->Clone();
    clone->LabelOffset(SPoint(64, -32));
    clone->LabelWidget().hot = true;
    animator->UpdateLinkHighlight(*clone);
    EXPECT_EQ(Held(0)->LabelOffset(), SPoint(64, -32));
    EXPECT_TRUE(Held(0)->LabelWidget().hot);
    EXPECT_EQ(link->LabelOffset(), SPoint(32, -16));
    int reported = 0;
    for (auto const& change : recorder.Take())
        if ((change.note == a || change.note == b) && Has(change.facets, kChangedLink)) ++reported;
    EXPECT_EQ(reported, 2);
    // The same offset again is no change.
    animator->UpdateLinkHighlight(*clone);
    EXPECT_TRUE(recorder.Take().empty());
}

TEST_F(LinkAnimatorTest, AMovedLabelOfADeletedLinkIsDropped) {
    TwoLinkedNotes();
    std::unique_ptr<LinkInfo> clone = Held(0)->Clone();
    clone->LabelOffset(SPoint(10, 10));
    link->Delete();
    // Another link may take the address; it does not take the label.
    linkkit::TestLink* other = Join(a, b);
    animator->UpdateLinkHighlight(*clone);
    EXPECT_EQ(other->LabelOffset(), SPoint(0, 0));
    EXPECT_EQ(Held(0)->LabelOffset(), SPoint(0, 0));
}

TEST_F(LinkAnimatorTest, WidgetsGetTrackingAreasAndArrowCursors) {
    TwoLinkedNotes();
    Select(a);
    Drawn();
    platform::PView view(QRectF(0, 0, 500, 500));
    animator->UpdateTrackingAreas(view);
    ASSERT_EQ(view.TrackingAreas().size(), 3u);  // label, delete, info
    for (auto const& area : view.TrackingAreas()) EXPECT_EQ(std::uint32_t(area.options), 37u);
    EXPECT_EQ(ToSRect(view.TrackingAreas()[0].rect), Held(0)->LabelWidget().bounds);
}

// The widgets' areas cover the links drawn for the port and a margin around it, not a far link's
// label (which is not routed for them); a pass that shows a port beyond what they cover asks for
// them again, even when it routes nothing.
TEST_F(LinkAnimatorTest, TrackingAreasCoverTheLinksNearThePortAndFollowIt) {
    NearAndFarLinks();
    Drawn();
    platform::PView view(QRectF(0, 0, 500, 6000));
    animator->UpdateTrackingAreas(view);
    ASSERT_EQ(view.TrackingAreas().size(), 1u);
    EXPECT_EQ(ToSRect(view.TrackingAreas()[0].rect), Held(0)->LabelWidget().bounds);
    EXPECT_EQ(Held(1)->Line().Points(), 0) << "routed for the areas";

    host->port = SRect(0, 4900, 500, 5100);
    Drawn();
    view.RemoveAllTrackingAreas();
    animator->UpdateTrackingAreas(view);
    ASSERT_EQ(view.TrackingAreas().size(), 1u);
    EXPECT_EQ(ToSRect(view.TrackingAreas()[0].rect), Held(1)->LabelWidget().bounds);

    // Back where both links were routed before: nothing is routed, the areas are asked again.
    host->port = SRect(0, 0, 500, 200);
    log.clear();
    Drawn();
    EXPECT_EQ(std::count(log.begin(), log.end(), "update tracking areas"), 1);
}

// A host whose cursor rectangles are the links' widgets'.
class LinkCursorHost : public platform::PHostView {
public:
    LinkCursorHost(LinkAnimator& animator, QRectF const& frame, QWidget& window)
        : platform::PHostView(frame, &window), animator_(animator) {}
    void ResetCursorRects() override { animator_.AddCursorRectsFor(*this); }

private:
    LinkAnimator& animator_;
};

// The widgets' cursors are given for the links near the visible rectangle only, where the pointer
// can be: a link in the tracking areas' margin is not routed for them. A pass that shows a port
// beyond them asks for them again, once.
TEST_F(LinkAnimatorTest, CursorRectsCoverTheLinksNearThePortAndFollowIt) {
    NearFarAndMarginLinks();
    QWidget window;  // a window never shown: its views are not hidden of their own
    LinkCursorHost view(*animator, QRectF(0, 0, 500, 6000), window);
    std::vector<QRectF> rects = test::PHostViewTestApi(view).CursorRects();
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(ToSRect(rects[0]), Held(0)->LabelWidget().bounds);
    EXPECT_EQ(Held(2)->Line().Points(), 0) << "routed for the cursors";

    // A little further, routing nothing new: asked again all the same.
    host->port = SRect(0, 0, 500, 210);
    log.clear();
    Drawn();
    EXPECT_EQ(std::count(log.begin(), log.end(), "update tracking areas"), 1);
    // Told once: until the view asks for them, drawing elsewhere tells it nothing more.
    host->port = SRect(0, 0, 500, 205);
    Drawn();
    EXPECT_EQ(std::count(log.begin(), log.end(), "update tracking areas"), 1);
    // Further still, not drawn yet: the cursors route the link they give, which leaves only the
    // tracking areas behind; the drawing that follows asks for nothing more.
    host->port = SRect(0, 150, 500, 350);
    log.clear();
    rects = test::PHostViewTestApi(view).CursorRects();
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(ToSRect(rects[0]), Held(2)->LabelWidget().bounds);
    EXPECT_EQ(std::count(log.begin(), log.end(), "tracking areas moved"), 1);
    Drawn();
    EXPECT_EQ(std::count(log.begin(), log.end(), "update tracking areas"), 0);
}

// Asked only where a pointer that has not moved lies (views came and went under it), the
// widgets give the links there alone: the others are neither given nor routed for it.
TEST_F(LinkAnimatorTest, CursorRectsAtAStillPointerCoverOnlyTheLinksThere) {
    NearFarAndMarginLinks();
    QWidget window;  // a window never shown: its views are not hidden of their own
    LinkCursorHost view(*animator, QRectF(0, 0, 500, 6000), window);
    test::PHostViewTestApi api(view);
    host->port = SRect(0, 150, 500, 350);
    EXPECT_TRUE(api.CursorRectsAt(QPointF(450, 160)).empty());
    EXPECT_EQ(Held(2)->Line().Points(), 0) << "not routed for a pointer away from it";

    std::vector<QRectF> const everywhere = api.CursorRects();
    ASSERT_EQ(everywhere.size(), 1u);
    QPointF const on = everywhere[0].center();
    view.InvalidateCursorRects();
    std::vector<QRectF> const there = api.CursorRectsAt(on);
    ASSERT_EQ(there.size(), 1u);
    EXPECT_TRUE(there[0].contains(on));
    EXPECT_TRUE(everywhere[0].contains(there[0]));
}

TEST_F(LinkAnimatorTest, AnotherContainerOrScaleGathersOrMeasuresAgain) {
    TwoLinkedNotes();
    Drawn();
    EXPECT_GT(Held(0)->LabelWidth(), 0);
    host->scale = 64;
    animator->ScaleHasChanged();
    EXPECT_EQ(Held(0)->LabelWidth(), 0);
    EXPECT_EQ(Held(0)->Scale(), 64);

    Node* inner = Make("inner");
    Node* c = Shown("c", SRect(0, 0, 10, 10), inner);
    Node* d = Shown("d", SRect(90, 0, 100, 10), inner);
    Join(c, d);
    Join(d, c);
    animator->LinkDrawingTime(1);
    host->parent = inner;
    animator->WillSetParent();
    EXPECT_EQ(animator->LinkDrawingTime(), 0);
    ASSERT_EQ(animator->Records()->size(), 2u);
    EXPECT_EQ(Held(0)->GetLink()->SourceNode(), c);
}

TEST_F(LinkAnimatorTest, NothingAfterClosing) {
    TwoLinkedNotes();
    Drawn();
    SPoint const onLink = Held(0)->Line().MidPoint();
    ASSERT_NE(animator->LinkAt(onLink), nullptr);
    animator->WillClose();
    EXPECT_TRUE(animator->Closing());
    EXPECT_EQ(animator->LinkAt(onLink), nullptr);
    EXPECT_TRUE(Drawn().empty());
    EXPECT_EQ(animator->LinkInfoFor(link), nullptr);
    animator->UpdateLinks();
    animator->Animate();
    EXPECT_EQ(animator->Records(), nullptr);
}

}  // namespace
}  // namespace plx
