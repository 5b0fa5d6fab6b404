/*
 * Makes eight notes inside one map, each with a different Pattern, runs the map layout over them,
 * paints the result into an in-memory image and compares that with a stored picture. The fixture
 * method gives each note its place, colours and children, while the test picks the patterns, lays
 * out and paints. The map must exist before the first note is made, because it is passed as their
 * parent.
 */
#include <gtest/gtest.h>

#include <QImage>

#include <memory>
#include <string>

#include "drawing/paint/DC.h"
#include "mapdraw/MapDrawKit.h"
#include "mapdraw/MapItemPainters.h"
#include "mapdraw/MapLayoutPolicy.h"
#include "support/PixelCompare.h"

namespace plx {
namespace {

// One map note of each plot kind, painted by the map's policies and compared with the picture
// checked in as tests/fixtures/mapdraw/plots.png (PLX_UPDATE_PIXELS=1 takes it anew; look at it
// before committing).
class PlotPicturesTest : public drawkit::DrawFixture {
protected:
    // The two value tables hold six entries each and are indexed without a check, so children must
    // not exceed 6.
    Node* Plotted(std::string const& pattern, double x, double y, int children) {
        Node* note = Make(pattern, shown);
        NodeFacade f(note);
        f.SetDouble("Xpos", x);
        f.SetDouble("Ypos", y);
        f.SetDouble("Width", 5);
        f.SetDouble("Height", 3);
        f.Set("Pattern", pattern);
        f.Set("Color", "#f5e6c8");
        f.Set("Color2", "#c0392b");
        f.Set("PlotColor", "#2e86c1");
        f.Set("PlotBackgroundColor", "#fdfefe");
        f.Set("PlotBackgroundOpacity", "80");
        f.Set("PlotColorList", "#2e86c1;#f4d03f;#c0392b;#27ae60");
        static double const kValues[] = {3, 7, 4, 9, 6, 2};
        static double const kSecond[] = {5, 1, 8, 3, 6, 4};
        for (int i = 0; i < children; ++i) {
            Node* child = Make("part " + std::to_string(i + 1), note);
            NodeFacade c(child);
            c.SetDouble("Xpos", kValues[i]);
            c.SetDouble("Ypos", kSecond[i]);
            c.SetDouble("Width", 1);
            c.SetDouble("Height", 1);
        }
        return note;
    }

    // Null until the test makes the map; a note made earlier would get no parent.
    Node* shown = nullptr;
};

TEST_F(PlotPicturesTest, EachKindOfPlotLooksAsItShould) {
    policy.SetPainting(MapItemPainting());
    shown = Make("map");
    Plotted("plot($Xpos, 0, 10, 5)", 0, 0, 6);
    Plotted("bargraph($Xpos, 0, 10)", 6, 0, 6);
    Plotted("xyplot($Xpos, $Ypos, 0, 10, 5)", 12, 0, 6);
    Plotted("pie($Xpos)", 18, 0, 4);
    Plotted("ring(70, 0, 100, 50)", 0, 4, 0);
    Plotted("bar(30, 0, 100, 80)", 6, 4, 0);
    Plotted("vbar(60, 0, 100, 40)", 12, 4, 0);
    Node* legend = Plotted("pie($Xpos)", 18, 4, 3);
    NodeFacade(legend).SetDouble("Width", 7);
    NodeFacade(legend).SetDouble("Height", 2.5);
    host->parent = shown;
    MapLayoutPolicy layout;
    layout.Prepare(host.get(), host.get(), shown);
    layout.Layout(host.get(), host.get(), shown);
    // Sized at 32 pixels per map unit with a 20 pixel margin on each side. The legend note reaches
    // furthest right, 18 + 7 = 25 units, and the second row ends at 4 + 3 = 7, which gives 840 by
    // 264.
    QImage image(25 * 32 + 40, 7 * 32 + 40, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    {
        // The inner scope destroys the context before the image is compared, so nothing is still
        // painting on it.
        std::unique_ptr<DC> dc = DC::For(&image);
        dc->Translate(SPoint(20, 20));
        PaintMap(dc.get());
    }
    EXPECT_EQ(DC::sSave, 0);
    test::ExpectLooksLike(image, test::FixturePicture("mapdraw", "plots"));
}

}  // namespace
}  // namespace plx
