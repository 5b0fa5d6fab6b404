// The popovers about the selected note (its links browser, explode, roadmap and summary table
// editor) open beside the note's item view, as the map installed it, and beside the map view when
// the note has none.

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>

#include <string>

#include "drawing/layout/LayoutInfo.h"
#include "mapdraw/SummaryViewEditor.h"
#include "mapinteraction/CommandFixture.h"
#include "mapinteraction/ExplodeController.h"
#include "mapinteraction/RoadmapController.h"
#include "mapview/MapItemView.h"
#include "mapview/PlxMapItemManager.h"
#include "model/NodeLinks.h"
#include "platform/qt/Popover.h"
#include "support/PlxMapTestApi.h"

namespace plx {
namespace {

using commandkit::CommandFixture;

enum class Opened { kBrowseLinks, kExplode, kRoadmap, kSummaryTable };

struct AnchorCase {
    char const* label;
    char const* action;
    Opened opened;
    // How far inside the anchor's edges the popover's anchor rectangle lies.
    int inset = 0;
};

std::ostream& operator<<(std::ostream& out, AnchorCase const& c) { return out << c.label; }

class PopoverAnchorTest : public CommandFixture, public ::testing::WithParamInterface<AnchorCase> {
protected:
    void SetUp() override {
        CommandFixture::SetUp();
        window->resize(600, 400);
        window->show();
        Show(container);
        Make("grandchild's sibling", child);
        NodeLinks(child).CreateLink(child, other, "");
        test::PlxMapTestApi(*map).Services().browseLinks = [this](Node*, PlxMap*, QWidget* anchor,
                                                                  Link*) { linksAnchor = anchor; };
    }
    void TearDown() override {
        RoadmapController::CloseCurrent();
        SummaryViewEditor::CloseCurrent();
        if (ExplodeController* shown = ExplodeController::Shown()) shown->window()->close();
        CommandFixture::TearDown();
    }
    // The window of the popover the case opened; null when none shows.
    QWidget* PopoverWindow() const {
        platform::Popover* popover = nullptr;
        switch (GetParam().opened) {
            case Opened::kBrowseLinks:
                return nullptr;
            case Opened::kExplode: {
                ExplodeController* shown = ExplodeController::Shown();
                return shown ? shown->window() : nullptr;
            }
            case Opened::kRoadmap:
                if (RoadmapController* open = RoadmapController::Current())
                    popover = open->GetPopover();
                break;
            case Opened::kSummaryTable:
                if (SummaryViewEditor* open = SummaryViewEditor::Current())
                    popover = open->GetPopover();
                break;
        }
        return popover && popover->Content() ? popover->Content()->window() : nullptr;
    }
    // Where a popover of this size goes beside the widget.
    static QRect Beside(QWidget const& anchor, QSize const& size, int inset) {
        QRect const local = anchor.rect().adjusted(inset, inset, -inset, -inset);
        QRect const global(anchor.mapToGlobal(local.topLeft()), local.size());
        QScreen const* screen =
            anchor.screen() ? anchor.screen() : QGuiApplication::primaryScreen();
        return platform::Popover::Place(global, size, platform::PopoverEdge::kRight,
                                        screen->availableGeometry());
    }
    // Runs the case's command with `child` selected and checks what it was anchored to.
    void ExpectAnchoredTo(QWidget const& anchor) {
        Run(GetParam().action);
        if (GetParam().opened == Opened::kBrowseLinks) {
            EXPECT_EQ(linksAnchor, &anchor);
            return;
        }
        QWidget* shown = PopoverWindow();
        ASSERT_NE(shown, nullptr) << "the popover opened";
        EXPECT_EQ(shown->geometry(), Beside(anchor, shown->size(), GetParam().inset));
    }

    QWidget* linksAnchor = nullptr;
};

TEST_P(PopoverAnchorTest, OpensBesideTheNotesItemView) {
    LayoutInfo* info = Record(child, true);
    info->SetFrame(SRect(20, 30, 220, 190));
    SelectInOrder({child});
    MapItemView* item = map->ItemManager().ItemViewOf(info);
    ASSERT_NE(item, nullptr) << "selecting installed the note's item view";
    ASSERT_NE(item->geometry(), map->geometry());
    ExpectAnchoredTo(*item);
}

// A note whose record holds no item view of the map's (drawn inside its container) gets the
// map view.
TEST_P(PopoverAnchorTest, OpensBesideTheMapWithoutAnItemView) {
    Record(child, true, /*inside=*/true);
    SelectInOrder({child});
    ASSERT_EQ(map->ItemManager().ItemViewOf(map->InfoFor(child)), nullptr);
    if (GetParam().opened == Opened::kBrowseLinks) {
        // The links browser is handed no anchor and opens beside the map itself.
        Run(GetParam().action);
        EXPECT_EQ(linksAnchor, nullptr);
        return;
    }
    ExpectAnchoredTo(*map);
}

INSTANTIATE_TEST_SUITE_P(
    Popovers, PopoverAnchorTest,
    ::testing::Values(AnchorCase{"BrowseLinks", "browseLinks:", Opened::kBrowseLinks},
                      AnchorCase{"Explode", "explode:", Opened::kExplode},
                      AnchorCase{"Roadmap", "roadmap:", Opened::kRoadmap},
                      AnchorCase{"SummaryTable", "editSummaryTable:", Opened::kSummaryTable, 32}),
    [](auto const& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace plx
