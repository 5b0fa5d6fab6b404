// The mouse on the map's background: a click against a drag, clicks with Shift and Command,
// double clicks, treemap clicks, the cursor as Option goes down and up, the wheel's quiet time,
// scrolling by hand, and the marquee's bands and what they select.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "mapinteraction/ControllerKit.h"
#include "mapinteraction/PlxMapDrag.h"
#include "mapinteraction/PlxMapViewController.h"
#include "mapview/MapTestKit.h"
#include "mapview/PlxMapGeometry.h"
#include "mapview/PlxMapSelector.h"
#include "model/ActionContext.h"
#include "model/Adornment.h"
#include "model/HypertextFacade.h"
#include "model/HypertextSelection.h"
#include "model/NodeFacade.h"
#include "platform/core/Clock.h"
#include "platform/core/UndoManager.h"
#include "platform/qt/PEvent.h"

namespace plx {
namespace {

using platform::EventType;
using platform::ModifierFlags;

class MouseFixture : public controllerkit::ControllerFixture {
protected:
    void SetUp() override {
        ControllerFixture::SetUp();
        sibling = Make("sibling", container, 4, 1);
        // Shown after the sibling is made, so the map opens with both notes in its container.
        Show(container);
    }
    platform::PEvent Mouse(EventType type, double x, double y, int clicks = 1,
                           ModifierFlags modifiers = ModifierFlags::None) {
        // The point is in the window's coordinates, not the map view's. Tests that think in the
        // view's coordinates have to convert first, as Band does.
        return platform::PEvent::Mouse(type, map->window(), QPointF(x, y), clicks, modifiers);
    }
    // Press at (x, y), release `by` points to the right.
    void Click(double x, double y, double by, ModifierFlags modifiers, int clicks = 1) {
        // With `by` at 4.9 the press is at x and the drag and release at x + 4.9; with 0 no drag
        // event is sent at all. The click count goes with the press alone, and the release carries
        // 1. Closing the undo group makes each click a step of its own, as separate events would
        // be.
        ours->MouseDown(Mouse(EventType::LeftMouseDown, x, y, clicks, modifiers));
        if (by > 0) ours->MouseDragged(Mouse(EventType::LeftMouseDragged, x + by, y, 1, modifiers));
        ours->MouseUp(Mouse(EventType::LeftMouseUp, x + by, y, 1, modifiers));
        undo.CloseGroup();
    }
    // Read afresh from the document at each call, so the tests see what was really selected and
    // not the map's own idea of it.
    NodeVector Selected() const { return HypertextSelection(doc.get()).SelectedNodes(); }
    // A laid-out record whose body is the rectangle.
    LayoutInfo* Laid(Node* note, SRect const& body, bool inside = false) {
        LayoutInfo* info = Record(note, true, inside);
        SRect frame = body;
        double const m = info->Margin();
        frame.Inflate(m / 2, m / 2);
        info->SetFrame(frame);
        return info;
    }

