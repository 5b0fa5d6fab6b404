#include <gtest/gtest.h>

#include <QImage>
#include <QTabWidget>
#include <QWidget>

#include <string>

#include "InspectorFixture.h"
#include "inspectors/AppearanceController.h"
#include "inspectors/InspectorDocumentController.h"
#include "model/LinkType.h"
#include "model/LinkTypes.h"
#include "platform/qt/PopUpButton.h"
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

// The link-types tab showing a dashed, bold type of its own colour, its label shown.
TEST_F(InspectorPicturesTest, TheLinkTypesTab) {
    LinkStyle style(0);
    style.SetDashed(true);
    style.SetBold(true);
    doc->GetLinkTypes()->Add(LinkType("supports", "supports", PColor(0x2000, 0x8000, 0x2000),
                                      "#208020", LinkType::Visibility::kVisible,
                                      LinkType::LabelShown::kShown, style));
    inspector->UseInspector(InspectorSegment::kDocument);
    auto* pane = static_cast<InspectorDocumentController*>(
        inspector->PaneOf(InspectorSegment::kDocument));
    pane->Update();
    pane->LinkTypeButton()->Choose(pane->LinkTypeButton()->Model().IndexOf("supports"));
    pane->TabView()->setCurrentIndex(
        static_cast<int>(InspectorDocumentController::Tab::kLinks));
    QWidget* view = pane->View();
    view->setFixedSize(380, 360);
    view->show();
    test::ExpectLooksLike(view->grab().toImage(),
                          test::FixturePicture("inspectors", "document_link_types"));
}

}  // namespace
}  // namespace plx
