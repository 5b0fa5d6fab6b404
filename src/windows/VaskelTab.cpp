/*
 * Lays out one tab and turns presses, drags and releases into calls on its bar. A press records
 * where it began, a drag compares against that to choose between sliding the tab and tearing it
 * off, and a release settles the frame or tests which widget was hit. The rectangles are in the
 * tab's own coordinates, so pointer positions are converted first. The bar is held weakly and
 * locked for each use; when it is gone, the mouse methods do nothing.
 */
#include "windows/VaskelTab.h"

#include <algorithm>
#include <cmath>

#include "model/Node.h"
#include "model/NodeFinder.h"
#include "windows/TabRecord.h"
#include "windows/VaskelView.h"

namespace plx {

namespace {

constexpr double kSideInset = 5;
constexpr double kImageShift = 14;
constexpr double kTitleHeight = 24;
constexpr double kWidgetSize = 10;

bool IsOrLiesInside(Node const* note, Node const* ancestor) {
    return note && ancestor && note->IsDescendedFrom(ancestor);
}

// Builds a new list and leaves the given one alone, so WillDelete can filter a state's own list
// and hand the result back to it. Order is kept, and null entries stay in.
NodeVector Without(NodeVector const& notes, Node const* gone) {
    NodeVector kept;
    for (Node* note : notes)
        if (!IsOrLiesInside(note, gone)) kept.push_back(note);
    return kept;
}

}  // namespace

VaskelTab::VaskelTab(SRect const& frame, std::weak_ptr<VaskelView> bar)
    : bar_(std::move(bar)), frame_(frame) {}

// The copy is finished before the old state is let go, so passing the tab's own state works. Null
// leaves the tab without a state.
void VaskelTab::SetViewState(ViewState const* state) { state_ = state ? CopyOf(*state) : nullptr; }

bool VaskelTab::HasViewType(ViewType type) const { return state_ && state_->GetViewType() == type; }

SRect VaskelTab::TabRect() const {
    SRect r = Bounds();
    r.Inset(kSideInset, 0);
    return r;
}

// A square as wide as the tab is high. In a frame 200 by 30 the tab spans 5 to 195, the square 5
// to 35; shifted by 14 and inset by 2 it spans 21 to 47, and the title starts at 51.
SRect VaskelTab::ImageRect() const {
    SRect const tab = TabRect();
    SRect r(tab.Left(), tab.Top(), tab.Left() + tab.Height(), tab.Bottom());
    r.Offset(kImageShift, 0);
    r.Inset(2, 2);
    return r;
}

SRect VaskelTab::ThumbnailRect() const {
    SRect r = ImageRect();
    r.Inset(2, 2);
    return r;
}

SRect VaskelTab::TitleRect() const {
    SRect const tab = TabRect();
    return SRect(ImageRect().Right() + 4, tab.Bottom() - kTitleHeight, tab.Right(), tab.Bottom());
}

SRect VaskelTab::CloseRect() const {
    SRect const tab = TabRect();
    double const left = tab.Left() + 14;
    double const top = tab.Top() + 2;
    return SRect(left, top, left + kWidgetSize, top + kWidgetSize);
}

SRect VaskelTab::SettingsRect() const {
    if (!selected_ || !HasSettingsWidget()) return SRect();
    SRect const tab = TabRect();
    double const left = tab.Left() + 30;
    double const top = tab.Top() + 2;
    return SRect(left, top, left + kWidgetSize, top + kWidgetSize);
}

bool VaskelTab::HasSettingsWidget() const {
    return state_ && state_->GetViewType() != ViewType::kAttributeBrowser &&
           state_->GetViewType() != ViewType::kNone;
}

std::string VaskelTab::Title() const {
    if (!state_ || !state_->Parent()) return std::string();
    return state_->Parent()->DisplayName();
}

// Uses the frame as it is now, so during a drag the result is relative to the tab's moved
// position, not to where the press found it.
SPoint VaskelTab::Local(SPoint const& inBar) const {
    return SPoint(inBar.x - frame_.Left(), inBar.y - frame_.Top());
}

void VaskelTab::MouseDown(SPoint const& inBar) {
    auto bar = Bar();
    if (!bar || !bar->Enabled() || bar->IgnoreClicks()) return;
    active_ = true;
    isBeingDragged_ = false;
    isMakingWindow_ = false;
    clickPos_ = Local(inBar);
    // Kept so that the release can tell whether the tab has moved since the press.
    oldFrame_ = frame_;
    bar->BringToFront(this);
}

void VaskelTab::MouseDragged(SPoint const& inBar) {
    auto bar = Bar();
    if (!bar || !bar->Enabled() || isMakingWindow_ || !active_) return;
    SPoint const at = Local(inBar);
    // The distance still to go, not the whole drag, because the frame follows the pointer. Pressed
    // at 150 with the left edge at 100, the click is at 50; moving to 170 gives 20 and an edge at
    // 120, and moving on to 175 gives just 5.
    double const dx = at.x - clickPos_.x;
    double const dy = at.y - clickPos_.y;
    // Exactly 15 sideways already counts as a drag, while 15 up or down is not yet a tear-off: 4
    // across and 16 down tears off, 15 across and 40 down slides.
    if (std::abs(dx) < kDragThreshold && std::abs(dy) > kDragThreshold && !isBeingDragged_)
        isMakingWindow_ = true;
    if (isMakingWindow_) {
        NewWindow();
        // The window flag stays set until the release, which then clears it and returns without
        // treating the release as a click.
        active_ = false;
        return;
    }
    // Once a drag has begun, small steps must pass too, as each one is measured from the frame
    // already moved.
    if (std::abs(dx) < kDragThreshold && !isBeingDragged_) return;
    isBeingDragged_ = true;
    if (bar->TabCount() < 2) return;
    double offset = dx;
    SRect const limits = bar->Bounds();
    // Cuts the step so that the tab stops at the bar's edge: a tab from 120 to 320 in a bar ending
    // at 400 moves 80 when asked for 100.
    if (frame_.Left() + offset < limits.Left()) offset = limits.Left() - frame_.Left();
    if (frame_.Right() + offset > limits.Right()) offset = limits.Right() - frame_.Right();
    frame_.Offset(offset, 0);
    // Called after the move, so the bar sees the tab's new frame.
    bar->Dragging(this);
}

void VaskelTab::MouseUp(SPoint const& inBar) {
    auto bar = Bar();
    if (!bar || !bar->Enabled() || bar->IgnoreClicks()) return;
    active_ = false;
    bool const wasDragged = isBeingDragged_;
    isBeingDragged_ = false;
    if (isMakingWindow_) {
        isMakingWindow_ = false;
        return;
    }
    // A changed frame means this was no click. A dragged tab takes the place the bar gives it; one
    // that changed without a drag returns to where the press found it.
    if (frame_ != oldFrame_) {
        frame_ = wasDragged ? bar->FrameForTab(this) : oldFrame_;
        return;
    }
    SPoint const at = Local(inBar);
    // The widgets lie inside the tab's rectangle, so they are tested before it; otherwise a hit on
    // them would count as a plain click. Nothing of the tab is used after the bar has been told to
    // close it.
    if (CloseRect().PtInRect(at)) {
        bar->Close(this);
    } else if (SettingsRect().PtInRect(at)) {
        bar->OpenSettings(this);
    } else if (TabRect().PtInRect(at)) {
        bar->Clicked(this);
    }
}

bool VaskelTab::CanBecome(ViewType type) const { return !state_ || state_->GetViewType() != type; }

void VaskelTab::Become(ViewType type) {
    if (!state_) return;
    switch (type) {
        case ViewType::kMap:
            state_->BeMap();
            break;
        case ViewType::kOutline:
            state_->BeOutline();
            break;
        case ViewType::kChart:
            state_->BeChart();
            break;
        case ViewType::kAttributeBrowser:
            state_->BeAttributeBrowser();
            break;
        case ViewType::kTimeline:
            state_->BeTimeline();
            break;
        case ViewType::kTreemap:
            state_->BeTreemap();
            break;
        case ViewType::kNone:
            // Leaves before the view is updated, since the state has not changed.
            return;
    }
    UpdateView();
}

void VaskelTab::NewWindow() {
    if (auto bar = Bar()) bar->NewWindowFor(state_.get());
}

void VaskelTab::UpdateView() {
    if (selected_) UpdateMap();
}

void VaskelTab::UpdateMap() {
    if (auto bar = Bar()) bar->UpdateMapWith(state_.get());
}

// Has to run while the note is still in the tree, because it asks for the note's ancestry and its
// father.
void VaskelTab::WillDelete(Node const* note) {
    if (!state_ || !note) return;
    Node* const container = state_->Parent();
    if (container && IsOrLiesInside(container, note)) {
        auto bar = Bar();
        Hypertext* document = bar ? bar->GetHypertext() : nullptr;
        // The container moves up only when the bar's document still has it. Deleting a note whose
        // child is the container makes that note's father the container.
        if (document && NodeFinder(document).HasNode(container)) state_->SetParent(note->Father());
    }
    state_->SetSelection(Without(state_->Selection(), note));
    state_->Expanded(Without(state_->ExpandedNotes(), note));
}

// The flag is on the bar, so presses and releases on its other tabs are ignored as well until
// PopoverDismissed clears it.
void VaskelTab::IgnoreMouseDuringPopover() {
    if (auto bar = Bar()) bar->SetIgnoreClicks(true);
}

void VaskelTab::PopoverDismissed() {
    if (auto bar = Bar()) bar->SetIgnoreClicks(false);
}

void VaskelTab::ToXML(XMLWriter& writer) const { WriteTab(writer, state_.get(), selected_); }

}  // namespace plx
