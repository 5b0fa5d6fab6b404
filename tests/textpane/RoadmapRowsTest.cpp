// The roadmap's rows drawn as the link browser's: the far end's name (italic for an alias), its
// anchor text and type, in both lists, and a picture of the roadmap so drawn.

#include <gtest/gtest.h>

#include <QLabel>
#include <QTableView>

#include <algorithm>
#include <memory>
#include <vector>

#include "mapdraw/PlxIconView.h"
#include "mapinteraction/RoadmapController.h"
#include "mapview/MapServices.h"
#include "mapview/MapTestKit.h"
#include "model/Link.h"
#include "model/NodeLinks.h"
#include "model/NodeText.h"
#include "support/PixelCompare.h"
#include "support/PlxMapTestApi.h"
#include "support/RecordingIconPolicy.h"
#include "textpane/LinkViewCell.h"
#include "textpane/LinkViewController.h"

namespace plx {
namespace {

// Builds a roadmap around one note with two links out and one in, then checks the row widgets made
// for them. For fills both lists, and Cell reads a row back as the link browser's cell. The tests
// compare the texts, the icon policy taken from the map's services, and a picture of the whole
// view.
class RoadmapRowsTest : public mapkit::MapFixture {
protected:
    void SetUp() override {
        MapFixture::SetUp();
        Show(container);
        LinkViewController::Provide(test::PlxMapTestApi(*map).Services());
        NodeText(child).SetText("see the other one");
        Link* anchored = NodeLinks(child).CreateLink(child, other, "cites");
        // In "see the other one" the word "other" starts at 8 and is 5 long, so the outbound row's
        // anchor text reads "other".
        anchored->SetSourceStart(8);
        anchored->SetSourceLength(5);
        NodeLinks(child).CreateLink(child, grandchild, "agrees");
        NodeLinks(other).CreateLink(other, child, "answers");
        roadmap = std::make_unique<RoadmapController>();
        roadmap->SetMapView(map);
        roadmap->For(child, nullptr);
    }
    void TearDown() override {
        // The roadmap was given the map, so it goes before the base fixture takes the map down.
        roadmap.reset();
        MapFixture::TearDown();
    }
    // Null both for a row past the end and for a widget that is not a LinkViewCell.
    LinkViewCell* Cell(RoadmapDirection direction, size_t row) {
        auto const& rows = roadmap->Rows(direction);
        return row < rows.size() ? dynamic_cast<LinkViewCell*>(rows[row]) : nullptr;
    }

    std::unique_ptr<RoadmapController> roadmap;
};

TEST_F(RoadmapRowsTest, EachListShowsItsLinksFromTheFarEnd) {
    LinkViewCell* out = Cell(RoadmapDirection::kOutbound, 0);
    LinkViewCell* in = Cell(RoadmapDirection::kInbound, 0);
    ASSERT_TRUE(out && in);
    EXPECT_FALSE(out->Inbound());
    EXPECT_EQ(out->NameField()->text().toStdString(), "other");
    EXPECT_EQ(out->AnchorText()->text().toStdString(), "other");
    EXPECT_EQ(out->LinkType()->text().toStdString(), "cites");
    EXPECT_TRUE(in->Inbound());
    // The far end of an inbound link is its source, so this row also reads "other".
    EXPECT_EQ(in->NameField()->text().toStdString(), "other");
    EXPECT_EQ(in->LinkType()->text().toStdString(), "answers");
    EXPECT_EQ(roadmap->OutboundTable()->indexWidget(roadmap->OutboundController().index(1, 0)),
              Cell(RoadmapDirection::kOutbound, 1));
}

// The rows draw their icons with the policy of the map's services: none in a map made without.
TEST_F(RoadmapRowsTest, RowsDrawIconsWithThePolicyOfTheMapsServices) {
    ASSERT_NE(Cell(RoadmapDirection::kOutbound, 0), nullptr);
    EXPECT_EQ(Cell(RoadmapDirection::kOutbound, 0)->IconView()->Policy(), nullptr);
    std::vector<DrawingPolicy const*> made;
    test::PlxMapTestApi(*map).Services().iconPolicy = test::RecordingIconPolicy(made);
    // The existing rows were made without a policy; running For again builds them with the new
    // one.
    roadmap->For(child, nullptr);
    std::vector<DrawingPolicy const*> shown;
    for (RoadmapDirection direction : {RoadmapDirection::kInbound, RoadmapDirection::kOutbound})
        for (size_t row = 0; row < roadmap->Rows(direction).size(); ++row)
            shown.push_back(Cell(direction, row)->IconView()->Policy());
    // One policy for each row: one inbound and two outbound.
    EXPECT_EQ(made.size(), 3u);
    // Sorted so that only the set of policies counts, not the order in which the rows were made.
    std::sort(made.begin(), made.end());
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, made);
}

TEST_F(RoadmapRowsTest, LooksAsDrawn) {
    // The selected row is part of the reference picture.
    roadmap->OutboundTable()->selectRow(1);
    QWidget* view = roadmap->View();
    view->resize(RoadmapController::kTearOffContentRect.size());
    // Lets the view be shown and laid out without a window appearing on the screen; the events are
    // then processed before the grab.
    view->setAttribute(Qt::WA_DontShowOnScreen);
    view->show();
    QCoreApplication::processEvents();
    test::ExpectLooksLike(view->grab().toImage(), test::FixturePicture("textpane", "roadmap_rows"));
}

}  // namespace
}  // namespace plx
