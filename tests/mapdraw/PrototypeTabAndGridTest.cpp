// The prototype tab pops up the prototype menu on a press and answers it as its context menu,
// leaving the selection alone; the grid widget opens the grid popover for its note beside the
// item view.

#include <gtest/gtest.h>

#include <QMenu>

#include <memory>
#include <string>

#include "../mapview/ItemInteractionKit.h"
#include "mapdraw/GridController.h"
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
    void TearDown() override {
        GridController::Dismiss();
        GridController::SetMaker(nullptr);
        ItemFixture::TearDown();
    }
    platform::PEvent Press(QPointF at = QPointF(20, 20)) {
        return platform::PEvent::Mouse(EventType::LeftMouseDown, window.get(), at, 1,
                                       ModifierFlags::None);
    }

    LayoutInfo* a = nullptr;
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
    int made = 0;
    GridController::SetMaker([&] {
        ++made;
        return std::make_unique<GridController>();
    });
    MapItemPartGridWidget grid(ViewOf(a));
    EXPECT_EQ(Code(grid.PartCode()), 33);
    EXPECT_TRUE(grid.MouseDown(Press()));
    EXPECT_EQ(made, 1);
    ASSERT_NE(GridController::Shown(), nullptr);
    EXPECT_EQ(GridController::Shown()->ShownFor(), child);
    EXPECT_EQ(GridController::Shown()->ShownIn(), ViewOf(a));
    // The release and the drags are the base part's: nothing more opens.
    grid.MouseDragged(Press());
    grid.MouseUp(Press());
    EXPECT_EQ(made, 1);
}

TEST_F(TabAndGridTest, TheGridWidgetOfNoValidRecordOpensNothing) {
    MapItemPartGridWidget grid(nullptr);
    EXPECT_TRUE(grid.MouseDown(Press()));
    EXPECT_EQ(GridController::Shown(), nullptr);
}

}  // namespace tabgrid
}  // namespace plx
