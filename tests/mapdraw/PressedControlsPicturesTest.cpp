// The controls of selected notes as they look pressed (the record's tracking code is the
// control's part code) and as they look at rest, painted by the map's drawing policy and
// compared with a picture checked in under tests/fixtures/mapdraw (PLX_UPDATE_PIXELS=1 takes it
// anew; look at it before committing). Top row pressed, bottom row at rest.

#include <gtest/gtest.h>

#include <QImage>

#include <memory>
#include <string>
#include <vector>

#include "drawing/paint/DC.h"
#include "mapdraw/MapDrawKit.h"
#include "mapdraw/MapItemPainters.h"
#include "mapview/MapItemGeometry.h"
#include "support/PixelCompare.h"

namespace plx {
namespace {

using drawkit::DrawFixture;

class PressedControlsPictures : public DrawFixture {
protected:
    struct Pressed {
        Node* note;
        ItemPartCode control;
    };
    std::vector<Pressed> Notes() {
        Node* leaf = Note("leaf");
        Set(leaf, "Shape", "leaf");
        Set(leaf, "LeafBend", "0.3");
        Set(leaf, "Base", "0.5");
        Set(leaf, "Tip", "0.4");
        Node* tag = Note("tag");
        Set(tag, "Shape", "vertical tag");
        Set(tag, "Direction", "true");
        Node* box = Note("box");
        Set(box, "TableExpression", "$Name");
        Make("inside", box);
        Node* plain = Note("plain");
        for (Node* note : {leaf, tag, box, plain}) {
            Set(note, "Color", "#a0c4e8");
            Set(note, "NameFont", "Liberation Sans");
        }
        return {{leaf, ItemPartCode::kLeafWidget},
                {tag, ItemPartCode::kLeafDirectionWidget},
                {box, ItemPartCode::kSummaryTableWidget},
                {plain, ItemPartCode(3)}};
    }
};

TEST_F(PressedControlsPictures, PressedControlsTakeTheTrackingColour) {
    policy.SetPainting(MapItemPainting());
    std::vector<Pressed> const notes = Notes();
    constexpr int kCellWidth = 328, kCellHeight = 228;
    QImage image(kCellWidth * int(notes.size()), kCellHeight * 2,
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    {
        std::unique_ptr<DC> dc = DC::For(&image);
        for (int row = 0; row < 2; ++row) {
            for (std::size_t i = 0; i < notes.size(); ++i) {
                Select(notes[i].note);
                LayoutInfo* info = Record(notes[i].note);
                info->SetTracking(row == 0 ? int(notes[i].control) : 0);
                StDrawingState state(dc.get());
                dc->Translate(SPoint(double(i) * kCellWidth, row * kCellHeight));
                policy.SetDC(dc.get());
                policy.Draw(info, info->BodyRect(), host->map, true, true);
                policy.SetDC(nullptr);
            }
        }
    }
    EXPECT_EQ(DC::sSave, 0);
    test::ExpectLooksLike(image, test::FixturePicture("mapdraw", "pressed_controls"));
}

}  // namespace
}  // namespace plx