    Node* sibling = nullptr;
};

// --- Clicks on the background. ---

struct ClickCase {
    char const* name;
    // Points between press and release, to the right.
    double moved;
    ModifierFlags modifiers;
    bool cleared;
};

class BackgroundClick : public MouseFixture, public ::testing::WithParamInterface<ClickCase> {};

// Covers both halves of the rule: a plain click clears the selection in one undoable step, while a
// drag or a click with a modifier leaves it alone and files nothing.
TEST_P(BackgroundClick, ClearsTheSelectionOnlyForAPlainClick) {
    ClickCase const& c = GetParam();
    map->Selector().Select(child);
    // Drops whatever the preparation filed, so that an action name found later comes from the
    // click.
    undo.RemoveAllActions();
    Click(300, 200, c.moved, c.modifiers);
    EXPECT_EQ(Selected().empty(), c.cleared);
    EXPECT_EQ(undo.UndoActionName(), c.cleared ? "Select" : "");
    EXPECT_FALSE(ours->DragScrolling()) << "over at the release";
    if (c.cleared) {
        // The undo must bring back the very selection that the click cleared, not just some
        // selection.
        undo.Undo();
        EXPECT_EQ(Selected(), NodeVector{child});
    }
}

// The limit is 5 points and belongs to the drag: 4.9 still clears, 5.0 does not. The Shift and
// Command rows do not move, so the modifier alone keeps the selection.
INSTANTIATE_TEST_SUITE_P(
    Clicks, BackgroundClick,
    ::testing::Values(ClickCase{"Still", 0, ModifierFlags::None, true},
                      ClickCase{"JustUnderFive", 4.9, ModifierFlags::None, true},
                      ClickCase{"FiveIsADrag", 5.0, ModifierFlags::None, false},
                      ClickCase{"Shift", 0, ModifierFlags::Shift, false},
                      ClickCase{"Command", 0, ModifierFlags::Command, false}),
    [](auto const& info) { return std::string(info.param.name); });

// The tab keeps the selection, but selecting is no edit. This departs from telling the map its
// view state changed, which would mark the document changed at every click.
TEST_F(MouseFixture, SelectingLeavesTheDocumentUnmarked) {
    // Taken before the first selection, so that every change of selection below is covered by the
    // comparison.
    int const count = owner->ChangeCount();
    map->Selector().Select(child);
    map->Selector().SetSelection(NodeVector{child, sibling});
    Click(300, 200, 0, ModifierFlags::None);
    // A change mark might be put off to the queue; running it first makes the comparison cover
    // that too.
    platform::MainQueue::Get().RunUntilIdle();
    EXPECT_EQ(owner->ChangeCount(), count);
    EXPECT_TRUE(map->ViewState()->Selection().empty());
}

TEST_F(MouseFixture, AClickWhileAPopoverIsOpenChangesNothing) {
    map->Selector().Select(child);
    // Set before the press, so both the press and the release of this click fall under it. The
    // same click without it clears the selection, as the "Still" row shows.
    ours->IgnoreMouseDuringPopover();
    Click(300, 200, 0, ModifierFlags::None);
    EXPECT_EQ(Selected(), NodeVector{child});
}

TEST_F(MouseFixture, ADoubleClickCreatesOneNoteWhereItWas) {
    map->BeMap();
    map->Selector().Select(child);
    std::size_t const before = NodeFacade(container).ChildCount();
    // A double click arrives as a whole click with count 1 and then a press with count 2. The
    // first click has its usual effect, so the selection is gone before the note is made.
    Click(300, 200, 0, ModifierFlags::None, 1);
    EXPECT_TRUE(Selected().empty()) << "the first click of the pair";
    ours->MouseDown(Mouse(EventType::LeftMouseDown, 300, 200, 2));
    ours->MouseUp(Mouse(EventType::LeftMouseUp, 300, 200, 2));
    // Exactly one more: neither the first click nor the second release may create a note as well.
    EXPECT_EQ(NodeFacade(container).ChildCount(), before + 1);
    Node* made = NodeFacade(container).YoungestSon();
    // The window point is turned into map units, the units of Xpos and Ypos, so the new note must
    // sit where the mouse was.
    SPoint const clicked = map->Geometry().MapPointForWindow(SPoint(300, 200));
    EXPECT_DOUBLE_EQ(NodeFacade(made).GetDouble("Xpos"), clicked.x);
    EXPECT_DOUBLE_EQ(NodeFacade(made).GetDouble("Ypos"), clicked.y);
}

// A treemap policy whose every point hits one note.
class HittingPolicy : public mapkit::RecordingLayoutPolicy {
public:
    explicit HittingPolicy(Node* hit) : RecordingLayoutPolicy("treemap", 0, nullptr), hit_(hit) {}
    std::unique_ptr<LayoutPolicy> Clone() const override {
        // A clone must carry the same note, or a map working with a copy of the policy would hit
        // something else.
        return std::make_unique<HittingPolicy>(hit_);
    }
    // The point is ignored, so the test does not depend on how a treemap divides its area.
    Node* NodeHitBy(Node const*, SPoint const&) const override { return hit_; }

private:
    Node* hit_;
};

struct TreemapCase {
    char const* name;
    ModifierFlags modifiers;
    int clicks;
    bool withChild;  // child stays selected beside sibling
    bool descends;
};

class TreemapClick : public MouseFixture, public ::testing::WithParamInterface<TreemapCase> {};

// The child is selected first and the click hits the sibling, so the result shows whether the
// click replaced the selection, added to it or opened the note.
TEST_P(TreemapClick, SelectsTheNoteAndNeverClearsOrCreates) {
    TreemapCase const& c = GetParam();
    Node* hit = sibling;
    // Set before BeTreemap, so that the map finds the hitting policy when it changes over. The
    // note is captured by value, since the maker may run more than once.
    policies->makers[5] = [hit] {
        return ViewState::Policies{std::make_unique<mapkit::PlainDrawingPolicy>(),
                                   std::make_unique<HittingPolicy>(hit)};
    };
    map->BeTreemap();
    // Both notes get a layout record before the click, as they would have on a map that has been
    // laid out.
    for (Node* note : {child, sibling}) Record(note, true);
    map->Selector().Select(child);
    std::size_t const before = NodeFacade(container).ChildCount();
    // One press carries the row's click count. For "Double" no first click comes before it, so the
    // descent is due to the count of 2 alone.
    ours->MouseDown(Mouse(EventType::LeftMouseDown, 50, 50, c.clicks, c.modifiers));
    ours->MouseUp(Mouse(EventType::LeftMouseUp, 50, 50, c.clicks, c.modifiers));
    EXPECT_EQ(NodeFacade(container).ChildCount(), before);
    // After a double click the map shows the hit note's own children; otherwise it stays on the
    // container.
    EXPECT_EQ(map->Parent(), c.descends ? sibling : container);
    // Showing the note's children leaves nothing selected.
    if (c.descends) return;
    EXPECT_TRUE(Selected().HasNode(sibling));
    EXPECT_EQ(Selected().HasNode(child), c.withChild);
}

// With child selected and sibling hit, a plain click leaves sibling alone, Command adds it, and a
// double click shows its contents.
INSTANTIATE_TEST_SUITE_P(
    Clicks, TreemapClick,
    ::testing::Values(TreemapCase{"Plain", ModifierFlags::None, 1, false, false},
                      TreemapCase{"Command", ModifierFlags::Command, 1, true, false},
                      // On the treemap the range runs in outline order: child, then sibling.
                      TreemapCase{"Shift", ModifierFlags::Shift, 1, true, false},
                      TreemapCase{"Double", ModifierFlags::None, 2, false, true}),
    [](auto const& info) { return std::string(info.param.name); });

// --- The cursor and the wheel. ---

TEST_F(MouseFixture, OptionShowsTheCrosshairAtOnceAndTheHandAfter) {
    // Asks the controller again at each call, so every check sees the cursor as it stands after
    // the latest event.
    auto shape = [&] { return ours->ChosenCursor()->shape(); };
    EXPECT_EQ(shape(), Qt::OpenHandCursor);
    // No mouse movement is sent between the checks: the change of modifiers alone has to switch
    // the cursor, both ways.
    ours->FlagsChanged(Mouse(EventType::FlagsChanged, 0, 0, 0, ModifierFlags::Option));
    EXPECT_EQ(shape(), Qt::CrossCursor);
    ours->FlagsChanged(Mouse(EventType::FlagsChanged, 0, 0, 0, ModifierFlags::None));
    EXPECT_EQ(shape(), Qt::OpenHandCursor);
    // The hand closes at the press itself, before any drag event, and opens again at the release.
    ours->MouseDown(Mouse(EventType::LeftMouseDown, 300, 200));
    EXPECT_EQ(shape(), Qt::ClosedHandCursor) << "dragging the map by hand";
    ours->MouseUp(Mouse(EventType::LeftMouseUp, 330, 200));
    EXPECT_EQ(shape(), Qt::OpenHandCursor);
}

TEST_F(MouseFixture, TheWheelCountsAsScrollingUntilAQuietMoment) {
    // Created before the first wheel event, so that the quiet time runs on this clock.
    platform::TestClock clock;
    auto wheel = [&] { ours->ScrollWheel(Mouse(EventType::ScrollWheel, 10, 10, 0)); };
    auto after = [&](double seconds) {
        clock.Advance(platform::Clock::Interval(seconds));
        platform::MainQueue::Get().RunUntilIdle();
    };
    wheel();
    EXPECT_TRUE(ours->DragScrolling());
    // The wheel turns at 0 and at 0.1 s. The checks fall at 0.2, 0.24 and 0.26 s, which is 0.1,
    // 0.14 and 0.16 s after the second turn. So each turn starts the wait anew, and the wait ends
    // somewhere between 0.14 and 0.16 s.
    after(0.1);
    wheel();
    after(0.1);
    EXPECT_TRUE(ours->DragScrolling()) << "0.2 s after the first, 0.1 s after the second";
    after(0.04);
    EXPECT_TRUE(ours->DragScrolling());
    after(0.02);
    EXPECT_FALSE(ours->DragScrolling()) << "0.16 s after the second";
}

// --- The dragged note. ---

TEST_F(MouseFixture, TheDocumentHearsWhichNotesAreDragged) {
    // Two notes are selected but one is handed to SetDragging. The controller calls that one alone
    // dragged, while the document's context lists the whole selection.
    map->Selector().SetSelection(NodeVector{child, sibling});
    auto dragged = [&] { return HypertextFacade(doc.get()).CurrentContext()->IsDragging(); };
    ours->SetDragging(child);
    EXPECT_TRUE(ours->IsDragging(child));
    EXPECT_FALSE(ours->IsDragging(sibling));
    EXPECT_EQ(dragged(), (NodeVector{child, sibling}));
    // A null note ends the drag and must empty the document's list as well, or its notes would go
    // on counting as dragged.
    ours->SetDragging(nullptr);
    EXPECT_FALSE(ours->IsDragging(child));
    EXPECT_TRUE(dragged().empty());
}

// --- Scrolling by hand. ---

TEST(PlxMapDragTest, TheMapFollowsTheMouseBothWays) {
    // Qt needs an application object before the first widget is constructed, so this comes ahead
    // of the window.
    test::WidgetApplication();
    PlxMapDrag drag;
    QWidget window;
    auto at = [&](double x, double y) {
        return platform::PEvent::Mouse(EventType::LeftMouseDragged, &window, QPointF(x, y), 1,
                                       ModifierFlags::None);
    };
    drag.StartDrag(at(100, 100));
    // Right and up by 10: the origin moves left and down by as much.
    EXPECT_EQ(drag.Drag(at(110, 90), nullptr), SPoint(-10, 10));
    // Each step counts from the last point seen.
    EXPECT_EQ(drag.Drag(at(105, 95), nullptr), SPoint(5, -5));
    // Two reference points are kept. DragPoint is the last point seen, but DragDistance counts
    // from the start: (103, 104) is 3 and 4 away from (100, 100), which gives 5. From the last
    // point, (105, 95), it would be about 9.2.
    EXPECT_EQ(drag.DragPoint(), SPoint(105, 95));
    EXPECT_DOUBLE_EQ(drag.DragDistance(at(103, 104)), 5.0);
}

// --- The marquee. ---

class MarqueeFixture : public MouseFixture {
protected:
    void SetUp() override {
        MouseFixture::SetUp();
        // The map style is set before the records are made, because Laid takes the margin from the
        // map.
        map->BeMap();
        // At 32 points a unit, child's body is (32, 32) to (96, 64) and sibling's is (160, 32) to
        // (224, 64). The 64 points between them leave room for a band that touches just one.
        a = Laid(child, 1, 1, 2, 1);
        b = Laid(sibling, 5, 1, 2, 1);
        Settle();
    }
    // The map's next pass places the records by their notes.
    void Settle() {
        map->Selector().SetSelection(NodeVector{child, sibling});
        map->Selector().ClearSelection();
        // Clears the undo history last, so that a test's counts start from 0 and hold its own
        // bands only.
        undo.RemoveAllActions();
    }
    // A record whose body is the note's place on the map at 32 points a unit; the frame keeps
    // the map's margin round it.
    LayoutInfo* Laid(Node* note, double x, double y, double w, double h) {
        LayoutInfo* info = Record(note, true);
        // Installing its item view ties the record to the map, whose margin it then keeps.
        map->InstallView(info);
        // The frame is half a margin larger than the body on every side. A note at (5, 1) of size
        // 2 by 1 has the body (160, 32, 224, 64); with a margin m its frame starts at 160 - m/2
        // and ends at 224 + m/2.
        SRect frame(x * 32, y * 32, (x + w) * 32, (y + h) * 32);
        frame.Inflate(map->Margin() / 2, map->Margin() / 2);
        info->SetFrame(frame);
        return info;
    }
    // Two points wider on each side, so the band encloses the body instead of sharing its edges.
    // The rectangle is a copy, and the caller's stays as it was.
    static SRect Around(SRect r) {
        r.Inflate(2, 2);
        return r;
    }
    // An Option-drag from one corner to the other, in the view's coordinates (layout moves the
    // view in its window).
    void Band(SPoint viewFrom, SPoint viewTo, ModifierFlags extra = ModifierFlags::None) {
        // Option is held from press to release, whatever else is added: a plain press on the
        // background takes hold of the map instead of starting a band.
        ModifierFlags const held = ModifierFlags::Option | extra;
        auto inWindow = [&](SPoint p) {
            QPointF const w = map->mapTo(map->window(), QPointF(p.x, p.y));
            return SPoint(w.x(), w.y());
        };
        SPoint const from = inWindow(viewFrom);
        SPoint const to = inWindow(viewTo);
        ours->MouseDown(Mouse(EventType::LeftMouseDown, from.x, from.y, 1, held));
        // One move straight to the far corner is enough, since the band is the rectangle between
        // the start and the present point.
        ours->MouseDragged(Mouse(EventType::LeftMouseDragged, to.x, to.y, 1, held));
        ours->MouseUp(Mouse(EventType::LeftMouseUp, to.x, to.y, 1, held));
        undo.CloseGroup();
    }
    void Band(SRect const& r, ModifierFlags extra = ModifierFlags::None) {
        Band(r.TopLeft(), r.BotRight(), extra);
    }
    LayoutInfo* a = nullptr;
    LayoutInfo* b = nullptr;
};

TEST_F(MarqueeFixture, ABandSelectsTheSameNotesWhicheverWayItIsDragged) {
    SRect const band = Around(a->BodyFrame());
    Band(band.TopLeft(), band.BotRight());
    EXPECT_EQ(Selected(), NodeVector{child});
    map->Selector().ClearSelection();
    // From the lower right to the upper left, after clearing, so the second result owes nothing to
    // the first.
    Band(band.BotRight(), band.TopLeft());
    EXPECT_EQ(Selected(), NodeVector{child});
    // The band can still be read after the release, with its corners in order although the drag
    // ran backwards, while the marquee itself is no longer active.
    EXPECT_EQ(ours->Marquee().Band(), band) << "normalised";
    EXPECT_FALSE(ours->Marquee().Active());
}

TEST_F(MarqueeFixture, AnAdornmentIsSelectedOnlyWhenEnclosed) {
    Node* adornment = Adornment::Create(container, nullptr, 0, 0, false);
    // Ten by five units, so the adornment lies under both notes and a band round it takes in all
    // three.
    LayoutInfo* d = Laid(adornment, 0, 0, 10, 5);
    Settle();
    // Checks the premise: if the adornment did not contain the note's body, the next band would
    // not be cutting across it.
    ASSERT_TRUE(d->BodyFrame().Contains(a->BodyFrame()));
    // Cutting across the adornment: the note on it comes, the adornment does not.
    Band(Around(a->BodyFrame()));
    EXPECT_EQ(Selected(), NodeVector{child});
    Band(Around(d->BodyFrame()));
    NodeVector const all = Selected();
    EXPECT_TRUE(all.HasNode(adornment));
    EXPECT_EQ(all.size(), 3u);
    // Locked, it stays out even enclosed.
    NodeFacade(adornment).SetBoolean("Lock", true);
    Band(Around(d->BodyFrame()));
    EXPECT_FALSE(Selected().HasNode(adornment));
    EXPECT_EQ(Selected().size(), 2u);
}

TEST_F(MarqueeFixture, LockedInteriorAndHiddenNotesAreNeverSelected) {
    // Placed from 3 to 4 units, right after child and short of sibling at 5, so one band can cover
    // child and this note without reaching sibling.
    Node* locked = Make("locked", container);
    LayoutInfo* l = Laid(locked, 3, 1, 1, 1);
    Settle();
    NodeFacade(locked).SetBoolean("Lock", true);
    // A note drawn inside child, at child's interior scale.
    Node* interior = Make("interior", child);
    LayoutInfo* in = Record(interior, true, /*inside=*/true);
    // It takes child's own frame, so the band surely covers it, and being drawn inside another
    // note is what keeps it out.
    in->SetFrame(a->Frame());
    Node* hidden = Make("hidden", container);
    // In the same place as the locked note, therefore under the band: hiding is the one thing that
    // sets it apart from a note that would be selected.
    Laid(hidden, 3, 1, 1, 1);
    hidden->Hide(true);
    map->Selector().Select(sibling);
    SRect const band = Around(a->BodyFrame()).Union(l->BodyFrame());
    // The band must miss sibling, or finding it selected afterwards would prove nothing about
    // Shift.
    ASSERT_FALSE(band.Overlaps(b->BodyFrame()));
    Band(band, ModifierFlags::Shift);
    EXPECT_EQ(Selected().size(), 2u);
    EXPECT_TRUE(Selected().HasNode(sibling)) << "Shift keeps what was selected";
    EXPECT_TRUE(Selected().HasNode(child));
    EXPECT_FALSE(Selected().HasNode(locked));
    EXPECT_FALSE(Selected().HasNode(interior));
    EXPECT_FALSE(Selected().HasNode(hidden));
    // The search itself leaves out interior and hidden notes, not just the selection made from it.
    EXPECT_FALSE(ours->NotesThatOverlap(band).HasNode(interior));
    EXPECT_FALSE(ours->NotesThatOverlap(band).HasNode(hidden));
    EXPECT_TRUE(ours->NotesThatOverlap(band).HasNode(child));
}

TEST_F(MarqueeFixture, SelectIsUndoableOnlyWhenTheSelectionChanges) {
    // Far from both notes, so this band touches nothing.
    SRect const empty(600, 600, 650, 650);
    SRect const both = Around(a->BodyFrame()).Union(b->BodyFrame());
    Band(empty);
    EXPECT_EQ(undo.UndoCount(), 0u) << "nothing touched, nothing selected before";
    Band(both);
    EXPECT_EQ(undo.UndoActionName(), "Select");
    // A count is compared from here on, because the action name would read "Select" whether or not
    // another step had been filed.
    std::size_t const filed = undo.UndoCount();
    Band(both, ModifierFlags::Shift);
    EXPECT_EQ(undo.UndoCount(), filed) << "the same notes again";
    // An empty band without Shift clears two notes, which is a change and files one more step; the
    // same band at the start had nothing to clear and filed none.
    Band(empty);
    EXPECT_TRUE(Selected().empty());
    EXPECT_EQ(undo.UndoCount(), filed + 1);
    undo.Undo();
    EXPECT_EQ(Selected().size(), 2u);
}

TEST_F(MarqueeFixture, AReleaseWithoutAStartDoesNothing) {
    map->Selector().Select(child);
    // The release goes straight to the marquee with no press before it. Taken for the end of a
    // band, it could replace the selection, so child staying selected and the count of 0 show that
    // it was ignored.
    ours->Marquee().MouseUp(Mouse(EventType::LeftMouseUp, 0, 0), ours.get());
    EXPECT_EQ(Selected(), NodeVector{child});
    EXPECT_EQ(undo.UndoCount(), 0u);
}

}  // namespace
}  // namespace plx
