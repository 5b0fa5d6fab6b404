#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ItemTestKit.h"
#include "MapTestKit.h"
#include "drawing/layout/IItemController.h"
#include "mapview/MapItemPart.h"
#include "mapview/MapItemShadow.h"
#include "widgets/PlxTextField.h"

#include <QTest>

namespace plx {
namespace {

using itemkit::PartsPolicy;
using itemkit::TestItemView;
using itemkit::TestRecord;

// An item view that writes down when its texts are formatted and its fields placed; its texts
// are the record's name unless the test says to leave the field alone.
class LifeCycleView : public TestItemView {
public:
    explicit LifeCycleView(std::vector<std::string>& log) : log_(log) {}
    ViewType GetViewType() const override { return viewType; }
    Node* DraggedNote() const override { return dragged; }
    using MapItemView::Draw;

    ViewType viewType = ViewType::kMap;
    Node* dragged = nullptr;
    bool formatsName = true;

protected:
    void FormatTexts() override {
        log_.push_back("format");
        if (formatsName && Info()) NameField()->SetText("formatted");
    }
    void AdjustFields() override { log_.push_back("adjust"); }

private:
    std::vector<std::string>& log_;
};

class ItemViewTest : public mapkit::MapFixture {
protected:
    void SetUp() override {
        mapkit::MapFixture::SetUp();
        view = std::make_unique<LifeCycleView>(steps);
        view->policy = &policy;
        view->SetController(&noController);
        map->AddSubview(*view);
        // The map's margin is 128: the body is 64,64 to 164,114 in the view.
        record.SetFrame(SRect(10, 10, 238, 188));
        view->WillInstall(&record);
        steps.clear();
    }
    void TearDown() override {
        view.reset();
        mapkit::MapFixture::TearDown();
    }

