// Smaller duties of an item view and its controller: beginning to edit the name, closing through
// the view, copying the shadow helper, the dragged note in front after a redraw, and the columns
// the map's policies give.

#include <gtest/gtest.h>

#include <QTest>

#include <string>
#include <vector>

#include "ItemInteractionKit.h"
#include "mapview/MapItemShadow.h"
#include "mapview/PlxMapValet.h"
#include "mapview/RecyclingPool.h"
#include "platform/qt/Responder.h"
#include "widgets/PlxTextField.h"

namespace plx {
namespace leftovers {

using mapkit::ItemBox;
using mapkit::ItemFixture;

class LeftoversTest : public ItemFixture {};

TEST_F(LeftoversTest, BeginningToEditTheNameShowsThePlainNameAndTakesTheKeyboard) {
    LayoutInfo* info = Place(child, ItemBox(10, 10, 300, 300));
    MapItemController* controller = ControllerOf(info);
    ASSERT_NE(controller, nullptr);
    MapItemView* view = controller->MapItem();
    view->NameField()->SetText(MapItemView::kRecycledString);
    controller->BeginEditingName();
    EXPECT_EQ(view->NameField()->Text(), "child");
    EXPECT_EQ(platform::Responder::FirstResponder(window.get()), view->NameField());
    EXPECT_TRUE(view->NameField()->IsEditing());
    // A second time keeps the editor as it is.
    view->NameField()->SetText("chi");
    view->BeginEditingName();
    EXPECT_TRUE(view->NameField()->IsEditing());
}

// A press on the name being edited stays in the field: the item view would otherwise take the
// keyboard and end the editing (a click and a double click at once count 1, 2, 3).
TEST_F(LeftoversTest, APressOnTheNameBeingEditedKeepsItEdited) {
    LayoutInfo* info = Place(child, ItemBox(10, 10, 300, 300));
    MapItemController* controller = ControllerOf(info);
    ASSERT_NE(controller, nullptr);
    MapItemView* view = controller->MapItem();
    PlxTextField* name = view->NameField();
    name->SetFrame(QRectF(80, 80, 120, 16));
    name->show();
    QPoint const onName = view->ConvertToSuperview(QPointF(100, 88)).toPoint();
    QPoint const offName = view->ConvertToSuperview(QPointF(100, 150)).toPoint();
    EXPECT_NE(view->HitTest(onName), name) << "not edited: the press is the note's";

    controller->BeginEditingName();
    ASSERT_TRUE(name->IsEditing());
    EXPECT_EQ(view->HitTest(onName), name);
    QTest::mousePress(map, Qt::LeftButton, {}, onName);
    QTest::mouseRelease(map, Qt::LeftButton, {}, onName);
    EXPECT_TRUE(name->IsEditing());
    EXPECT_EQ(platform::Responder::FirstResponder(window.get()), name);

    EXPECT_NE(view->HitTest(offName), name);
}

// The view closing tells its controller, which then commits nothing more.
TEST_F(LeftoversTest, ClosingTheViewReachesTheController) {
    LayoutInfo* info = Place(child, ItemBox(10, 10, 300, 300));
    std::shared_ptr<IItemController> held = info->GetController();
    auto* controller = dynamic_cast<MapItemController*>(held.get());
    ASSERT_NE(controller, nullptr);
    MapItemView* view = controller->MapItem();
    view->WillClose();
    EXPECT_TRUE(controller->Closed());
    EXPECT_EQ(view->Geometry(), nullptr);
    EXPECT_EQ(view->Controller(), nullptr);
    view->NameField()->SetText("renamed");
    controller->Edited(view->NameField());
    undo.CloseGroup();
    EXPECT_EQ(undo.UndoCount(), 0u);
    EXPECT_EQ(NodeFacade(child).Name(), "child");
}

TEST_F(LeftoversTest, ACopiedShadowHelperServesTheSameViewWithTheSameBlur) {
    LayoutInfo* info = Place(child, ItemBox(10, 10, 300, 300));
    MapItemView* view = ViewOf(info);
    ASSERT_NE(view, nullptr);
    for (bool blurred : {false, true}) {
        view->ShadowHelper()->SetBlurred(blurred);
        std::unique_ptr<MapItemShadow> copy = view->ShadowHelper()->Copy();
        EXPECT_EQ(copy->Item(), view);
        EXPECT_EQ(copy->Blurred(), blurred);
        EXPECT_EQ(copy->TitleBlurRadius(), view->ShadowHelper()->TitleBlurRadius());
    }
}

// The map's subviews that are item views, back to front, by their notes' names.
std::vector<std::string> Stacking(PlxMap& map) {
    std::vector<std::string> names;
    for (QWidget* subview : map.Subviews()) {
        auto* item = dynamic_cast<MapItemView*>(subview);
        if (item && item->Info()) names.push_back(item->Info()->GetNode()->Name());
    }
    return names;
}

TEST_F(LeftoversTest, RedrawingItemsBringsTheDraggedNoteToTheFront) {
    Node* second = Make("second", container, 2, 2);
    Node* third = Make("third", container, 3, 3);
    Place(child, ItemBox(10, 10, 300, 300));
    Place(second, ItemBox(20, 20, 300, 300));
    Place(third, ItemBox(30, 30, 300, 300));
    map->Valet().RestoreItemOrder();
    std::vector<std::string> const before = Stacking(*map);
    ASSERT_EQ(before.size(), 3u);
    ASSERT_NE(before.back(), "second");
    controller->dragging = second;
    map->Valet().RedrawItems();
    EXPECT_EQ(Stacking(*map).back(), "second");
    EXPECT_EQ(Stacking(*map).size(), 3u);
    controller->dragging = nullptr;
}

TEST_F(LeftoversTest, ColumnsComeFromTheMapsPolicies) {
    LayoutInfo* info = Place(child, ItemBox(10, 10, 300, 300));
    MapItemView* view = ViewOf(info);
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->HasColumns());
    EXPECT_EQ(view->ColumnCount(), 0);
    EXPECT_EQ(view->ColumnRect(nullptr, 0), SRect());
}

}  // namespace leftovers
}  // namespace plx
