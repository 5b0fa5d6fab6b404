// Gathering the records of a shown container: which links show and as what, what each record is
// given (scale, arrow size, label offset, priority, reading, stub count), hidden links, and views
// that show no links.

#include "drawing/links/MapLayout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "drawing/links/LinkInfo.h"
#include "drawing/links/LinkTestKit.h"
#include "drawing/paint/RecordingDC.h"

namespace plx {
namespace {

class GatheringTest : public linkkit::LinkFixture {
protected:
    // The host serves as both arguments of MapLayout. The layout is a temporary that ends with
    // this statement, so the tests read the returned records after it is gone.
    MapLinks Gather() { return MapLayout(*host, *host).LinksFor(host->parent); }
};

TEST_F(GatheringTest, KindsFollowWhichEndsAreShown) {
    Node* shown = Shown("shown", SRect(0, 0, 100, 50));
    Node* other = Shown("other", SRect(300, 0, 400, 50));
    Node* child = Shown("child", SRect(0, 0, 10, 10), shown);
    Node* container = Make("container");
    Node* elsewhere = Shown("elsewhere", SRect(0, 0, 10, 10), container);
    Join(shown, other);      // both children: a link
    Join(shown, child);      // to a grandchild: an out-stub on a map
    Join(shown, elsewhere);  // out of the map: an out-stub
    Join(elsewhere, other);  // into the map: an in-stub
    Join(elsewhere, child);  // neither end shown: not gathered
    MapLinks links = Gather();
    ASSERT_EQ(links.size(), 4u);
    EXPECT_EQ(links[0]->Kind(), LinkKind::kLink);
    EXPECT_EQ(links[1]->Kind(), LinkKind::kOutStub);
    EXPECT_EQ(links[2]->Kind(), LinkKind::kOutStub);
    EXPECT_EQ(links[3]->Kind(), LinkKind::kInStub);
    // The list also carries the document the links came from; a view that gathers nothing carries
    // a null one, as a later test checks.
    EXPECT_EQ(links.GetHypertext(), doc.get());

    // A timeline shows every descendant: the grandchild's link becomes a link.
    host->timeline = true;
    // The fifth record is the link from elsewhere to child. Both ends are descendants of the
    // container, though neither is a direct child, so only the timeline gathers it.
    MapLinks onTimeline = Gather();
    ASSERT_EQ(onTimeline.size(), 5u);
    EXPECT_EQ(onTimeline[1]->Kind(), LinkKind::kLink);
}

TEST_F(GatheringTest, AHiddenLinkIsGatheredButNeitherLaidOutNorDrawn) {
    Node* a = Shown("a", SRect(0, 0, 100, 50));
    Node* b = Shown("b", SRect(300, 0, 400, 50));
    linkkit::TestLink* link = Join(a, b);
    link->hidden = true;
    MapLinks links = Gather();
    ASSERT_EQ(links.size(), 1u);
    EXPECT_EQ(links[0]->Kind(), LinkKind::kLink);
    MapLayout layout(*host, *host);
    layout.Layout(links);
    // Layout skips the hidden link, so its line keeps zero points. The record itself stays in the
    // list, with the kind its two shown ends give it.
    EXPECT_EQ(links[0]->Line().Points(), 0);
    EXPECT_FALSE(links[0]->IsVisible());
    RecordingDC dc;
    layout.Draw(&dc, links);
    EXPECT_EQ(linkkit::Count(dc.Calls(), "StrokePath"), 0);
}

// One row of the arrow test: the scale given to the host and the arrow size the record must then
// have.
struct ScaleCase {
    double scale;
    int arrow;
};

class ArrowSizeTest : public GatheringTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(ArrowSizeTest, GrowsWithTheScale) {
    host->scale = GetParam().scale;
    Join(Shown("a", SRect(0, 0, 10, 10)), Shown("b", SRect(90, 0, 100, 10)));
    MapLinks links = Gather();
    ASSERT_EQ(links.size(), 1u);
    EXPECT_EQ(links[0]->ArrowSize(), GetParam().arrow);
    // NaN is unequal even to itself, so comparing the scales would fail for that row whatever the
    // record holds.
    if (!std::isnan(GetParam().scale)) EXPECT_EQ(links[0]->Scale(), GetParam().scale);
}

double const kNaN = std::numeric_limits<double>::quiet_NaN();

// In range the size is 12 * scale / 32: 8 gives 3, 32 gives 12 and 64 gives 24. The huge scales
// stop at the limits of int, and NaN gives 0.
INSTANTIATE_TEST_SUITE_P(Scales, ArrowSizeTest,
                         ::testing::Values(ScaleCase{8, 3}, ScaleCase{32, 12}, ScaleCase{64, 24},
                                           // Saturating: no scale makes a size out of range.
                                           ScaleCase{1e300, std::numeric_limits<int>::max()},
                                           ScaleCase{-1e300, std::numeric_limits<int>::min()},
                                           ScaleCase{kNaN, 0}));

TEST_F(GatheringTest, RecordsTakeOffsetPriorityReadingAndStubCount) {
    host->scale = 64;
    host->reading = true;
    Node* a = Shown("a", SRect(0, 0, 100, 50));
    Node* b = Shown("b", SRect(300, 0, 400, 50));
    Node* container = Make("container");
    Node* far1 = Shown("far1", SRect(0, 0, 10, 10), container);
    Node* far2 = Shown("far2", SRect(0, 0, 10, 10), container);
    linkkit::TestLink* first = Join(a, b);
    first->SetLabelOffset(SPoint(32, 0));
    Join(a, b);
    Join(a, far1);
    Join(a, far2);
    Join(a, far2)->SetURL("https://example.org/");  // web links do not count
    MapLinks links = Gather();
    ASSERT_EQ(links.size(), 5u);
    // Offsets are stored for the standard scale of 32, so 32 across becomes 32 * 64 / 32 = 64 at
    // this scale.
    EXPECT_EQ(links[0]->LabelOffset(), SPoint(64, 0));
    EXPECT_EQ(links[0]->Priority(), 0);
    // The second link between the same two notes takes the next priority, which tells the parallel
    // links apart.
    EXPECT_EQ(links[1]->Priority(), 1);
    EXPECT_EQ(links[2]->Priority(), 0);  // stubs have none
    EXPECT_TRUE(links[0]->IsReading());
    // Note a has three links leaving the map, and the one with a URL is left out, which makes 2.
    // Each record carries that count, the two plain links included.
    for (std::size_t i = 0; i < links.size(); ++i) EXPECT_EQ(links[i]->StubCount(), 2) << i;
}

TEST_F(GatheringTest, AViewWithoutLinksOrContainerGathersNothing) {
    Join(Shown("a", SRect(0, 0, 10, 10)), Shown("b", SRect(90, 0, 100, 10)));
    host->hasLinks = false;
    MapLinks links = Gather();
    EXPECT_TRUE(links.empty());
    EXPECT_EQ(links.GetHypertext(), nullptr);
    host->hasLinks = true;
    EXPECT_TRUE(MapLayout(*host, *host).LinksFor(nullptr).empty());
    RecordingDC dc;
    // The host shows links again by now, so drawing stays silent because the list is empty and not
    // because the view refuses.
    MapLayout(*host, *host).Draw(&dc, links);
    EXPECT_TRUE(dc.Calls().empty());
}

TEST_F(GatheringTest, CopiesCloneAndScaleChangesMeasureLabelsAgain) {
    Join(Shown("a", SRect(0, 0, 10, 10)), Shown("b", SRect(90, 0, 100, 10)));
    MapLinks links = Gather();
    links[0]->LabelWidth(40);
    links[0]->SetNeighborhood(true);
    // The baseline is taken after gathering, so it includes the original record and the difference
    // counts only clones.
    long const before = LinkInfo::sCount;
    MapLinks copy = links;
    EXPECT_EQ(LinkInfo::sCount, before + 1);
    EXPECT_NE(copy[0], links[0]);
    EXPECT_EQ(copy[0]->LabelWidth(), 40);
    EXPECT_TRUE(copy[0]->Neighborhood());
    copy.SetNeighborhood(false);
    EXPECT_FALSE(copy[0]->Neighborhood());
    // A scale of 0 is not taken over: the record stays at 32. The measured label width is dropped
    // all the same, and 0 means it has to be measured again.
    copy.ScaleHasChanged(0);
    EXPECT_EQ(copy[0]->LabelWidth(), 0);
    EXPECT_EQ(copy[0]->Scale(), 32);
    copy.ScaleHasChanged(16);
    EXPECT_EQ(copy[0]->Scale(), 16);
    // Assigning an empty list destroys the clone. The original list still owns its record, so the
    // count returns to the baseline and not to zero.
    copy = MapLinks();
    EXPECT_EQ(LinkInfo::sCount, before);
}

TEST_F(GatheringTest, ALinkDeletedAfterGatheringIsNeverReadAgain) {
    Node* a = Shown("a", SRect(0, 0, 100, 50));
    Node* b = Shown("b", SRect(300, 0, 400, 50));
    Join(a, b);
    linkkit::TestLink* doomed = Join(b, a);
    MapLinks links = Gather();
    ASSERT_EQ(links.size(), 2u);
    doomed->Delete();
    // A new link may take the old one's address; it is not the deleted link's serial.
    Join(b, a);
    MapLayout layout(*host, *host);
    // Layout looks each link up again before using it, marks the record of a vanished one invalid
    // and reports that some are gone. The other records are still laid out.
    EXPECT_EQ(layout.Layout(links), RecordsFound::kSomeGone);
    EXPECT_TRUE(links[1]->Invalid());
    RecordingDC dc;
    EXPECT_EQ(layout.Draw(&dc, links), RecordsFound::kSomeGone);
    // An invalid record is hit nowhere, not even at the middle of the surviving link between the
    // same two notes.
    EXPECT_FALSE(links[1]->HitBy(links[0]->Line().MidPoint()));
    // Gathering afresh finds the surviving link and the new one, so the count is 2 again although
    // one old record is dead.
    EXPECT_EQ(Gather().size(), 2u);
}

TEST_F(GatheringTest, DrawingSkipsLinksWhoseNotesAreBothOutsideThePort) {
    Join(Shown("a", SRect(0, 0, 100, 50)), Shown("b", SRect(300, 0, 400, 50)));
    MapLinks links = Gather();
    MapLayout layout(*host, *host);
    layout.Layout(links);
    // The port spans x from 150 to 250, while the notes end at 100 and begin at 300. The test for
    // skipping looks at the notes and not at the line between them.
    host->port = SRect(150, 0, 250, 50);  // the link crosses it, its notes do not
    RecordingDC dc;
    layout.Draw(&dc, links);
    EXPECT_EQ(linkkit::Count(dc.Calls(), "StrokePath"), 0);
    // Now the port covers the first note alone, and one note in view is enough. The recording was
    // not cleared, but it held no strokes before, so those counted come from this draw.
    host->port = SRect(0, 0, 100, 50);
    layout.Draw(&dc, links);
    EXPECT_GT(linkkit::Count(dc.Calls(), "StrokePath"), 0);
}

}  // namespace
}  // namespace plx