    std::vector<std::string> steps;
    PartsPolicy policy;
    TestRecord record;
    itemkit::NoController noController;
    std::unique_ptr<LifeCycleView> view;
};

struct FrameCase {
    std::string name;
    SRect frame;
    bool adjusts;
};

class ItemFrameTest : public ItemViewTest, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(ItemFrameTest, OnlyAResizeBeyondOnePointReadjusts) {
    view->SetItemFrame(GetParam().frame);
    EXPECT_EQ(view->Frame(), QRectF(GetParam().frame.Left(), GetParam().frame.Top(),
                                    GetParam().frame.Width(), GetParam().frame.Height()));
    EXPECT_EQ(steps,
              GetParam().adjusts ? std::vector<std::string>{"adjust"} : std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Frames, ItemFrameTest,
                         ::testing::Values(FrameCase{"Move", SRect(50, 60, 278, 238), false},
                                           FrameCase{"WiderBy1", SRect(10, 10, 239, 188), false},
                                           FrameCase{"WiderAndTallerBy1", SRect(10, 10, 239, 189),
                                                     true},
                                           FrameCase{"Halved", SRect(10, 10, 124, 99), true}),
                         [](auto const& info) { return info.param.name; });

TEST_F(ItemViewTest, UpdatesWhileAnotherNoteIsDraggedNeitherAdjustNorRedisplay) {
    view->dragged = other;  // not this item's note
    EXPECT_FALSE(view->CanUpdateValues());
    view->UpdateValues();
    EXPECT_EQ(steps, (std::vector<std::string>{"format"}));

    steps.clear();
    view->dragged = record.GetNode();  // its own note (none here) or nothing
    EXPECT_TRUE(view->CanUpdateValues());
    view->UpdateValues();
    EXPECT_EQ(steps, (std::vector<std::string>{"format", "adjust"}));
}

TEST_F(ItemViewTest, ViewTypeNoneNeverAdjusts) {
    view->viewType = ViewType::kNone;
    view->UpdateValues();
    view->SetItemFrame(SRect(0, 0, 300, 300));
    EXPECT_EQ(steps, (std::vector<std::string>{"format"}));
}

TEST_F(ItemViewTest, InstallationRefreshesTwiceOnlyWhileTheNameStillShowsRecycled) {
    view->WillBeRecycled();
    EXPECT_EQ(view->NameField()->Text(), "-recycled-");
    map->AddSubview(*view);
    steps.clear();
    view->WillInstall(&record);
    EXPECT_EQ(steps, (std::vector<std::string>{"format", "adjust"}));  // frame unchanged

    view->WillBeRecycled();
    view->formatsName = false;
    map->AddSubview(*view);
    steps.clear();
    view->WillInstall(&record);
    EXPECT_EQ(steps, (std::vector<std::string>{"format", "adjust", "format", "adjust"}));
}

// Departure: a recycled view forgets its record, and draws and hit-tests nothing.
TEST_F(ItemViewTest, RecyclingResetsTheViewAndForgetsTheRecord) {
    view->SetOpacity(0.3);
    view->SetHasMoved(true);
    view->SetDraggedPart(std::make_unique<MapItemPart>(ItemPartCode{12}));
    record.values = {{"BorderBevel", "blur"}, {"Border", "2"}};
    view->ShadowHelper()->UpdateFilters();
    ASSERT_TRUE(view->ShadowHelper()->Blurred());

    view->WillBeRecycled();
    EXPECT_EQ(view->Superview(), nullptr);
    EXPECT_EQ(view->Opacity(), 1.0);
    EXPECT_FALSE(view->ShadowHelper()->Blurred());
    EXPECT_FALSE(view->HasMoved());
    EXPECT_EQ(view->DraggedPart(), nullptr);
    EXPECT_EQ(view->Info(), nullptr);
    EXPECT_EQ(view->HitTest(QPointF(50, 50)), nullptr);
    EXPECT_FALSE(view->CanUpdateValues());
}

TEST_F(ItemViewTest, HitTestingFollowsPartsLockAndBody) {
    policy.parts[ItemPartCode::kBadge] = SRect(140, 70, 150, 80);
    view->NameField()->SetFrame(QRectF(70, 70, 60, 14));
    // Points of the map: the view's frame starts at (10, 10).
    QPointF const badge(10 + 145, 10 + 75);
    QPointF const field(10 + 80, 10 + 75);
    QPointF const body(10 + 100, 10 + 100);
    QPointF const margin(10 + 4, 10 + 4);
    EXPECT_EQ(view->HitTest(badge), view.get());
    // A name not being edited is drawn with the note, which takes the press; while edited, the
    // field takes it.
    EXPECT_EQ(view->HitTest(field), view.get());
    view->NameField()->BecomeFirstResponder();
    EXPECT_EQ(view->HitTest(field), view->NameField());
    view->NameField()->ResignFirstResponder();
    EXPECT_EQ(view->HitTest(body), view.get());
    EXPECT_EQ(view->HitTest(margin), nullptr);

    record.values["Lock"] = "true";
    EXPECT_TRUE(record.IsLocked());
    EXPECT_EQ(view->HitTest(badge), view.get());  // another part of it is taken
    EXPECT_EQ(view->HitTest(body), nullptr);      // the body falls through

    view->SetController(nullptr);
    EXPECT_EQ(view->HitTest(badge), nullptr);
}

TEST_F(ItemViewTest, FocusTellsTheMapsBackdrop) {
    log.clear();
    view->BecomeFirstResponder();
    view->ResignFirstResponder();
    EXPECT_EQ(log, (mapkit::Log{"backdrop active", "backdrop inactive"}));
}

TEST_F(ItemViewTest, TrackingAreaCoversTheBodyAndEightPointsAround) {
    view->UpdateTrackingAreas();
    view->UpdateTrackingAreas();
    ASSERT_EQ(view->TrackingAreas().size(), 1u);
    EXPECT_EQ(view->TrackingAreas()[0].rect, QRectF(56, 56, 116, 66));
}

}  // namespace
}  // namespace plx

namespace plx {
namespace {

// An item view that writes down the clicks it takes.
class ClickedView : public itemkit::TestItemView {
public:
    ClickedView(std::string name, std::vector<std::string>& log)
        : name_(std::move(name)), log_(log) {}
    void MouseDown(platform::PEvent const&) override { log_.push_back(name_); }

private:
    std::string name_;
    std::vector<std::string>& log_;
};

class RoutingTest : public mapkit::MapFixture {
protected:
    void SetUp() override {
        mapkit::MapFixture::SetUp();
        // The policy shows no expand widget: its "none" rectangle sits at the corner.
        policy.parts[ItemPartCode::kExpand] = DrawingPolicy::NoRect();
        map->resize(400, 300);
        window->resize(400, 300);
        window->show();
    }
    ClickedView& Add(std::string const& name, Node* note, SRect const& frame) {
        auto view = std::make_unique<ClickedView>(name, clicks);
        view->policy = &policy;
        view->SetController(&noController);
        map->AddSubview(*view);
        LayoutInfo* info = map->InfoFor(note, CanCreate::kYes);
        info->SetFrame(frame);
        view->WillInstall(info);
        views.push_back(std::move(view));
        return *views.back();
    }
    void Click(QPoint const& at) { QTest::mouseClick(map, Qt::LeftButton, {}, at); }
    void TearDown() override {
        views.clear();
        mapkit::MapFixture::TearDown();
    }

