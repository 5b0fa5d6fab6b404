// The prototype tab pops up the prototype menu on a press and answers it as its context menu,
// leaving the selection alone; the grid widget opens the grid popover for its note beside the
// item view.

#include <gtest/gtest.h>

#include <QMenu>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../mapview/ItemInteractionKit.h"
#include "mapdraw/MapItemPartGridWidget.h"
#include "mapdraw/MapItemPartPrototypeTab.h"
#include "platform/qt/MenuMirror.h"

namespace plx {
namespace tabgrid {

using platform::EventType;
using platform::ModifierFlags;

class TabAndGridTest : public mapkit::ItemFixture {
protected:
    void SetUp() override {
        ItemFixture::SetUp();
        a = Place(child, mapkit::ItemBox(10, 10, 200, 100));
    }
    // Writes down each note and item view the map's grid popover is opened for.
    void RecordGridPopovers() {
        test::PlxMapTestApi(*map).Services().gridPopover = [this](Node* note, MapItemView* item) {
            shownFor.emplace_back(note, item);
        };
    }
    platform::PEvent Press(QPointF at = QPointF(20, 20)) {
        return platform::PEvent::Mouse(EventType::LeftMouseDown, window.get(), at, 1,
                                       ModifierFlags::None);
    }

    LayoutInfo* a = nullptr;
    std::vector<std::pair<Node*, MapItemView*>> shownFor;
};

TEST_F(TabAndGridTest, APressOnThePrototypeTabPopsTheMenuUp) {
    MapItemController* controller = ControllerOf(a);
    MapItemPartPrototypeTab tab(ViewOf(a));
    EXPECT_EQ(Code(tab.PartCode()), 30);
    ASSERT_EQ(controller->PrototypeMenuShown(), nullptr);
    EXPECT_TRUE(tab.MouseDown(Press()));
    ASSERT_NE(controller->PrototypeMenuShown(), nullptr);
    controller->PrototypeMenuShown()->Menu().hide();
    EXPECT_FALSE(controller->PrototypeMenuShown()->Menu().actions().isEmpty());
}

TEST_F(TabAndGridTest, ThePrototypeTabsContextMenuIsThePrototypeMenuWithoutSelecting) {
    NodeSelection(child).Deselect();
    MapItemPartPrototypeTab tab(ViewOf(a));
    QMenu* menu = tab.MenuForEvent(Press());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu, &ControllerOf(a)->PrototypeMenuShown()->Menu());
    EXPECT_FALSE(NodeSelection(child).IsSelected());
    EXPECT_EQ(undo.UndoCount(), 0u);
    // Without an item view there is no menu, and the press is still taken.
    MapItemPartPrototypeTab alone(nullptr);
    EXPECT_EQ(alone.MenuForEvent(Press()), nullptr);
    EXPECT_TRUE(alone.MouseDown(Press()));
}

TEST_F(TabAndGridTest, TheGridWidgetOpensOnePopoverForItsNoteBesideTheItemView) {
    RecordGridPopovers();
    MapItemPartGridWidget grid(ViewOf(a));
    EXPECT_EQ(Code(grid.PartCode()), 33);
    EXPECT_TRUE(grid.MouseDown(Press()));
    ASSERT_EQ(shownFor.size(), 1u);
    EXPECT_EQ(shownFor[0].first, child);
    EXPECT_EQ(shownFor[0].second, ViewOf(a));
    // The release and the drags are the base part's: nothing more opens.
    grid.MouseDragged(Press());
    grid.MouseUp(Press());
    EXPECT_EQ(shownFor.size(), 1u);
}

TEST_F(TabAndGridTest, TheGridWidgetOfNoValidRecordOpensNothing) {
    RecordGridPopovers();
    MapItemPartGridWidget grid(nullptr);
    EXPECT_TRUE(grid.MouseDown(Press()));
    EXPECT_TRUE(shownFor.empty());
}

}  // namespace tabgrid
}  // namespace plx
