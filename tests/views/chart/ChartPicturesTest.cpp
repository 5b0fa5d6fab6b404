// The chart as a picture: a laid-out tree with its connectors, expand widgets in each state,
// checkboxes (checked, pressed), a selected box, and the two kinds of separator.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <memory>
#include <string>
#include <vector>

#include "drawing/layout/LayoutInfo.h"
#include "drawing/paint/DC.h"
#include "mapdraw/MapItemPainters.h"
#include "model/Node.h"
#include "model/NodeFacade.h"
#include "support/DocumentFixture.h"
#include "support/GuiApplication.h"
#include "support/ExpandingMapHost.h"
#include "support/PixelCompare.h"
#include "views/chart/ChartDrawingPolicy.h"
#include "views/chart/ChartLayoutPolicy.h"

namespace plx {
namespace {

constexpr int kChartWidth = 720;
constexpr int kChartHeight = 200;

class ChartPictureHost : public test::ExpandingMapHost {
public:
    ChartPictureHost() : ExpandingMapHost(32, 0, SRect(0, 0, kChartWidth, kChartHeight)) {}
};

class ChartPictures : public test::DocumentFixture {
protected:
    void SetUp() override {
        test::DocumentFixture::SetUp();
        test::GuiApplication();
        // As a map hands the policy its painters.
        policy.SetPainting(MapItemPainting());
    }

    // One box as its item view shows it: the policy's parts, and the title where the item's
    // text field stands.
    void PaintBox(QPainter& painter, LayoutInfo* info, bool key) {
        SRect const frame = info->Frame();
        SRect const body(0, 0, frame.Width(), frame.Height());
        info->BodyRect(body);
        painter.save();
        painter.translate(frame.Left(), frame.Top());
        {
            std::unique_ptr<DC> dc = DC::For(&painter);
            policy.SetDC(dc.get());
            policy.Draw(info, body, host.map, info->IsSelected(), key);
            policy.SetDC(nullptr);
        }
        SRect const title = policy.TitleRect(info, body);
        painter.setPen(Qt::black);
        painter.setFont(QFont("Liberation Sans", 9));
        painter.drawText(QRectF(title.Left() + 2, title.Top(), title.Width() - 20, title.Height()),
                         Qt::AlignLeft | Qt::AlignVCenter,
                         QString::fromStdString(info->DisplayName()));
        painter.restore();
    }

    ChartPictureHost host;
    ChartLayoutPolicy layout;
    ChartDrawingPolicy policy;
};

TEST_F(ChartPictures, AChartWithConnectorsCheckboxesAndSeparators) {
    policy.UseCheckbox(true);
    Node* box = Make("Plans");
    Node* open = Make("Open container", box);
    Node* checked = Make("Checked", open);
    NodeFacade(checked).SetBoolean("Checked", true);
    Node* pressed = Make("Pressed checkbox", open);
    Node* selected = Make("Selected", open);
    NodeFacade(selected).SetString("Color", "#3070d0");
    Node* closed = Make("Closed container", box);
    Make("inside", closed);
    Node* last = Make("Last", box);
    host.expanded = {open};
    host.parent = box;
    layout.Prepare(&host, &host, box);
    layout.Layout(&host, &host, box);
    layout.Finish(&host, &host, box);
    host.InfoFor(pressed)->SetCheckboxHighlight(true);
    host.InfoFor(selected)->Select();
    host.InfoFor(last)->SetHighlight(true);  // a leaf: no widget to press

    QImage image(kChartWidth, kChartHeight, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    {
        std::unique_ptr<DC> dc = DC::For(&painter);
        policy.SetDC(dc.get());
        policy.Finish(host.map, box, SRect(0, 0, kChartWidth, kChartHeight));
        policy.SetDC(nullptr);
    }
    for (Node* note : {box, open, checked, pressed, selected, closed, last}) {
        LayoutInfo* info = host.InfoFor(note);
        ASSERT_TRUE(info->Visible()) << info->Name();
        PaintBox(painter, info, true);
    }
    // The widget while pressed, on a box of its own at the right.
    Node* pressing = Make("Pressing", root);
    Make("inside", pressing);
    LayoutInfo pressingInfo(pressing);
    pressingInfo.SetTextSize(11);
    pressingInfo.SetFrame(SRect(480, 10, 700, 28));
    pressingInfo.SetHighlight(true);
    PaintBox(painter, &pressingInfo, true);
    // Separators get no box in a laid-out chart; their painting is shown on its own.
    Node* line = Make("", root);
    NodeFacade(line).SetBoolean("Separator", true);
    LayoutInfo lineInfo(line);
    lineInfo.SetFrame(SRect(480, 150, 700, 168));
    PaintBox(painter, &lineInfo, true);
    Node* titled = Make("Part two", root);
    NodeFacade(titled).SetBoolean("Separator", true);
    LayoutInfo titledInfo(titled);
    titledInfo.SetFrame(SRect(480, 175, 700, 193));
    PaintBox(painter, &titledInfo, true);
    painter.end();
    test::ExpectLooksLike(image, test::FixturePicture("views", "chart_boxes"));
}

}  // namespace
}  // namespace plx
