// The outline's rows as pictures: triangles, checkboxes, badge, swatch, separators, the key and
// inactive highlights, and a row's columns.

#include <gtest/gtest.h>

#include <QImage>

#include <memory>
#include <string>
#include <vector>

#include "drawing/layout/ColumnLayout.h"
#include "drawing/layout/LayoutInfo.h"
#include "drawing/layout/LayoutMap.h"
#include "drawing/paint/DC.h"
#include "mapdraw/MapItemPainters.h"
#include "model/Node.h"
#include "model/NodeFacade.h"
#include "support/DocumentFixture.h"
#include "support/GuiApplication.h"
#include "support/PixelCompare.h"
#include "views/outline/QelvoOutlineDrawingPolicy.h"

namespace plx {
namespace {

constexpr int kRowHeight = 22;
constexpr int kWidth = 560;

// One row of the picture. "key" is whether the window is the key window, which changes how a
// selected row is highlighted.
struct Row {
    Node* note;
    bool selected;
    bool key;
    bool expanded;
};

class OutlinePictures : public test::DocumentFixture {
protected:
    void SetUp() override {
        test::DocumentFixture::SetUp();
        test::GuiApplication();
        // As a map hands the policy its painters.
        policy.SetPainting(MapItemPainting());
    }

    // Stacks the rows from the top: row i fills the band from 22 * i to 22 * (i + 1), 10 in from
    // either side. Each row has a LayoutInfo of its own, so no selection or expansion carries over
    // to the next.
    QImage Paint(std::vector<Row> const& rows) {
        QImage image(kWidth, kRowHeight * int(rows.size()), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        LayoutMap map;
        std::unique_ptr<DC> dc = DC::For(&image);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            Row const& row = rows[i];
            LayoutInfo info(row.note);
            info.SetTextSize(14);
            info.SetExpanded(row.expanded);
            SRect const r(10, double(i) * kRowHeight, kWidth - 10, double(i + 1) * kRowHeight);
            info.SetFrame(r);
            info.BodyRect(r);
            // The selection is given twice, in the record and as an argument to Draw, and the two
            // must agree.
            if (row.selected) info.Select();
            // Scoped to one turn of the loop, so drawing state set for a row ends with it.
            StDrawingState state(dc.get());
            policy.SetDC(dc.get());
            policy.Draw(&info, r, map, row.selected, row.key);
            // The context is local and the policy is a member that outlives it, so the pointer is
            // taken back before it can dangle.
            policy.SetDC(nullptr);
        }
        return image;
    }

    QelvoOutlineDrawingPolicy policy;
};

TEST_F(OutlinePictures, RowsShowTheirParts) {
    policy.UseCheckbox(true);
    policy.UseColumnLayout(std::make_unique<ColumnLayout>("_(300);Checked;Color(120)"));
    policy.WillDraw(SRect(0, 0, kWidth, 400));
    Node* closed = Make("Closed container");
    // The child only makes its parent a container; it is not painted as a row.
    Make("inside", closed);
    Node* open = Make("Open container");
    Make("inside", open);
    NodeFacade(open).SetBoolean("Checked", true);
    Node* badge = Make("With a badge");
    NodeFacade(badge).SetString("Badge", "heart");
    Node* swatch = Make("With a swatch");
    NodeFacade(swatch).SetBoolean("OutlineColorSwatch", true);
    NodeFacade(swatch).SetString("Color", "#3070d0");
    Node* key = Make("Selected, key window");
    Node* inactive = Make("Selected, other window");
    NodeFacade(inactive).SetString("Color", "#c03030");
    Node* line = Make("");
    NodeFacade(line).SetBoolean("Separator", true);
    Node* titled = Make("Part two");
    NodeFacade(titled).SetBoolean("Separator", true);
    // The order here is the picture's order from the top, so the key selection, at index 4, starts
    // at y 88. Adding, removing or moving a row means a new reference picture.
    QImage const image = Paint({{closed, false, true, false},
                                {open, false, true, true},
                                {badge, false, true, false},
                                {swatch, false, true, false},
                                {key, true, true, false},
                                {inactive, true, false, false},
                                {line, false, true, false},
                                {titled, false, true, false}});
    test::ExpectLooksLike(image, test::FixturePicture("views", "outline_rows"));
}

}  // namespace
}  // namespace plx
