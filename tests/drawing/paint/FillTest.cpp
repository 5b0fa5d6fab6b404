/*
 * Checks how a named fill finds its picture, cuts a piece of it to suit the target and draws that
 * piece. The tests write real JPEG files into the resources and support folders of a test root,
 * then read both the recorded calls and the piece the fill keeps. A fill holds one piece at a time
 * and cuts again when the target's size changes.
 */
#include "drawing/paint/Fill.h"

#include <gtest/gtest.h>

#include <QImage>

#include "drawing/paint/RecordingDC.h"
#include "support/AppFoldersTest.h"
#include "support/GuiApplication.h"

namespace plx {
namespace {

class FillTest : public plx::testing::AppFoldersTest {
protected:
    void SetUp() override {
        AppFoldersTest::SetUp();
        plx::testing::GuiApplication();
    }

    void Picture(std::string const& relative, int w, int h) {
        QImage image(w, h, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        // Make writes an empty file and returns its path, and the picture is then saved over it. A
        // failed assertion ends only this helper, not the test that called it.
        ASSERT_TRUE(image.save(QString::fromStdString(Make(relative, "")), "JPEG"));
    }
};

TEST_F(FillTest, WithoutAPictureNothingIsDrawnNotEvenAState) {
    Picture("resources/fill/grass.jpg", 40, 40);
    // The third name would lead back to the existing grass.jpg if it were followed as a path, so
    // it shows that such names are refused and not merely missing.
    for (char const* name : {"", "nowhere", "../fill/grass", "/etc/hosts"}) {
        Fill fill(name);
        EXPECT_FALSE(fill.HasPicture()) << name;
        RecordingDC dc;
        fill.Draw(&dc, SRect(0, 0, 10, 10));
        EXPECT_TRUE(dc.Calls().empty()) << name;
    }
    // A file that exists but cannot be decoded counts as no picture.
    Make("resources/fill/text.jpg", "not a picture");
    EXPECT_FALSE(Fill("text").HasPicture());
}

TEST_F(FillTest, TheUsersPictureComesFirst) {
    Picture("resources/fill/grass.jpg", 40, 40);
    // The two pictures differ in size so that the piece reveals which one was used.
    Picture("support/fill/grass.jpg", 20, 20);
    Fill fill("grass");
    RecordingDC dc;
    fill.Draw(&dc, SRect(0, 0, 600, 400));
    ASSERT_TRUE(fill.Piece());
    // The piece is what overlaps the picture, stretched over the target.
    EXPECT_EQ(fill.Piece()->size(), QSize(20, 20));
    EXPECT_EQ(dc.Calls(), (std::vector<std::string>{"SaveGState", "DrawImage 0 0 600 400 20x20",
                                                    "RestoreGState"}));
}

TEST_F(FillTest, PiecesAreCutOncePerSize) {
    // The picture is larger than every piece cut below, so the sizes show the cutting rule and not
    // the picture's edge.
    Picture("resources/fill/sand.jpg", 1200, 800);
    Fill fill("sand");
    RecordingDC dc;
    fill.Draw(&dc, SRect(0, 0, 100, 50));
    fill.Draw(&dc, SRect(300, 300, 400, 350));
    EXPECT_EQ(fill.PiecesCut(), 1);
    // Small targets get twice the pixels.
    EXPECT_EQ(fill.PieceRect(), SRect(0, 0, 200, 100));

    // 511 by 349 is still doubled, to 1022 by 698. At 512 wide the piece has the target's own
    // size, although the height is only 100.
    fill.Draw(&dc, SRect(0, 0, 511, 349));
    EXPECT_EQ(fill.Piece()->size(), QSize(1022, 698));
    fill.Draw(&dc, SRect(0, 0, 512, 100));
    EXPECT_EQ(fill.Piece()->size(), QSize(512, 100));
    EXPECT_EQ(fill.PiecesCut(), 3);

    // An empty target draws nothing and keeps the piece.
    dc.Clear();
    fill.Draw(&dc, SRect(0, 0, 0, 100));
    EXPECT_EQ(fill.PiecesCut(), 3);
    EXPECT_EQ(fill.Piece()->size(), QSize(512, 100));
    EXPECT_EQ(dc.Calls(), (std::vector<std::string>{"SaveGState", "RestoreGState"}));
}

TEST_F(FillTest, TablesKeepOneFillPerName) {
    Picture("resources/fill/sand.jpg", 10, 10);
    Fills fills;
    Fill* sand = fills.Get("sand");
    EXPECT_EQ(fills.Get("sand"), sand);
    fills.Get("grass");
    // Names without a picture get an entry too, which makes three.
    fills.Get("");
    std::unique_ptr<Fills> copy = fills.Clone();
    ASSERT_EQ(copy->size(), 3u);
    EXPECT_NE(copy->Get("sand"), sand);
    EXPECT_TRUE(copy->Get("sand")->HasPicture());
    std::vector<std::string> names;
    // The table runs in order of name, not in the order the fills were asked for.
    for (auto const& [name, fill] : *copy) names.push_back(fill->Name());
    EXPECT_EQ(names, (std::vector<std::string>{"", "grass", "sand"}));
}

}  // namespace
}  // namespace plx
