// Tearing a popover off: a drag by the popover's background past the threshold, the window's
// frame from its controller or the default, a controller without a document registering nothing,
// the window owning its change adapter, and the links roadmap torn off like Get Info.

#include <gtest/gtest.h>

#include <QMouseEvent>
#include <QPointer>

#include "inspectors/GetInfoFixture.h"
#include "mapview/Tearable.h"

namespace plx {
namespace {

// A controller with a popover and a window but no document, and no frame of its own.
class BareTearable : public Tearable {
public:
    BareTearable() {
        popover = std::make_unique<platform::Popover>(std::make_unique<QWidget>());
        window = platform::MakeTopLevelWindow<ChangeableWindow>();
    }
    ~BareTearable() override { platform::DeleteTopLevelWindow(window); }
    ChangeableWindow* DetachedWindow() const override { return window; }
    platform::Popover* GetPopover() const override { return popover.get(); }
    Node* GetNode() const override { return nullptr; }
    Hypertext* GetHypertext() const override { return nullptr; }
    void WillTearOff() override { ++willTearOff; }
    void DidTearOff() override { ++didTearOff; }
    void WindowWillClose(ChangeableWindow&) override { ++willClose; }

    std::unique_ptr<platform::Popover> popover;
    QPointer<ChangeableWindow> window;
    int willTearOff = 0;
    int didTearOff = 0;
    int willClose = 0;
};

// Counts what reaches it through a window's adapter.
class CountingChanges : public TChangeable {
public:
    bool IsLayoutNeededFor(Node const*, ChangeFacet) override { return true; }
    bool IsUpdateNeededFor(Node const*, ChangeFacet) override { return false; }
    bool IsTextUpdateNeededFor(Node const*, ChangeFacet) override { return false; }
    void ItemHasMoved() override {}
    void UpdateGeometry() override {}
    void Redraw() override {}
    void RedrawText() override {}
    void DocumentHasChanged() override {}
    void ItemOrderHasChanged() override {}
    std::string Kind() const override { return "Counting"; }
    void WillDelete(Node const*) override {}
};

using TearOffPopover = test::GetInfoFixture;

TEST_F(TearOffPopover, WithoutAFrameOrADocumentTheDefaultAndNoRegistration) {
    BareTearable bare;
    std::shared_ptr<PlxTearOffController> tearOff = PlxTearOffController::InitFor(bare);
    EXPECT_EQ(bare.popover->Delegate(), tearOff.get());
    EXPECT_EQ(tearOff->TearOffContentRect(), QRect(50, 50, 500, 200));
    bare.popover->Show(QRect(0, 0, 10, 10), *anchor, platform::PopoverEdge::kRight);
    QWidget* window = bare.popover->Detach(QPoint(40, 60));
    ASSERT_EQ(window, bare.window.data());
    EXPECT_EQ(window->geometry(), QRect(40, 60, 500, 200));
    EXPECT_EQ(bare.willTearOff, 1);
    EXPECT_EQ(bare.didTearOff, 1);
    EXPECT_FALSE(tearOff->IsRegistered());
    EXPECT_FALSE(bare.popover->IsShown());
    bare.window->close();
    EXPECT_EQ(bare.willClose, 1);
}

TEST_F(TearOffPopover, AWindowOwnsItsChangeAdapter) {
    auto* window = platform::MakeTopLevelWindow<ChangeableWindow>();
    QPointer<ChangeableWindow> held(window);
    auto changes = std::make_shared<CountingChanges>();
    window->SetChangeable(std::make_unique<ChangeableView>(changes));
    EXPECT_EQ(changes.use_count(), 2);
    window->SetChangeable(std::make_unique<ChangeableView>(changes));
    EXPECT_EQ(changes.use_count(), 2) << "the one before is deleted";
    platform::DeleteTopLevelWindow(held);
    EXPECT_EQ(changes.use_count(), 1);
}

// A press on the background and a drag past the threshold tear the popover off; a shorter drag
// does not.
TEST_F(TearOffPopover, ADragByTheBackgroundTearsThePopoverOff) {
    InfoController& shown = Open(note);
    QWidget* popup = shown.View()->window();
    ASSERT_NE(popup, shown.View());
    auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
        QMouseEvent event(type, QPointF(at), QPointF(popup->mapToGlobal(at)), Qt::LeftButton,
                          buttons, Qt::NoModifier);
        QApplication::sendEvent(popup, &event);
    };
    QPoint const start(2, 2);
    send(QEvent::MouseButtonPress, start, Qt::LeftButton);
    send(QEvent::MouseMove, start + QPoint(platform::Popover::kDetachDistance / 2, 0),
         Qt::LeftButton);
    EXPECT_TRUE(shown.PopoverShown());
    send(QEvent::MouseMove, start + QPoint(platform::Popover::kDetachDistance + 5, 0),
         Qt::LeftButton);
    EXPECT_FALSE(shown.PopoverShown());
    ChangeableWindow* window = shown.DetachedWindow();
    ASSERT_NE(window, nullptr);
    windows.emplace_back(window);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(document->WindowValet().WindowFor(note), window);
}

}  // namespace
}  // namespace plx