    PartsPolicy policy;
    itemkit::NoController noController;
    std::vector<std::string> clicks;
    std::vector<std::unique_ptr<ClickedView>> views;
};

TEST_F(RoutingTest, AClickInOneNotesMarginReachesTheNeighbourBodyBeneath) {
    // Margins of 128: each body is its frame inset by 64.
    Add("B", other, SRect(146, 36, 364, 214));  // body 210,100 to 300,150
    Add("A", child, SRect(36, 36, 264, 214));   // body 100,100 to 200,150, in front of B
    QPointF const overlap = map->ConvertToWindow(QPointF(230, 120));
    Click(overlap.toPoint());
    QPointF const body = map->ConvertToWindow(QPointF(150, 120));
    Click(body.toPoint());
    // Departure: near A's top-left corner lies only A's margin, and no note takes the click.
    QPointF const corner = map->ConvertToWindow(QPointF(37, 37));
    Click(corner.toPoint());
    EXPECT_EQ(clicks, (std::vector<std::string>{"B", "A"}));
}

}  // namespace
}  // namespace plx

namespace plx {
namespace {

TEST_F(RoutingTest, CursorRectanglesReachTheHost) {
    policy.handles[2] = SRect(140, 60, 146, 66);  // the top handle, in item coordinates
    ClickedView& view = Add("A", child, SRect(36, 36, 264, 214));
    LayoutInfo* info = view.Info();
    info->SetInUse(true);  // as the item manager marks the records it installs
    auto cursorAt = [&](QPointF const& mapPoint) {
        view.InvalidateCursorRects();
        QTest::mouseMove(map, QPoint(1, 1));  // a move there, wherever the pointer was
        QTest::mouseMove(map, map->ConvertToWindow(mapPoint).toPoint());
        QCoreApplication::processEvents();
        return map->cursor().shape();
    };
    QPointF const handle(36 + 143, 36 + 63);
    QPointF const body(150, 130);
    EXPECT_EQ(cursorAt(body), Qt::ArrowCursor);
    EXPECT_EQ(cursorAt(handle), Qt::ArrowCursor);  // unselected: only the body's arrow
    info->Select();
    EXPECT_EQ(cursorAt(handle), Qt::SizeVerCursor);
    info->SetInUse(false);
    EXPECT_NE(cursorAt(handle), Qt::SizeVerCursor);
}

}  // namespace
}  // namespace plx

namespace plx {
namespace {

// Writes down what the item view hands it to draw.
class DrawLogPolicy : public PartsPolicy {
public:
    void Draw(LayoutInfo const*, SRect const& r, LayoutMap&, bool selected, bool) override {
        drawn.push_back(r.DebugString() + (selected ? " selected" : ""));
    }
    std::vector<std::string> drawn;
};

TEST_F(ItemViewTest, PaintingHandsTheBodyToThePolicyAndKeepsItInTheRecord) {
    DrawLogPolicy drawing;
    view->policy = &drawing;
    QImage image(228, 178, QImage::Format_ARGB32_Premultiplied);
    auto paint = [&] {
        QPainter painter(&image);
        view->PaintItem(painter, MapItemView::Reading::kNo, MapItemView::KeyWindow::kYes,
                        SRect(0, 0, 400, 300));
    };
    paint();
    record.selected = true;
    paint();
    EXPECT_EQ(drawing.drawn,
              (std::vector<std::string>{"[64,64,100,50]", "[64,64,100,50] selected"}));
    EXPECT_EQ(record.BodyRect(), SRect(64, 64, 164, 114));

    view->WillBeRecycled();  // no record: nothing is drawn
    paint();
    EXPECT_EQ(drawing.drawn.size(), 2u);
}

}  // namespace
}  // namespace plx
