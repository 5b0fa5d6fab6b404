/*
 * Checks that undo entries are grouped by the input event that registered them once the closer is
 * installed as the application's event filter. A test view registers one named entry for each
 * press, the test sends clicks through the window, and a single Undo then shows which entries
 * shared a group. Work registered after the event loop turns, directly or by a posted call, must
 * land in a group of its own. Open groups are ended through a static call, so the fixture clears
 * any leftovers before each test.
 */
#include "platform/qt/EventGroupCloser.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/UndoManager.h"
#include "platform/qt/PostCall.h"
#include "platform/qt/ViewTestKit.h"
#include "support/CaseName.h"

namespace plx::platform {
namespace {

using test::operator<<;

// A view whose every press registers one undo entry, named by a running number.
class RegisteringView : public PView {
public:
    RegisteringView(QRectF const& frame, UndoManager& undo, std::vector<std::string>& undone)
        : PView(frame), undo_(undo), undone_(undone) {}
    int presses = 0;

    void MouseDown(PEvent const&) override { Register("press " + std::to_string(++presses)); }
    void Register(std::string const& name) {
        // Undoing an entry only writes down its name, so the list shows both which entries one
        // Undo took back and in what order.
        undo_.RegisterUndo([this, name](UndoManager::Argument const&) { undone_.push_back(name); },
                           nullptr);
    }

private:
    UndoManager& undo_;
    std::vector<std::string>& undone_;
};

class CloserTest : public ::testing::Test {
protected:
    CloserTest() : input(shown.window) {
        // The host takes ownership on the next line; this pointer only lets the tests reach the
        // view.
        view = new RegisteringView(QRectF(0, 0, 100, 100), undo, undone);
        shown.host->AddSubview(std::unique_ptr<QWidget>(view));
        // Nothing from before the test may be open.
        QCoreApplication::processEvents();
        UndoManager::EndEventGroups();
    }
    // The filter sits on the application, which outlives the test, so it is removed and deleted
    // here. Otherwise the test that runs without it would find it still at work.
    ~CloserTest() override {
        if (closer) {
            QCoreApplication::instance()->removeEventFilter(closer);
            delete closer;
        }
    }
    // Left to each test instead of the constructor, so that one can show what happens without the
    // filter.
    void Install() { closer = &EventGroupCloser::Install(*QCoreApplication::instance()); }

    UndoManager undo;
    std::vector<std::string> undone;
    kit::HostWindow<> shown;
    kit::WindowInput input;
    RegisteringView* view = nullptr;
    EventGroupCloser* closer = nullptr;
};

TEST_F(CloserTest, EachInputEventIsOneGroup) {
    Install();
    input.Click(QPointF(10, 10));
    input.Click(QPointF(20, 20));
    undo.Undo();
    EXPECT_EQ(undone, (std::vector<std::string>{"press 2"}));
    undo.Undo();
    EXPECT_EQ(undone, (std::vector<std::string>{"press 2", "press 1"}));
}

TEST_F(CloserTest, WithoutTheFilterTwoEventsShareAGroup) {
    input.Click(QPointF(10, 10));
    input.Click(QPointF(20, 20));
    undo.Undo();
    // One Undo takes back both presses, the later one first, because nothing closed the group
    // between the clicks.
    EXPECT_EQ(undone, (std::vector<std::string>{"press 2", "press 1"}));
}

TEST_F(CloserTest, TheGroupClosesWhenTheLoopTurnsAfterTheEvent) {
    Install();
    // Pressed but not yet released, so it is the turn of the loop that has to close the group, not
    // a following input event.
    input.Press(QPointF(10, 10));
    QCoreApplication::processEvents();
    // Registered outside any event: a group of its own, apart from the press.
    view->Register("later");
    undo.Undo();
    // The press stays behind as a group for the next Undo.
    EXPECT_EQ(undone, (std::vector<std::string>{"later"}));
    input.Release(QPointF(10, 10));
}

TEST_F(CloserTest, WorkTheEventLeavesForLaterIsAGroupOfItsOwn) {
    Install();
    struct Deferring : RegisteringView {
        using RegisteringView::RegisteringView;
        void MouseDown(PEvent const& e) override {
            RegisteringView::MouseDown(e);
            // The call runs on a later turn of the loop, after the press that posted it has been
            // handled.
            PostCall(*this, [this] { Register("deferred"); });
        }
    };
    // The new view covers the same rectangle, so the old one is taken out to let the click reach
    // the new one. Holding it here keeps the fixture's pointer valid until the test ends.
    std::unique_ptr<QWidget> old = view->RemoveFromSuperview();
    auto* deferring = new Deferring(QRectF(0, 0, 100, 100), undo, undone);
    shown.host->AddSubview(std::unique_ptr<QWidget>(deferring));
    input.Click(QPointF(10, 10));
    // Gives the posted call its turn, so its entry is registered before the Undo.
    QCoreApplication::processEvents();
    undo.Undo();
    EXPECT_EQ(undone, (std::vector<std::string>{"deferred"}));
}

struct InputRow {
    char const* label;
    QEvent::Type type;
    bool input;
};

InputRow const kInputRows[] = {
    {"press", QEvent::MouseButtonPress, true},
    {"release", QEvent::MouseButtonRelease, true},
    {"move", QEvent::MouseMove, true},
    {"key", QEvent::KeyPress, true},
    {"wheel", QEvent::Wheel, true},
    {"drop", QEvent::Drop, true},
    {"context_menu", QEvent::ContextMenu, true},
    {"paint", QEvent::Paint, false},
    {"timer", QEvent::Timer, false},
    {"enter", QEvent::Enter, false},
};

class InputKindTest : public ::testing::TestWithParam<InputRow> {};

TEST_P(InputKindTest, OnlyUserInputCounts) {
    // A plain event carrying nothing but its type, so the answer has to come from the type alone.
    QEvent event(GetParam().type);
    EXPECT_EQ(EventGroupCloser::IsInputEvent(event), GetParam().input);
}

INSTANTIATE_TEST_SUITE_P(Rows, InputKindTest, ::testing::ValuesIn(kInputRows), test::CaseName());

}  // namespace
}  // namespace plx::platform
