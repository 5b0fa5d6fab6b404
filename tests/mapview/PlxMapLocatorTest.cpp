/*
 * Checks how a point is turned into a note, and how a note is then selected or brought into view.
 * Screen searches work on layout records, which the tests frame by hand instead of running a
 * layout pass; map searches use the notes' own positions and sizes. The locating tests go the
 * other way, from a note to the selection, or to the expansion of its ancestors when it cannot be
 * selected yet.
 */
#include "mapview/PlxMapLocator.h"

#include <gtest/gtest.h>

#include "MapTestKit.h"
#include "drawing/layout/LayoutInfo.h"
#include "mapview/PlxMapNodeLocator.h"
#include "mapview/PlxMapSelector.h"
#include "model/Adornment.h"

namespace plx {
namespace {

using mapkit::MapFixture;

class LocatorTest : public MapFixture {
protected:
    void SetUp() override {
        MapFixture::SetUp();
        Show(container);
    }
    // Gives the note a record with a known frame, so a search has something to hit. The last flag
    // marks a note drawn inside another one, which the locating tests treat as not locatable.
    LayoutInfo* Framed(Node* note, SRect frame, bool visible = true, bool inside = false) {
        LayoutInfo* info = Record(note, visible, inside);
        info->SetFrame(frame);
        return info;
    }
    // A new locator for each call keeps the linkable-only state of one search from reaching the
    // next.
    Node* Locate(SPoint p, NodeVector const& excluding = {}) {
        return PlxMapLocator(*map, container).NodeAtScreen(p, excluding);
    }
};

TEST_F(LocatorTest, AContainerIsFoundBeforeTheNotesDrawnInsideIt) {
    Framed(child, SRect(10, 10, 110, 110));
    Framed(grandchild, SRect(20, 20, 50, 50), true, true);
    EXPECT_EQ(Locate(SPoint(30, 30)), child);
    EXPECT_EQ(Locate(SPoint(300, 30)), nullptr);
}

TEST_F(LocatorTest, ExcludingAContainerExcludesWhatIsInsideIt) {
    Framed(child, SRect(10, 10, 110, 110));
    Framed(grandchild, SRect(20, 20, 50, 50), true, true);
    EXPECT_EQ(Locate(SPoint(30, 30), NodeVector{child}), nullptr);
}

TEST_F(LocatorTest, InvisibleRecordsAndNotesWithoutRecordsAreSkipped) {
    Node* later = Make("later", container, 5, 5);
    Framed(child, SRect(10, 10, 110, 110), false);
    EXPECT_EQ(Locate(SPoint(30, 30)), nullptr);
    Framed(later, SRect(0, 0, 200, 200));
    EXPECT_EQ(Locate(SPoint(30, 30)), later);
}

TEST_F(LocatorTest, LinkableSearchSkipsAdornmentsButFindsANoteLyingOnOne) {
    Node* adornment = Adornment::Create(container, container->YoungestSon(), 20, 20, false);
    Node* onTop = Make("onTop", container, 22, 22);
    Framed(adornment, SRect(200, 200, 300, 300));
    Framed(onTop, SRect(220, 220, 250, 250));
    PlxMapLocator locator(*map, container);
    EXPECT_EQ(locator.LinkableNodeAtScreen(SPoint(210, 210), nullptr), nullptr);
    EXPECT_EQ(locator.LinkableNodeAtScreen(SPoint(230, 230), nullptr), onTop);
    // The linkable search leaves its restriction switched on in the locator, and the plain search
    // switches it off again. That is why the same point (230, 230) gives the note first and the
    // adornment later.
    EXPECT_TRUE(locator.OnlyLinkable());
    EXPECT_EQ(locator.LinkableNodeAtScreen(SPoint(230, 230), onTop), nullptr);
    EXPECT_EQ(locator.NodeAtScreen(SPoint(230, 230), {}), adornment) << "the earlier sibling";
    EXPECT_FALSE(locator.OnlyLinkable());
}

struct MapPositionCase {
    std::string name;
    bool onlyContainers;
    std::string expected;
};

std::ostream& operator<<(std::ostream& out, MapPositionCase const& c) { return out << c.name; }

class MapPositionTest : public LocatorTest,
                        public ::testing::WithParamInterface<MapPositionCase> {};

// Three children stacked at (30, 30): a separator, an adornment, then a note; the point hits all.
TEST_P(MapPositionTest, FindsTheFirstChildWhoseRectangleThePointHits) {
    Node* separator = Make("sep", container, 30, 30);
    separator->SetBoolean("Separator", true);
    Node* adornment = Adornment::Create(container, container->YoungestSon(), 30, 30, false);
    adornment->SetName("adorn");
    Make("plain", container, 30, 30);
    // With a width of 4 and a height of 2, a child at (30, 30) reaches to (34, 32), so the point
    // (31, 31) lies in all three stacked children and only order and filter decide.
    for (Node* n = container->Son(); n; n = n->Brother()) {
        n->SetDouble("Width", 4);
        n->SetDouble("Height", 2);
    }
    PlxMapLocator locator(*map, container);
    // Without the filter the earliest sibling wins, the separator. With it the separator and the
    // adornment are both passed over, which leaves the plain note.
    locator.SetOnlyContainers(GetParam().onlyContainers);
    EXPECT_EQ(mapkit::Name(locator.NodeAtMapPosition(SPoint(31, 31), {})), GetParam().expected);
    // The grandchild is no candidate here, so excluding it must not cost the hit.
    EXPECT_EQ(locator.NodeAtMapPosition(SPoint(31, 31), NodeVector{grandchild}) != nullptr, true);
    EXPECT_EQ(locator.NodeAtMapPosition(SPoint(0.5, 0.5), {}), nullptr)
        << "notes inside other notes are never candidates";
}

INSTANTIATE_TEST_SUITE_P(Cases, MapPositionTest,
                         ::testing::Values(MapPositionCase{"AnyChild", false, "sep"},
                                           MapPositionCase{"OnlyContainers", true, "plain"}),
                         [](auto const& info) { return info.param.name; });

TEST_F(LocatorTest, LocatingARevealedNoteSelectsIt) {
    Framed(child, SRect(10, 10, 110, 110));
    PlxMapNodeLocator locator(*map);
    EXPECT_TRUE(locator.CanLocate(child));
    locator.Locate(child);
    EXPECT_EQ(map->Selector().SelectedNote(), child);
}

TEST_F(LocatorTest, ANoteDrawnInsideAnotherOrWithoutARecordIsNotLocated) {
    Framed(grandchild, SRect(20, 20, 50, 50), true, true);
    PlxMapNodeLocator locator(*map);
    EXPECT_FALSE(locator.CanLocate(grandchild));
    // A refusal must also leave the selection alone, which the check for no selected note confirms
    // below.
    EXPECT_FALSE(locator.LocateIfRevealed(grandchild));
    EXPECT_FALSE(locator.CanLocate(other));
    locator.Locate(other);  // outside the shown container: nothing expands
    EXPECT_EQ(map->Selector().SelectedNote(), nullptr);
    // Passes both when the child has no valid record and when it has one that is collapsed, since
    // looking it up here does not ask for a record to be made.
    EXPECT_FALSE(map->InfoFor(child)->IsValid() && map->InfoFor(child)->Expanded());
}

TEST_F(LocatorTest, LocatingAHiddenNoteExpandsExactlyItsCollapsedAncestorsBelowTheContainer) {
    Node* deep = Make("deep", grandchild);
    // The chain runs container, child, grandchild, deep. The child is already open and must stay
    // open, the grandchild is collapsed and must open, and the container is collapsed and must
    // stay so because the walk ends below it.
    LayoutInfo* childInfo = Record(child, true);
    LayoutInfo* grandInfo = Record(grandchild, false);
    childInfo->SetExpanded(true);
    grandInfo->SetExpanded(false);
    LayoutInfo* containerInfo = map->InfoFor(container, CanCreate::kYes);
    containerInfo->SetExpanded(false);
    PlxMapNodeLocator locator(*map);
    locator.Locate(deep);
    EXPECT_TRUE(grandInfo->Expanded());
    EXPECT_TRUE(childInfo->Expanded());
    EXPECT_FALSE(containerInfo->Expanded()) << "the shown container is not an ancestor to open";
    EXPECT_EQ(map->Selector().SelectedNote(), nullptr) << "still not laid out";
}

}  // namespace
}  // namespace plx
