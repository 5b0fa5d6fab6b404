// The view controller shows the first-use hints while the map shows the document's empty root,
// hides them once it has a note, and leaves them alone while a note is dragged.

#include <gtest/gtest.h>

#include <memory>

#include "mapdraw/PlxHintView.h"
#include "mapinteraction/PlxMapViewController.h"
#include "mapview/MapTestKit.h"
#include "model/NodeDeleter.h"
#include "support/WidgetApplication.h"
#include "windows/coordinator/PlxMapCoordinator.h"

namespace plx {
namespace {

class UpdateHintsTest : public mapkit::MapFixture {
protected:
    void SetUp() override {
        test::WidgetApplication();
        MapFixture::SetUp();
        auto coordinator = std::make_unique<PlxMapCoordinator>();
        PlxMapCoordinator* made = coordinator.get();
        controller = std::make_unique<PlxMapViewController>(PlxMapViewController::Made::kForTest,
                                                            std::move(coordinator));
        controller->SetMapView(map);
        hints = std::make_unique<PlxHintView>(QRectF(0, 0, 300, 200));
        hints->SetHidden(true);
        made->SetHintView(hints.get());
    }
    void TearDown() override {
        controller->SetMapView(nullptr);
        controller.reset();
        hints.reset();
        MapFixture::TearDown();
    }

    std::unique_ptr<PlxMapViewController> controller;
    std::unique_ptr<PlxHintView> hints;
};

TEST_F(UpdateHintsTest, TheHintsShowExactlyOverTheEmptyRoot) {
    for (Node* note : {other, container}) NodeDeleter(note).Delete();
    Show(root);
    controller->WillUpdateLayout();
    EXPECT_FALSE(hints->IsHidden());
    // While a note is dragged they stay as they are, even when a note arrives.
    controller->SetDragging(root);
    Make("first");
    controller->WillUpdateLayout();
    EXPECT_FALSE(hints->IsHidden());
    controller->SetDragging(nullptr);
    controller->WillUpdateLayout();
    EXPECT_TRUE(hints->IsHidden());
}

TEST_F(UpdateHintsTest, AContainerWithoutNotesShowsNoHints) {
    Show(Make("empty"));
    controller->WillUpdateLayout();
    EXPECT_TRUE(hints->IsHidden());
}

}  // namespace
}  // namespace plx
