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
#include "support/PlxMapTestApi.h"

namespace plx {
namespace clickend {

using mapkit::ItemBox;
using mapkit::ItemFixture;

class EndCountingPart : public MapItemPart {
public:
    explicit EndCountingPart(int* downs, int* ups)
        : MapItemPart(ItemPartCode{11}), downs_(downs), ups_(ups) {}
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
    void TearDown() override { ItemFixture::TearDown(); }
};

TEST_P(ClickEndTest, EndsAsAMouseUpWould) {
    int downs = 0;
    int ups = 0;
    test::PlxMapTestApi(*map).Services().parts = [&](ItemPartCode, MapItemView*) {
        return std::make_unique<EndCountingPart>(&downs, &ups);
    };
    LayoutInfo* info = Place(child, ItemBox(10, 10, 300, 300));
    MapItemView* view = ViewOf(info);
    ASSERT_NE(view, nullptr);
    QPoint const at = view->ConvertToSuperview(QPointF(150, 150)).toPoint();
    QTest::mousePress(map, Qt::LeftButton, {}, at);
    ASSERT_EQ(downs, 1);
    ASSERT_EQ(map->PressedView(), view);
    ASSERT_NE(view->DraggedPart(), nullptr);

    switch (GetParam()) {
        case Lost::kRelease:
            QTest::mouseRelease(map, Qt::LeftButton, {}, at);
            break;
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
        case Lost::kApplication:
            map->Deactivate();
            break;
        case Lost::kRecycled:
            map->ItemManager().Recycle(info);
            break;
    }
    EXPECT_EQ(ups, 1);
    EXPECT_EQ(view->DraggedPart(), nullptr);
    if (GetParam() != Lost::kRecycled) {
        EXPECT_EQ(map->PressedView(), nullptr);
    }
    // A release coming late after all tells nobody a second time.
    QTest::mouseRelease(map, Qt::LeftButton, {}, at);
    EXPECT_EQ(ups, 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, ClickEndTest,
                         ::testing::Values(Lost::kRelease, Lost::kGrab, Lost::kWindow,
                                           Lost::kApplication, Lost::kRecycled),
                         [](auto const& info) {
                             switch (info.param) {
                                 case Lost::kRelease:
                                     return std::string("Released");
                                 case Lost::kGrab:
                                     return std::string("GrabLost");
                                 case Lost::kWindow:
                                     return std::string("WindowDeactivated");
                                 case Lost::kApplication:
                                     return std::string("ApplicationResigned");
                                 case Lost::kRecycled:
                                     return std::string("Recycled");
                             }
                             return std::string();
                         });

}  // namespace clickend
}  // namespace plx

namespace plx {
namespace clicksteps {

using mapkit::ItemBox;
using mapkit::ItemFixture;

// A view controller that keeps the dragging mark it is given.
class MarkingController : public mapkit::RecordingController {
public:
    using RecordingController::RecordingController;
    void SetDragging(Node* note) override {
        dragging = note;
        marks.push_back(mapkit::Name(note));
    }
    std::vector<std::string> marks;
};

class RecordingPart : public MapItemPart {
public:
    explicit RecordingPart(mapkit::Log& log) : MapItemPart(ItemPartCode{12}), log_(log) {}
    bool MouseDown(platform::PEvent const&) override {
        log_.push_back("part down");
        return true;
    }
    void MouseDragged(platform::PEvent const&) override { log_.push_back("part dragged"); }
    void MouseUp(platform::PEvent const&) override { log_.push_back("part up"); }

private:
    mapkit::Log& log_;
};

struct StepsCase {
    char const* name;
    bool locked;
    bool ignoreClicks;
    // The command layer's log, the part's and the dragging marks, in order.
    std::vector<std::string> log;
    std::vector<std::string> marks;
};

class ClickStepsTest : public ItemFixture, public ::testing::WithParamInterface<StepsCase> {
protected:
    void TearDown() override {
        map->SetViewController(controller.get());
        ItemFixture::TearDown();
    }
};

TEST_P(ClickStepsTest, MarksTheNoteDraggedForTheClickUnlessLocked) {
    StepsCase const c = GetParam();
    MarkingController marking(log);
    map->SetViewController(&marking);
    test::PlxMapTestApi(*map).Services().parts = [this](ItemPartCode, MapItemView*) {
        return std::make_unique<RecordingPart>(commandLog);
    };
    LayoutInfo* info = Place(child, ItemBox(10, 10, 300, 300));
    MapItemView* view = ViewOf(info);
    ASSERT_NE(view, nullptr);
    if (c.locked) NodeFacade(child).SetBoolean("Lock", true);
    commands->ignoreClicks = c.ignoreClicks;
    QPointF const at = view->ConvertToWindow(QPointF(150, 150));
    auto event = [&](platform::EventType type) {
        return platform::PEvent::Mouse(type, window.get(), at, 1, platform::ModifierFlags::None);
    };
    view->MouseDown(event(platform::EventType::LeftMouseDown));
    view->MouseDragged(event(platform::EventType::LeftMouseDragged));
    view->MouseUp(event(platform::EventType::LeftMouseUp));
    EXPECT_EQ(commandLog, c.log);
    EXPECT_EQ(marking.marks, c.marks);
    EXPECT_EQ(view->DraggedPart(), nullptr);
}

using L = std::vector<std::string>;

INSTANTIATE_TEST_SUITE_P(
    Table, ClickStepsTest,
    ::testing::Values(StepsCase{"Plain", false, false,
                                L{"hide hover child", "part down", "part dragged", "part up"},
                                L{"child", "none"}},
                      // The lock keeps the note where it is: its drags are the map's, and no mark
                      // is set (the mouse-up clears it all the same).
                      StepsCase{"Locked", true, false,
                                L{"hide hover child", "part down", "part up"}, L{"none"}},
                      // While a popover is open the click passes on: no part, no mark.
                      StepsCase{"PopoverOpen", false, true, L{"hide hover child"}, L{}}),
    [](auto const& info) { return std::string(info.param.name); });

}  // namespace clicksteps
}  // namespace plx
