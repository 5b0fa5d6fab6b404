// What the note ornaments look like: leaf and shape widgets, prototype tabs on a light and a dark
// map, and the three kinds of badge, painted offscreen and compared with checked-in pictures.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <memory>
#include <string>

#include "ItemTestKit.h"
#include "drawing/layout/LayoutInfo.h"
#include "drawing/paint/DC.h"
#include "drawing/paint/Offscreen.h"
#include "drawing/paint/PColorDrawing.h"
#include "drawing/paint/SRectDrawing.h"
#include "drawing/paint/SShape.h"
#include "mapview/MapItemGeometry.h"
#include "mapview/PlxBadgeScribe.h"
#include "mapview/PlxLeafWidgets.h"
#include "mapview/PlxPrototypeTab.h"
#include "model/Node.h"
#include "support/AppFoldersTest.h"
#include "support/DocumentFixture.h"
#include "support/PixelCompare.h"
#include "support/WidgetApplication.h"

namespace plx {
namespace {

// Stands in for a note's layout record. Tests fill its values by attribute name, and the two
// overrides make the summary table a switch and give a tracked widget a colour that stands out
// from the green of the others.
class WidgetRecord : public itemkit::TestRecord {
public:
    bool CanHaveSummaryTable() const override { return summary; }
    PColor TrackingColor() const override { return PColor::BrightRed(); }
    bool summary = false;
};

// Paints into a white picture of the size and answers it.
template <typename Paint>
QImage Picture(int width, int height, PColor const& background, Paint&& paint) {
    // The picture has its origin at (0, 0), so the paint callback can use pixel positions
    // directly.
    Offscreen offscreen(SRect(0, 0, width, height));
    {
        // The drawing context lives in its own block, so it is destroyed before Finish is called
        // and the image is read.
        std::unique_ptr<DC> dc = offscreen.CreateDC();
        paint::Fill(dc.get(), SRect(0, 0, width, height), background);
        paint(dc.get());
    }
    offscreen.Finish();
    // The offscreen is local to this function. A deep copy gives the caller pixels that do not
    // depend on it.
    return offscreen.Image().copy();
}

// A body outlined in grey, its widgets drawn in the order the note painter draws them.
void DrawNoteWithWidgets(DC* dc, LayoutInfo const& record, SRect const& body) {
    {
        // The state object ends with this block, before the widgets get a fill of their own, so
        // the body's colours are set within its lifetime.
        StDrawingState state(dc);
        paint::Fill(dc, PColor(60000, 60000, 52000));
        paint::Stroke(dc, PColor::Gray(8));
        paint::Paint(dc, body);
        paint::Frame(dc, body);
    }
    // Takes the record and the context by pointer, so both must outlive the widgets object.
    PlxLeafWidgets widgets(&record, body, dc);
    paint::Fill(dc, PColor(20000, 40000, 20000));
    // All four calls are made for every record. Apart from the size of the body, what differs
    // between the pictured notes comes from the record's values, its tracking and its summary
    // switch.
    widgets.DrawLeafWidget(body);
    widgets.DrawLeafShapeWidget(body);
    widgets.DrawLeafDirectionWidget(body);
    widgets.DrawSummaryTableWidget(body);
}

TEST(OrnamentPicturesTest, LeafAndShapeWidgets) {
    test::WidgetApplication();
    WidgetRecord leaf;
    leaf.values = {{"Shape", "leaf"},
                   {"LeafBend", "0.3"},
                   {"Base", "0.5"},
                   {"Tip", "0.4"},
                   {"Direction", "true"}};
    WidgetRecord arrow;
    arrow.values = {{"Shape", "arrow"}, {"Base", "1"}, {"Tip", "0.5"}};
    arrow.SetTracking(int(ItemPartCode::kLeafDirectionWidget));  // dragged: drawn in red
    WidgetRecord tag;
    tag.values = {{"Shape", "vertical tag"}, {"Direction", "true"}};
    WidgetRecord table;
    table.summary = true;
    // The bodies stand 40 or more apart, with 40 above and below, which leaves room for widgets
    // that reach outside a body.
    QImage const image = Picture(420, 130, PColor::White(), [&](DC* dc) {
        DrawNoteWithWidgets(dc, leaf, SRect(20, 40, 90, 90));
        DrawNoteWithWidgets(dc, arrow, SRect(130, 40, 200, 90));
        DrawNoteWithWidgets(dc, tag, SRect(240, 40, 300, 90));
        DrawNoteWithWidgets(dc, table, SRect(370, 40, 410, 90));
    });
    test::ExpectLooksLike(image, test::FixturePicture("mapview", "leaf_widgets"));
}

// Gives a map three notes: one with a short prototype name, one with a longer name and one without
// a prototype. Each test paints the same three in other colours, so the two pictures differ by
// colour and not by layout.
class PrototypeTabPictures : public test::DocumentFixture {
protected:
    void SetUp() override {
        test::WidgetApplication();
        test::DocumentFixture::SetUp();
        map = Make("Map");
        Node* proto = Make("Task");
        proto->SetBoolean("IsPrototype", true);
        Node* longer = Make("Reference entry");
        longer->SetBoolean("IsPrototype", true);
        notes[0] = Make("a", map);
        notes[0]->SetPrototype(proto, false);
        notes[1] = Make("b", map);
        notes[1]->SetPrototype(longer, false);
        notes[2] = Make("c", map);  // no prototype: the tab without a title
    }
    // Changes the model and then paints it. The colours are set before the callback runs, because
    // each LayoutInfo is made there and its colour is read at once. The array must hold three
    // entries, one for each note.
    QImage Paint(char const* background, char const* const colours[3]) {
        // The same string colours the map attribute and the picture, so a tab that looks up the
        // map's background agrees with the pixels behind it.
        map->Set("MapBackgroundColor", background);
        for (int i = 0; i < 3; ++i) notes[i]->Set("Color", colours[i]);
        return Picture(330, 90, PColor(background), [&](DC* dc) {
            for (int i = 0; i < 3; ++i) {
                LayoutInfo record(notes[i]);
                // Bodies are 100 wide and start every 110. For i = 1 the body is (120, 40)-(220,
                // 80) and its tab (124, 24)-(216, 40), so the tab sits on the top edge, 4 in from
                // either side.
                SRect const body(10 + i * 110, 40, 110 + i * 110, 80);
                paint::Fill(dc, body, record.GetColor("Color"));
                PlxPrototypeTab tab(&record);
                tab.SetTextSize(10);
                tab.DrawInRect(
                    SRect(body.Left() + 4, body.Top() - 16, body.Right() - 4, body.Top()), dc);
            }
        });
    }

