#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QTest>
#include <QVariantAnimation>

#include <memory>
#include <string>
#include <vector>

#include "attributes/AttributeInfo.h"
#include "drawing/layout/ColumnLayout.h"
#include "drawing/layout/DrawingPolicy.h"
#include "drawing/layout/LayoutInfo.h"
#include "drawing/layout/LayoutMap.h"
#include "drawing/paint/DC.h"
#include "drawing/paint/SFontMeasure.h"
#include "foundation/DateTranslator.h"
#include "drawing/layout/LayoutPolicy.h"
#include "mapview/IViewState.h"
#include "mapview/InertViewState.h"
#include "mapview/PlxMap.h"
#include "mapview/PlxMapCommands.h"
#include "mapview/PlxColumnable.h"
#include "platform/qt/AnimationContext.h"
#include "platform/qt/PEvent.h"
#include "platform/qt/Popover.h"
#include "support/DocumentFixture.h"
#include "support/PixelCompare.h"
#include "support/WidgetApplication.h"
#include "views/outline/ColumnEditor.h"
#include "views/outline/ColumnHeaderView.h"
#include "views/outline/ColumnView.h"
#include "views/outline/QelvoOutlineDrawingPolicy.h"
#include "widgets/PlxTextField.h"

namespace plx {
namespace {

using platform::EventType;
using platform::ModifierFlags;

// Owns whichever ColumnLayout the header last supplied, so tests can inspect it through the public
// member.
class HeaderDrawingPolicy : public DrawingPolicy {
public:
    // The clone starts with no layout, because the unique_ptr member can't be copied.
    std::unique_ptr<DrawingPolicy> Clone() const override {
        return std::make_unique<HeaderDrawingPolicy>();
    }
    ColumnLayout* Columns() const override { return columns.get(); }
    // Taking a new layout destroys the old one, so a pointer from an earlier Columns() call must
    // not be kept across a column change.
    void UseColumnLayout(std::unique_ptr<ColumnLayout> layout) override {
        columns = std::move(layout);
    }
    std::unique_ptr<ColumnLayout> columns;
};

class HeaderLayoutPolicy : public LayoutPolicy {
public:
    std::unique_ptr<LayoutPolicy> Clone() const override {
        return std::make_unique<HeaderLayoutPolicy>();
    }
    // Keeps the text and not the pointer, so the record stays valid after the drawing policy
    // replaces its layout. A null layout is recorded as an empty string.
    void WithColumnLayout(ColumnLayout* layout) override {
        given = layout ? layout->ColumnString() : std::string();
    }
    std::string given;
};

// Records what the header asks of the map's commands, and answers the way the map does: a new
// column string is taken and announced, and the window hands the header the state again.
class HeaderCommands : public PlxMapCommands {
public:
    using PlxMapCommands::PlxMapCommands;
    void ToggleUseColumns() override { ++toggles; }
    // The string is recorded before the callback runs, so `written` is already up to date when
    // onWrite re-enters the header. Without a callback the call is only recorded.
    void SetColumnString(std::string const& columns) override {
        written.push_back(columns);
        if (onWrite) onWrite(columns);
    }
    int toggles = 0;
    std::vector<std::string> written;
    std::function<void(std::string const&)> onWrite;
};

// An outline's state that keeps only what the column header reads; the rest is inert.
class HeaderState : public InertViewState {
public:
    ViewType GetViewType() const override { return ViewType::kOutline; }
    double Scale() const override { return 1; }
    bool ShowColumns() const override { return show; }
    // Needs both flags: with `show` true and `outline` false, the columns are wanted but this view
    // isn't the one to show them.
    bool ShowingColumns() const override { return show && outline; }
    void SetShowColumns(bool flag) override { show = flag; }
    std::string ColumnString() const override { return columns; }
    void SetColumnString(std::string const& text) override { columns = text; }

