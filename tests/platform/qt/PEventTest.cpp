#include "platform/qt/PEvent.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/qt/ViewTestKit.h"
#include "support/CaseName.h"

namespace plx::platform {
namespace {

using test::operator<<;

struct ModifierRow {
    char const* label;
    Qt::KeyboardModifiers qt;
    std::uint32_t flags;
};

ModifierRow const kModifierRows[] = {
    {"none", {}, 0},
    {"ctrl_is_command", Qt::ControlModifier, 0x100000},
    {"alt_is_option", Qt::AltModifier, 0x80000},
    {"meta_is_control", Qt::MetaModifier, 0x40000},
    {"shift_is_shift", Qt::ShiftModifier, 0x20000},
    {"ctrl_and_shift", Qt::ControlModifier | Qt::ShiftModifier, 0x120000},
    {"all_four", Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier | Qt::ShiftModifier,
     0x1E0000},
};

// One view filling a host, taking every event.
class EventWindowTest : public ::testing::Test {
protected:
    EventWindowTest() : input(shown.window) {
        view = new kit::RecordingView("v", QRectF(0, 0, 400, 300), log);
        shown.host->AddSubview(std::unique_ptr<QWidget>(view));
    }
    kit::EventLog log;
    kit::HostWindow<> shown;
    kit::WindowInput input;
    kit::RecordingView* view = nullptr;
};

class ModifierTableTest : public EventWindowTest,
                          public ::testing::WithParamInterface<ModifierRow> {};

TEST_P(ModifierTableTest, MapsBothWaysAndReachesViews) {
    ModifierRow const& row = GetParam();
    EXPECT_EQ(std::uint32_t(ModifierFlagsFrom(row.qt)), row.flags);
    EXPECT_EQ(QtModifiersFrom(ModifierFlags(row.flags)), row.qt);

    input.Click(QPointF(20, 20), Qt::LeftButton, row.qt);
    input.Key(Qt::Key_A, QStringLiteral("a"), row.qt);
    ASSERT_EQ(view->events.size(), 2u);  // down, up; the key goes to no one without focus
    EXPECT_EQ(std::uint32_t(view->events[0].Modifiers()), row.flags);
    EXPECT_EQ(std::uint32_t(view->events[1].Modifiers()), row.flags);
}

INSTANTIATE_TEST_SUITE_P(Rows, ModifierTableTest, ::testing::ValuesIn(kModifierRows),
                         test::CaseName());

TEST(ModifierFlagsTest, KeysOutsideTheTableAreLeftOut) {
    EXPECT_EQ(ModifierFlagsFrom(Qt::KeypadModifier), ModifierFlags::None);
    EXPECT_EQ(ModifierFlagsFrom(Qt::KeypadModifier | Qt::ControlModifier), ModifierFlags::Command);
    EXPECT_TRUE(Has(ModifierFlags::Command | ModifierFlags::Shift, ModifierFlags::Shift));
    EXPECT_FALSE(Has(ModifierFlags::Command, ModifierFlags::Command | ModifierFlags::Shift));
}

struct CountedPress {
    QPointF at;
    Qt::MouseButton button;
    kit::Gap gap;
};

struct CountRow {
    char const* label;
    std::vector<CountedPress> presses;
    std::vector<int> counts;
};

using kit::Gap;

CountRow const kCountRows[] = {
    {"single", {{{10, 10}, Qt::LeftButton, Gap::Apart}}, {1}},
    {"double",
     {{{10, 10}, Qt::LeftButton, Gap::Apart}, {{10, 10}, Qt::LeftButton, Gap::Quick}},
     {1, 2}},
    {"triple",
     {{{10, 10}, Qt::LeftButton, Gap::Apart},
      {{10, 10}, Qt::LeftButton, Gap::Quick},
      {{10, 10}, Qt::LeftButton, Gap::Quick}},
     {1, 2, 3}},
    {"slow_second",
     {{{10, 10}, Qt::LeftButton, Gap::Apart}, {{10, 10}, Qt::LeftButton, Gap::Apart}},
     {1, 1}},
    {"small_jitter",
     {{{10, 10}, Qt::LeftButton, Gap::Apart}, {{11, 11}, Qt::LeftButton, Gap::Quick}},
     {1, 2}},
    {"moved_away",
     {{{10, 10}, Qt::LeftButton, Gap::Apart}, {{60, 60}, Qt::LeftButton, Gap::Quick}},
     {1, 1}},
    {"other_button",
     {{{10, 10}, Qt::LeftButton, Gap::Apart}, {{10, 10}, Qt::RightButton, Gap::Quick}},
     {1, 1}},
    {"third_after_pause",
     {{{10, 10}, Qt::LeftButton, Gap::Apart},
      {{10, 10}, Qt::LeftButton, Gap::Quick},
      {{10, 10}, Qt::LeftButton, Gap::Apart}},
     {1, 2, 1}},
};

class ClickCountTest : public EventWindowTest, public ::testing::WithParamInterface<CountRow> {};

TEST_P(ClickCountTest, PressesCountAsTheSystemSays) {
    CountRow const& row = GetParam();
    for (CountedPress const& press : row.presses) {
        input.Press(press.at, press.button, {}, press.gap);
        input.Move(press.at + QPointF(1, 0));
        input.Release(press.at + QPointF(1, 0), press.button);
    }
    std::vector<int> downs;
    for (PEvent const& e : view->events) {
        bool down = e.Type() == EventType::LeftMouseDown || e.Type() == EventType::RightMouseDown;
        if (down) downs.push_back(e.ClickCount());
    }
    EXPECT_EQ(downs, row.counts);
    // The drag and the release carry the count of their press.
    for (size_t i = 0; i + 2 < view->events.size(); i += 3) {
        EXPECT_EQ(view->events[i + 1].ClickCount(), view->events[i].ClickCount());
        EXPECT_EQ(view->events[i + 2].ClickCount(), view->events[i].ClickCount());
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, ClickCountTest, ::testing::ValuesIn(kCountRows), test::CaseName());

// Qt's widgets get a double click's second press as a double-click event only: it counts as that
// press. One sent right after its press, at the same time, adds nothing.
struct DoubleClickRow {
    char const* label;
    kit::WindowInput::Alongside alongside;
    std::vector<int> counts;
};

class DoubleClickEventTest : public EventWindowTest,
                             public ::testing::WithParamInterface<DoubleClickRow> {};

TEST_P(DoubleClickEventTest, ADoubleClickEventIsTheSecondPress) {
    DoubleClickRow const& row = GetParam();
    QPointF const at(10, 10);
    input.Click(at);
    if (row.alongside == kit::WindowInput::Alongside::kYes)
        input.Press(at, Qt::LeftButton, {}, Gap::Quick);
    input.DoubleClickEvent(at, row.alongside);
    input.Release(at);
    input.Click(at, Qt::LeftButton, {}, Gap::Quick);
    std::vector<int> downs;
    for (PEvent const& e : view->events)
        if (e.Type() == EventType::LeftMouseDown) downs.push_back(e.ClickCount());
    EXPECT_EQ(downs, row.counts);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, DoubleClickEventTest,
    ::testing::Values(DoubleClickRow{"alone", kit::WindowInput::Alongside::kNo, {1, 2, 3}},
                      DoubleClickRow{
                          "after_its_press", kit::WindowInput::Alongside::kYes, {1, 2, 3}}),
    test::CaseName());

TEST_F(EventWindowTest, KeysCarryTextCodeAndRepeat) {
    view->acceptsFirstResponder = true;
    ASSERT_TRUE(Responder::MakeFirstResponder(&shown.window, view));
    input.Key(Qt::Key_A, QStringLiteral("a"), Qt::MetaModifier);
    input.Key(Qt::Key_A, QStringLiteral("a"), {}, QEvent::KeyPress, true);
    input.Key(Qt::Key_Eacute, QStringLiteral("\u00e9"));
    // As the window system reports it: the modifiers before the key, which Qt turns into after.
    input.Key(Qt::Key_Shift, QString());
    input.Key(Qt::Key_A, QStringLiteral("a"), {}, QEvent::KeyRelease);
    ASSERT_EQ(view->events.size(), 5u);
    EXPECT_EQ(view->events[0].Type(), EventType::KeyDown);
    EXPECT_EQ(view->events[0].Characters(), "a");
    EXPECT_EQ(view->events[0].KeyCode(), Qt::Key_A);
    EXPECT_EQ(view->events[0].Modifiers(), ModifierFlags::Control);
    EXPECT_FALSE(view->events[0].IsARepeat());
    EXPECT_TRUE(view->events[1].IsARepeat());
    EXPECT_EQ(view->events[2].Characters(), "\xc3\xa9");
    EXPECT_EQ(view->events[3].Type(), EventType::FlagsChanged);
    EXPECT_EQ(view->events[3].Modifiers(), ModifierFlags::Shift);
    EXPECT_EQ(view->events[4].Type(), EventType::KeyUp);
}

TEST_F(EventWindowTest, TabIsAKeyNotAFocusMove) {
    view->acceptsFirstResponder = true;
    ASSERT_TRUE(Responder::MakeFirstResponder(&shown.window, view));
    input.Key(Qt::Key_Tab, QStringLiteral("\t"));
    input.Key(Qt::Key_Backtab, QString(), Qt::ShiftModifier);
    EXPECT_EQ(log.Joined(), "v key \t | v key ");
    EXPECT_EQ(Responder::FirstResponder(&shown.window), view);
}

TEST_F(EventWindowTest, ScrollDeltasInStepsOrPoints) {
    input.Wheel(QPointF(30, 40), QPoint(0, 240));
    input.Wheel(QPointF(30, 40), QPoint(0, -120), QPoint(-3, -12));
    ASSERT_EQ(view->events.size(), 2u);
    EXPECT_EQ(view->events[0].Type(), EventType::ScrollWheel);
    EXPECT_EQ(view->events[0].ScrollingDeltaY(), 2);
    EXPECT_FALSE(view->events[0].HasPreciseScrollingDeltas());
    EXPECT_EQ(view->events[0].LocationInWindow(), QPointF(30, 40));
    EXPECT_EQ(view->events[1].ScrollingDeltaX(), -3);
    EXPECT_EQ(view->events[1].ScrollingDeltaY(), -12);
    EXPECT_TRUE(view->events[1].HasPreciseScrollingDeltas());
}

}  // namespace
}  // namespace plx::platform