    Node* map = nullptr;
    Node* notes[3] = {};
};

TEST_F(PrototypeTabPictures, OnALightMap) {
    // The first note is light and the second dark, so a titled tab is seen on both against this
    // background.
    char const* const colours[3] = {"#ffe060", "#203070", "#80c080"};
    test::ExpectLooksLike(Paint("#ffffff", colours),
                          test::FixturePicture("mapview", "prototype_tabs_light"));
}

TEST_F(PrototypeTabPictures, OnADarkMap) {
    // The second colour is close to the background, which shows how a tab looks when note and map
    // hardly differ.
    char const* const colours[3] = {"#ffe060", "#303040", "#4060c0"};
    test::ExpectLooksLike(Paint("#202028", colours),
                          test::FixturePicture("mapview", "prototype_tabs_dark"));
}

class BadgePictures : public test::AppFoldersTest {
protected:
    void SetUp() override {
        AppFoldersTest::SetUp();
        test::WidgetApplication();
        // A round badge with a bar across, transparent around it.
        QImage image(32, 32, QImage::Format_ARGB32);
        // A QImage made from a size starts with undefined pixels, so it has to be filled before
        // anything is drawn. The corners outside the circle stay transparent and let the note's
        // colour through.
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(QColor(200, 40, 40));
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(QRectF(2, 2, 28, 28));
        painter.setBrush(Qt::white);
        painter.drawRect(QRectF(7, 13, 18, 6));
        // Painting has to end before the image is saved.
        painter.end();
        // Make answers the path, and the PNG is then written there. The file name without its
        // extension is the badge name used in the test below.
        std::string const path = Make("support/badges/pictureStop.png", "");
        // A fatal failure in SetUp makes GoogleTest skip the test body, so a missing badge file is
        // not reported as a wrong picture.
        ASSERT_TRUE(image.save(QString::fromStdString(path), "PNG"));
    }
};

// Paints a grid of two rows, light above dark, by three badges. Each row is 40 high and each badge
// 30 square with 5 above and below; the badges start at x 20, 100 and 180.
TEST_F(BadgePictures, ImageTextAndEmptyOnLightAndDarkNotes) {
    itemkit::TestRecord selected;
    selected.selected = true;
    QImage const image = Picture(250, 110, PColor::White(), [&](DC* dc) {
        struct Row {
            PColor fill;
            DarkBackground dark;
            double top;
        };
        Row const rows[] = {{PColor(60000, 60000, 50000), DarkBackground::kNo, 10},
                            {PColor(8000, 12000, 30000), DarkBackground::kYes, 60}};
        for (Row const& row : rows) {
            paint::Fill(dc, SRect(10, row.top, 240, row.top + 40), row.fill);
            char const* const badges[] = {"pictureStop", "OK", ""};
            for (int i = 0; i < 3; ++i) {
                double const left = 20 + i * 80;
                PlxBadgeScribe scribe(badges[i], SRect(left, row.top + 5, left + 30, row.top + 35));
                // The caller picks a colour that contrasts with the row. The darkness of the row
                // is passed separately to Draw, so the two must be kept in agreement.
                scribe.SetColor(row.dark == DarkBackground::kYes ? PColor::White()
                                                                 : PColor::Black());
                scribe.Draw(dc, &selected, row.dark);
            }
        }
    });
    test::ExpectLooksLike(image, test::FixturePicture("mapview", "badges"));
}

}  // namespace
}  // namespace plx
