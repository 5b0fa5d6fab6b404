// A map scrolled from place to place in a shown window hands the item views of the notes that
// leave to the notes that come, within each pass: at every place it draws what a map opened
// straight at that place draws, pixel for pixel. Its notes' kept shadows and bodies, drawn as one
// picture, draw what drawing them apart draws.

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QScreen>
#include <QScrollArea>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/InterfaceServices.h"
#include "graphics/SRect.h"
#include "mapdraw/NoteBodyLayers.h"
#include "mapview/MapServices.h"
#include "mapview/PlxMap.h"
#include "model/Hypertext.h"
#include "model/Node.h"
#include "model/NodeFacade.h"
#include "model/NodeLinks.h"
#include "platform/core/MainQueue.h"
#include "support/OwnApplication.h"
#include "support/PixelCompare.h"

namespace plx {
namespace {

constexpr int kPortWidth = 500;
constexpr int kPortHeight = 350;
constexpr int kColumns = 24;
constexpr int kRows = 14;

using Values = std::vector<std::pair<std::string, std::string>>;

// What the notes differ in, one set per note in turn: each fills the view's fields, shadow and
// body differently, so a view handed from one note to the next must drop the last note's look.
std::vector<Values> const& Looks() {
    static std::vector<Values> const looks{
        {},
        {{"Subtitle", "below the name"}, {"SubtitleColor", "#c04020"}},
        {{"Color", "#20a04080"}, {"Badge", "star"}},
        {{"Shape", "oval"}, {"Border", "3"}, {"BorderColor", "#0000ff"}},
        {{"NameFont", "Georgia"}, {"NameBold", "true"}, {"NameAlignment", "center"}},
        {{"Caption", "under the note"}, {"CaptionAlignment", "right"}},
        {{"MapTextSize", "180"}, {"NameColor", "#ffffff"}, {"Color", "#303030"}},
        {{"NameAlignment", "right"}, {"NameLeading", "-2"}, {"Subtitle", "s"}},
        {{"Separator", "true"}},
        {{"Opacity", "40"}, {"Subtitle", "faint"}},
        {{"Shadow", "false"}, {"Color", "#ffe080"}},
    };
    return looks;
}

// A grid of linked notes, each with the look its place gives it, in a map of the program's own
// services inside a shown scroll area.
struct ShownGrid {
    ShownGrid() {
        Node* root = document->GetRoot();
        container = Node::Create("map", root, root->YoungestSon(), 0, 0, false);
        Node* previous = nullptr;
        for (int i = 0; i < kColumns * kRows; ++i) {
            Node* note = Node::Create(("note " + std::to_string(i)).c_str(), container,
                                      container->YoungestSon(), 0, 0, false);
            NodeFacade facade(note);
            facade.SetDouble("Xpos", (i % kColumns) * 4.0);
            facade.SetDouble("Ypos", (i / kColumns) * 2.5);
            facade.SetDouble("Width", 3);
            facade.SetDouble("Height", 1.5);
            for (auto const& [name, value] : Looks()[std::size_t(i) % Looks().size()])
                facade.Set(name, value);
            if (previous && i % kColumns != 0) NodeLinks(previous).CreateLink(previous, note);
            previous = note;
        }
        platform::MainQueue::Get().RunUntilIdle();
        map = new PlxMap(QRectF(0, 0, kPortWidth, kPortHeight), nullptr, MakeMapServices());
        area.setWidget(map);
        area.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        area.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        area.setFrameShape(QFrame::NoFrame);
        area.resize(kPortWidth, kPortHeight);
        QCoreApplication::sendPostedEvents();
        map->SetDocument(document.get());
        map->BeMap();
        map->SetParent(container);
        area.show();
        QCoreApplication::processEvents();
        origin = map->Geometry().ScreenPointFor(SPoint());
    }
    ShownGrid(ShownGrid const&) = delete;
    ShownGrid& operator=(ShownGrid const&) = delete;

