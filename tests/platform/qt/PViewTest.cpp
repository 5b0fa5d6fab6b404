/*
 * Checks how a view tree on top of QWidget places, stacks, owns, paints and hit-tests its views.
 * Most tests build a small tree, change it through the view calls or Qt's own, then compare
 * geometry, parents, responders or grabbed pixels with worked values. Rounding, stacking and
 * opacity run from tables of rows; the other cases share one fixture. Ownership follows the form
 * of the add: a view passed as a unique_ptr belongs to its superview, while one passed by
 * reference stays with the test, so declaration order decides which object dies first.
 */
#include "platform/qt/PView.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Questions.h"
#include "platform/qt/ViewTestKit.h"
#include "support/CaseName.h"
#include "support/VisibilityEvents.h"

namespace plx::platform {
namespace {

using test::operator<<;

// The frame is what the caller asks for in fractions; geometry is the whole-pixel rectangle Qt
// gets, and shift is the part of the corner lost by rounding down, which painting adds back.
struct FrameRow {
    char const* label;
    QRectF frame;
    QRect geometry;
    QPointF shift;
};

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Left and top round down, right and bottom round up, and the size is their difference. In
// "fractional", x runs from 10.25 to 40.75, so pixels 10 to 41 make a width of 31 with 0.25 left
// over. In "negative", -3.5 to 1.5 becomes -4 to 2, width 6, and the shift stays positive at 0.5.
FrameRow const kFrameRows[] = {
    {"whole", {10, 20, 30, 40}, {10, 20, 30, 40}, {0, 0}},
    {"fractional", {10.25, 20.5, 30.5, 10.25}, {10, 20, 31, 11}, {0.25, 0.5}},
    {"fraction_crosses_a_pixel", {0.9, 0.9, 0.2, 0.2}, {0, 0, 2, 2}, {0.9, 0.9}},
    {"negative", {-3.5, -0.25, 5, 5}, {-4, -1, 6, 6}, {0.5, 0.75}},
    {"empty_at_fraction", {2.5, 2.5, 0, 0}, {2, 2, 1, 1}, {0.5, 0.5}},
    {"nan_reads_as_zero", {kNaN, 3, kNaN, 4}, {0, 3, 0, 4}, {0, 0}},
    {"huge_saturates", {1e300, 0, 1e300, 1}, {QWIDGETSIZE_MAX, 0, 0, 1}, {0, 0}},
};

class FrameTest : public ::testing::TestWithParam<FrameRow> {
protected:
    // Qt allows widgets only once a QApplication exists, so this call sits in SetUp, ahead of each
    // test body that builds them.
    void SetUp() override { plx::test::WidgetApplication(); }
};

TEST_P(FrameTest, RoundsOutwardAndShiftsPainting) {
    FrameRow const& row = GetParam();
    PView root;
    auto* view = new PView(row.frame);
    // The root takes ownership here and deletes the view at the end of the test; the raw pointer
    // is only for looking at it.
    root.AddSubview(std::unique_ptr<QWidget>(view));
    EXPECT_EQ(view->geometry(), row.geometry);
    EXPECT_NEAR(view->PaintShift().x(), row.shift.x(), 1e-9);
    EXPECT_NEAR(view->PaintShift().y(), row.shift.y(), 1e-9);
    // The content lands where the frame says: the view's origin is the frame's corner.
    QPointF origin = QPointF(view->geometry().topLeft()) + view->ToWidget(QPointF(0, 0));
    // NaN is unequal to itself, so the first half skips the NaN row, and the bound skips the 1e300
    // row. In both the frame was replaced or clamped, so the origin can't match what was asked.
    if (row.frame.x() == row.frame.x() && std::fabs(row.frame.x()) < 1e6) {
        EXPECT_NEAR(origin.x(), row.frame.x(), 1e-9);
        EXPECT_NEAR(origin.y(), row.frame.y(), 1e-9);
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, FrameTest, ::testing::ValuesIn(kFrameRows), test::CaseName());

class ViewTreeTest : public ::testing::Test {
protected:
    void SetUp() override { plx::test::WidgetApplication(); }
    // A fixture member outlives the locals of a test body, so the views and responders given this
    // log can't outlast it.
    kit::EventLog log;
};

TEST_F(ViewTreeTest, SubviewsPlaceAgainstTheirSuperviewsShiftAndBounds) {
    PView root(QRectF(0, 0, 200, 200));
    auto* outer = new PView(QRectF(10.5, 0, 100, 100));
    auto* inner = new PView(QRectF(0.75, 2, 5, 5));
    root.AddSubview(std::unique_ptr<QWidget>(outer));
    // The outer view sits at pixel 10 with a shift of 0.5, so the inner left edge is 0.75 + 0.5 =
    // 1.25 and its right edge 6.25. That rounds to pixels 1 to 7, width 6.
    outer->AddSubview(std::unique_ptr<QWidget>(inner));
    // 0.75 in the outer view is 1.25 in its pixels.
    EXPECT_EQ(inner->geometry(), QRect(1, 2, 6, 5));
    EXPECT_EQ(inner->PaintShift(), QPointF(0.25, 0));
    EXPECT_EQ(inner->ConvertToWindow(QPointF(0, 0)), QPointF(11.25, 2));

    // With a whole origin the outer shift is gone, so the inner view must be placed again although
    // its own frame did not change: 0.75 to 5.75 covers pixels 0 to 6.
    outer->SetFrameOrigin(QPointF(10, 0));
    EXPECT_EQ(inner->geometry(), QRect(0, 2, 6, 5));
    EXPECT_EQ(inner->PaintShift(), QPointF(0.75, 0));

    // The bounds origin is subtracted from what lies inside: x is 0.75 + 4.5 = 5.25 and y is 2 -
    // 10 = -8. The outer view's window x of 10 makes that 15.25, and converting from the window
    // undoes the same steps.
    outer->SetBoundsOrigin(QPointF(-4.5, 10));
    EXPECT_EQ(inner->ConvertToWindow(QPointF(0, 0)), QPointF(15.25, -8));
    EXPECT_EQ(inner->geometry(), QRect(5, -8, 6, 5));
    EXPECT_EQ(outer->ConvertFromWindow(QPointF(15.25, -8)), QPointF(0.75, 2));
    EXPECT_EQ(inner->ConvertPoint(QPointF(0.75, 2), outer), QPointF(0, 0));
}

TEST_F(ViewTreeTest, GeometrySetByQtBecomesTheFrame) {
    // A root view in a Qt layout: the layout places it, and its frame follows.
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(7, 9, 0, 0);
    // The starting frame is fractional on purpose: the layout must replace it, and the shift has
    // to drop to zero with it. The margins leave 200 - 7 = 193 by 100 - 9 = 91. Adding the view to
    // the layout makes the window its parent, which deletes it.
    auto* root = new PView(QRectF(1.5, 1.5, 10, 10));
    layout->addWidget(root);
    window.resize(200, 100);
    window.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(root->Frame(), QRectF(7, 9, 193, 91));
    EXPECT_EQ(root->PaintShift(), QPointF(0, 0));
}

// Paints nothing; notes where the painter puts the view's origin on the device and what it was
// asked to paint.
class ProbeView : public PView {
public:
    using PView::PView;
    // Each Draw appends one entry to each of the four lists, so back() describes the latest paint
    // even when a test has cleared only some of them.
    std::vector<QPointF> origins;
    std::vector<QRectF> dirty;
    std::vector<bool> sawFarCorner;
    std::vector<bool> mayAsk;

protected:
    void Draw(QPainter& painter, QRectF const& dirtyRect) override {
        mayAsk.push_back(MayAskUser());
        // The device transform includes the offset of the view within whatever is being grabbed,
        // so this gives the view's origin in the grabbed widget rather than in the view itself.
        origins.push_back(painter.deviceTransform().map(QPointF(0, 0)));
        dirty.push_back(dirtyRect);
        // The probed square lies inside a 40 by 40 view but far from its top left, so it tells a
        // full repaint from one confined to that corner.
        sawFarCorner.push_back(NeedsToDrawRect(QRectF(30, 30, 2, 2)));
    }
};

TEST_F(ViewTreeTest, DrawsInViewCoordinatesShiftedByTheRemainder) {
    kit::HostWindow<> shown(QSize(100, 100));
    auto* probe = new ProbeView(QRectF(10.25, 5.5, 40, 40));
    shown.host->AddSubview(std::unique_ptr<QWidget>(probe));
    // The view's origin now lies at 0.25 - 2 = -1.75 in its own widget, so from pixel 10 it lands
    // at 8.25. Seen the other way, the widget's left edge is x = 1.75 in view coordinates, and its
    // top is -0.5. The frame spans 41 pixels each way after rounding out.
    probe->SetBoundsOrigin(QPointF(2, 0));
    // A grab paints before it returns, so the probe can be read without running the event loop.
    shown.host->grab();
    ASSERT_FALSE(probe->origins.empty());
    // The frame's corner, less the bounds origin: exactly, not rounded.
    EXPECT_EQ(probe->origins.back(), QPointF(8.25, 5.5));
    // The whole widget was painted: its pixels, in view coordinates.
    EXPECT_EQ(probe->dirty.back(), QRectF(1.75, -0.5, 41, 41));
    EXPECT_TRUE(probe->sawFarCorner.back());
}

// Painting never waits on the user: nothing a view draws may put a question, on the main thread
// as it is.
TEST_F(ViewTreeTest, PaintingPutsNoQuestion) {
    kit::HostWindow<> shown(QSize(100, 100));
    auto* probe = new ProbeView(QRectF(10, 10, 40, 40));
    shown.host->AddSubview(std::unique_ptr<QWidget>(probe));
    // Asking must be allowed beforehand, or the refusal seen during the paint would prove nothing
    // about painting.
    ASSERT_TRUE(MayAskUser());
    shown.host->grab();
    ASSERT_FALSE(probe->mayAsk.empty());
    EXPECT_FALSE(probe->mayAsk.back());
    EXPECT_TRUE(MayAskUser()) << "only while it paints";
}

TEST_F(ViewTreeTest, NeedsDisplayInARectPaintsAroundIt) {
    kit::HostWindow<> shown(QSize(100, 100));
    auto* probe = new ProbeView(QRectF(10.25, 5.5, 40, 40));
    shown.host->AddSubview(std::unique_ptr<QWidget>(probe));
    // Lets the first, full paint happen now. Left pending, it would merge with the small update
    // below and the far corner would count as needing paint.
    QCoreApplication::processEvents();
    probe->dirty.clear();
    probe->sawFarCorner.clear();
    probe->SetNeedsDisplayInRect(QRectF(3, 3, 2, 2));
    QCoreApplication::processEvents();
    ASSERT_FALSE(probe->dirty.empty());
    // Containment rather than equality, since the update is rounded out to whole pixels: with the
    // 0.25 shift, x from 3 to 5 becomes 3.25 to 5.25 and touches pixels 3 to 6.
    EXPECT_TRUE(probe->dirty.back().contains(QRectF(3, 3, 2, 2)));
    EXPECT_FALSE(probe->sawFarCorner.back());
}

// One call on the root. The view must be one of a to d, since those are the ones the test makes;
// relativeTo may also be 'x', a view that is never added to the root. With '-' the order is
// ignored.
struct Step {
    char view;
    Order order;
    char relativeTo;  // 0: none; '-': the view is set aside instead
};

struct OrderRow {
    char const* label;
    std::vector<Step> steps;
    // The last letter is the front-most view. It must not be empty, because the hit check takes
    // that last letter with size() - 1.
    std::string backToFront;
};

// Each row replays its steps from an empty root. In "above_a_sibling_past_one_set_aside", abc
// loses b, leaving ac, and d goes right above a to give adc: the view set aside is still a Qt
// child but must not count as a neighbour. A stranger as sibling falls back to the plain rule, so
// Below sends c to the back.
OrderRow const kOrderRows[] = {
    {"added_in_front",
     {{'a', Order::Above, 0}, {'b', Order::Above, 0}, {'c', Order::Above, 0}},
     "abc"},
    {"added_again_comes_to_front",
     {{'a', Order::Above, 0},
      {'b', Order::Above, 0},
      {'c', Order::Above, 0},
      {'a', Order::Above, 0}},
     "bca"},
    {"below_without_sibling_goes_to_back",
     {{'a', Order::Above, 0}, {'b', Order::Above, 0}, {'c', Order::Below, 0}},
     "cab"},
    {"above_a_sibling",
     {{'a', Order::Above, 0},
      {'b', Order::Above, 0},
      {'c', Order::Above, 0},
      {'d', Order::Above, 'a'}},
     "adbc"},
    {"above_the_front_sibling",
     {{'a', Order::Above, 0}, {'b', Order::Above, 0}, {'c', Order::Above, 'b'}},
     "abc"},
    {"below_a_sibling",
     {{'a', Order::Above, 0},
      {'b', Order::Above, 0},
      {'c', Order::Above, 0},
      {'d', Order::Below, 'b'}},
     "adbc"},
    {"moved_below_itself_stays",
     {{'a', Order::Above, 0}, {'b', Order::Above, 0}, {'b', Order::Below, 'b'}},
     "ab"},
    {"existing_moved_above_its_follower",
     {{'a', Order::Above, 0},
      {'b', Order::Above, 0},
      {'c', Order::Above, 0},
      {'a', Order::Above, 'b'}},
     "bac"},
    {"relative_to_a_stranger_counts_as_none",
     {{'a', Order::Above, 0}, {'b', Order::Above, 0}, {'c', Order::Below, 'x'}},
     "cab"},
    {"above_a_sibling_past_one_set_aside",
     {{'a', Order::Above, 0},
      {'b', Order::Above, 0},
      {'c', Order::Above, 0},
      {'b', Order::Above, '-'},
      {'d', Order::Above, 'a'}},
     "adc"},
    {"set_aside_then_added_above_a_sibling",
     {{'a', Order::Above, 0},
      {'b', Order::Above, 0},
      {'c', Order::Above, 0},
      {'a', Order::Above, '-'},
      {'a', Order::Above, 'b'}},
     "bac"},
};

class SubviewOrderTest : public ::testing::TestWithParam<OrderRow> {
protected:
    void SetUp() override { plx::test::WidgetApplication(); }
};

// Joins the object names in the order Subviews gives, which the tests expect to be back to front.
// A view without a name adds nothing to the string, so tests that use this name their views.
std::string Names(PView const& view) {
    std::string names;
    for (QWidget* w : view.Subviews()) names += w->objectName().toStdString();
    return names;
}

TEST_P(SubviewOrderTest, StacksAsAsked) {
    OrderRow const& row = GetParam();
    PView root(QRectF(0, 0, 100, 100));
    PView stranger;
    stranger.setObjectName(QStringLiteral("x"));
    // The map owns the views and the root only borrows them. Declared after the root, the map is
    // destroyed first, and each view leaves its Qt parent as it goes.
    std::map<char, std::unique_ptr<PView>> views;
    for (char name : std::string("abcd")) {
        // All views get the same frame, so a point in one is in each of them and the hit test
        // below depends on stacking alone.
        views[name] = std::make_unique<PView>(QRectF(0, 0, 50, 50));
        views[name]->setObjectName(QString(QChar(name)));
    }
    for (Step const& step : row.steps) {
        if (step.relativeTo == '-') {
            // Null because the root does not own the view, so there is no ownership to hand back.
            EXPECT_EQ(views[step.view]->SetAside(), nullptr);
            continue;
        }
        QWidget const* relative = step.relativeTo == 'x' ? &stranger
                                  : step.relativeTo      ? views[step.relativeTo].get()
                                                         : nullptr;
        root.AddSubview(*views[step.view], step.order, relative);
    }
    EXPECT_EQ(Names(root), row.backToFront);
    // The hit test agrees: the front-most view at a point takes it.
    QWidget* hit = root.HitTest(QPointF(10, 10));
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->objectName().toStdString(), row.backToFront.substr(row.backToFront.size() - 1));
}

INSTANTIATE_TEST_SUITE_P(Rows, SubviewOrderTest, ::testing::ValuesIn(kOrderRows), test::CaseName());

TEST_F(ViewTreeTest, SetSubviewsTakesOnlyThePresentSubviews) {
    PView root(QRectF(0, 0, 100, 100));
    PView a, b, c, other;
    a.setObjectName(QStringLiteral("a"));
    b.setObjectName(QStringLiteral("b"));
    c.setObjectName(QStringLiteral("c"));
    for (PView* v : {&a, &b, &c}) root.AddSubview(*v);
    QLineEdit field;
    field.setObjectName(QStringLiteral("f"));
    root.AddSubview(field);

    root.SetSubviews({&c, &field, &a, &b});
    EXPECT_EQ(Names(root), "cfab");

    // Starts after the valid call, so the count below covers only the three refused ones, one line
    // each.
    Log::Capture logged;
    root.SetSubviews({&a, &b});                      // one missing
    root.SetSubviews({&a, &b, &c, &field, &other});  // one too many
    // This list has four entries, as many as there are subviews, so comparing sizes alone would
    // let it through; the repeated view and the missing field must be noticed.
    root.SetSubviews({&a, &a, &b, &c});              // one twice, one missing
    EXPECT_EQ(Names(root), "cfab");
    EXPECT_EQ(logged.Lines().size(), 3u);
}

TEST_F(ViewTreeTest, OwnedSubviewsGoWithTheirSuperviewBorrowedOnesStay) {
    // Declared outside the inner block so that it outlives the root, which shows that a borrowed
    // view is let go rather than deleted.
    PView borrowed;
    // A QPointer turns null when its object is deleted, which lets the test see the deletion
    // without touching freed memory.
    QPointer<PView> owned = new PView;
    QPointer<PView> ownedInner;
    {
        PView root;
        root.AddSubview(std::unique_ptr<QWidget>(owned.data()));
        root.AddSubview(borrowed);
        ownedInner = new PView;
        borrowed.AddSubview(std::unique_ptr<QWidget>(ownedInner.data()));
        // Adding again by reference does not take the ownership back.
        root.AddSubview(*owned);
        EXPECT_EQ(borrowed.NextResponder(), &root);
    }
    EXPECT_TRUE(owned.isNull());
    EXPECT_EQ(borrowed.parentWidget(), nullptr);
    EXPECT_EQ(borrowed.NextResponder(), nullptr);
    // The inner view belongs to the borrowed one, which is still alive, so the end of the root
    // must not reach it.
    EXPECT_FALSE(ownedInner.isNull());
}

TEST_F(ViewTreeTest, RemovingHandsBackWhatTheSuperviewOwned) {
    PView root;
    PView borrowed;
    auto* owned = new PView;
    root.AddSubview(std::unique_ptr<QWidget>(owned));
    root.AddSubview(borrowed);
    // Ownership comes back to the caller here; the view is now deleted when this pointer goes.
    std::unique_ptr<QWidget> back = owned->RemoveFromSuperview();
    EXPECT_EQ(back.get(), owned);
    EXPECT_EQ(owned->parentWidget(), nullptr);
    // Being a subview sets this attribute, so removal has to clear it or the view would get no
    // mouse events as a window of its own.
    EXPECT_FALSE(owned->testAttribute(Qt::WA_TransparentForMouseEvents));
    // Null says only that the root did not own the view; it was still removed, as its parent
    // shows.
    EXPECT_EQ(borrowed.RemoveFromSuperview(), nullptr);
    EXPECT_EQ(borrowed.parentWidget(), nullptr);
    EXPECT_TRUE(root.Subviews().empty());
    // A view removed from nowhere, or from a view that is not its superview, stays.
    EXPECT_EQ(borrowed.RemoveFromSuperview(), nullptr);
    EXPECT_EQ(root.RemoveSubview(borrowed), nullptr);
}

// An item view recycled as the map scrolls stays a hidden Qt child of the map, so that installing
// it there again changes no Qt parent; it is no subview meanwhile, and its owner keeps it.
TEST_F(ViewTreeTest, AViewSetAsideStaysAHiddenChildThatIsNoSubview) {
    // These three are declared before the host window so that they outlive it and their state can
    // be checked after it is gone.
    PView other;
    PView view;
    PView hiddenBefore;
    hiddenBefore.hide();
    {
        kit::HostWindow<> shown(QSize(100, 100));
        PView& root = *shown.host;
        root.AddSubview(view);
        root.AddSubview(hiddenBefore);
        EXPECT_EQ(view.SetAside(), nullptr);
        EXPECT_EQ(hiddenBefore.SetAside(), nullptr);
        EXPECT_TRUE(view.IsSetAside());
        EXPECT_EQ(view.parentWidget(), &root);
        EXPECT_TRUE(view.isHidden());
        EXPECT_EQ(view.Superview(), nullptr);
        EXPECT_EQ(view.Host(), nullptr);
        EXPECT_EQ(view.NextResponder(), nullptr);
        EXPECT_TRUE(root.Subviews().empty());
        EXPECT_EQ(root.HitTest(QPointF(1, 1)), &root);
        EXPECT_EQ(view.RemoveFromSuperview(), nullptr);
        EXPECT_EQ(root.RemoveSubview(view), nullptr);
        EXPECT_EQ(view.parentWidget(), &root) << "removing what is no subview changes nothing";

        // Adding again undoes the hiding that SetAside did, but not hiding that came before it, so
        // the two views end up different.
        root.AddSubview(view);
        root.AddSubview(hiddenBefore);
        EXPECT_FALSE(view.IsSetAside());
        EXPECT_FALSE(view.isHidden());
        EXPECT_TRUE(hiddenBefore.isHidden()) << "hidden before it was set aside";
        EXPECT_EQ(view.Superview(), &root);
        EXPECT_EQ(view.NextResponder(), &root);
        EXPECT_EQ(root.Subviews().size(), 2u);

        // Set aside in one view and added to another, it moves there.
        view.SetAside();
        other.AddSubview(view);
        EXPECT_EQ(view.parentWidget(), &other);
        EXPECT_EQ(view.Superview(), &other);
        EXPECT_FALSE(view.isHidden());
        root.AddSubview(view);
        // Set aside just before the host goes. Qt deletes the children a dying widget still has,
        // and this view is on the stack, so the host must release it even though it is no longer a
        // subview.
        view.SetAside();
    }
    // The view it was set aside in went; the view itself is its owner's still, and shows once
    // added again.
    EXPECT_EQ(view.parentWidget(), nullptr);
    EXPECT_EQ(hiddenBefore.parentWidget(), nullptr);
    other.AddSubview(view);
    EXPECT_EQ(view.Superview(), &other);
    EXPECT_FALSE(view.isHidden());
}

// A map parks the item views a scroll left over: shown still, beyond the map, where nothing of
// them is drawn or found, even as its frame changes; added again, a view is placed at its frame
// without Qt hiding or showing it in between.
TEST_F(ViewTreeTest, AParkedViewWaitsShownBeyondItsParentAndComesBackByBeingPlaced) {
    kit::RecordingView view("parked", QRectF(10, 20, 30, 40), log, Qt::red);
    plx::test::VisibilityEvents events;
    kit::HostWindow<> shown(QSize(100, 100));
    PView& root = *shown.host;
    root.AddSubview(view);
    // The pixel (20, 30) lies within the frame, which spans 10 to 40 by 20 to 60. Finding red here
    // first gives meaning to the later checks that it is gone.
    ASSERT_EQ(shown.window.grab().toImage().pixelColor(20, 30), QColor(Qt::red));
    // Installed after the first showing, so the counts cover only parking, the change of frame and
    // the return.
    view.installEventFilter(&events);

    EXPECT_EQ(view.SetAside(PView::Aside::kParked), nullptr);
    EXPECT_TRUE(view.IsSetAside());
    EXPECT_TRUE(view.IsParked());
    EXPECT_FALSE(view.isHidden());
    EXPECT_EQ(view.parentWidget(), &root);
    EXPECT_EQ(view.Superview(), nullptr);
    EXPECT_TRUE(root.Subviews().empty());
    EXPECT_EQ(view.Frame(), QRectF(10, 20, 30, 40)) << "its frame is kept";
    EXPECT_FALSE(view.geometry().intersects(root.rect()));
    EXPECT_EQ(root.childAt(QPoint(20, 30)), nullptr);
    EXPECT_EQ(root.HitTest(QPointF(20, 30)), &root);
    EXPECT_NE(shown.window.grab().toImage().pixelColor(20, 30), QColor(Qt::red));

    // The map gives it the next note's frame before adding it: it waits beyond the map still.
    view.SetFrame(QRectF(50, 60, 20, 30));
    EXPECT_TRUE(view.IsParked());
    EXPECT_FALSE(view.geometry().intersects(root.rect()));
    EXPECT_EQ(view.geometry().size(), QSize(20, 30));
    EXPECT_NE(shown.window.grab().toImage().pixelColor(60, 70), QColor(Qt::red));

    root.AddSubview(view);
    EXPECT_FALSE(view.IsSetAside());
    EXPECT_FALSE(view.IsParked());
    EXPECT_EQ(view.Superview(), &root);
    EXPECT_EQ(view.geometry(), QRect(50, 60, 20, 30));
    EXPECT_EQ(shown.window.grab().toImage().pixelColor(60, 70), QColor(Qt::red));
    EXPECT_NE(shown.window.grab().toImage().pixelColor(20, 30), QColor(Qt::red));
    // Hiding and showing again would leave the same final picture, so only these counts tell
    // placing from a hide and show.
    EXPECT_EQ(events.shows, 0);
    EXPECT_EQ(events.hides, 0);
    view.removeEventFilter(&events);
}

// Parked, a view holding the keyboard focus would keep taking keys out of sight, and one hidden
// would be shown again: both are hidden instead, as Qt hides (and moves the focus on from) any.
TEST_F(ViewTreeTest, AViewHoldingTheFocusOrHiddenIsHiddenRatherThanParked) {
    PView focused(QRectF(0, 0, 10, 10));
    PView hidden(QRectF(20, 0, 10, 10));
    kit::HostWindow<> shown(QSize(100, 100));
    PView& root = *shown.host;
    root.AddSubview(focused);
    root.AddSubview(hidden);
    hidden.hide();
    // Qt reports a focus widget only in the active window, so without this the view would not
    // count as holding the focus.
    ASSERT_TRUE(kit::Activate(shown.window));
    focused.setFocusPolicy(Qt::StrongFocus);
    focused.setFocus();
    ASSERT_EQ(QApplication::focusWidget(), &focused);

    focused.SetAside(PView::Aside::kParked);
    hidden.SetAside(PView::Aside::kParked);
    EXPECT_TRUE(focused.IsSetAside());
    // Both views asked to be parked. IsSetAside holds for either way of waiting, so IsParked is
    // what shows that hiding was chosen instead.
    EXPECT_FALSE(focused.IsParked());
    EXPECT_TRUE(focused.isHidden());
    EXPECT_FALSE(hidden.IsParked());
    EXPECT_TRUE(hidden.isHidden());
}

// The superview is kept as found for the Qt parent: whatever changes that parent, through the
// views' calls or Qt's own, is seen at once, and so is the host at the root.
TEST_F(ViewTreeTest, TheSuperviewFollowsEveryChangeOfQtParent) {
    kit::HostWindow<> shown(QSize(100, 100));
    PHostView& host = *shown.host;
    PView middle;
    PView view;
    QWidget plain;
    host.AddSubview(middle);
    middle.AddSubview(view);
    EXPECT_EQ(view.Superview(), &middle);
    EXPECT_EQ(view.Host(), &host);

    // Goes round the view calls through QWidget::setParent, so the superview has to be worked out
    // from the present parent rather than noted by AddSubview.
    view.setParent(&plain);
    EXPECT_EQ(view.Superview(), nullptr) << "a widget that is no view";
    EXPECT_EQ(view.Host(), nullptr);
    view.setParent(&host);
    EXPECT_EQ(view.Superview(), &host);
    EXPECT_EQ(view.Host(), &host);
    view.setParent(nullptr);
    EXPECT_EQ(view.Superview(), nullptr);
    {
        PView gone;
        view.setParent(&gone);
        EXPECT_EQ(view.Superview(), &gone);
        view.setParent(nullptr);
    }
    // A widget that is no view, made where that view was, is no superview.
    alignas(std::max_align_t) unsigned char place[std::max(sizeof(PView), sizeof(QWidget))];
    auto* first = new (place) PView;
    view.setParent(first);
    EXPECT_EQ(view.Superview(), first);
    view.setParent(nullptr);
    // Placement new owns nothing, so the destructor is called by hand. The view was detached
    // first, because a dying parent deletes its children and this one is on the stack.
    first->~PView();
    auto* second = new (place) QWidget;
    view.setParent(second);
    // Confirms that the address really was reused; otherwise the null superview would not test a
    // stale match.
    EXPECT_EQ(static_cast<void*>(second), static_cast<void*>(first));
    EXPECT_EQ(view.Superview(), nullptr);
    view.setParent(nullptr);
    second->~QWidget();
}

TEST_F(ViewTreeTest, AViewItsSuperviewOwnsIsRemovedRatherThanSetAside) {
    PView root;
    auto* owned = new PView;
    root.AddSubview(std::unique_ptr<QWidget>(owned));
    // Setting aside leaves a view to an owner other than the superview. Here there is none, so the
    // view is detached and its ownership handed to the caller, as in a removal.
    std::unique_ptr<QWidget> back = owned->SetAside();
    EXPECT_EQ(back.get(), owned);
    EXPECT_FALSE(owned->IsSetAside());
    EXPECT_EQ(owned->parentWidget(), nullptr);
    PView loose;
    EXPECT_EQ(loose.SetAside(), nullptr);
    EXPECT_FALSE(loose.IsSetAside());
}

TEST_F(ViewTreeTest, AViewCannotHoldItselfOrItsAncestor) {
    PView root;
    PView child;
    root.AddSubview(child);
    Log::Capture logged;
    // Either call would close a loop in the parent chain. Both are refused with one logged line
    // and leave the parents as they were.
    child.AddSubview(root);
    child.AddSubview(child);
    EXPECT_EQ(root.parentWidget(), nullptr);
    EXPECT_EQ(child.parentWidget(), &root);
    EXPECT_EQ(logged.Lines().size(), 2u);
}

TEST_F(ViewTreeTest, SubviewsTakeNoMouseEventsFromQtButKeepTheirVisibility) {
    PView root;
    PView shown;
    PView hidden;
    hidden.hide();
    root.AddSubview(shown);
    root.AddSubview(hidden);
    EXPECT_TRUE(shown.testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_FALSE(root.testAttribute(Qt::WA_TransparentForMouseEvents));
    // Qt hides a widget whenever its parent changes, so adding must show it again, but only if it
    // had not been hidden on purpose.
    EXPECT_FALSE(shown.isHidden());
    EXPECT_TRUE(hidden.isHidden());
    // Made inside a view, a view is its subview too.
    auto* made = new PView(QRectF(1, 1, 2, 2), &root);
    EXPECT_TRUE(made->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_EQ(made->NextResponder(), &root);
}

TEST_F(ViewTreeTest, MovingToAnotherSuperviewKeepsAControllerInTheChain) {
    PView first;
    PView second;
    PView view;
    kit::RecordingResponder controller("controller", log);
    first.AddSubview(view);
    EXPECT_EQ(view.NextResponder(), &first);
    view.SetNextResponder(&controller);
    // The chain now runs from view to controller to first. Moving the view must change the
    // controller's link, the one that pointed at the old superview, and leave the view's own link
    // alone.
    controller.SetNextResponder(&first);
    second.AddSubview(view);
    EXPECT_EQ(view.NextResponder(), &controller);
    EXPECT_EQ(controller.NextResponder(), &second);
    second.RemoveSubview(view);
    EXPECT_EQ(controller.NextResponder(), nullptr);
}

TEST_F(ViewTreeTest, HitTestClaimsTheFrameWithItsLeftAndTopEdges) {
    PView root(QRectF(0, 0, 100, 100));
    // The frame covers 10.5 up to but not including 30.5, while its pixels run from 10 to 31. Both
    // 10.4 and 30.5 fall on the widget's pixels yet miss the view, so hits go by the frame and not
    // by the rounded geometry.
    auto* view = new PView(QRectF(10.5, 10.5, 20, 20));
    root.AddSubview(std::unique_ptr<QWidget>(view));
    EXPECT_EQ(root.HitTest(QPointF(10.5, 10.5)), view);
    EXPECT_EQ(root.HitTest(QPointF(30.49, 30.49)), view);
    EXPECT_EQ(root.HitTest(QPointF(30.5, 20)), &root);
    EXPECT_EQ(root.HitTest(QPointF(10.4, 20)), &root);
    EXPECT_EQ(root.HitTest(QPointF(100, 50)), nullptr);
    view->hide();
    EXPECT_EQ(root.HitTest(QPointF(20, 20)), &root);
    // A subview reaching outside its superview is not hit there.
    view->show();
    // The frame now reaches to 140, past the root's edge at 100. The point (105, 105) is inside
    // the frame but outside the root, so nothing takes it.
    view->SetFrame(QRectF(90, 90, 50, 50));
    EXPECT_EQ(root.HitTest(QPointF(95, 95)), view);
    EXPECT_EQ(root.HitTest(QPointF(105, 105)), nullptr);
}

TEST_F(ViewTreeTest, HitTestFindsWidgetsThatAreNotViews) {
    PView root(QRectF(0, 0, 100, 100));
    auto* item = new PView(QRectF(10.5, 10, 80, 80));
    root.AddSubview(std::unique_ptr<QWidget>(item));
    auto* field = new QLineEdit;
    item->AddSubview(std::unique_ptr<QWidget>(field));
    // A plain widget keeps no fractional frame of its own, so its superview sets it. The item's
    // shift of 0.5 moves the field to 5.5 to 45.5, which covers pixels 5 to 46, width 41.
    item->SetSubviewFrame(*field, QRectF(5, 5, 40, 20));
    EXPECT_EQ(field->geometry(), QRect(5, 5, 41, 20));
    EXPECT_EQ(root.HitTest(QPointF(20, 20)), field);
    EXPECT_EQ(root.HitTest(QPointF(20, 50)), item);
    // The field follows the item's bounds.
    item->SetBoundsOrigin(QPointF(0, 10));
    EXPECT_EQ(field->geometry(), QRect(5, -5, 41, 20));
}

struct OpacityRow {
    char const* label;
    double set;
    double kept;
};

// Comparisons with NaN are false, so clamping alone would not settle that row; it has a fixed
// answer, fully opaque.
OpacityRow const kOpacityRows[] = {
    {"half", 0.5, 0.5},
    {"below_zero", -1, 0},
    {"above_one", 3, 1},
    {"nan_is_opaque", kNaN, 1},
};

class OpacityTest : public ::testing::TestWithParam<OpacityRow> {
protected:
    void SetUp() override { plx::test::WidgetApplication(); }
};

TEST_P(OpacityTest, ClampsAndMultipliesDown) {
    PView root;
    PView child;
    root.AddSubview(child);
    child.SetOpacity(0.5);
    // Set after the child's opacity, so the child's effective value has to follow a later change
    // above it. For "half" that is 0.5 * 0.5 = 0.25; for "above_one" the root is kept at 1 and the
    // child stays at 0.5.
    root.SetOpacity(GetParam().set);
    EXPECT_EQ(root.Opacity(), GetParam().kept);
    EXPECT_EQ(child.EffectiveOpacity(), 0.5 * GetParam().kept);
}

INSTANTIATE_TEST_SUITE_P(Rows, OpacityTest, ::testing::ValuesIn(kOpacityRows), test::CaseName());

}  // namespace
}  // namespace plx::platform