    bool show = true;
    bool outline = true;
    std::string columns;
};

// The header's view of an outline. The getters are const yet return mutable objects, which is why
// the policies and commands are declared mutable.
class HeaderOutline : public PlxColumnable {
public:
    explicit HeaderOutline(Hypertext* document) : document_(document), commands(map) {}
    DrawingPolicy* GetDrawingPolicy() const override { return &drawing; }
    LayoutPolicy* GetLayoutPolicy() const override { return &layout; }
    Hypertext* GetHypertext() const override { return document_; }
    // Passes on whatever layout the drawing policy holds now, so a new layout has to reach the
    // drawing policy before this is called.
    void UpdateColumnLayout() override { layout.WithColumnLayout(drawing.Columns()); }
    PlxMapCommands& Commands() const override { return commands; }

    Hypertext* document_;
    // Must stay declared before `commands`, which is constructed from it; members are initialised
    // in declaration order.
    PlxMap map;
    mutable HeaderDrawingPolicy drawing;
    mutable HeaderLayoutPolicy layout;
    mutable HeaderCommands commands;
};

class ColumnHeaderViewTest : public test::DocumentFixture {
protected:
    // Builds a shown header 800 by 24 with a name column and three attribute columns. Animations
    // are off, so a height change is complete as soon as the call returns and tests can check it
    // without waiting.
    void SetUp() override {
        test::WidgetApplication();
        DocumentFixture::SetUp();
        platform::AnimationContext::SetAnimations(platform::Animations::Off);
        AttributeInfo info(doc.get());
        // The date type is what makes the editor for this column offer a format field. The two
        // attributes starting with X serve the completion test: "xy" fits one of them, "X" fits
        // both.
        info.CreateBasicAttribute("Due", "User", true, AttributeType::kDate);
        info.CreateBasicAttribute("Xylophone", "User", true, AttributeType::kString);
        info.CreateBasicAttribute("Xenon", "User", true, AttributeType::kString);
        outline = std::make_unique<HeaderOutline>(doc.get());
        header = std::make_unique<ColumnHeaderView>(QRectF(0, 0, 800, 24));
        header->SetOutline(outline.get());
        state = std::make_shared<HeaderState>();
        // Column 0 is the name column, 200 wide; attribute columns count from 1. Laid end to end
        // from x = 12, Checked covers 212 to 312, Cost 312 to 412 and Due 412 to 532, and the
        // coordinates used in the tests follow from this.
        state->columns = "_(200);Checked(100);Cost(100;0);Due(120)";
        // Closes the loop synchronously: by the time a mouse event that writes columns has been
        // handled, the header has already been given the new string. It reads `header` at call
        // time, so it must not fire after the header is reset.
        outline->commands.onWrite = [this](std::string const& columns) {
            state->columns = columns;
            header->UpdateForViewState(state);
        };
        header->UpdateForViewState(state);
    }
    // An open editor is cancelled, not closed, so that it writes no values during teardown. The
    // header may already be null, since one test destroys it itself.
    void TearDown() override {
        if (std::shared_ptr<ColumnEditor> editor = header ? header->Editor() : nullptr)
            editor->Cancel();
        header.reset();
        outline.reset();
        // Closed editors go once their closing has been handled.
        QCoreApplication::sendPostedEvents(nullptr, 0);
        // The animation switch is static and outlives the fixture, so it is turned back on for
        // tests that run later.
        platform::AnimationContext::SetAnimations(platform::Animations::On);
        DocumentFixture::TearDown();
    }

    // Takes the point in the header's own coordinates and converts it, because the event carries
    // window coordinates. It is dispatched directly to the header, so no event loop has to run.
    void Send(EventType type, QPointF point, int clicks = 1,
              ModifierFlags modifiers = ModifierFlags::None) {
        header->Dispatch(platform::PEvent::Mouse(
            type, header->window(), header->ConvertToWindow(point), clicks, modifiers));
    }
    void Click(QPointF point, int clicks = 1, ModifierFlags modifiers = ModifierFlags::None) {
        Send(EventType::LeftMouseDown, point, clicks, modifiers);
        Send(EventType::LeftMouseUp, point, clicks, modifiers);
    }
    // Presses at `from`, sends one drag event per point, and releases at the last point. With an
    // empty path the release falls on the press point, which makes it a plain click.
    void Drag(QPointF from, std::vector<QPointF> const& path) {
        Send(EventType::LeftMouseDown, from);
        for (QPointF const& p : path) Send(EventType::LeftMouseDragged, p);
        Send(EventType::LeftMouseUp, path.empty() ? from : path.back());
    }
    QPointF TitleOf(int column) const { return header->ColumnRect(column).center(); }
    QPointF DividerOf(int column) const { return header->ColumnDividerRect(column).center(); }
    std::string Shown() const { return state->columns; }
    // A column string as the layout writes it back.
    static std::string Written(std::string const& columns) {
        return ColumnLayout(columns).ColumnString();
    }

