// Each map draws its notes' badges, link widgets and ornaments with the painters it was made with,
// so two maps in one process can draw them differently; a map made without painters leaves them
// out and draws the rest.

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QScrollArea>

#include <memory>
#include <string>

#include "app/InterfaceServices.h"
#include "drawing/layout/ItemPainters.h"
#include "drawing/layout/MapOrnaments.h"
#include "mapview/MapServices.h"
#include "mapview/PlxMap.h"
#include "mapview/PlxMapSelector.h"
#include "model/Hypertext.h"
#include "model/Node.h"
#include "model/NodeFacade.h"
#include "model/NodeVector.h"
#include "platform/core/MainQueue.h"
#include "support/OwnApplication.h"

namespace plx {
namespace {

// Counts what it is asked to draw, and draws nothing.
class CountingPainters : public ItemPainters, public MapOrnaments {
public:
    void DrawBadge(DC&, LayoutInfo const&, std::string const&, SRect const&, PColor const&,
                   DarkBackground) override {
        ++badges;
    }
    void DrawIcon(DC&, Node const*, SRect const&) override {}
    void DrawLinkWidget(DC&, SRect const&) override { ++linkWidgets; }
    void DrawSwatch(DC&, LayoutInfo const&, SRect const&, Fills&) override {}
    void DrawPrototypeTab(DC&, LayoutInfo const&, SRect const&, double) override {}
    void DrawWidgets(DC&, LayoutInfo const&, SRect const&) override { ++widgets; }

    int Total() const { return badges + linkWidgets + widgets; }

    int badges = 0;
    int linkWidgets = 0;
    int widgets = 0;
};

// A document whose shown container holds one selected note with a badge, in a map made with the
// program's services and the painting given.
struct ShownMap {
    explicit ShownMap(ItemPainting painting) {
        Node* root = document->GetRoot();
        container = Node::Create("map", root, root->YoungestSon(), 0, 0, false);
        note = Node::Create("badged", container, nullptr, 0, 0, false);
        NodeFacade facade(note);
        facade.SetDouble("Xpos", 1);
        facade.SetDouble("Ypos", 1);
        facade.SetDouble("Width", 5);
        facade.SetDouble("Height", 3);
        facade.SetString("Badge", "star");
        platform::MainQueue::Get().RunUntilIdle();
        MapServices services = MakeMapServices();
        services.painting = std::move(painting);
        map = new PlxMap(QRectF(0, 0, 400, 300), nullptr, std::move(services));
        area.setWidget(map);
        area.resize(400, 300);
        QCoreApplication::sendPostedEvents();
        map->SetDocument(document.get());
        map->BeMap();
        map->SetParent(container);
        map->Selector().SetSelection(NodeVector{note});
    }
    ShownMap(ShownMap const&) = delete;
    ShownMap& operator=(ShownMap const&) = delete;

    // The map and its item views drawn offscreen.
    QImage Paint() const {
        QImage image(400, 300, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        map->render(&image);
        return image;
    }

    std::unique_ptr<Hypertext> document = std::make_unique<Hypertext>();
    Node* container = nullptr;
    Node* note = nullptr;
    QScrollArea area;
    PlxMap* map = nullptr;  // owned by the area
};

// Each test has its own application, as this program's other tests do.
class MapPaintersTest : public test::OwnApplicationWithoutAnimationsTest {
protected:
    std::shared_ptr<CountingPainters> first = std::make_shared<CountingPainters>();
    std::shared_ptr<CountingPainters> second = std::make_shared<CountingPainters>();
};

TEST_F(MapPaintersTest, TwoMapsInOneProcessEachDrawWithTheirOwnPainters) {
    ShownMap one(ItemPainting{first, first});
    ShownMap two(ItemPainting{second, second});
    one.Paint();
    EXPECT_GT(first->badges, 0);
    EXPECT_GT(first->linkWidgets, 0);
    EXPECT_GT(first->widgets, 0);
    EXPECT_EQ(second->Total(), 0);
    int const firstSoFar = first->Total();
    two.Paint();
    EXPECT_GT(second->badges, 0);
    EXPECT_GT(second->linkWidgets, 0);
    EXPECT_GT(second->widgets, 0);
    EXPECT_EQ(first->Total(), firstSoFar);
}

TEST_F(MapPaintersTest, AMapMadeWithoutPaintersDrawsItsNotesWithoutThem) {
    ShownMap painted(ItemPainting{first, first});
    ShownMap bare{ItemPainting{}};
    QImage const without = bare.Paint();
    EXPECT_EQ(first->Total(), 0);
    // The note's body is still drawn.
    QImage blank(without.size(), without.format());
    blank.fill(Qt::white);
    EXPECT_NE(without, blank);
    painted.Paint();
    EXPECT_GT(first->badges, 0);
}

// The items' painters and the map's ornaments are separate services: each may be given alone.
TEST_F(MapPaintersTest, OrnamentsAndItemPaintersMayComeFromDifferentObjects) {
    ShownMap map(ItemPainting{first, second});
    map.Paint();
    EXPECT_GT(first->badges, 0);
    EXPECT_GT(first->linkWidgets, 0);
    EXPECT_EQ(first->widgets, 0);
    EXPECT_GT(second->widgets, 0);
    EXPECT_EQ(second->badges + second->linkWidgets, 0);
}

}  // namespace
}  // namespace plx
