/*
 * Checks how a BreadcrumbView lays out its tabs, follows the note shown in the map and reacts to
 * clicks. The fixture creates the bar in the window and connects it to the map. Tests either give
 * it a path with SetNodes or show a note and call ParentDidChange, which rebuilds the path from
 * the root. Clicks go in as a press and a release, and the results are read from the bar's active
 * tab, the map's parent and its selection.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <memory>
#include <string>
#include <vector>

#include "MapTestKit.h"
#include "mapview/BreadcrumbView.h"
#include "mapview/PlxMapSelector.h"
#include "model/NodeDeleter.h"
#include "platform/qt/PEvent.h"
#include "support/PixelCompare.h"

namespace plx {
namespace {

using mapkit::MapFixture;

class BreadcrumbTest : public MapFixture {
protected:
    void SetUp() override {
        MapFixture::SetUp();
        bar = new BreadcrumbView(QRectF(0, 0, 1000, 24), window.get());
        bar->SetMapView(map);
    }
    // Sends one half of a click: a LeftMouseDown goes to MouseDown and every other type to
    // MouseUp. The bar lies at the window's origin, so a point taken from TabRect is the same in
    // the window.
    void Press(platform::EventType type, SPoint const& at) {
        platform::PEvent const event = platform::PEvent::Mouse(
            type, window.get(), QPointF(at.x, at.y), 1, platform::ModifierFlags::None);
        if (type == platform::EventType::LeftMouseDown)
            bar->MouseDown(event);
        else
            bar->MouseUp(event);
    }
    SPoint Centre(int tab) const { return bar->TabRect(tab).Center(); }
    std::vector<std::string> Path() const {
        std::vector<std::string> names;
        for (Node* note : bar->Nodes()) names.push_back(mapkit::Name(note));
        return names;
    }

    BreadcrumbView* bar = nullptr;  // owned by the window
};

struct CrumbWidthCase {
    char const* label;
    int tabs;
    double width;
    // Width of one tab. The left edges follow from it, tab i starting at 10 + i * expected.
    float expected;
};

class TabWidthTest : public BreadcrumbTest, public ::testing::WithParamInterface<CrumbWidthCase> {};

// Tabs start 10 points in and share the rest, each at most 150 points wide.
TEST_P(TabWidthTest, TabsShareTheWidthUpTo150Points) {
    CrumbWidthCase const& c = GetParam();
    bar->SetFrame(QRectF(0, 0, c.width, 24));
    NodeVector path;
    // The same note is repeated, since only the length of the path matters to the layout.
    for (int i = 0; i < c.tabs; ++i) path.push_back(container);
    bar->SetNodes(path);
    // Tabs 0 and 1 are measured in every case, even with an empty path, so TabRect has to answer
    // for an index that has no note.
    for (int i : {0, 1}) {
        SRect const r = bar->TabRect(i);
        EXPECT_FLOAT_EQ(static_cast<float>(r.Width()), c.expected);
        EXPECT_DOUBLE_EQ(r.Left(), 10 + i * static_cast<double>(c.expected));
        EXPECT_EQ(r.Height(), 24);
    }
}

// Twenty tabs in 1000 points get (1000 - 10) / 20 = 49.5 each, so tab 1 starts at 59.5. Three
// would get 330 and are held at 150. Four in 210 points get 200 / 4 = 50.
INSTANTIATE_TEST_SUITE_P(Cases, TabWidthTest,
                         ::testing::Values(CrumbWidthCase{"TwentyTabs", 20, 1000, 49.5f},
                                           CrumbWidthCase{"ThreeTabs", 3, 1000, 150.0f},
                                           CrumbWidthCase{"NoTabs", 0, 1000, 150.0f},
                                           CrumbWidthCase{"Narrow", 4, 210, 50.0f}),
                         [](auto const& info) { return std::string(info.param.label); });

TEST_F(BreadcrumbTest, ThePathRunsFromTheRootAndTheRootHidesTheStrip) {
    struct Row {
        Node* shown;
        NodeVector path;
        double height;
    };
    // The rows run in order on one bar. Height 0 hides the strip for the root, the second row
    // needs it back at 24, and the last row hides it again after a deep path.
    Row const rows[] = {{root, {root}, 0},
                        {container, {root, container}, 24},
                        {grandchild, {root, container, child, grandchild}, 24},
                        {root, {root}, 0}};
    for (Row const& row : rows) {
        Show(row.shown);
        bar->ParentDidChange();
        EXPECT_EQ(bar->Nodes(), row.path) << mapkit::Name(row.shown);
        EXPECT_EQ(bar->Frame().height(), row.height) << mapkit::Name(row.shown);
    }
}

TEST_F(BreadcrumbTest, WithNoContainerShownThePathStays) {
    // Show is not called in this test, so the path given here has to survive ParentDidChange.
    bar->SetNodes({root, container});
    bar->ParentDidChange();
    EXPECT_EQ(bar->Nodes(), (NodeVector{root, container}));
}

// A click is a press and a release over the same tab.
enum class CrumbRelease { kSameTab, kOtherTab, kOutside };

// One press and release with the state expected afterwards. Depths index the chain root,
// container, child, grandchild, which is also the order of the tabs.
struct CrumbClickCase {
    char const* label;
    int pressed;  // -1: outside every tab
    CrumbRelease release;
    int shownDepth;     // what is shown afterwards: 0 root … 3 grandchild
    int selectedDepth;  // -1: nothing selected
};

class CrumbClickTest : public BreadcrumbTest,
                       public ::testing::WithParamInterface<CrumbClickCase> {};

TEST_P(CrumbClickTest, ShowsTheTabsNoteWithTheNextOnThePathSelected) {
    CrumbClickCase const& c = GetParam();
    Node* const depth[] = {root, container, child, grandchild};
    Show(grandchild);
    bar->ParentDidChange();
    // Starts from an empty selection, so that what is selected at the end comes from the click.
    map->Selector().ClearSelection();
    // Four tabs of 150 points end at 10 + 600 = 610, so x = 995 is on the bar but beyond the last
    // tab.
    SPoint const outside(995, 12);
    Press(platform::EventType::LeftMouseDown, c.pressed < 0 ? outside : Centre(c.pressed));
    // Also covers the press outside every tab, where both sides are -1.
    EXPECT_EQ(bar->ActiveTab(), c.pressed);
    SPoint up = outside;
    if (c.release == CrumbRelease::kSameTab) up = Centre(c.pressed);
    // Tab 0 is released over tab 1, and any other tab over tab 0, so the two always differ.
    if (c.release == CrumbRelease::kOtherTab) up = Centre(c.pressed == 0 ? 1 : 0);
    Press(platform::EventType::LeftMouseUp, up);
    EXPECT_EQ(bar->ActiveTab(), -1) << "the highlight always goes";
    EXPECT_EQ(map->Parent(), depth[c.shownDepth]);
    NodeVector const selected =
        c.selectedDepth < 0 ? NodeVector() : NodeVector{depth[c.selectedDepth]};
    EXPECT_EQ(map->Selector().SelectedNotes(), selected);
}

// Clicking tab 2 shows child and selects grandchild, the next on the path. The last tab has no
// next, so grandchild is both shown and selected. In the remaining rows the click is not
// completed, and the map stays on grandchild with nothing selected.
INSTANTIATE_TEST_SUITE_P(
    Cases, CrumbClickTest,
    ::testing::Values(CrumbClickCase{"RootTab", 0, CrumbRelease::kSameTab, 0, 1},
                      CrumbClickCase{"MiddleTab", 2, CrumbRelease::kSameTab, 2, 3},
                      CrumbClickCase{"LastTabSelectsTheContainerItself", 3, CrumbRelease::kSameTab,
                                     3, 3},
                      CrumbClickCase{"ReleasedOverAnotherTab", 0, CrumbRelease::kOtherTab, 3, -1},
                      CrumbClickCase{"ReleasedOutside", 1, CrumbRelease::kOutside, 3, -1},
                      CrumbClickCase{"OutsideEveryTab", -1, CrumbRelease::kOutside, 3, -1}),
    [](auto const& info) { return std::string(info.param.label); });

TEST_F(BreadcrumbTest, AClickOnANoteThatHasGoneDoesNothing) {
    Node* doomed = Make("doomed", container);
    Show(container);
    // The path is set while the note still exists, and the note is deleted afterwards, so the
    // click on index 1 meets a note that is gone.
    bar->SetNodes({root, doomed});
    NodeDeleter(doomed).Delete();
    bar->Clicked(1);
    EXPECT_EQ(map->Parent(), container);
    // Indexes before and after the two entries of the path must be ignored too.
    bar->Clicked(-1);
    bar->Clicked(7);
    EXPECT_EQ(map->Parent(), container);
}

// Three tabs, the middle one pressed.
TEST_F(BreadcrumbTest, LooksLikeItsPicture) {
    Show(child);
    bar->ParentDidChange();
    // 510 / 3 = 170 is over the limit, so the tabs are 150 wide and the middle one runs from 160
    // to 310.
    bar->SetFrame(QRectF(0, 0, 520, 24));
    // There is no release, because it would clear the highlight that the picture shows.
    Press(platform::EventType::LeftMouseDown, Centre(1));
    QImage image(520, 24, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    bar->render(&image);
    test::ExpectLooksLike(image, test::FixturePicture("mapview", "breadcrumbs_active"));
}

}  // namespace
}  // namespace plx
