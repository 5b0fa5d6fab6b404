// The treemap as a picture: nested containers with their titles, fills from a colour expression
// along the gradient, a selected note in its own colour, light and dark titles.

#include <gtest/gtest.h>

#include <QImage>

#include <memory>
#include <string>

#include "drawing/layout/LayoutInfo.h"
#include "drawing/paint/DC.h"
#include "model/Node.h"
#include "model/NodeFacade.h"
#include "support/DocumentFixture.h"
#include "support/GuiApplication.h"
#include "support/HeadlessMapHost.h"
#include "support/PixelCompare.h"
#include "views/treemap/TreemapDrawingPolicy.h"
#include "views/treemap/TreemapLayoutPolicy.h"

namespace plx {
namespace {

// Builds a small tree of notes, lays it out as a treemap on a headless host, paints it into an
// image and compares the result with a stored picture. One expression weighs the notes by Width,
// another colours them by Height, so each number given to a note steers one visible thing. Layout
// has to run before the drawing, which is handed the map of the same host.
class TreemapPictures : public test::DocumentFixture {
protected:
    void SetUp() override {
        test::DocumentFixture::SetUp();
        test::GuiApplication();
    }
    Node* Note(std::string const& name, Node* parent, double size, double colour) {
        Node* note = Make(name, parent);
        NodeFacade(note).SetDouble("Width", size);
        NodeFacade(note).SetDouble("Height", colour);
        return note;
    }
};

TEST_F(TreemapPictures, NestedContainersWithTitles) {
    Node* top = Make("Projects");
    // The Height values below are all different, 1 to 10 and then 12, so no two of these notes ask
    // for the same place on the gradient.
    Node* garden = Note("Garden", top, 0, 1);
    Note("Beans", garden, 3, 2);
    Note("Tomatoes", garden, 5, 4);
    Note("Roses", garden, 2, 6);
    Node* house = Note("House", top, 0, 3);
    Node* roof = Note("Roof", house, 0, 8);
    Note("Tiles", roof, 4, 9);
    Note("Gutters", roof, 2, 10);
    Note("Paint", house, 3, 5);
    Node* picked = Note("Books", top, 4, 7);
    NodeFacade(picked).Set("Color", "#3060c0");
    Note("Letters", top, 1, 12);

    test::HeadlessMapHost host(32, 0, SRect(0, 0, 480, 320));
    host.parent = top;
    TreemapLayoutPolicy layout;
    layout.SetWeightExpression("$Width");
    layout.Prepare(&host, &host, top);
    layout.Layout(&host, &host, top);
    host.InfoFor(picked)->Select();

    TreemapDrawingPolicy drawing;
    drawing.SetColorExpression("$Height");
    drawing.SetBorderColorExpression("");
    PColor start, end;
    PColor::FromRGBAString("#FFFEF9", start);
    PColor::FromRGBAString("#305020", end);
    drawing.SetTreemapColors(start, end);
    QImage image(480, 320, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    {
        // The policy is given a raw pointer to the DC, so it is cleared before the block ends and
        // destroys the DC. The picture is compared only after that.
        std::unique_ptr<DC> dc = DC::For(&image);
        drawing.SetDC(dc.get());
        drawing.Finish(host.map, top, SRect(0, 0, 480, 320));
        drawing.SetDC(nullptr);
    }
    test::ExpectLooksLike(image, test::FixturePicture("views", "treemap_nested"));
}

}  // namespace
}  // namespace plx
