/*
 * Renders notes, an adornment, a link and shadows into images and compares them with stored
 * pictures. The fixture shows a container on a map, takes out the views the map made, and lets
 * each test put its own in through Add; these share one drawing policy and one controller that the
 * fixture holds. Picture then renders the whole map, so attributes and views must be in place
 * before it is called. The shadow test at the end works without a map and paints its item views
 * straight onto an image.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "ItemTestKit.h"
#include "MapTestKit.h"
#include "drawing/layout/IItemController.h"
#include "drawing/links/LinkTestKit.h"
#include "drawing/paint/SRectDrawing.h"
#include "model/Adornment.h"
#include "model/Node.h"
#include "model/NodeFacade.h"
#include "support/PixelCompare.h"
#include "widgets/PlxTextField.h"

namespace plx {
namespace {

// Paints each note as a box in its colour with its name, as the view types' policies will.
class BoxPolicy : public itemkit::PartsPolicy {
public:
    bool HasShadow() const override { return true; }
    bool HasCaption() const override { return true; }
    void Draw(LayoutInfo const* info, SRect const& r, LayoutMap&, bool, bool) override {
        DC* dc = GetDC();
        paint::Fill(dc, r, info->GetColor("Color"));
        SRect title = r;
        title.Inset(4, 4);
        paint::DrawLineP(dc, title, info->Name(), Alignment::Left);
    }
};

class ItemPicturesTest : public mapkit::MapFixture {
protected:
    void SetUp() override {
        mapkit::MapFixture::SetUp();
        a = Make("Alpha", container);
        b = Make("Beta", container);
        d = Adornment::Create(container, container->YoungestSon(), 0, 0, false);
        d->SetName("Backdrop");
        Show(container);
        // Takes out the views that Show made, so that the ones put in by Add are the only item
        // views in the picture.
        for (QWidget* view : map->Subviews()) (void)map->RemoveSubview(*view).release();
    }
    void TearDown() override {
        // The vector owns the views although they sit in the map. They go first, while the map
        // still exists, so that tearing the map down finds none of them left.
        views.clear();
        mapkit::MapFixture::TearDown();
    }
    itemkit::TestItemView& Add(Node* note, SRect const& body) {
        auto view = std::make_unique<itemkit::TestItemView>();
        view->policy = &policy;
        view->SetController(&noController);
        map->AddSubview(*view);
        LayoutInfo* info = map->InfoFor(note, CanCreate::kYes);
        info->SetMapView(map);  // as the layout pass does: the map's margin and scale
        SRect frame = body;
        // Half the margin goes on each side: a body of (60, 60, 200, 120) gives a frame of (-4,
        // -4, 264, 184). Callers can thus give the body they want to see and leave the margin out.
        frame.Inflate(64, 64);  // the map's margin of 128
        info->SetFrame(frame);
        view->WillInstall(info);
        views.push_back(std::move(view));
        // The reference is to the view itself, not to the vector's slot, so it stays good when
        // later calls make the vector grow.
        return *views.back();
    }
    QImage Picture() {
        QImage image(400, 300, QImage::Format_ARGB32_Premultiplied);
        // A new QImage has undefined contents; without the fill, pixels that nothing paints would
        // differ from run to run.
        image.fill(Qt::white);
        map->render(&image);
        return image;
    }

    Node* a = nullptr;
    Node* b = nullptr;
    Node* d = nullptr;
    // The views hold the addresses of this policy and of the controller below, so both are
    // declared before the views and outlive them.
    BoxPolicy policy;
    itemkit::NoController noController;
    std::vector<std::unique_ptr<itemkit::TestItemView>> views;
};

TEST_F(ItemPicturesTest, NotesWithShadowAndCaptionOverAnAdornment) {
    NodeFacade(d).Set("Color", "#c0d8f0");
    NodeFacade(a).Set("Color", "#f0c060");
    NodeFacade(a).Set("Shadow", "true");
    NodeFacade(a).Set("ShadowColor", "#000000");
    NodeFacade(a).Set("ShadowDistance", "6");
    NodeFacade(a).Set("ShadowBlur", "8");
    NodeFacade(a).Set("Caption", "half seen");
    NodeFacade(a).Set("CaptionColor", "#000000");
    NodeFacade(a).Set("CaptionOpacity", "50");
    NodeFacade(b).Set("Color", "#90d090");
    // The adornment is added first so that it lies behind; its body, 20 to 380 by 20 to 280,
    // encloses those of both notes.
    Add(d, SRect(20, 20, 380, 280));
    // The reference is kept for the caption, placed by hand below: the body ends at 120 and the
    // caption starts at 126, as wide as the body's 140 but 4 further right.
    itemkit::TestItemView& alpha = Add(a, SRect(60, 60, 200, 120));
    Add(b, SRect(240, 150, 340, 200));
    // Where the adjuster will put the caption: under the body.
    alpha.CaptionField()->SetFrame(QRectF(64, 126, 140, 16));
    alpha.UpdateValues();
    test::ExpectLooksLike(Picture(), test::FixturePicture("mapview", "notes_shadow_caption"));
}

// The map's own policy draws links.
class LinkingPolicy : public mapkit::PlainDrawingPolicy {
public:
    // Returns the derived type, so a clone still answers yes to DrawingLinks.
    std::unique_ptr<DrawingPolicy> Clone() const override {
        return std::make_unique<LinkingPolicy>();
    }
    bool DrawingLinks() const override { return true; }
};

TEST_F(ItemPicturesTest, ALinkBetweenTwoNotes) {
    DrawMapWith<LinkingPolicy>();
    Show(container);
    // Show has been called again under the new policy, so the map's views have to be taken out a
    // second time.
    for (QWidget* view : map->Subviews()) (void)map->RemoveSubview(*view).release();
    new linkkit::TestLink(doc.get(), a, b, "");  // the document owns it
    NodeFacade(a).Set("Color", "#f0c060");
    NodeFacade(b).Set("Color", "#90d090");
    Add(a, SRect(40, 40, 140, 90));
    // Beta starts at (240, 180), well clear of Alpha's corner at (140, 90), which leaves open map
    // between them for the link to be seen.
    Add(b, SRect(240, 180, 340, 230));
    map->Redraw();
    test::ExpectLooksLike(Picture(), test::FixturePicture("mapview", "link"));
}

// Two notes' shadows, one at the standard scale and one at twice it, painted by their item
// views side by side.
TEST(ItemShadowPictureTest, ShadowsAtTwoScales) {
    // Called for its effect: this test has no fixture, and Qt needs an application object before
    // any widget is made.
    test::WidgetApplication();
    BoxPolicy policy;
    LayoutMap layout;
    QImage image(300, 140, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    float const scales[] = {32, 64};
    for (int i = 0; i < 2; ++i) {
        itemkit::TestRecord record;
        record.scale = scales[i];
        record.name = i == 0 ? "Scale 32" : "Scale 64";
        record.values = {{"Color", "#d0d0e0"},
                         {"Shadow", "true"},
                         {"ShadowColor", "#000000"},
                         {"ShadowDistance", "5"},
                         {"ShadowBlur", "6"}};
        itemkit::TestItemView view;
        view.policy = &policy;
        view.layout = &layout;
        // The first item spans 10 to 140 across and the second 160 to 290, so both fit in the 300
        // wide image with 20 between them.
        view.Install(record, SRect(10 + i * 150, 10, 140 + i * 150, 130));
        // The translation moves the origin to the item's own corner. Saving and restoring around
        // it keeps the first item's offset from being added to the second's.
        painter.save();
        painter.translate(view.Frame().topLeft());
        view.PaintItem(painter, MapItemView::Reading::kNo, MapItemView::KeyWindow::kYes,
                       SRect(0, 0, 300, 140));
        painter.restore();
    }
    // Painting is finished before the image is read for the comparison.
    painter.end();
    test::ExpectLooksLike(image, test::FixturePicture("mapview", "shadows_two_scales"));
}

}  // namespace
}  // namespace plx
