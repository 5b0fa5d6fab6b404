// The line of a dragged link: what it keeps between the moves of a drag and after it, and how it
// draws itself over the map.

#include "textpane/RubberBandLine.h"

#include <gtest/gtest.h>

#include <QImage>

#include <memory>

#include "drawing/paint/DC.h"
#include "drawing/paint/QtGeometry.h"
#include "model/Hypertext.h"
#include "model/Node.h"
#include "support/GuiApplication.h"

namespace plx {
namespace {

TEST(RubberBandLineTest, ItFollowsTheDragAndLetsGoOfTheSourceAtTheEnd) {
    auto document = std::make_unique<Hypertext>();
    Node* first = Node::Create("first", document->GetRoot(), nullptr, 0, 0, false);
    Node* second = Node::Create("second", document->GetRoot(), nullptr, 0, 0, false);
    RubberBandLine band;
    EXPECT_FALSE(band.IsTracking());
    EXPECT_EQ(band.LinkSource(), nullptr);

    band.SetRange(TextRange{3, 5});
    band.SetAnchor(LinkAnchor::AnchorFor(first, TextRange{3, 5}));
    band.TrackLinkFrom(first, SLine(10, 20, 30, 40));
    band.TrackLinkFrom(first, SLine(10, 20, 70, 90));
    EXPECT_TRUE(band.IsTracking());
    EXPECT_EQ(band.LinkSource(), first);
    EXPECT_EQ(band.Line().StartPoint(), SPoint(10, 20));
    EXPECT_EQ(band.Line().EndPoint(), SPoint(70, 90)) << "the latest line";
    EXPECT_EQ(band.Range(), (TextRange{3, 5}));
    EXPECT_EQ(band.Anchor().Source(), first);
    EXPECT_EQ(band.Anchor().Span(), (TextRange{3, 5}));

    // The end of the drag keeps the line and the anchor: the tracking part reads them to park
    // the link after the band has stopped.
    band.DontTrack();
    EXPECT_FALSE(band.IsTracking());
    EXPECT_EQ(band.LinkSource(), nullptr);
    EXPECT_EQ(band.Line().EndPoint(), SPoint(70, 90));
    EXPECT_EQ(band.Anchor().Source(), first);

    // The same band serves the next drag, from another note.
    band.SetAnchor(LinkAnchor::AnchorFor(second, TextRange{}));
    band.TrackLinkFrom(second, SLine(1, 1, 2, 2));
    EXPECT_EQ(band.LinkSource(), second);
    EXPECT_EQ(band.Anchor().Span(), TextRange{});
}

class RubberBandDrawingTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::GuiApplication();
        image.fill(Qt::white);
    }
    void DrawBand(RubberBandLine& band, SPoint const& by) {
        std::unique_ptr<DC> dc = DC::For(&image);
        band.Draw(dc.get(), by);
    }
    bool Inked(int x, int y) const {
        QColor const c = image.pixelColor(x, y);
        return c.red() > 200 && c.green() < 120 && c.blue() < 120;
    }
    std::unique_ptr<Hypertext> document = std::make_unique<Hypertext>();
    QImage image{120, 80, QImage::Format_ARGB32_Premultiplied};
};

// Map coordinates moved by the offset the overlay gives: the line lands where the map shows its
// ends, in the link tracking colour, and the context's state is as it was.
TEST_F(RubberBandDrawingTest, TheLineIsDrawnMovedByTheOffsetUnderASavedState) {
    RubberBandLine band;
    band.TrackLinkFrom(document->GetRoot(), SLine(110, 240, 190, 240));
    int const saves = DC::sSave;
    DrawBand(band, SPoint(-100, -200));
    EXPECT_EQ(DC::sSave, saves);
    for (int x : {14, 50, 86}) EXPECT_TRUE(Inked(x, 40)) << x;
    EXPECT_FALSE(Inked(50, 45)) << "two points wide";
    EXPECT_FALSE(Inked(5, 40)) << "not before its start";
    EXPECT_FALSE(Inked(100, 40)) << "nor past its end";
}

TEST_F(RubberBandDrawingTest, AnIdleBandDrawsNothing) {
    RubberBandLine band;
    band.TrackLinkFrom(document->GetRoot(), SLine(10, 40, 90, 40));
    band.DontTrack();
    DrawBand(band, SPoint());
    QImage blank(image.size(), image.format());
    blank.fill(Qt::white);
    EXPECT_TRUE(image == blank);
    band.Draw(nullptr, SPoint());
}

}  // namespace
}  // namespace plx
