// What links look like, compared with pictures checked in under tests/fixtures/links
// (support/PixelCompare.h says how closely): a curved link with arrowhead and label, a round
// arrowhead, a broad ribbon, a neighbourhood link with its buttons, an out-stub with its count
// and a guard marker.
//
// To take new pictures after an intended change: PLX_UPDATE_PIXELS=1 plx_drawing_links_tests
// --gtest_filter='LinkPixel*', then look at them before committing.

#include <gtest/gtest.h>

#include <QImage>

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

constexpr int kWidth = 240;
constexpr int kHeight = 160;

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
            std::unique_ptr<DC> dc = offscreen.CreateDC();
            paint::Fill(dc.get(), SRect(0, 0, kWidth, kHeight), PColor::White());
            paint::Fill(dc.get(), info.SourceRect(), PColor::Gray(14));
            if (info.Kind() == LinkKind::kLink)
                paint::Fill(dc.get(), info.DestRect(), PColor::Gray(14));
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
    link->ArrowType(1);
    ExpectLooksLike(Render(), "round_arrow");
}

TEST_F(LinkPixelTest, BroadRibbon) {
    Link(SRect(150, 100, 210, 130), LinkStyle(int(LinkStyle::kBroad)));
    link->SetLinkWidth(0.5);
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
    link->guardLets = false;
    ExpectLooksLike(Render(), "guard");
}

}  // namespace
}  // namespace plx
