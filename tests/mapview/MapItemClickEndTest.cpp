// A click on a note whose mouse-up never comes (the mouse grab is lost, the window or the
// application stops being active, the view is recycled) ends as its mouse-up would: the part that
// took the press is told once, and the host holds no press afterwards. A departure: otherwise the
// part would stay mid-drag until some later release.

#include <gtest/gtest.h>

#include <QEvent>
#include <QTest>

#include <string>

#include "ItemInteractionKit.h"
#include "mapview/MapItemPart.h"

namespace plx {
namespace clickend {

using mapkit::ItemBox;
using mapkit::ItemFixture;

class EndCountingPart : public MapItemPart {
public:
    explicit EndCountingPart(int* downs, int* ups) : MapItemPart(11), downs_(downs), ups_(ups) {}
    bool MouseDown(platform::PEvent const&) override {
        ++*downs_;
        return true;
    }
    void MouseUp(platform::PEvent const&) override { ++*ups_; }

private:
    int* downs_;
    int* ups_;
};

enum class Lost { kRelease, kGrab, kWindow, kApplication, kRecycled };

class ClickEndTest : public ItemFixture, public ::testing::WithParamInterface<Lost> {
protected:
    void TearDown() override {
        MapItemPart::SetFactory(nullptr);
        ItemFixture::TearDown();
    }
};

TEST_P(ClickEndTest, EndsAsAMouseUpWould) {
    int downs = 0;
    int ups = 0;
    MapItemPart::SetFactory([&](int, MapItemView*) {
        return std::make_unique<EndCountingPart>(&downs, &ups);
    });
    LayoutInfo* info = Place(child, ItemBox(10, 10, 300, 300));
    MapItemView* view = ViewOf(info);
    ASSERT_NE(view, nullptr);
    QPoint const at = view->ConvertToSuperview(QPointF(150, 150)).toPoint();
    QTest::mousePress(map, Qt::LeftButton, {}, at);
    ASSERT_EQ(downs, 1);
    ASSERT_EQ(map->PressedView(), view);
    ASSERT_NE(view->DraggedPart(), nullptr);

    switch (GetParam()) {
        case Lost::kRelease: QTest::mouseRelease(map, Qt::LeftButton, {}, at); break;
        case Lost::kGrab: {
            QEvent ungrab(QEvent::UngrabMouse);
            QCoreApplication::sendEvent(map, &ungrab);
            break;
        }
        case Lost::kWindow: {
            QEvent deactivate(QEvent::WindowDeactivate);
            QCoreApplication::sendEvent(map, &deactivate);
            break;
        }
        case Lost::kApplication: map->Deactivate(); break;
        case Lost::kRecycled: map->ItemManager()->Recycle(info); break;
    }
    EXPECT_EQ(ups, 1);
    EXPECT_EQ(view->DraggedPart(), nullptr);
    if (GetParam() != Lost::kRecycled) EXPECT_EQ(map->PressedView(), nullptr);
    // A release coming late after all tells nobody a second time.
    QTest::mouseRelease(map, Qt::LeftButton, {}, at);
    EXPECT_EQ(ups, 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, ClickEndTest,
                         ::testing::Values(Lost::kRelease, Lost::kGrab, Lost::kWindow,
                                           Lost::kApplication, Lost::kRecycled),
                         [](auto const& info) {
                             switch (info.param) {
                                 case Lost::kRelease: return std::string("Released");
                                 case Lost::kGrab: return std::string("GrabLost");
                                 case Lost::kWindow: return std::string("WindowDeactivated");
                                 case Lost::kApplication: return std::string("ApplicationResigned");
                                 case Lost::kRecycled: return std::string("Recycled");
                             }
                             return std::string();
                         });

}  // namespace clickend
}  // namespace plx
