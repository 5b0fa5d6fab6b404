/*
 * Drives a tab bar through its public calls and through synthetic mouse events, then checks tab
 * order, frames, selection and what the host recorded. Points are worked out from a tab's current
 * frame, and a press, its drags and its release go to the same tab in that order. The host stands
 * in for the surroundings: it keeps the undo stack, the states shown, the windows opened and the
 * changes of hidden state. Those lists grow as a test runs, so several tests clear them just
 * before the step they measure.
 */
#include <gtest/gtest.h>

#include "platform/core/Clock.h"
#include "platform/core/MainQueue.h"
#include "windows/VaskelView.h"
#include "windows/WindowsTestKit.h"

namespace plx::test {
namespace {

class VaskelViewTest : public TabBarFixture {
protected:
    std::size_t Index(VaskelTab const* tab) const { return bar->IndexOf(tab); }
    VaskelTab* At(std::size_t i) const { return bar->Tab(i).get(); }
    // A point inside the tab's close widget, or its title, in the bar's coordinates.
    static SPoint InBar(VaskelTab const* tab, SRect const& local) {
        // The local rectangle starts at the tab's own corner, hence the frame's origin is added.
        // The result goes stale once the tab moves.
        return SPoint(tab->Frame().Left() + local.Center().x,
                      tab->Frame().Top() + local.Center().y);
    }
};

TEST_F(VaskelViewTest, TheGeometryOfAFourTabBar) {
    AddTabs(4);
    // Of the bar's 600 units, 74 go to margins, and 526 / 4 = 131.5.
    EXPECT_EQ(bar->TabWidth(), 131.5);
    // This frame is 30 wider than the tab's share, so neighbours overlap: it ends at 183.5 while
    // the next one starts at 22 + 131.5 = 153.5.
    EXPECT_EQ(bar->TabFrame(0, 4), SRect(22, 0, 22 + 161.5, 28));
    EXPECT_EQ(bar->TabFrame(1, 4).Left(), 153.5);
    // This rectangle is not the tab's TabFrame: it starts 5 further right and has the bare width
    // of 131.5.
    EXPECT_EQ(bar->FrameForTabAtIndex(1), SRect(158.5, 0, 158.5 + 131.5, 28));
    EXPECT_EQ(bar->TabWidthFor(0), 600 - 74);
    EXPECT_TRUE(bar->TabFrame(VaskelView::kNotFound, 4).IsEmpty());
    // It names the bar but was never inserted, so the lookup finds no such tab and gives an empty
    // frame.
    VaskelTab stranger(SRect(), bar);
    EXPECT_TRUE(bar->FrameForTab(&stranger).IsEmpty());
    EXPECT_EQ(bar->Tab(4), nullptr);
    // A fresh bar, not loaded, has margins 32.
    VaskelView fresh(SRect(0, 0, 600, 28), nullptr);
    EXPECT_EQ(fresh.TabWidthFor(1), 536);
}

TEST_F(VaskelViewTest, ClosingPrefersTheRightNeighbourAndNeverTheLastTab) {
    struct Case {
        std::size_t tabs, closed, selectedAfter;  // indexes in the list before closing
    };
    // Closing 1 of 3 selects the old index 2; closing the rightmost, 2, falls back to 1, as
    // nothing lies to its right.
    for (Case const c : {Case{3, 1, 2}, Case{3, 2, 1}, Case{2, 0, 1}}) {
        SCOPED_TRACE(c.closed);
        bar->RemoveAllTabs();
        AddTabs(c.tabs);
        VaskelTab* closed = At(c.closed);
        // Taken before the close, because the right neighbour then moves down: the tab at 2 ends
        // at index 1 in the first case.
        VaskelTab* expected = At(c.selectedAfter);
        bar->SelectTab(closed);
        host.shown.clear();
        bar->Close(closed);
        EXPECT_EQ(bar->TabCount(), c.tabs - 1);
        EXPECT_EQ(bar->SelectedTab(), expected);
        EXPECT_TRUE(expected->Selected());
        EXPECT_EQ(host.shown.size(), 1u);
    }
    bar->RemoveAllTabs();
    // The closes in the loop may have left undo actions, which would hide whether the refused
    // close registers one.
    host.undo.RemoveAllActions();
    AddTabs(1);
    bar->Close(At(0));
    EXPECT_EQ(bar->TabCount(), 1u);
    EXPECT_FALSE(host.undo.CanUndo());
}

TEST_F(VaskelViewTest, NewTabUndoesAndRedoesAtTheEndUnselected) {
    AddTabs(2);
    bar->SelectTab(At(1));
    bar->NewTab();
    ASSERT_EQ(bar->TabCount(), 3u);
    VaskelTab* made = At(2);
    EXPECT_TRUE(made->Selected());
    EXPECT_FALSE(At(1)->Selected());
    EXPECT_EQ(made->GetViewState()->Parent(), alpha);
    EXPECT_NE(made->GetViewState(), At(1)->GetViewState());
    host.undo.CloseGroup();
    host.undo.Undo();
    EXPECT_EQ(bar->TabCount(), 2u);
    EXPECT_FALSE(bar->HasTab(made));
    host.undo.Redo();
    ASSERT_EQ(bar->TabCount(), 3u);
    // Redo brings back the same object, so the undo record has to keep the removed tab alive and
    // made stays a valid pointer.
    EXPECT_EQ(At(2), made);
    EXPECT_FALSE(made->Selected());
    EXPECT_EQ(made->Frame(), bar->TabFrame(2, 3));
    // Closing undoes too: the closed tab comes back at the end.
    bar->Close(At(0));
    host.undo.CloseGroup();
    host.undo.Undo();
    EXPECT_EQ(bar->TabCount(), 3u);
}

// The two tabs a bar starts with register no undo, so undo cannot empty the bar; and undoing a
// New Tab never takes the last tab. Both depart from registering an undo for each new tab.
TEST_F(VaskelViewTest, InitialTabsRegisterNoUndoAndUndoNeverEmptiesTheBar) {
    ViewState& state = StateOn(beta, ViewType::kTimeline);
    // An empty bar takes the note from the state but not its view type: a timeline state on beta
    // yields a map and an outline.
    bar->UpdateViewState(state);
    ASSERT_EQ(bar->TabCount(), 2u);
    EXPECT_TRUE(At(0)->HasViewType(ViewType::kMap));
    EXPECT_TRUE(At(1)->HasViewType(ViewType::kOutline));
    EXPECT_EQ(At(1)->GetViewState()->Parent(), beta);
    EXPECT_EQ(bar->SelectedTab(), At(0));
    EXPECT_FALSE(host.undo.CanUndo());
    // An invalid state does nothing.
    bar->RemoveAllTabs();
    bar->UpdateViewState(ViewState());
    EXPECT_EQ(bar->TabCount(), 0u);

    AddTabs(1);
    auto only = bar->Tab(0);
    bar->InsertTab(only);
    bar->DoClose(only.get());
    EXPECT_EQ(bar->TabCount(), 1u);
}

TEST_F(VaskelViewTest, SteppingWrapsAround) {
    AddTabs(3);
    bar->SelectTab(At(2));
    bar->NextTab();
    EXPECT_EQ(bar->SelectedTabIndex(), 0u);
    bar->PreviousTab();
    EXPECT_EQ(bar->SelectedTabIndex(), 2u);
    bar->PreviousTab();
    EXPECT_EQ(bar->SelectedTabIndex(), 1u);
}

TEST_F(VaskelViewTest, OpenTabFindsOnlyTheViewTypeOnTheNote) {
    bar->NewTabForViewState(StateOn(alpha, ViewType::kMap), 2);
    bar->NewTabForViewState(StateOn(beta, ViewType::kOutline), 2);
    EXPECT_FALSE(bar->OpenTab(ViewType::kOutline, alpha));
    EXPECT_TRUE(bar->OpenTab(ViewType::kOutline, beta));
    EXPECT_EQ(bar->SelectedTabIndex(), 1u);
}

TEST_F(VaskelViewTest, OrderingPutsTheFirstTabInFrontAndSelectionOnTop) {
    AddTabs(3);
    bar->OrderTabs();
    auto const& stack = bar->Stack();
    ASSERT_EQ(stack.size(), 3u);
    // The stack runs from back to front, so its last entry is the tab in front. That matters
    // because neighbouring frames overlap.
    EXPECT_EQ(stack.back(), At(0));
    EXPECT_EQ(stack.front(), At(2));
    bar->SelectTab(At(1));
    EXPECT_EQ(bar->Stack().back(), At(1));
}

struct DragCase {
    char const* name;
    double dx, dy;  // one drag from the press
    bool moved;     // the tab left its place
    bool window;    // a new window opened
};

class VaskelDragTest : public VaskelViewTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(VaskelDragTest, ThresholdsDecideBetweenStayingMovingAndTearingOff) {
    DragCase const c = GetParam();
    AddTabs(3);
    VaskelTab* tab = At(1);
    SRect const before = tab->Frame();
    SPoint const press = InBar(tab, tab->TitleRect());
    tab->MouseDown(press);
    tab->MouseDragged(SPoint(press.x + c.dx, press.y + c.dy));
    EXPECT_EQ(tab->Frame() != before, c.moved);
    EXPECT_EQ(host.windows.size(), c.window ? 1u : 0u);
    if (c.window) {
        EXPECT_FALSE(tab->Active());
        EXPECT_EQ(host.windows[0]->Parent(), alpha);
        // The rest of the drag does nothing.
        tab->MouseDragged(SPoint(press.x + 80, press.y + c.dy));
        EXPECT_EQ(tab->Frame(), before);
    }
    tab->MouseUp(SPoint(press.x + c.dx, press.y + c.dy));
    EXPECT_TRUE(bar->HasTab(tab));
}

// Sideways, 14 stays while 15 moves, leftwards too. Vertically, 16 up or 20 down tears off.
// Diagonal goes far enough for both, and the sideways move wins.
INSTANTIATE_TEST_SUITE_P(Drags, VaskelDragTest,
                         ::testing::Values(DragCase{"Sideways14", 14, 0, false, false},
                                           DragCase{"Sideways15", 15, 0, true, false},
                                           DragCase{"Back15", -15, 3, true, false},
                                           DragCase{"Down20", 5, 20, false, true},
                                           DragCase{"Up16", 0, -16, false, true},
                                           DragCase{"Diagonal", 15, 20, true, false}),
                         [](auto const& info) { return std::string(info.param.name); });

TEST_F(VaskelViewTest, AMovingTabKeepsMovingReordersAndSettlesInItsSlot) {
    AddTabs(3);
    VaskelTab* tab = At(0);
    SPoint press = InBar(tab, tab->TitleRect());
    tab->MouseDown(press);
    // Every drag event is measured from the tab, which follows the mouse.
    press.x += 20;
    // 20 is past the sideways limit of 15, so the move starts here; the 40 down afterwards would
    // otherwise open a window.
    tab->MouseDragged(press);
    press.x += 3;
    press.y += 40;  // vertical movement no longer tears off
    tab->MouseDragged(press);
    EXPECT_TRUE(host.windows.empty());
    // Far to the right: its centre lies in the last slot.
    for (int i = 0; i < 40; ++i) {
        // Forty steps of 15 add 600, the width of the bar, so the tab is pushed against the right
        // bound.
        press.x += 15;
        tab->MouseDragged(press);
    }
    EXPECT_EQ(tab->Frame().Right(), bar->Bounds().Right());
    EXPECT_EQ(Index(tab), 2u);
    // Until the release the tab lies where the mouse took it, though its index has already
    // changed; letting go snaps it to its slot.
    tab->MouseUp(press);
    EXPECT_EQ(tab->Frame(), bar->FrameForTab(tab));
    // And back past the left end: it stops on the left bound.
    press = InBar(tab, tab->TitleRect());
    tab->MouseDown(press);
    for (int i = 0; i < 60; ++i) {
        press.x -= 16;
        tab->MouseDragged(press);
    }
    EXPECT_EQ(tab->Frame().Left(), bar->Bounds().Left());
    EXPECT_EQ(Index(tab), 0u);
}

TEST_F(VaskelViewTest, AClickSelectsAndTheCloseWidgetClosesButNotTheLastTab) {
    AddTabs(2);
    VaskelTab* second = At(1);
    SPoint const title = InBar(second, second->TitleRect());
    second->MouseDown(title);
    second->MouseUp(title);
    EXPECT_EQ(bar->SelectedTab(), second);
    ASSERT_FALSE(host.shown.empty());
    SPoint const close = InBar(second, second->CloseRect());
    second->MouseDown(close);
    second->MouseUp(close);
    EXPECT_EQ(bar->TabCount(), 1u);
    VaskelTab* only = At(0);
    SPoint const lastClose = InBar(only, only->CloseRect());
    only->MouseDown(lastClose);
    only->MouseDragged(SPoint(lastClose.x + 30, lastClose.y));
    EXPECT_EQ(only->Frame(), bar->TabFrame(0, 1));  // one tab never moves
    // The release is back on the close widget, so the gesture ends as a close click would, and the
    // sole tab still stays.
    only->MouseUp(lastClose);
    EXPECT_EQ(bar->TabCount(), 1u);
    // Disabled or ignoring clicks: nothing.
    bar->SetIgnoreClicks(true);
    AddTabs(2);
    SPoint const p = InBar(At(1), At(1)->TitleRect());
    At(1)->MouseDown(p);
    EXPECT_FALSE(At(1)->Active());
}

TEST_F(VaskelViewTest, HiddenHeightsAndTheAutoHideOnTheMovableClock) {
    for (double const h : {5.0, 9.9}) {
        bar->SetHeightConstant(h);
        EXPECT_TRUE(bar->IsHidden()) << h;
    }
    for (double const h : {10.0, 28.0}) {
        bar->SetHeightConstant(h);
        EXPECT_FALSE(bar->IsHidden()) << h;
    }
    // The clock must exist before the mouse leaves, so that the hide delay is measured on it and
    // not in real time.
    platform::TestClock clock;
    bar->Hide();
    bar->MouseEntered();
    EXPECT_FALSE(bar->IsHidden());
    // Hovering reveals the bar without cancelling the wish to hide it, which is why leaving starts
    // the delay.
    EXPECT_TRUE(bar->ShouldBeHidden());
    bar->MouseExited();
    clock.Advance(platform::Clock::Interval(1.4));
    // Due work runs from the main queue, so the queue is drained after each advance. At 1.4 the
    // bar still shows; at 1.4 + 0.2 = 1.6 it is hidden.
    platform::MainQueue::Get().RunUntilIdle();
    EXPECT_FALSE(bar->IsHidden());
    clock.Advance(platform::Clock::Interval(0.2));
    platform::MainQueue::Get().RunUntilIdle();
    EXPECT_TRUE(bar->IsHidden());
    // Hide, the reveal and the timed hide each add one record; the height changes above add none.
    EXPECT_EQ(host.hiddenRecords, (std::vector<bool>{true, false, true}));
    // Shown by command: it stays when the mouse leaves.
    bar->Show();
    bar->MouseExited();
    clock.Advance(platform::Clock::Interval(2));
    platform::MainQueue::Get().RunUntilIdle();
    EXPECT_FALSE(bar->IsHidden());
}

// Deleting a note also drops it and its descendants from every tab's selection and expanded
// notes, which otherwise would keep pointers to deleted notes.
TEST_F(VaskelViewTest, DeletingANoteMovesTabsUpAndDropsItFromTheirLists) {
    ViewState& state = StateOn(gamma);
    state.SetSelection(NodeVector{gamma, beta});
    state.Expanded(NodeVector{alpha, gamma});
    bar->NewTabForViewState(state, 2);
    bar->NewTabForViewState(StateOn(beta), 2);
    bar->WillDelete(alpha);
    ViewState const& first = *At(0)->GetViewState();
    // gamma lies below alpha, so the tab cannot stop at alpha, which is going too, and climbs on
    // to root.
    EXPECT_EQ(first.Parent(), root);
    EXPECT_EQ(first.Selection(), NodeVector{beta});
    EXPECT_TRUE(first.ExpandedNotes().empty());
    EXPECT_EQ(At(1)->GetViewState()->Parent(), beta);
}

TEST_F(VaskelViewTest, TheMenuOffersEveryOtherViewTypeAndChangesOnlyThatTab) {
    bar->NewTabForViewState(StateOn(alpha, ViewType::kOutline), 2);
    bar->NewTabForViewState(StateOn(alpha, ViewType::kMap), 2);
    bar->SelectTab(At(1));
    EXPECT_FALSE(At(0)->CanBecome(ViewType::kOutline));
    EXPECT_TRUE(At(0)->CanBecome(ViewType::kChart));
    host.shown.clear();
    // Tab 0 is not selected, so its type changes without anything being shown; the same call on
    // the selected tab shows the new state once.
    At(0)->Become(ViewType::kChart);
    EXPECT_TRUE(At(0)->HasViewType(ViewType::kChart));
    EXPECT_TRUE(host.shown.empty());
    At(1)->Become(ViewType::kTreemap);
    ASSERT_EQ(host.shown.size(), 1u);
    EXPECT_EQ(host.shown[0]->GetViewType(), ViewType::kTreemap);
    // The settings widget: only the selected tab, never an attribute browser.
    EXPECT_FALSE(At(1)->SettingsRect().IsEmpty());
    EXPECT_TRUE(At(0)->SettingsRect().IsEmpty());
    // A click on it opens the view's settings; a popover meanwhile makes the bar ignore clicks.
    SPoint const widget = InBar(At(1), At(1)->SettingsRect());
    At(1)->MouseDown(widget);
    At(1)->MouseUp(widget);
    EXPECT_EQ(host.settingsOpened, std::vector<VaskelTab*>{At(1)});
    // The call is made on tab 1, yet it also blocks tab 0, as the ignored click below shows.
    At(1)->IgnoreMouseDuringPopover();
    host.shown.clear();
    SPoint const title = InBar(At(0), At(0)->TitleRect());
    At(0)->MouseDown(title);
    At(0)->MouseUp(title);
    EXPECT_TRUE(host.shown.empty());
    At(1)->PopoverDismissed();
    At(0)->MouseDown(title);
    At(0)->MouseUp(title);
    EXPECT_EQ(bar->SelectedTab(), At(0));
    At(1)->Become(ViewType::kAttributeBrowser);
    EXPECT_TRUE(At(1)->SettingsRect().IsEmpty());
}

}  // namespace
}  // namespace plx::test
