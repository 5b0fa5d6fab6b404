// What links look like, compared with pictures checked in under tests/fixtures/links
// (support/PixelCompare.h says how closely): a curved link with arrowhead and label, a round
// arrowhead, a broad ribbon, a neighbourhood link with its buttons, an out-stub with its count
// and a guard marker.
//
// To take new pictures after an intended change: PLX_UPDATE_PIXELS=1 plx_drawing_links_tests
// --gtest_filter='LinkPixel*', then look at them before committing.

#include <gtest/gtest.h>

#include <QImage>

#include <optional>
#include <ostream>
#include <string>

#include "graphics/PColor.h"
#include "drawing/links/LinkInfo.h"
#include "drawing/links/LinkTestKit.h"
#include "drawing/links/PlainLinkPolicy.h"
#include "drawing/paint/DC.h"
#include "drawing/paint/Offscreen.h"
#include "drawing/paint/SRectDrawing.h"
#include "support/PixelCompare.h"

namespace plx {
namespace {

// The picture size leaves 30 points right of and below the destination (150, 100, 210, 130) that
// the tests use. The checked-in pictures depend on it, so changing it means taking them all again.
constexpr int kWidth = 240;
constexpr int kHeight = 160;

// Each test routes the inherited record with Link, adjusts the record or its link, then paints
// with Render and compares by picture name. Changes made after Link reach the picture only if
// drawing reads them directly or the test lays out again.
class LinkPixelTest : public linkkit::RoutedLinkFixture {
protected:
    // A link from (20, 20, 80, 50) to the destination, laid out.
    LinkInfo& Link(SRect const& destination, LinkStyle style = LinkStyle(),
                   LinkKind kind = LinkKind::kLink) {
        return Route(SRect(20, 20, 80, 50), destination, style, kind);
    }

    QImage Render() {
        Offscreen offscreen(SRect(0, 0, kWidth, kHeight));
        {
            // The inner block destroys the DC before Finish is called and the image is taken.
            std::unique_ptr<DC> dc = offscreen.CreateDC();
            paint::Fill(dc.get(), SRect(0, 0, kWidth, kHeight), PColor::White());
            paint::Fill(dc.get(), info.SourceRect(), PColor::Gray(14));
            // A stub has no destination note in its picture; the source note is painted for either
            // kind.
            if (info.Kind() == LinkKind::kLink)
                paint::Fill(dc.get(), info.DestRect(), PColor::Gray(14));
            // The link is drawn after the notes, so it lies on top wherever they overlap.
            policy.Draw(dc.get(), info);
        }
        offscreen.Finish();
        return offscreen.Image().convertToFormat(QImage::Format_ARGB32);
    }