    // Scrolls to the place and lets the window handle what that posted.
    void ScrollTo(SPoint const& place) {
        map->ScrollPoint(origin + place);
        QCoreApplication::processEvents();
    }
    // What the port shows, drawn offscreen.
    QImage Paint() const {
        SRect const port = map->PortRect();
        QImage image(kPortWidth, kPortHeight, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        map->render(
            &image, QPoint(),
            QRegion(int(port.Left()), int(port.Top()), int(port.Width()), int(port.Height())));
        return image;
    }

    // What the window shows, as its backing store holds it, beside what painting the port
    // afresh draws: the same, when no view was left out of a repaint.
    void ExpectShowsWhatItDraws() const {
        QScreen* screen = area.screen();
        ASSERT_NE(screen, nullptr);
        QImage const shown =
            screen->grabWindow(area.winId()).toImage().convertToFormat(QImage::Format_RGB32);
        QImage const drawn = Paint().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(shown.size(), drawn.size());
        EXPECT_TRUE(shown == drawn);
    }

    std::unique_ptr<Hypertext> document = std::make_unique<Hypertext>();
    Node* container = nullptr;
    QScrollArea area;
    PlxMap* map = nullptr;  // owned by the area
    SPoint origin;
};

class ScrolledMapPicturesTest : public test::OwnApplicationWithoutAnimationsTest {};

TEST_F(ScrolledMapPicturesTest, EveryPlaceScrolledToLooksAsAMapOpenedThere) {
    // Jumps of most of a port (views go to other notes), a small step (most views stay), one far
    // jump and the way back.
    std::vector<SPoint> const places{{400, 0},    {800, 250}, {830, 270}, {1500, 900},
                                     {2200, 100}, {300, 600}, {0, 0}};
    ShownGrid scrolled;
    for (SPoint const& place : places) {
        SCOPED_TRACE(testing::Message() << "at " << place.x << ", " << place.y);
        scrolled.ScrollTo(place);
        ShownGrid opened;
        opened.ScrollTo(place);
        QImage const expected = opened.Paint();
        QImage const drawn = scrolled.Paint();
        ASSERT_EQ(drawn.size(), expected.size());
        QImage blank(expected.size(), expected.format());
        blank.fill(Qt::white);
        ASSERT_NE(expected, blank) << "notes are drawn";
        EXPECT_TRUE(drawn == expected);
    }
}

// What the window shows after each scroll, painted bit by bit into its backing store as views
// move, come and go, is what painting the whole port afresh draws: no view left out of a repaint.
TEST_F(ScrolledMapPicturesTest, TheWindowShowsAfterEveryScrollWhatTheMapDraws) {
    std::vector<SPoint> const places{{400, 0},    {800, 250}, {830, 270}, {1500, 900},
                                     {2200, 100}, {300, 600}, {0, 0}};
    ShownGrid grid;
    for (SPoint const& place : places) {
        SCOPED_TRACE(testing::Message() << "at " << place.x << ", " << place.y);
        grid.ScrollTo(place);
        QCoreApplication::processEvents();
        grid.ExpectShowsWhatItDraws();
    }
}

// A note recoloured, moved, or both at once, shows in the window as the map draws it: a view
// moved is repainted whole, and one changed where it stands asks for its repaint.
TEST_F(ScrolledMapPicturesTest, TheWindowShowsANoteChangedOrMovedAsTheMapDrawsIt) {
    ShownGrid grid;
    grid.ScrollTo({400, 250});
    Node* note = grid.container->Son();
    for (int i = 0; i < kColumns * 3 + 12; ++i) note = note->Brother();
    auto expectShown = [&] {
        for (int turn = 0; turn < 8; ++turn) {
            platform::MainQueue::Get().RunUntilIdle();
            QCoreApplication::processEvents();
        }
        grid.ExpectShowsWhatItDraws();
    };
    NodeFacade facade(note);
    {
        SCOPED_TRACE("recoloured");
        facade.Set("Color", "#4060c0");
        expectShown();
    }
    {
        SCOPED_TRACE("moved");
        facade.SetDouble("Xpos", facade.GetDouble("Xpos") + 1.5);
        expectShown();
    }
    {
        SCOPED_TRACE("recoloured where it was just moved to");
        facade.Set("Color", "#c06040");
        expectShown();
    }
    {
        SCOPED_TRACE("moved and recoloured at once");
        facade.SetDouble("Ypos", facade.GetDouble("Ypos") + 0.5);
        facade.Set("Color", "#40c060");
        expectShown();
    }
}

TEST_F(ScrolledMapPicturesTest, KeptShadowsAndBodiesDrawnAsOnePictureDrawWhatTheyDrawApart) {
    NoteBodyLayers& layers = NoteBodyLayers::Shared();
    layers.Clear();
    ShownGrid grid;
    grid.ScrollTo({400, 250});
    QImage const stacked = grid.Paint();
    int const made = layers.StacksMade();
    // The grid's plain notes share a few looks: a picture for each, drawn again for the others.
    EXPECT_GT(made, 0);
    EXPECT_EQ(grid.Paint(), stacked);
    EXPECT_EQ(layers.StacksMade(), made);
    // Apart: the shadow, then the body painted over it.
    layers.SetKeeping(false);
    QImage const apart = grid.Paint();
    layers.SetKeeping(true);
    // Where the body is opaque or clear the two are the same; its antialiased edge rounds a
    // little differently, and the kept body's own edge already does (MapPicturesTest).
    EXPECT_LE(test::DifferingPixels(apart, stacked),
              test::kDifferentShare / 10 * apart.width() * apart.height());
}

}  // namespace
}  // namespace plx
