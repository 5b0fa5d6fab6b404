// Zooming into a note and out again: the container shown keeps its scroll position, the note
// becomes the shown container at its own, zooming out returns to the kept position, and each is
// one "Focus View" step. A zoom whose view is recycled, or given another note, before its
// animation completes changes no container and puts the view back (a departure: the completion
// would otherwise show whatever note the view holds by then).

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QVariantAnimation>

#include <string>

#include "ItemInteractionKit.h"
#include "drawing/paint/QtGeometry.h"
#include "mapview/MapItemPart.h"
#include "model/NodeFacade.h"
#include "platform/core/MainQueue.h"
#include "platform/qt/AnimationContext.h"
#include "support/PlxMapTestApi.h"

namespace plx {
namespace itemzoom {

using mapkit::ItemBox;
using mapkit::ItemFixture;

class ZoomTest : public ItemFixture {
protected:
    void SetUp() override {
        ItemFixture::SetUp();
        area = new QScrollArea(window.get());  // a Qt child of the window
        area->setWidget(map);
        area->resize(300, 200);
        map->SetFrame(QRectF(0, 0, 4000, 3000));
        QCoreApplication::sendPostedEvents();
    }
    SPoint Scrolled() const {
        return SPoint(area->horizontalScrollBar()->value(), area->verticalScrollBar()->value());
    }
    static SPoint Kept(Node* note) {
        NodeFacade const facade(note);
        return SPoint(facade.GetDouble("MapScrollX"), facade.GetDouble("MapScrollY"));
    }
    // Where the map scrolls for a kept position.
    SPoint ScrollFor(SPoint const& kept) const {
        return kept * map->MapScale() + map->Offset() / 2.0;
    }