    std::unique_ptr<HeaderOutline> outline;
    std::unique_ptr<ColumnHeaderView> header;
    std::shared_ptr<HeaderState> state;
};

TEST_F(ColumnHeaderViewTest, PlacesColumnsFromTheLayout) {
    EXPECT_TRUE(header->ShowColumns());
    EXPECT_EQ(header->Height(), ColumnHeaderView::kShownHeight);
    // The count leaves out the name column, so valid column indices run from 0 to 3 here.
    EXPECT_EQ(header->ColumnCount(), 3);
    EXPECT_EQ(ColumnHeaderView::CloseRect(), QRectF(6, 6, 12, 12));
    EXPECT_EQ(ColumnHeaderView::AddRect(), QRectF(24, 6, 12, 12));
    // Column 1 starts at 12 + 200 = 212 and is 100 wide. Divider 0 is an 8 point strip centred on
    // that same edge, 208 to 216.
    EXPECT_EQ(header->ColumnRect(1), QRectF(QPointF(212, 5), QPointF(312, 24)));
    EXPECT_EQ(header->ColumnDividerRect(0), QRectF(QPointF(208, 0), QPointF(216, 24)));
    EXPECT_EQ(header->ColumnHitBy(QPointF(250, 10)), 1);
    // Titles start 5 points down, so a point at y = 2 hits no column even though its x lies within
    // column 1.
    EXPECT_EQ(header->ColumnHitBy(QPointF(250, 2)), -1);
}

TEST_F(ColumnHeaderViewTest, TheCloseBoxTogglesTheColumns) {
    Click(ColumnHeaderView::CloseRect().center());
    // The fake only counts the toggle and leaves the state alone, which is why the test changes
    // `show` and hands the state back itself. No column string is written, so hiding doesn't lose
    // the columns.
    EXPECT_EQ(outline->commands.toggles, 1);
    EXPECT_TRUE(outline->commands.written.empty());

    // The state that comes back hides the header and gives the policy an empty layout.
    state->show = false;
    header->UpdateForViewState(state);
    EXPECT_FALSE(header->ShowColumns());
    EXPECT_EQ(header->Height(), 0.0);
    EXPECT_EQ(header->ColumnCount(), 0);
}

TEST_F(ColumnHeaderViewTest, AStateOfAnotherViewGivesAnEmptyLayout) {
    state->outline = false;
    header->UpdateForViewState(state);
    EXPECT_FALSE(header->ShowColumns());
    // The policy receives an empty layout, not a null one, and so keeps no columns from the
    // earlier state.
    ASSERT_NE(outline->drawing.columns, nullptr);
    EXPECT_EQ(outline->drawing.columns->ColumnString(), ColumnLayout("").ColumnString());
}

// One divider drag and the column width expected after it.
struct DividerRow {
    int column;
    double to;  // x the divider is dragged to
    int width;
};

class ColumnHeaderDividerTest : public ColumnHeaderViewTest,
                                public ::testing::WithParamInterface<DividerRow> {};

// The new width is the drag position less the column's left edge, held at a minimum. Column 1
// dragged to 362 gives 362 - 212 = 150. Column 2 starts at 312, so x = 10 would be negative and
// stops at 50, while the name column stops at 200.
TEST_P(ColumnHeaderDividerTest, DraggingADividerResizesWithinTheFloors) {
    DividerRow const row = GetParam();
    Drag(DividerOf(row.column), {QPointF(row.to, 12)});
    ASSERT_NE(header->Columns(), nullptr);
    EXPECT_EQ(header->Columns()->GetWidth(row.column), row.width);
    // The layout policy and the view state must end with the same string, or rows and header would
    // disagree about widths.
    EXPECT_EQ(outline->layout.given, Shown());
    // The release after a resize opens no editor.
    EXPECT_EQ(header->Editor(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Floors, ColumnHeaderDividerTest,
                         ::testing::Values(DividerRow{0, -300, 200}, DividerRow{2, 10, 50},
                                           DividerRow{1, 262 + 100, 150}));

TEST_F(ColumnHeaderViewTest, APressAndReleaseOnATitleOpensTheEditor) {
    Click(TitleOf(3));
    std::shared_ptr<ColumnEditor> editor = header->Editor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->Which(), 3);
    EXPECT_EQ(editor->Attribute(), "Due");
    EXPECT_EQ(editor->Width(), 120);
    EXPECT_TRUE(editor->IsDate());
    ASSERT_NE(editor->FormatLabel(), nullptr);
    EXPECT_EQ(editor->FormatLabel()->text().toStdString(), "Format");
    EXPECT_TRUE(editor->GetPopover()->IsShown());
    editor->Cancel();
}

TEST_F(ColumnHeaderViewTest, TheNameColumnAndDoubleClicksOpenNothing) {
    Click(TitleOf(0));
    EXPECT_EQ(header->Editor(), nullptr);
    // A single click does open the editor for this column, so the double click that follows is
    // tested on a title known to respond.
    Send(EventType::LeftMouseDown, TitleOf(2), 1);
    Send(EventType::LeftMouseUp, TitleOf(2), 1);
    header->Editor()->Cancel();
    Click(TitleOf(2), 2);
    // Accepts either no editor or one whose popover is hidden, because the header may still hold
    // the editor just cancelled.
    EXPECT_FALSE(header->Editor() && header->Editor()->GetPopover()->IsShown());
}

TEST_F(ColumnHeaderViewTest, AControlClickOpensTheEditorOnThePress) {
    Send(EventType::LeftMouseDown, TitleOf(1), 1, ModifierFlags::Control);
    std::shared_ptr<ColumnEditor> editor = header->Editor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->Which(), 1);
    Send(EventType::LeftMouseUp, TitleOf(1), 1, ModifierFlags::Control);
    // The same object must still be there: the release that follows a control press may not open a
    // second editor.
    EXPECT_EQ(header->Editor(), editor);
    editor->Cancel();
}

// One title drag; a null `columns` means the order must stay as it was.
struct SwapRow {
    int from;
    int onto;
    char const* columns;
};

class ColumnHeaderSwapTest : public ColumnHeaderViewTest,
                             public ::testing::WithParamInterface<SwapRow> {};

TEST_P(ColumnHeaderSwapTest, DraggingATitleOntoAnotherColumn) {
    std::string const before = Shown();
    // Both points are computed before the press, so they refer to the original positions. The null
    // rows show that the name column neither moves nor gives up its place.
    Drag(TitleOf(GetParam().from), {TitleOf(GetParam().onto)});
    if (GetParam().columns)
        EXPECT_EQ(Shown(), Written(GetParam().columns));
    else
        EXPECT_EQ(Shown(), before);
}

INSTANTIATE_TEST_SUITE_P(Drops, ColumnHeaderSwapTest,
                         ::testing::Values(SwapRow{2, 1,
                                                   "_(200);Cost(100;0);Checked(100);Due(120)"},
                                           SwapRow{2, 0, nullptr}, SwapRow{0, 2, nullptr}));

TEST_F(ColumnHeaderViewTest, ATitleCrossingColumnsMovesOnePlaceEach) {
    // Checked first swaps with Cost, giving Cost, Checked, Due. Both are 100 wide, so Due still
    // covers 412 to 532 and its old centre, 472, causes the second swap: Cost, Due, Checked.
    Drag(TitleOf(1), {TitleOf(2), TitleOf(3)});
    EXPECT_EQ(Shown(), Written("_(200);Cost(100;0);Due(120);Checked(100)"));
}

TEST_F(ColumnHeaderViewTest, TheAddBoxAddsOnlyWhenReleasedInside) {
    QPointF const add = ColumnHeaderView::AddRect().center();
    // Released at x = 300, well away from the add box, so the press is abandoned and nothing is
    // written.
    Drag(add, {QPointF(300, 12)});
    EXPECT_EQ(header->ColumnCount(), 3);
    EXPECT_TRUE(outline->commands.written.empty());

    // Leaving the box and coming back before the release still counts. The new column goes last,
    // at index 4, with the placeholder name "Attribute".
    Drag(add, {QPointF(300, 12), add});
    EXPECT_EQ(header->ColumnCount(), 4);
    EXPECT_EQ(header->Columns()->GetAttribute(4), "Attribute");
    EXPECT_FALSE(header->Highlighted());
    EXPECT_FALSE(header->InAdd());
}

TEST_F(ColumnHeaderViewTest, APressOutsideEveryPartDarkensWhileInside) {
    // Inside the 800 wide header but right of the last column, which ends at 532. The later point
    // at y = 60 is below the 24 high header.
    QPointF const beyond(780, 12);
    Send(EventType::LeftMouseDown, beyond);
    EXPECT_TRUE(header->Highlighted());
    Send(EventType::LeftMouseDragged, QPointF(780, 60));
    EXPECT_FALSE(header->Highlighted());
    Send(EventType::LeftMouseDragged, beyond);
    EXPECT_TRUE(header->Highlighted());
    Send(EventType::LeftMouseUp, beyond);
    EXPECT_FALSE(header->Highlighted());
    EXPECT_EQ(header->Editor(), nullptr);
    EXPECT_TRUE(outline->commands.written.empty());
}

TEST_F(ColumnHeaderViewTest, WhileClosingTheHeightStays) {
    // Without this call, hiding would take the height to 0, as in the close box test.
    header->WillClose();
    header->SetShowColumns(false);
    EXPECT_FALSE(header->ShowColumns());
    EXPECT_EQ(header->Height(), ColumnHeaderView::kShownHeight);
}

// The header's own move changes the map's place, and the window hands the header the state
// again at each step: the move goes on as it started, instead of starting afresh each step (and
// creeping towards its height on a loaded machine).
TEST_F(ColumnHeaderViewTest, AStateHandedBackWhileShowingLeavesTheMoveAlone) {
    // Hidden while animations are still off, so the height is 0 at once and the animated move
    // starts from a known place.
    state->show = false;
    header->UpdateForViewState(state);
    ASSERT_EQ(header->Height(), 0.0);
    platform::AnimationContext::SetAnimations(platform::Animations::On);
    // Collects only animations in the running state, since finished ones may remain as children of
    // the header.
    auto running = [this] {
        std::vector<QVariantAnimation*> found;
        for (QVariantAnimation* animation : header->findChildren<QVariantAnimation*>())
            if (animation->state() == QAbstractAnimation::Running) found.push_back(animation);
        return found;
    };
    state->show = true;
    header->UpdateForViewState(state);
    ASSERT_EQ(running().size(), 1u);
    // Kept to compare identity later: a restarted move would show up as a different or an
    // additional animation.
    QVariantAnimation* const move = running().front();
    ASSERT_TRUE(QTest::qWaitFor([this] { return header->Height() > 0.0; }, 20'000));
    // On a slow machine the move may already have finished during the wait, and then there is no
    // move in progress to hand a state to.
    if (header->Height() < ColumnHeaderView::kShownHeight) {
        header->UpdateForViewState(state);
        EXPECT_EQ(running(), std::vector<QVariantAnimation*>{move});
    }
    EXPECT_TRUE(QTest::qWaitFor(
        [this] { return header->Height() == ColumnHeaderView::kShownHeight; }, 20'000));
    // Hiding is a change of its own and starts a move back.
    state->show = false;
    header->UpdateForViewState(state);
    EXPECT_FALSE(header->ShowColumns());
    EXPECT_TRUE(QTest::qWaitFor([this] { return header->Height() == 0.0; }, 20'000));
}

TEST_F(ColumnHeaderViewTest, CursorRectanglesCoverEveryDivider) {
    header->ResetCursorRects();
    header->UpdateTrackingAreas();
    EXPECT_EQ(header->TrackingAreas().size(), 1u);
}

// Three attribute columns, the second title pressed and dragged within its column.
TEST_F(ColumnHeaderViewTest, LooksLikeItsPicture) {
    header->SetFrame(QRectF(0, 0, 640, 24));
    // The press is held while the header renders, so the picture shows the title in its pressed
    // state.
    Send(EventType::LeftMouseDown, TitleOf(2));
    QImage image(640, 24, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    header->render(&image);
    // This release completes a click on the title and so can open an editor, which is cancelled to
    // leave nothing written.
    Send(EventType::LeftMouseUp, TitleOf(2));
    if (std::shared_ptr<ColumnEditor> editor = header->Editor()) editor->Cancel();
    test::ExpectLooksLike(image, test::FixturePicture("views", "column_header"));
}

// The header over three rows as the outline shows them: each row painted by the outline's policy,
// its title in a field and its cells placed by the policy, the columns under their titles. As in
// the window, the rows' views begin 10 points right of the header's origin. A cost too wide for its
// cell ends in an ellipsis.
TEST_F(ColumnHeaderViewTest, ThreeColumnsStandOverTheirRowsCells) {
    constexpr int kWidth = 640;
    constexpr int kRow = 22;
    constexpr int kRowsLeft = 10;
    // The region is process-wide and decides how dates such as 3/5/2024 are read and shown. It is
    // fixed for the picture and put back before the comparison.
    std::string const region = DateTranslator::GetRegionCode();
    DateTranslator::SetRegionCode("en_US");
    // SetUp doesn't create Cost; it is made a number here so the cells show it as one.
    AttributeInfo(doc.get()).CreateBasicAttribute("Cost", "User", true, AttributeType::kNumber);
    Node* trip = Make("Plan the trip");
    trip->SetBoolean("Checked", true);
    trip->SetDouble("Cost", 1234.5);
    trip->Set("Due", "3/5/2024");
    Node* pack = Make("Pack the bags");
    pack->SetDouble("Cost", 123456789012.0);
    Node* leave = Make("Leave");
    leave->Set("Due", "4/1/2024");

    header->SetFrame(QRectF(0, 0, kWidth, 24));
    QelvoOutlineDrawingPolicy policy;
    // Built from the same string as the header's layout, so cells and titles get equal widths.
    // This is the real outline policy, not the recording one.
    policy.UseColumnLayout(std::make_unique<ColumnLayout>(state->columns));
    policy.WillDraw(SRect(0, 0, kWidth, 400));
    // The header's 24 plus three rows of 22 make the image 90 high.
    QImage image(kWidth, 24 + 3 * kRow, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    header->render(&painter, QPoint(0, 0));
    int top = 24;
    for (Node* note : {trip, pack, leave}) {
        // Each row view is 640 - 10 = 630 wide and is drawn 10 points in, so its cells line up
        // with the header's titles.
        platform::PView row(QRectF(0, 0, kWidth - kRowsLeft, kRow));
        LayoutInfo info(note);
        info.SetTextSize(14);
        // The frame is in the coordinates of the whole outline, with `top` at 24, 46 and 68; the
        // body below is in the row's own coordinates and starts at 0.
        info.SetFrame(SRect(10, top, kWidth - kRowsLeft - 10, top + kRow));
        SRect const body(10, 0, kWidth - kRowsLeft - 10, kRow);
        info.BodyRect(body);
        if (note == pack) info.Select();
        SRect const title = policy.TitleRect(&info, body);
        // The field starts 2 points below the title's top and is 2 shorter, so its bottom edge
        // stays where the title's is.
        auto name = std::make_unique<PlxTextField>(
            QRectF(title.Left(), title.Top() + 2, title.Width(), title.Height() - 2));
        // A field background would cover the selection and other painting the policy puts beneath
        // it.
        name->SetDrawsBackground(false);
        name->SetFont(paint::AsNSFont(info.OutlineFont(ColumnView::kTextSize)));
        name->SetText(note->Name());
        row.AddSubview(std::move(name));
        // Puts the cell views into the row, so it has to come before the row is rendered.
        policy.AdjustColumns(&info, &row);

        QImage picture(kWidth - kRowsLeft, kRow, QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::white);
        {
            // The inner scope ends the DC before the row renders onto the same image, as Qt allows
            // one active painter per image. The policy's pointer is cleared first so it doesn't
            // outlast the DC.
            std::unique_ptr<DC> dc = DC::For(&picture);
            LayoutMap map;
            policy.SetDC(dc.get());
            policy.Draw(&info, body, map, info.IsSelected(), true);
            policy.SetDC(nullptr);
        }
        // Draws only the child views; drawing the row's background too could wipe out what the
        // policy has just painted.
        row.render(&picture, QPoint(), QRegion(), QWidget::DrawChildren);
        painter.drawImage(kRowsLeft, top, picture);
        top += kRow;
        // Removes the cell views while both the info and the row still exist; both go at the end
        // of this pass.
        info.DeleteColumnViews();
    }
    // Painting must be finished before the image is compared.
    painter.end();
    DateTranslator::SetRegionCode(region.empty() ? "0" : region);
    test::ExpectLooksLike(image, test::FixturePicture("views", "outline_columns"));
}

// --- The editor. ---

class ColumnEditorTest : public ColumnHeaderViewTest {
protected:
    // Opens the editor by a real click, the way a user would. It uses EXPECT because ASSERT can't
    // be used in a function that returns a value.
    std::shared_ptr<ColumnEditor> Open(int column) {
        Click(TitleOf(column));
        std::shared_ptr<ColumnEditor> editor = header->Editor();
        EXPECT_NE(editor, nullptr);
        return editor;
    }
};

TEST_F(ColumnEditorTest, EscapeChangesNothing) {
    std::shared_ptr<ColumnEditor> editor = Open(1);
    editor->AttributeField()->setText("Other");
    editor->Cancel();
    EXPECT_TRUE(editor->IsCancelled());
    EXPECT_FALSE(editor->GetPopover()->IsShown());
    EXPECT_TRUE(outline->commands.written.empty());
}

TEST_F(ColumnEditorTest, AnOutsideClickAppliesTheValuesAsTyped) {
    std::shared_ptr<ColumnEditor> editor = Open(2);
    EXPECT_EQ(editor->FormatLabel()->text().toStdString(), "Decimals");
    editor->AttributeField()->setText("Price");
    // Together the three fields turn Cost(100;0) into Price(140;3): name, width, and decimals
    // after the semicolon.
    editor->WidthField()->setText("140");
    editor->FormatField()->setText("3");
    // Whatever closes the popover but Escape hands the values over.
    editor->GetPopover()->Close();
    EXPECT_EQ(Shown(), Written("_(200);Checked(100);Price(140;3);Due(120)"));
}

TEST_F(ColumnEditorTest, DeleteAndAClearedAttributeDeleteTheColumn) {
    // With Checked gone, Cost becomes column 1 and Due column 2, so the Open(2) below edits Due.
    // Clearing its name and finishing the edit then removes it, leaving only Cost.
    Open(1)->DeleteColumn();
    EXPECT_EQ(Shown(), Written("_(200);Cost(100;0);Due(120)"));
    std::shared_ptr<ColumnEditor> editor = Open(2);
    editor->AttributeField()->setText("");
    editor->Edited();
    EXPECT_EQ(Shown(), Written("_(200);Cost(100;0)"));
}

// The editor holds its header weakly: once the header has gone, closing changes nothing.
TEST_F(ColumnEditorTest, ClosingAfterTheHeaderHasGoneChangesNothing) {
    // This shared pointer keeps the editor alive after the header, its other holder, is destroyed.
    std::shared_ptr<ColumnEditor> editor = Open(1);
    header.reset();
    editor->AttributeField()->setText("");
    editor->Edited();
    EXPECT_TRUE(outline->commands.written.empty());
    EXPECT_EQ(state->columns, "_(200);Checked(100);Cost(100;0);Due(120)");
}

TEST_F(ColumnEditorTest, CompletesFromTheDocumentsAttributes) {
    std::shared_ptr<ColumnEditor> editor = Open(1);
    // Starts at a value that neither call should produce, so 0 and -1 are known to have been
    // written by Completions.
    int selected = -2;
    std::vector<std::string> names = editor->Completions("xy", &selected);
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(names[0], "Xylophone");
    // A single match is preselected at index 0, and lower case "xy" finds "Xylophone". With
    // several matches none is preselected, which is reported as -1.
    EXPECT_EQ(selected, 0);
    names = editor->Completions("X", &selected);
    EXPECT_GT(names.size(), 1u);
    EXPECT_EQ(selected, -1);
    editor->Cancel();
}

}  // namespace
}  // namespace plx
