/*
 * Checks how the network status view paints and which status it follows. The fixture ties one
 * status to a temporary document and hands it to a 32 by 32 view, whose rendering is compared with
 * stored pictures. What is drawn depends on the document's fCheckSimplenote preference, the
 * status's step and whether login fails. The later tests cover a status that goes away and the
 * view's link to its document.
 */
#include "widgets/PlxNetworkStatusView.h"

#include <gtest/gtest.h>

#include <QImage>

#include <memory>

#include "document/Prefs.h"
#include "drawing/paint/DC.h"
#include "platform/core/MainQueue.h"
#include "platform/core/NotificationCenter.h"
#include "support/DocumentFixture.h"
#include "support/PixelCompare.h"
#include "support/WidgetApplication.h"

namespace plx {
namespace {

// A status whose login can be made to fail, with no runs of its own.
class ShownStatus : public NoteSyncStatus {
public:
    bool cantLogin = false;
    bool CantLogin() const override { return cantLogin; }
};

class PlxNetworkStatusViewTest : public test::DocumentFixture {
protected:
    void SetUp() override {
        // A widget cannot be made before the application exists, so the view is built here and not
        // where the member is declared.
        test::WidgetApplication();
        DocumentFixture::SetUp();
        status->SetHypertext(doc.get());
        view = std::make_unique<PlxNetworkStatusView>();
        view->resize(32, 32);
        view->Set(status);
    }
    QImage Painted() {
        QImage image(32, 32, QImage::Format_ARGB32);
        // The white ground gives pixels the view leaves alone a known value for the comparison.
        image.fill(Qt::white);
        view->render(&image);
        return image;
    }

    std::shared_ptr<ShownStatus> status = std::make_shared<ShownStatus>();
    std::unique_ptr<PlxNetworkStatusView> view;
};

TEST_F(PlxNetworkStatusViewTest, ThreeStatesLookAsBefore) {
    test::ExpectLooksLike(Painted(), test::FixturePicture("widgets", "network_status_off"));
    doc->GetPreferences()->fCheckSimplenote = 1;
    status->Advance();
    status->Advance();
    test::ExpectLooksLike(Painted(), test::FixturePicture("widgets", "network_status_progress"));
    // The preference and the step stay as they were, so a failed login takes precedence over the
    // progress picture.
    status->cantLogin = true;
    test::ExpectLooksLike(Painted(), test::FixturePicture("widgets", "network_status_cant_login"));
}

TEST_F(PlxNetworkStatusViewTest, AGoneStatusDrawsAsOff) {
    doc->GetPreferences()->fCheckSimplenote = 1;
    // This drops the fixture's reference, and the view then reports null: it does not keep the
    // status alive. The preference is still on, yet "off" is drawn.
    status.reset();
    EXPECT_EQ(view->Status(), nullptr);
    test::ExpectLooksLike(Painted(), test::FixturePicture("widgets", "network_status_off"));
}

TEST_F(PlxNetworkStatusViewTest, SwitchingToTheSameDocumentTwiceResetsTheStepOnce) {
    doc->GetPreferences()->fCheckSimplenote = 1;
    status->Advance();
    status->Advance();
    view->UsingHypertext(doc.get());
    EXPECT_EQ(status->Step(), 0);
    status->Advance();
    view->UsingHypertext(doc.get());
    // The first switch set the step to 0 and Advance made it 1. A second reset for the same
    // document would show 0 here.
    EXPECT_EQ(status->Step(), 1);
}

TEST_F(PlxNetworkStatusViewTest, ANotificationOfItsDocumentShowsThatDocumentsStatus) {
    view->UsingHypertext(doc.get());
    view->Set(nullptr);
    doc->GetPreferences()->fCheckSimplenote = 1;
    status->Advance();
    // Runs what Advance left in the main queue before the view is asked. The view had been set to
    // no status, so it has to find this one again through the document.
    platform::MainQueue::Get().RunUntilIdle();
    EXPECT_EQ(view->Status(), status);
}

}  // namespace
}  // namespace plx
