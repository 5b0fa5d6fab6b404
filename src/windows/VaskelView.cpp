/*
 * Keeps a window's tabs in two lists: tabs_, which owns them in bar order, and stack_, raw
 * pointers to the same tabs from back to front, so a tab that leaves one must leave the other. The
 * selection has no field here: it is a flag in each tab, which SelectTab keeps on one tab at a
 * time. Showing a state in the map is a separate step, UpdateMapWith, which callers take after
 * selecting. Changes end in Changed, which tells the host at once or, while an Updates lives,
 * queues the bar until the last one goes.
 */
#include "windows/VaskelView.h"

#include <algorithm>
#include <cmath>

#include "action/HypertextError.h"
#include "action/PlxError.h"
#include "document/XMLItem.h"
#include "document/XMLWriter.h"
#include "editing/UndoableViewRecords.h"
#include "model/Hypertext.h"
#include "model/HypertextFacade.h"
#include "model/ModelLock.h"
#include "model/StChanges.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/MainQueue.h"
#include "windows/TabRecord.h"

namespace plx {

namespace {

// The Updates alive, and the bars whose windows wait to hear of a change.
struct HeldUpdates {
    int holds = 0;
    // Weak, so a bar destroyed while it waits is skipped instead of being kept alive or called.
    std::vector<std::weak_ptr<VaskelView>> pending;
};

// One instance for the bars of all windows, built on first use. It has no lock, which is why
// Updates asserts the main thread.
HeldUpdates& Held() {
    static HeldUpdates held;
    return held;
}

}  // namespace

VaskelView::Updates::Updates() {
    platform::AssertMainThread();
    ++Held().holds;
}

// Only the outermost Updates reports: with two alive, the inner one takes holds from 2 to 1 and
// returns.
VaskelView::Updates::~Updates() {
    HeldUpdates& held = Held();
    if (--held.holds > 0) return;
    // The list is moved out before the loop because a host told of a change may start another
    // Updates and queue bars again, which would otherwise alter the vector being walked.
    std::vector<std::weak_ptr<VaskelView>> const pending = std::move(held.pending);
    held.pending.clear();
    for (std::weak_ptr<VaskelView> const& each : pending) {
        if (auto bar = each.lock()) {
            // Cleared before the call, so a change made while the window reacts can queue the bar
            // anew.
            bar->changePending_ = false;
            bar->Changed();
        }
    }
}

VaskelView::VaskelView(SRect const& bounds, TabBarHost* host) : host_(host), bounds_(bounds) {
    tabs_.reserve(10);
}

VaskelView::~VaskelView() = default;

// Half the overlap is added to the initial margin: 10 * 0.5 + 32 = 37 on both sides. Frames are
// not recomputed here; they take the new margins at the next layout.
void VaskelView::Loaded() {
    leftMargin_ = rightMargin_ = kTabOverlap * 0.5 + kInitialMargin;
    enabled_ = true;
    height_ = kShownHeight;
    shouldBeHidden_ = false;
}

Hypertext* VaskelView::GetHypertext() const { return host_ ? host_->TabDocument() : nullptr; }

void VaskelView::Changed() const {
    if (!host_) return;
    HeldUpdates& held = Held();
    if (held.holds > 0) {
        // Changed is const so that const callers such as RedrawTabs can use it, yet queueing sets
        // changePending_; hence the cast. The lock gives null for a bar that no shared_ptr owns.
        auto self = std::const_pointer_cast<VaskelView>(weak_from_this().lock());
        // A bar no one shares cannot be found again later: it tells its window now.
        if (self) {
            // The flag keeps a bar in the list once, however many changes it reports while held.
            if (!self->changePending_) {
                self->changePending_ = true;
                held.pending.push_back(self);
            }
            return;
        }
    }
    host_->TabsChanged();
}

void VaskelView::SetBounds(SRect const& bounds) {
    // Compared before bounds_ is overwritten; the tab width depends on the bar's width and margins
    // alone.
    bool const resized = bounds.Width() != bounds_.Width();
    bounds_ = bounds;
    if (resized) SetTabWidth(tabs_.size());
}

std::shared_ptr<VaskelTab> VaskelView::Tab(std::size_t index) const {
    return index < tabs_.size() ? tabs_[index] : nullptr;
}

std::size_t VaskelView::IndexOf(VaskelTab const* tab) const {
    for (std::size_t i = 0; i < tabs_.size(); ++i)
        if (tabs_[i].get() == tab) return i;
    return kNotFound;
}

bool VaskelView::HasTab(VaskelTab const* tab) const { return IndexOf(tab) != kNotFound; }

// Null only for an empty bar. With no flag set the last tab answers, so a result here need not
// have Selected() true.
VaskelTab* VaskelView::SelectedTab() const {
    for (auto const& tab : tabs_)
        if (tab->Selected()) return tab.get();
    return tabs_.empty() ? nullptr : tabs_.back().get();
}

std::size_t VaskelView::SelectedTabIndex() const { return IndexOf(SelectedTab()); }

SPoint VaskelView::CurrentScrollPosition() const {
    VaskelTab const* tab = SelectedTab();
    return tab && tab->GetViewState() ? tab->GetViewState()->ScrollPos() : SPoint();
}

double VaskelView::TabWidthFor(std::size_t count) const {
    // Guards the division: an empty bar is measured as if it had one tab. With a width of 874,
    // margins of 37 and 8 tabs, each gets (874 - 74) / 8 = 100.
    if (count == 0) count = 1;
    return (bounds_.Width() - (rightMargin_ + leftMargin_)) / static_cast<double>(count);
}

// The count is a parameter so that frames can be worked out for tabs still to be added. Each slot
// is widened by 15 on both sides: with left edge 0, margin 37 and width 100, index 2 starts at 237
// and its frame runs from 222 to 352, sharing 30 with the frame of index 3.
SRect VaskelView::TabFrame(std::size_t index, std::size_t count) const {
    if (index == kNotFound) return SRect();
    double const w = TabWidthFor(count);
    double const left = bounds_.Left() + leftMargin_ + static_cast<double>(index) * w;
    return SRect(left - kFrameWidening, bounds_.Top(), left + w + kFrameWidening, bounds_.Bottom());
}

// Unlike TabFrame, this uses the present tab count, steps by the width less the overlap and does
// not widen: with margin 37 and width 100, index 2 runs from 217 to 317.
SRect VaskelView::FrameForTabAtIndex(std::size_t index) const {
    if (index == kNotFound) return SRect();
    double const w = TabWidth();
    double const left =
        bounds_.Left() + leftMargin_ + static_cast<double>(index) * (w - kTabOverlap);
    return SRect(left, bounds_.Top(), left + w, bounds_.Bottom());
}

SRect VaskelView::FrameForTab(VaskelTab const* tab) const {
    return FrameForTabAtIndex(IndexOf(tab));
}

// The count may be larger than the number of tabs present: NewTab passes n + 1 so the others make
// room before the new tab joins.
void VaskelView::SetTabWidth(std::size_t count) {
    for (std::size_t i = 0; i < tabs_.size(); ++i) {
        tabs_[i]->SetFrame(TabFrame(i, count));
        tabs_[i]->SetTabWidth(TabWidthFor(count));
    }
    Changed();
}

void VaskelView::AddTab(std::shared_ptr<VaskelTab> const& tab) {
    tabs_.push_back(tab);
    // Taken off first so that a tab cannot stand in the stack twice; the back of the vector is the
    // front of the drawing.
    RemoveFromStack(tab.get());
    stack_.push_back(tab.get());
}

void VaskelView::BringToFront(VaskelTab* tab) {
    if (!HasTab(tab)) return;
    RemoveFromStack(tab);
    stack_.push_back(tab);
    Changed();
}

void VaskelView::RemoveFromStack(VaskelTab* tab) {
    stack_.erase(std::remove(stack_.begin(), stack_.end(), tab), stack_.end());
}

void VaskelView::NewTab(Undoable undoable) {
    if (IsFull()) return;
    std::size_t const n = tabs_.size();
    SetTabWidth(n + 1);
    SRect const frame = TabFrame(n, n + 1);
    auto tab = std::make_shared<VaskelTab>(frame, weak_from_this());
    tab->SetTabWidth(TabWidthFor(n + 1));
    // Read before AddTab: with no flag set SelectedTab falls back to the last tab, which would
    // then be the new one itself.
    VaskelTab const* selected = SelectedTab();
    tab->SetViewState(selected ? selected->GetViewState() : nullptr);
    AddTab(tab);
    SelectTab(tab.get());
    if (undoable == Undoable::kYes && host_ && host_->TabUndoManager())
        UndoableNewTab::UndoFor(tab, weak_from_this(), host_->TabUndoManager(), "New Tab");
    Changed();
}

// Works as a toggle: a tab still in the bar is closed, one that is not comes back at the right
// end, unselected, whatever place it had before. An UndoTab of another type is ignored.
void VaskelView::InsertTab(std::shared_ptr<UndoTab> const& undoTab) {
    auto tab = std::dynamic_pointer_cast<VaskelTab>(undoTab);
    if (!tab) return;
    if (HasTab(tab.get())) {
        // DoClose instead of Close, so that this path registers no undo record of its own.
        DoClose(tab.get());
        return;
    }
    std::size_t const n = tabs_.size();
    SetTabWidth(n + 1);
    tab->SetSelected(false);
    AddTab(tab);
    tab->SetFrame(TabFrame(n, n + 1));
    tab->SetTabWidth(TabWidthFor(n + 1));
    Changed();
}

// Repeats the tests of DoClose up front, so no undo record is registered for a close that would be
// refused. The record takes the shared pointer while the tab is still in tabs_.
void VaskelView::Close(VaskelTab* tab) {
    if (tabs_.size() < 2) return;
    std::size_t const index = IndexOf(tab);
    if (index == kNotFound) return;
    if (host_ && host_->TabUndoManager())
        UndoableCloseTab::UndoFor(tabs_[index], weak_from_this(), host_->TabUndoManager(),
                                  "Close Tab");
    DoClose(tab);
}

void VaskelView::DoClose(VaskelTab* tab) {
    std::size_t const index = IndexOf(tab);
    // Nothing empties the bar, undo included.
    if (index == kNotFound || tabs_.size() < 2) return;
    // Must come before the erase, since SelectAnotherTab finds the neighbour from this tab's own
    // index.
    if (tab->Selected()) SelectAnotherTab(tab);
    auto const keep = tabs_[index];  // alive until it is off the stack as well
    tabs_.erase(tabs_.begin() + static_cast<std::ptrdiff_t>(index));
    RemoveFromStack(tab);
    tab->SetSelected(false);
    SetTabWidth(tabs_.size());
}

void VaskelView::SelectAnotherTab(VaskelTab* tab) {
    std::size_t const i = IndexOf(tab);
    std::size_t const n = tabs_.size();
    if (i == kNotFound || n < 2) return;
    // The right neighbour, or the left one for the last tab: of four tabs, closing index 1 selects
    // 2, and closing index 3 selects 2.
    std::size_t const j = (i + 1 > n - 1) ? (i == 0 ? 0 : i - 1) : i + 1;
    SelectTab(tabs_[j].get());
    UpdateMapWith(tabs_[j]->GetViewState());
}

void VaskelView::RemoveAllTabs() {
    tabs_.clear();
    stack_.clear();
    Changed();
}

VaskelTab* VaskelView::NewTabForViewState(ViewState const& state, std::size_t count) {
    if (IsFull()) return nullptr;
    SetTabWidth(count);
    VaskelTab* tab = AddTabFor(state, count);
    Changed();
    return tab;
}

// Takes the next free slot from the size before the tab is added. Calling this in a loop and
// SetTabWidth once afterwards avoids a new layout for each tab.
VaskelTab* VaskelView::AddTabFor(ViewState const& state, std::size_t count) {
    auto tab = std::make_shared<VaskelTab>(TabFrame(tabs_.size(), count), weak_from_this());
    tab->SetTabWidth(TabWidthFor(count));
    tab->SetViewState(&state);
    AddTab(tab);
    return tab.get();
}

void VaskelView::SelectTab(VaskelTab* tab) {
    if (!tab || tab->Selected() || !HasTab(tab)) return;
    // Rebuilds the whole stack, so it has to run before BringToFront or it would undo the raising.
    // The result is bar order with the selected tab on top.
    OrderTabs();
    for (auto const& other : tabs_)
        if (other.get() != tab) other->SetSelected(false);
    BringToFront(tab);
    tab->SetSelected(true);
    // The reports from OrderTabs and BringToFront came before the flag was set; this one follows
    // the final state.
    Changed();
}

void VaskelView::OrderTabs() {
    // As if each tab went behind all others in turn: the first lies in front, and every tab over
    // the one to its right.
    stack_.clear();
    // Walked from the right: tabs A, B, C give the stack C, B, A, and A, drawn last, lies in
    // front.
    for (auto tab = tabs_.rbegin(); tab != tabs_.rend(); ++tab) stack_.push_back(tab->get());
    Changed();
}

void VaskelView::Clicked(VaskelTab* tab) {
    // HasTab only compares addresses, so a pointer to a tab that has left the bar is turned away
    // before it is followed. A click on the selected tab still shows its state again.
    if (ignoreClicks_ || !HasTab(tab)) return;
    SelectTab(tab);
    UpdateMapWith(tab->GetViewState());
}

void VaskelView::NextTab() {
    if (tabs_.empty()) return;
    // SelectedTabIndex is valid here because the bar is not empty. Past the last tab the selection
    // wraps to the first; PreviousTab wraps the other way.
    std::size_t i = SelectedTabIndex() + 1;
    if (i >= tabs_.size()) i = 0;
    SelectTab(tabs_[i].get());
    UpdateMapWith(tabs_[i]->GetViewState());
}

void VaskelView::PreviousTab() {
    if (tabs_.empty()) return;
    std::size_t const at = SelectedTabIndex();
    std::size_t const i = at == 0 ? tabs_.size() - 1 : at - 1;
    SelectTab(tabs_[i].get());
    UpdateMapWith(tabs_[i]->GetViewState());
}

// Notes are matched by identity and the leftmost match wins. On false nothing has changed, and the
// caller can make a tab.
bool VaskelView::OpenTab(ViewType type, Node const* note) {
    for (auto const& tab : tabs_) {
        ViewState const* state = tab->GetViewState();
        if (state && state->Parent() == note && tab->HasViewType(type)) {
            SelectTab(tab.get());
            UpdateMapWith(state);
            return true;
        }
    }
    return false;
}

void VaskelView::Dragging(VaskelTab* tab) {
    std::size_t const i = IndexOf(tab);
    double const w = TabWidth();
    // Written as a negation so that a NaN width is refused along with zero and negative ones; the
    // test of the centre below does the same.
    if (i == kNotFound || !(w > 0)) return;
    double const centre = tab->Frame().Center().x - bounds_.Left();
    if (!(centre >= 0)) return;
    double const slot = std::floor(centre / w);
    // Compared as a double before the cast, since converting a value too large for size_t is
    // undefined. A centre of 250 with width 100 gives slot 2.
    if (slot >= static_cast<double>(tabs_.size())) return;
    auto const k = static_cast<std::size_t>(slot);
    if (k == i) return;
    // The two tabs trade places and those between stay: dragging A of A, B, C to slot 2 gives C,
    // B, A. Only the displaced tab gets a frame; the dragged one keeps the frame it has under the
    // mouse.
    std::swap(tabs_[i], tabs_[k]);
    tabs_[i]->SetFrame(FrameForTabAtIndex(i));
    Changed();
}

void VaskelView::NewWindowFor(ViewState const* state) {
    if (host_ && state) host_->OpenWindowFor(*state);
}

void VaskelView::OpenSettings(VaskelTab* tab) {
    if (host_ && tab && HasTab(tab)) host_->OpenSettings(*tab);
}

void VaskelView::CopyURLOf(VaskelTab* tab) {
    if (host_ && tab && tab->GetViewState()) host_->CopyURL(*tab->GetViewState());
}

void VaskelView::InitialTabs(ViewState& state) {
    NewTab(Undoable::kNo);
    NewTab(Undoable::kNo);
    // Changes the caller's state itself, which is why UpdateViewState hands in a copy. The outline
    // is copied from it before BeOutline, so the two tabs differ in view type.
    state.BeMap();
    tabs_[tabs_.size() - 2]->SetViewState(&state);
    auto outline = CopyOf(state);
    outline->BeOutline();
    tabs_.back()->SetViewState(outline.get());
    SelectTab(tabs_[tabs_.size() - 2].get());
    Changed();
}

void VaskelView::UpdateViewState(ViewState const& state) {
    if (!state.Parent()) return;
    if (tabs_.empty()) {
        // The first tab already holds the state, made a map; the caller's stays as it is.
        auto copy = CopyOf(state);
        InitialTabs(*copy);
        return;
    }
    VaskelTab* tab = SelectedTab();
    tab->SetViewState(&state);
    // Returns at once if the tab's flag is set; it matters when SelectedTab fell back to the last
    // tab, which becomes truly selected here.
    SelectTab(tab);
    Changed();
}

void VaskelView::UpdateSelection(NodeVector const& notes) {
    VaskelTab* tab = tabs_.empty() ? nullptr : SelectedTab();
    if (ViewState* state = tab ? tab->GetViewState() : nullptr) state->SetSelection(notes);
}

void VaskelView::UpdateMapWith(ViewState const* state) {
    if (host_ && state) host_->ShowViewState(*state);
}

void VaskelView::WillDelete(Node const* note) {
    for (auto const& tab : tabs_) tab->WillDelete(note);
    Changed();
}

void VaskelView::WillClose() {
    for (auto const& tab : tabs_) tab->WillClose();
}

void VaskelView::Show() {
    height_ = kShownHeight;
    shouldBeHidden_ = false;
    if (host_) host_->SetHiddenTabBar(false);
    Changed();
}

void VaskelView::Hide() {
    height_ = kCollapsedHeight;
    shouldBeHidden_ = false;
    if (host_) host_->SetHiddenTabBar(true);
    Changed();
}

void VaskelView::MouseEntered() {
    if (!IsHidden()) return;
    Show();
    // Set after Show, which clears it. The flag marks a bar opened by the mouse alone, so
    // MouseExited collapses that one and leaves a bar opened by Show in place.
    shouldBeHidden_ = true;
}

void VaskelView::MouseExited() {
    if (!shouldBeHidden_) return;
    // The bar may be gone when the delay of 1.5 seconds ends; a weak pointer lets the task find
    // that out without keeping it alive.
    std::weak_ptr<VaskelView> weak = weak_from_this();
    platform::DispatchQueue::Main()->After(platform::Clock::Interval(kAutoHideDelay), [weak] {
        if (auto bar = weak.lock()) bar->Hide();
    });
}

void VaskelView::ToXML(std::ostringstream& out) const {
    XMLWriter writer;
    for (auto const& tab : tabs_) tab->ToXML(writer);
    out << writer.Result();
}

void VaskelView::TabFromXML(XMLItem const* element) {
    Hypertext* document = GetHypertext();
    if (!element || !document) return;
    // Declared first and so destroyed last: the window hears of the removal, the new tabs and the
    // selection as one change, after the map has its state.
    Updates const together;
    std::size_t unread = 0;
    {
        StChanges const batch(document);
        RemoveAllTabs();
        // With 130 "tab" children the slots are sized for 100 tabs, and the remaining 30 are
        // counted in unread.
        std::size_t const count = std::min(element->ChildCount(), kMostTabs);
        VaskelTab* toSelect = nullptr;
        for (XMLItem const* child : element->Children()) {
            if (!child->Is("tab")) continue;
            if (IsFull()) {
                ++unread;
                continue;
            }
            TabRecord record;
            {
                // The model lock covers just the reading of the record and the lookup of the root;
                // it is released before the tab is made.
                ModelHold hold(document->Lock());
                record = ReadTab(*child, document, host_ ? host_->TabPolicies() : nullptr);
                // A tab whose container is missing (none named, or deleted since) shows the
                // root rather than nothing.
                if (!record.state->Parent())
                    record.state->SetParent(HypertextFacade(document).Root());
            }
            VaskelTab* tab = AddTabFor(*record.state, count);
            if (record.selected) toSelect = tab;
        }
        SetTabWidth(count);
        // If several tabs are marked as selected, the last one read wins. With none marked,
        // OrderTabs is still needed, because AddTab left the rightmost tab in front.
        if (toSelect)
            SelectTab(toSelect);
        else
            OrderTabs();
    }
    if (unread > 0) {
        std::shared_ptr<PlxError> error =
            PlxError::OpeningCut("a window's tabs beyond the first " + std::to_string(kMostTabs) +
                                 ", " + std::to_string(unread) + " of them");
        HypertextError(document).Add(error);
    }
    if (VaskelTab const* shown = SelectedTab()) UpdateMapWith(shown->GetViewState());
}

}  // namespace plx
