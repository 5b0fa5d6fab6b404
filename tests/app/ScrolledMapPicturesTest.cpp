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
#include "support/PHostViewTestApi.h"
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

// Links besides those between neighbours: long ones across the map, which show while the port
// holds the centre of one of their notes.
enum class LongLinks { kNone, kAcross };

// A grid of linked notes, each with the look its place gives it, in a map of the program's own
// services inside a shown scroll area.
struct ShownGrid {
    explicit ShownGrid(LongLinks longLinks = LongLinks::kNone) {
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
        if (longLinks == LongLinks::kAcross) {
            std::vector<Node*> notes;
            for (Node* note = container->Son(); note; note = note->Brother()) notes.push_back(note);
            auto at = [&](int row, int column) { return notes[std::size_t(row * kColumns + column)]; };
            for (int row = 0; row + 2 < kRows; row += 3) {
                NodeLinks(at(row, 1)).CreateLink(at(row, 1), at(row + 1, 22));
                NodeLinks(at(row + 2, 20)).CreateLink(at(row + 2, 20), at(row, 2));
            }
            for (int column : {5, 11, 17})
                NodeLinks(at(0, column)).CreateLink(at(0, column), at(kRows - 1, column + 1));
            // Its destination comes within the views' margin as the port moves down a little,
            // the source still shown: its view changes the frame the link ends at.
            NodeLinks(at(4, 1)).CreateLink(at(4, 1), at(8, 6));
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

    // Pixel for pixel, or within antialiasing: a long line drawn in parts, each clipped where
    // the pixels a scroll kept end, may land a level or two apart from one drawn whole.
    enum class Match { kExact, kWithinAntialiasing };

    // What the window shows, as its backing store holds it, beside what painting the port
    // afresh draws: the same, when no view or link was left out of a repaint.
    void ExpectShowsWhatItDraws(Match match = Match::kExact) const {
        QScreen* screen = area.screen();
        ASSERT_NE(screen, nullptr);
        QImage const shown =
            screen->grabWindow(area.winId()).toImage().convertToFormat(QImage::Format_RGB32);
        QImage const drawn = Paint().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(shown.size(), drawn.size());
        if (match == Match::kExact)
            EXPECT_TRUE(shown == drawn);
        else
            EXPECT_EQ(test::DifferingPixels(shown, drawn), 0);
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

// A long link shows while the port holds the centre of one of its notes: a scroll that keeps
// the pixels both ports show repaints them where such a link comes or goes, by small steps (no
// view comes or goes) as by jumps.
TEST_F(ScrolledMapPicturesTest, TheWindowShowsLongLinksComingAndGoingAsTheMapDrawsThem) {
    // Steps across the centres of the notes the long links leave from (rows 0 and 2, columns
    // 1, 2 and 5), across and down, then jumps.
    std::vector<SPoint> const places{{150, 0},  {200, 0},   {150, 0},  {280, 0},  {330, 0},
                                     {250, 0},  {650, 0},   {650, 40}, {650, 10}, {2400, 0},
                                     {2350, 160}, {150, 14}, {150, 54}, {0, 0}};
    ShownGrid grid(LongLinks::kAcross);
    for (SPoint const& place : places) {
        SCOPED_TRACE(testing::Message() << "at " << place.x << ", " << place.y);
        grid.ScrollTo(place);
        for (int turn = 0; turn < 4; ++turn) QCoreApplication::processEvents();
        grid.ExpectShowsWhatItDraws(ShownGrid::Match::kWithinAntialiasing);
    }
}

// The views a scroll installs are painted where they land: the pixels of the map the old and
// new places both show are kept, and nothing asks for the whole map to be painted again.
TEST_F(ScrolledMapPicturesTest, AScrollThatBringsViewsAsksForNoRepaintOfTheWholeMap) {
    ShownGrid grid;
    grid.ScrollTo({400, 0});
    std::vector<QRectF> requests;
    test::PHostViewTestApi(*grid.map).WatchDisplay(
        [&requests](QRectF const& rect) { requests.push_back(rect); });
    grid.ScrollTo({700, 120});
    test::PHostViewTestApi(*grid.map).WatchDisplay({});
    SRect const port = grid.map->PortRect();
    for (QRectF const& rect : requests)
        EXPECT_FALSE(rect.contains(QRectF(port.Left(), port.Top(), port.Width(), port.Height())))
            << "a request for " << rect.x() << ", " << rect.y() << ", " << rect.width() << " x "
            << rect.height();
    grid.ExpectShowsWhatItDraws();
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
