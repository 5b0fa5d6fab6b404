// What views paint, compared with pictures checked in under tests/fixtures/platform/qt: views at
// fractional frames land at their exact positions, and opacity is applied by each view's own
// painting.
//
// To take new pictures after an intended change: PLX_UPDATE_PIXELS=1 plx_platform_qt_tests
// --gtest_filter='ViewPixel*', then look at them before committing.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QScreen>

#include <memory>

#include "platform/qt/PHostView.h"
#include "platform/qt/PView.h"
#include "support/PixelCompare.h"
#include "support/WidgetApplication.h"

namespace plx::platform {
namespace {

// Fills its bounds, and frames them when given a pen colour.
class Swatch : public PView {
public:
    Swatch(QRectF const& frame, QColor fill, QColor pen = QColor())
        : PView(frame), fill_(fill), pen_(pen) {}
    void SetFill(QColor fill) { fill_ = fill; }

protected:
    void Draw(QPainter& painter, QRectF const&) override {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillRect(Bounds(), fill_);
        if (pen_.isValid()) {
            painter.setPen(QPen(pen_, 1));
            painter.drawRect(Bounds().adjusted(0.5, 0.5, -0.5, -0.5));
            // Shapes of one view overlap without showing through each other at any opacity.
            painter.setBrush(pen_);
            painter.drawEllipse(QRectF(4, 4, 16, 16));
            painter.drawEllipse(QRectF(12, 4, 16, 16));
        }
    }

private:
    QColor fill_;
    QColor pen_;
};

class WhiteHost : public PHostView {
public:
    using PHostView::PHostView;

protected:
    void Draw(QPainter& painter, QRectF const&) override { painter.fillRect(Bounds(), Qt::white); }
};

class ViewPixelTest : public ::testing::Test {
protected:
    void SetUp() override { plx::test::WidgetApplication(); }

    QImage Grab(PView& host) { return host.grab().toImage(); }

    template <class View, class... Args>
    View* Add(PView& to, Args&&... args) {
        auto* view = new View(std::forward<Args>(args)...);
        to.AddSubview(std::unique_ptr<QWidget>(view));
        return view;
    }
};

TEST_F(ViewPixelTest, OverlappingViewsAtFractionalFramesAndHalfOpacity) {
    WhiteHost host(QRectF(0, 0, 160, 120));
    Add<Swatch>(host, QRectF(10.5, 10.25, 80, 60), QColor(200, 40, 40));
    auto* half = Add<Swatch>(host, QRectF(50.25, 30.75, 80, 60), QColor(40, 60, 200), Qt::black);
    half->SetOpacity(0.5);
    // Inside a half-opaque view, a view is half-opaque too.
    Add<Swatch>(*half, QRectF(40.5, 10.5, 30, 20), QColor(30, 160, 60));
    Add<Swatch>(host, QRectF(100.75, 70.5, 50.5, 40.25), QColor(240, 200, 40), Qt::black);
    plx::test::ExpectLooksLike(Grab(host),
                               plx::test::FixturePicture("platform/qt", "views_overlapping"));
}

TEST_F(ViewPixelTest, FractionalStepsAndShiftedBounds) {
    WhiteHost host(QRectF(0, 0, 160, 120));
    // Thin bars a quarter pixel further right each: their edges blend by how far they reach.
    for (int i = 0; i < 12; ++i) {
        Add<Swatch>(host, QRectF(10 + i * 11.25, 10, 1.5, 40), Qt::black);
    }
    // A view whose bounds start left of its frame shows its content moved right.
    auto* shifted = Add<Swatch>(host, QRectF(5.5, 60.25, 140, 50), QColor(220, 220, 220));
    shifted->SetBoundsOrigin(QPointF(-3.25, 0));
    Add<Swatch>(*shifted, QRectF(0, 10, 60.5, 30), QColor(200, 40, 40), Qt::black);
    plx::test::ExpectLooksLike(Grab(host),
                               plx::test::FixturePicture("platform/qt", "views_fractional"));
}

// What the window shows, painted bit by bit into its backing store, is what the views paint
// afresh, however their moves and changes fall between paints: a view moved is repainted whole,
// so it need not ask again for a change made before that paint, and one changed after it asks.
TEST_F(ViewPixelTest, AViewMovedOrChangedShowsInItsWindowAsItPaints) {
    WhiteHost host(QRectF(0, 0, 160, 120));
    auto* swatch = Add<Swatch>(host, QRectF(10, 10, 40, 30), QColor(200, 40, 40));
    auto* inner = Add<Swatch>(*swatch, QRectF(5, 5, 10, 10), QColor(30, 160, 60));
    host.show();
    auto expectShown = [&](char const* step) {
        SCOPED_TRACE(step);
        for (int turn = 0; turn < 4; ++turn) QCoreApplication::processEvents();
        QImage const shown = host.screen()->grabWindow(host.winId()).toImage();
        EXPECT_TRUE(shown.convertToFormat(QImage::Format_RGB32) ==
                    Grab(host).convertToFormat(QImage::Format_RGB32));
    };
    expectShown("shown");
    swatch->SetFrameOrigin(QPointF(60, 50));
    swatch->SetFill(QColor(40, 60, 200));
    swatch->UpdateUnlessPending();
    inner->SetFill(QColor(240, 200, 40));
    inner->UpdateUnlessPending();
    expectShown("moved and changed before the next paint");
    swatch->SetFill(QColor(40, 160, 160));
    swatch->UpdateUnlessPending();
    expectShown("changed where it stands after that paint");
    inner->SetFill(QColor(0, 0, 0));
    inner->UpdateUnlessPending();
    expectShown("a view inside it changed");
}

}  // namespace
}  // namespace plx::platform