    QScrollArea* area = nullptr;
};

TEST_F(ZoomTest, InAndOutReturnsToTheKeptScroll) {
    NodeFacade(child).SetDouble("MapScrollX", 3);
    NodeFacade(child).SetDouble("MapScrollY", 2);
    // The user scrolls away from the place the container was shown at.
    map->ScrollPoint(SPoint(120, 90));
    map->port = SRect(120, 90, 420, 290);
    LayoutInfo* info = Place(child, ItemBox(10, 10, 300, 300));
    ASSERT_NE(ViewOf(info), nullptr);
    ViewOf(info)->ZoomIn();
    undo.CloseGroup();
    ASSERT_EQ(map->Parent(), child);
    SPoint const keptByContainer = Kept(container);
    double const scale = map->MapScale();
    ASSERT_GT(scale, 0);
    EXPECT_DOUBLE_EQ(keptByContainer.x, (120 - map->Offset().x / 2) / scale);
    EXPECT_DOUBLE_EQ(keptByContainer.y, (90 - map->Offset().y / 2) / scale);
    EXPECT_EQ(Scrolled(), ScrollFor(SPoint(3, 2)));
    EXPECT_EQ(undo.UndoActionName(), "Focus View");

    // Out again, from a note inside the zoomed one.
    LayoutInfo* inner = Place(grandchild, ItemBox(10, 10, 300, 300));
    ASSERT_NE(ViewOf(inner), nullptr);
    ViewOf(inner)->ZoomOut();
    undo.CloseGroup();
    EXPECT_EQ(map->Parent(), container);
    EXPECT_EQ(Scrolled(), ScrollFor(keptByContainer));
    EXPECT_EQ(undo.UndoCount(), 2u);

    undo.Undo();
    EXPECT_EQ(map->Parent(), child);
    undo.Undo();
    EXPECT_EQ(map->Parent(), container);
    undo.Redo();
    EXPECT_EQ(map->Parent(), child);
    EXPECT_EQ(commandLog, (mapkit::Log{"focus on child", "focus on container", "focus on child"}));
}

// A part that zooms into its note when pressed, as a double click on a container does.
class ZoomingPart : public MapItemPart {
public:
    explicit ZoomingPart(MapItemView* item) : MapItemPart(ItemPartCode{11}), item_(item) {}
    bool MouseDown(platform::PEvent const&) override {
        item_->ZoomIn();
        return true;
    }

private:
    MapItemView* item_;
};

// Without animation the zoom completes inside the click: the view it recycles is still handling
// that click and must not be freed under it.
TEST_F(ZoomTest, ZoomingInsideAClickOnTheViewLeavesItWhole) {
    test::PlxMapTestApi(*map).Services().parts = [](ItemPartCode, MapItemView* item) {
        return std::make_unique<ZoomingPart>(item);
    };
    LayoutInfo* info = Place(child, ItemBox(10, 10, 300, 300));
    MapItemView* view = ViewOf(info);
    ASSERT_NE(view, nullptr);
    view->MouseDown(platform::PEvent::Mouse(platform::EventType::LeftMouseDown, window.get(),
                                            view->ConvertToWindow(QPointF(150, 150)), 2,
                                            platform::ModifierFlags::None));
    EXPECT_EQ(map->Parent(), child);
    platform::MainQueue::Get().RunUntilIdle();
}

// The root has no parent to show: zooming out there does nothing and records nothing.
TEST_F(ZoomTest, OutFromTheRootDoesNothing) {
    Show(root);
    LayoutInfo* info = Place(container, ItemBox(10, 10, 300, 300));
    ASSERT_NE(ViewOf(info), nullptr);
    ViewOf(info)->ZoomOut();
    undo.CloseGroup();
    EXPECT_EQ(map->Parent(), root);
    EXPECT_EQ(undo.UndoCount(), 0u);
}

enum class Meanwhile { kRecycled, kReinstalledForAnother };

class ZoomInterruptedTest : public ZoomTest, public ::testing::WithParamInterface<Meanwhile> {
protected:
    void TearDown() override {
        platform::AnimationContext::SetAnimations(platform::Animations::Off);
        ZoomTest::TearDown();
    }
};

TEST_P(ZoomInterruptedTest, ChangesNoContainerAndPutsTheViewBack) {
    LayoutInfo* info = Place(child, ItemBox(10, 10, 300, 300));
    Node* second = Make("second", container, 5, 5);
    LayoutInfo* secondInfo = map->InfoFor(second, CanCreate::kYes);
    secondInfo->SetVisible(true);
    secondInfo->SetInUse(true);
    secondInfo->SetFrame(ItemBox(20, 400, 200, 200));
    MapItemController* controller = ControllerOf(info);
    ASSERT_NE(controller, nullptr);
    MapItemView* view = controller->MapItem();
    QRectF const start = view->Frame();

    platform::AnimationContext::SetAnimations(platform::Animations::On);
    view->ZoomIn();
    // The animation has begun; recycling stops it, and its completion comes from the event loop.
    controller->WillBeRecycled(MapItemView::Recycling::kSetAside);
    for (auto* animation : view->findChildren<QVariantAnimation*>()) {
        EXPECT_NE(animation->state(), QAbstractAnimation::Running);
    }
    if (GetParam() == Meanwhile::kReinstalledForAnother) controller->WillInstallIn(map, secondInfo);
    for (int turn = 0; turn < 4; ++turn) QCoreApplication::sendPostedEvents();
    undo.CloseGroup();

    EXPECT_EQ(map->Parent(), container);
    EXPECT_EQ(undo.UndoCount(), 0u);
    EXPECT_EQ(view->Opacity(), 1.0);
    EXPECT_EQ(view->Frame(),
              GetParam() == Meanwhile::kRecycled ? start : ToQRectF(secondInfo->Frame()));
}

INSTANTIATE_TEST_SUITE_P(Cases, ZoomInterruptedTest,
                         ::testing::Values(Meanwhile::kRecycled, Meanwhile::kReinstalledForAnother),
                         [](auto const& info) {
                             return info.param == Meanwhile::kRecycled ? std::string("Recycled")
                                                                       : std::string("Reinstalled");
                         });

}  // namespace itemzoom
}  // namespace plx