    static void ExpectLooksLike(QImage const& painted, std::string const& name) {
        test::ExpectLooksLike(painted, test::FixturePicture("links", name));
    }
};

TEST_F(LinkPixelTest, CurvedLinkWithArrowheadAndLabel) {
    Link(SRect(150, 100, 210, 130));
    ExpectLooksLike(Render(), "curved");
}

TEST_F(LinkPixelTest, RoundArrowhead) {
    Link(SRect(150, 100, 210, 130));
    // The arrow type is set after the layout and no second one follows, so the policy has to pick
    // it up from the link while drawing.
    link->ArrowType(1);
    ExpectLooksLike(Render(), "round_arrow");
}

TEST_F(LinkPixelTest, BroadRibbon) {
    Link(SRect(150, 100, 210, 130), LinkStyle(int(LinkStyle::kBroad)));
    link->SetLinkWidth(0.5);
    // Link has already laid the record out with the earlier width, and the pads' steps carry the
    // link width, so the new width needs another layout. The neighbourhood flag is set afterwards
    // and needs none.
    policy.Layout(info);
    info.SetNeighborhood(true);
    ExpectLooksLike(Render(), "broad");
}

TEST_F(LinkPixelTest, NeighbourhoodLinkWithButtons) {
    Link(SRect(150, 100, 210, 130), LinkStyle(int(LinkStyle::kDashed)));
    info.SetNeighborhood(true);
    info.AnimationState(6);
    info.DeleteWidget().hot = true;
    ExpectLooksLike(Render(), "neighbourhood");
}

TEST_F(LinkPixelTest, OutStubWithItsCount) {
    Link(SRect(150, 100, 210, 130), LinkStyle(), LinkKind::kOutStub);
    info.StubCount(12);
    ExpectLooksLike(Render(), "out_stub");
}

TEST_F(LinkPixelTest, GuardDiamond) {
    Link(SRect(150, 100, 210, 130), LinkStyle(int(LinkStyle::kLinear)));
    link->SetGuard("$Checked");
    // With guardLets false, the record reports the guard field as satisfied, which means the guard
    // blocks the link.
    link->guardLets = false;
    ExpectLooksLike(Render(), "guard");
}

// Where a record says its drawing may paint (LinkPolicy::Extent) holds every pixel it paints:
// a view that copies pixels on a scroll repaints only there when the link comes or goes.
struct ExtentCase {
    // Also used as the suffix of the test's name, so it must be unique and hold only letters,
    // digits and underscores, as GoogleTest requires.
    char const* name;
    LinkStyle style;
    LinkKind kind;
    // Runs between two layouts and may be null. As a plain function pointer it takes only lambdas
    // that capture nothing, so it gets the record and link as arguments.
    void (*prepare)(LinkInfo& info, linkkit::TestLink& link);
};

// GoogleTest finds this by the argument's namespace. Without it, failure output would show the
// struct's raw bytes, pointers included.
void PrintTo(ExtentCase const& c, std::ostream* out) { *out << c.name; }

class LinkExtentTest : public linkkit::RoutedLinkFixture,
                       public testing::WithParamInterface<ExtentCase> {
protected:
    // With notes between (170, 170) and (360, 280), at least 120 points stay free on every side
    // for labels, widgets and arrowheads.
    static constexpr int kSide = 480;

    // What the record paints on white, with nothing else.
    QImage Render() {
        Offscreen offscreen(SRect(0, 0, kSide, kSide));
        {
            std::unique_ptr<DC> dc = offscreen.CreateDC();
            // The notes are left out, so any pixel that is not white comes from the record.
            paint::Fill(dc.get(), SRect(0, 0, kSide, kSide), PColor::White());
            policy.Draw(dc.get(), info);
        }
        offscreen.Finish();
        return offscreen.Image().convertToFormat(QImage::Format_ARGB32);
    }
};

TEST_P(LinkExtentTest, EveryPixelTheRecordPaintsLiesWithinItsExtent) {
    ExtentCase const& c = GetParam();
    // Far from the picture's edges, so that nothing it paints is cut off.
    Route(SRect(170, 170, 230, 200), SRect(300, 250, 360, 280), c.style, c.kind);
    // The case changes the record after Route, and the layout that follows brings in widths,
    // priorities and label offsets. The extent is asked for only after that, so it describes the
    // same geometry that Render paints.
    if (c.prepare) c.prepare(info, *link);
    policy.Layout(info);
    std::optional<SRect> const extent = policy.Extent(info);
    // An assertion that stops the test here, because the loop below dereferences the extent.
    ASSERT_TRUE(extent.has_value());
    QImage const painted = Render();
    int painting = 0;
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            // qRgb has full alpha, which matches the opaque white background in the ARGB32 image.
            if (painted.pixel(x, y) == qRgb(255, 255, 255)) continue;
            ++painting;
            // Pixel x covers x to x + 1 and passes if that square overlaps the extent, so
            // fractional edges are allowed. With a left edge of 10.5, pixel 10 passes because 11 >
            // 10.5, and pixel 9 fails because 10 is not.
            EXPECT_TRUE(x + 1 > extent->Left() && x < extent->Right() && y + 1 > extent->Top() &&
                        y < extent->Bottom())
                << "pixel " << x << ", " << y << " lies outside " << extent->Left() << ", "
                << extent->Top() << " - " << extent->Right() << ", " << extent->Bottom();
            // Stops at the first stray pixel, which would otherwise be followed by a message for
            // each further one.
            if (HasFailure()) return;
        }
    // A record that painted nothing would pass the loop without a single check, so at least one
    // painted pixel is required.
    EXPECT_GT(painting, 0) << "the record paints";
}

INSTANTIATE_TEST_SUITE_P(
    Records, LinkExtentTest,
    testing::Values(
        ExtentCase{"curve_label", LinkStyle(), LinkKind::kLink, nullptr},
        ExtentCase{"round_arrow", LinkStyle(), LinkKind::kLink,
                   [](LinkInfo&, linkkit::TestLink& link) { link.ArrowType(1); }},
        ExtentCase{"pushed_apart", LinkStyle(), LinkKind::kLink,
                   [](LinkInfo& info, linkkit::TestLink&) { info.Priority(6); }},
        ExtentCase{"broad", LinkStyle(int(LinkStyle::kBroad)), LinkKind::kLink,
                   [](LinkInfo& info, linkkit::TestLink& link) {
                       link.SetLinkWidth(0.9);
                       info.SetNeighborhood(true);
                   }},
        ExtentCase{"bold_neighbourhood", LinkStyle(int(LinkStyle::kBold)), LinkKind::kLink,
                   [](LinkInfo& info, linkkit::TestLink&) {
                       info.SetNeighborhood(true);
                       info.DeleteWidget().hot = true;
                   }},
        ExtentCase{"hot_widgets", LinkStyle(), LinkKind::kLink,
                   [](LinkInfo& info, linkkit::TestLink&) {
                       info.SourceWidget().hot = true;
                       info.DestWidget().hot = true;
                       info.LabelWidget().hot = true;
                       // Moves the label 40 right and 30 up at the layout after prepare, so the
                       // extent has to follow the label away from the curve.
                       info.LabelOffset(SPoint(40, -30));
                   }},
        ExtentCase{"guard", LinkStyle(int(LinkStyle::kLinear)), LinkKind::kLink,
                   [](LinkInfo&, linkkit::TestLink& link) {
                       link.SetGuard("$Checked");
                       link.guardLets = false;
                   }},
        ExtentCase{"out_stub", LinkStyle(), LinkKind::kOutStub,
                   [](LinkInfo& info, linkkit::TestLink&) { info.StubCount(12); }},
        ExtentCase{"in_stub", LinkStyle(), LinkKind::kInStub, nullptr}),
    [](testing::TestParamInfo<ExtentCase> const& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace plx
