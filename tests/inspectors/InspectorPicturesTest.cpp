#include <gtest/gtest.h>

#include <QImage>
#include <QTabWidget>
#include <QWidget>

#include <string>

#include "InspectorFixture.h"
#include "inspectors/AppearanceController.h"
#include "support/PixelCompare.h"

namespace plx {
namespace {

// The appearance pane as the user sees it, painted offscreen at a fixed size and compared with
// pictures under tests/fixtures/inspectors.
class InspectorPicturesTest : public test::InspectorFixture {
protected:
    QImage Picture(AppearanceController::Tab tab) {
        AppearanceController* pane = inspector->Appearance();
        pane->TabView()->setCurrentIndex(static_cast<int>(tab));
        QWidget* view = pane->View();
        view->setFixedSize(380, 360);
        view->show();
        return view->grab().toImage();
    }
};

// Two notes that differ in colour, opacity, pattern and border: the pop-ups choose nothing where
// they differ, the translucent box is checked.
TEST_F(InspectorPicturesTest, TheInteriorOfAMixedSelection) {
    Node* a = Make("A");
    Node* b = Make("B");
    a->Set("Color", std::string("red"));
    b->Set("Color", std::string("blue"));
    a->Set("Opacity", std::string("40"));
    b->Set("Opacity", std::string("90"));
    a->Set("Pattern", std::string("radial"));
    b->Set("Pattern", std::string("lines"));
    a->Set("Shape", std::string("oval"));
    b->Set("Shape", std::string("oval"));
    Select({a, b});
    test::ExpectLooksLike(Picture(AppearanceController::Tab::kInterior),
                          test::FixturePicture("inspectors", "appearance_mixed"));
}

TEST_F(InspectorPicturesTest, ThePlotTabOfAnXYPlot) {
    Node* a = Make("A");
    a->Set("Pattern", std::string("xyplot($Xpos,$Ypos,0,10,5)"));
    Select({a});
    test::ExpectLooksLike(Picture(AppearanceController::Tab::kPlot),
                          test::FixturePicture("inspectors", "appearance_xyplot"));
}

}  // namespace
}  // namespace plx
