/*
 * Checks how the coordinator's browser helper makes an attribute browser on demand, swaps it with
 * the map view and closes it. A fake browser comes from a maker registered with SetWindowParts
 * before the coordinator is built, and it writes what it is asked into the fixture's log. The
 * registered parts belong to the class, not to one coordinator, so they have to be cleared between
 * tests.
 */
#include <gtest/gtest.h>

#include <QWidget>

#include <memory>
#include <string>

#include "mapview/MapTestKit.h"
#include "windows/coordinator/PlxMapCoordinator.h"
#include "windows/coordinator/PlxMapCoordinatorBrowser.h"

namespace plx {
namespace {

class FakeBrowser : public platform::Responder, public IAttributeBrowser {
public:
    FakeBrowser(mapkit::Log& log, Node* hit) : log_(log), hit_(hit), view_(new QWidget) {}
    // The helper puts this view under the window's widget, which may delete it first. The QPointer
    // is null then, and deleting null does nothing.
    ~FakeBrowser() override { delete view_.data(); }
    QWidget* View() override { return view_; }
    platform::Responder& AsResponder() override { return *this; }
    bool AcceptsFirstResponder() const override { return true; }
    void ForViewState(IViewState* state) override {
        log_.push_back(state ? "browser for view state" : "browser for none");
    }
    void DoChanges() override { log_.push_back("browser changes"); }
    Node* NodeAt(SPoint const&, PlxMap&) override { return hit_; }
    void WillClose() override { log_.push_back("browser will close"); }

private:
    mapkit::Log& log_;
    Node* hit_;
    QPointer<QWidget> view_;
};

class BrowserHelperTest : public mapkit::MapFixture {
protected:
    void SetUp() override {
        MapFixture::SetUp();
        PlxMapCoordinator::WindowParts parts;
        parts.attributeBrowser = [this](PlxMapCoordinator*) {
            ++made;
            return std::make_unique<FakeBrowser>(log, child);
        };
        PlxMapCoordinator::SetWindowParts(std::move(parts));
        controller->mapView = map;
        coordinator = std::make_unique<PlxMapCoordinator>();
        coordinator->ForMapController(controller.get());
        Show(container);
    }
    void TearDown() override {
        coordinator.reset();
        // The maker captures this fixture. Left registered, it would let a later coordinator call
        // into a destroyed object.
        PlxMapCoordinator::SetWindowParts({});
        MapFixture::TearDown();
    }
    PlxMapCoordinatorBrowser& Browser() { return *coordinator->Browser(); }

    int made = 0;
    std::unique_ptr<PlxMapCoordinator> coordinator;
};

TEST_F(BrowserHelperTest, TheBrowserIsMadeOnceOverTheViewPaneAndSwapsWithTheMap) {
    EXPECT_FALSE(Browser().HasAttributeBrowser()) << "made on the first request only";
    Browser().UseAttributeBrowser(true);
    Browser().UseAttributeBrowser(false);
    Browser().UpdateAttributeBrowser();
    // Three requests went through the helper, yet the maker ran once.
    EXPECT_EQ(made, 1);
    QWidget* view = Browser().AttributeBrowser()->View();
    EXPECT_EQ(view->parentWidget(), window.get()) << "the view pane";
    EXPECT_TRUE(view->isHidden());
    EXPECT_FALSE(map->isHidden());
    Browser().UseAttributeBrowser(true);
    EXPECT_FALSE(view->isHidden());
    EXPECT_TRUE(map->isHidden());
    // The fake answers child for whatever point it gets, so this shows that the helper passes the
    // question on, not that it finds the note at (3, 4).
    EXPECT_EQ(Browser().AttributeBrowserNodeAt(SPoint(3, 4)), child);
    EXPECT_TRUE(mapkit::Logged(log, "browser changes"));
}

TEST_F(BrowserHelperTest, BecomingTheBrowserSwitchesTheTabAndGivesItTheKeyboard) {
    Browser().BecomeAttributeBrowser();
    EXPECT_EQ(map->GetViewType(), ViewType::kAttributeBrowser);
    EXPECT_TRUE(mapkit::Logged(log, "browser for view state"));
    auto* browser = dynamic_cast<FakeBrowser*>(Browser().AttributeBrowser());
    EXPECT_EQ(platform::Responder::FirstResponder(window.get()), browser);
}

TEST_F(BrowserHelperTest, TheBrowserClosesWithTheHelper) {
    (void)Browser().AttributeBrowser();
    // The access above has made the browser. Without it there would be nothing to close here.
    coordinator.reset();
    EXPECT_TRUE(mapkit::Logged(log, "browser will close"));
}

TEST_F(BrowserHelperTest, WithoutAMakerThereIsNoBrowserAndTheMapStays) {
    PlxMapCoordinator::SetWindowParts({});
    // Built after the parts were cleared, so it has no maker, unlike the fixture's own
    // coordinator.
    PlxMapCoordinator plain;
    plain.ForMapController(controller.get());
    plain.Browser()->UseAttributeBrowser(true);
    EXPECT_EQ(plain.Browser()->AttributeBrowser(), nullptr);
    EXPECT_EQ(plain.Browser()->AttributeBrowserNodeAt(SPoint()), nullptr);
}

}  // namespace
}  // namespace plx
