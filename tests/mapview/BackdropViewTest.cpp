/*
 * Checks what a BackdropView draws and how long it keeps its rendered background. The fixture
 * places a 400 by 300 view in the window, and the tests change its properties and then draw it
 * into a RecordingDC, which keeps its drawing calls as text. Drawing tests count or read those
 * texts by their prefix, while caching tests follow Renders() and the cached image across repeated
 * draws. The last test instead paints the view into a QImage and compares that with a stored
 * picture.
 */
#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetricsF>
#include <QImage>

#include <algorithm>
#include <memory>
#include <string>

#include "MapTestKit.h"
#include "drawing/paint/QtGeometry.h"
#include "drawing/paint/RecordingDC.h"
#include "mapview/BackdropView.h"
#include "support/PixelCompare.h"

namespace plx {
namespace {

using mapkit::MapFixture;

// Counts the recorded calls that begin with start. rfind with position 0 can match only at the
// front of the line, so a name that turns up later, among the arguments, is not counted.
int CountCalls(RecordingDC const& dc, std::string const& start) {
    return static_cast<int>(
        std::count_if(dc.Calls().begin(), dc.Calls().end(),
                      [&](std::string const& line) { return line.rfind(start, 0) == 0; }));
}

class BackdropTest : public MapFixture {
protected:
    // The base set-up has to run first, because the view is created inside window.
    void SetUp() override {
        MapFixture::SetUp();
        backdrop = new BackdropView(QRectF(0, 0, 400, 300), window.get());
    }
    // Passes the whole bounds as the dirty rectangle, so nothing is left out for lying outside it.
    void DrawAll(RecordingDC& dc) { backdrop->DrawInto(&dc, ToSRect(backdrop->Bounds())); }

    BackdropView* backdrop = nullptr;  // owned by the window
};

TEST_F(BackdropTest, TheBackgroundIsRenderedOnceUntilSomethingChanges) {
    backdrop->Set(container);
    RecordingDC dc;
    DrawAll(dc);
    DrawAll(dc);
    EXPECT_EQ(backdrop->Renders(), 1) << "the second drawing copies the picture";
    // A changed fill name is enough to make the picture stale. Both calls come before the next
    // draw, and together they may cost one render.
    backdrop->SetFill("no such fill");
    backdrop->SetFill("no such fill");
    DrawAll(dc);
    EXPECT_EQ(backdrop->Renders(), 2) << "the same fill twice renders once";
    backdrop->SetHasFocus(true);
    DrawAll(dc);
    EXPECT_EQ(backdrop->Renders(), 2) << "focus alone does not render";
    // Setting the same container again counts as a change while drawing is on. The next test shows
    // the opposite while drawing is off.
    backdrop->Set(container);
    DrawAll(dc);
    EXPECT_EQ(backdrop->Renders(), 3);
    backdrop->SetFrameSize(QSizeF(500, 320));
    DrawAll(dc);
    EXPECT_EQ(backdrop->Renders(), 4) << "a resize renders at the new size";
    EXPECT_EQ(backdrop->CacheImage().size(), QSize(500, 320));
}

TEST_F(BackdropTest, NotDrawingPaintsNothingAndSetKeepsThePicture) {
    backdrop->Set(container);
    (void)backdrop->CacheImage();
    // The picture was made just above, before drawing is turned off, so HasCachedImage below tells
    // a kept picture from one that was not there to begin with.
    backdrop->SetDontDraw(true);
    backdrop->Set(container);
    EXPECT_TRUE(backdrop->HasCachedImage());
    RecordingDC dc;
    DrawAll(dc);
    EXPECT_TRUE(dc.Calls().empty());
    // With drawing on again, the empty rectangle alone has to account for the silence. The same dc
    // can serve because it has recorded nothing so far.
    backdrop->SetDontDraw(false);
    backdrop->DrawInto(&dc, SRect());
    EXPECT_TRUE(dc.Calls().empty()) << "an empty dirty rectangle";
}

struct EdgeCase {
    char const* label;
    double width;
    bool shadow;
    bool focus;
    char const* message;
    // The exact number of calls that begin with SetShadow, not a yes or no.
    int shadows;
    bool text;
};

class BackdropEdgeTest : public BackdropTest, public ::testing::WithParamInterface<EdgeCase> {};

// The shadow needs the setting and the focus; shadow and message need 180 points of width.
TEST_P(BackdropEdgeTest, ShadowAndMessageNeedWidthSettingAndFocus) {
    EdgeCase const& c = GetParam();
    backdrop->SetFrameSize(QSizeF(c.width, 200));
    backdrop->SetUseShadow(c.shadow);
    backdrop->SetHasFocus(c.focus);
    backdrop->SetMessage(c.message);
    RecordingDC dc;
    DrawAll(dc);
    EXPECT_EQ(CountCalls(dc, "SetShadow"), c.shadows);
    // Text is tested for presence only, so the message may be split into several ShowText calls.
    EXPECT_EQ(CountCalls(dc, "ShowText") > 0, c.text);
}

// 179 and 180 lie on either side of the width limit. NoFocus and ShadowOff each take away one
// condition of the shadow and keep the text, and EmptyMessage does the reverse.
INSTANTIATE_TEST_SUITE_P(Cases, BackdropEdgeTest,
                         ::testing::Values(EdgeCase{"Narrow179", 179, true, true, "abc", 0, false},
                                           EdgeCase{"Wide180", 180, true, true, "abc", 2, true},
                                           EdgeCase{"NoFocus", 400, true, false, "abc", 0, true},
                                           EdgeCase{"ShadowOff", 400, false, true, "abc", 0, true},
                                           EdgeCase{"EmptyMessage", 400, true, true, "", 2, false}),
                         [](auto const& info) { return std::string(info.param.label); });

// What the message line draws as text is in the face it is drawn with: the magnifier before it
// is drawn as lines, since no installed face has a glyph for it.
TEST_F(BackdropTest, TheMessageDrawsOnlyCharactersItsFaceHasAndALensBeforeThem) {
    backdrop->SetMessage("note");
    RecordingDC dc;
    DrawAll(dc);
    QFontMetricsF const face(QFont(QStringLiteral("Liberation Sans"), 18));
    int shown = 0;
    for (std::string const& call : dc.Calls()) {
        if (call.rfind("ShowText", 0) != 0) continue;
        ++shown;
        // The checked text starts at the opening quote and runs to the end of the recorded line,
        // so the quotes are looked up in the face as well. toUcs4 then joins surrogate pairs, so
        // that each character is looked up whole.
        QString const text = QString::fromStdString(call.substr(call.find('"')));
        for (char32_t c : text.toUcs4()) EXPECT_TRUE(face.inFontUcs4(c)) << std::hex << unsigned(c);
    }
    // Without this the loop would pass when no text was drawn.
    EXPECT_GT(shown, 0);
    EXPECT_GE(CountCalls(dc, "StrokePath"), 2) << "the lens and its handle";
}

TEST_F(BackdropTest, LooksLikeItsPicture) {
    backdrop->SetFrameSize(QSizeF(320, 160));
    backdrop->SetColor(PColor(52000, 58000, 65535));
    backdrop->SetColor2(PColor(20000, 30000, 52000));
    backdrop->SetPattern("gradient");
    backdrop->SetUseShadow(true);
    backdrop->SetHasFocus(true);
    backdrop->SetMessage("note");
    QImage image(320, 160, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, so it is filled before the view paints over it.
    image.fill(Qt::white);
    backdrop->render(&image);
    test::ExpectLooksLike(image, test::FixturePicture("mapview", "backdrop_shadow_message"));
}

}  // namespace
}  // namespace plx
