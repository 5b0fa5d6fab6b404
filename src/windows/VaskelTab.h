#pragma once

// One tab of a window's tab bar: the view state it stands for (its own copy), its place in the
// bar and what a press, a drag and a release on it do. The model is headless: frames are set at
// once where a platform would animate, and the bar's painter (TabBarViews) draws from it.
//
// A press moves through: idle; pressed (`Active`); then either a sideways drag (from the first
// sideways move of 15 points) or a tear-off (a move of more than 15 points up or down while less
// than 15 sideways and before any sideways drag), which opens a new window at once and ignores
// the rest of the drag. Release ends every state.
//
// Main thread only.

#include <memory>
#include <string>

#include "graphics/SPoint.h"
#include "graphics/SRect.h"
#include "editing/UndoViews.h"
#include "mapview/IViewState.h"
#include "windows/ViewState.h"

namespace plx {

class Node;
class VaskelView;
class XMLWriter;

class VaskelTab : public UndoTab {
public:
    // How far a press must move before the tab moves or tears off.
    static constexpr double kDragThreshold = 15;
    // Below this width the tab shows its short title.
    static constexpr double kFullTitleWidth = 200;

    VaskelTab(SRect const& frame, std::weak_ptr<VaskelView> bar);

    // The state, owned; setting stores a copy, so no two tabs share one.
    ViewState const* GetViewState() const { return state_.get(); }
    ViewState* GetViewState() { return state_.get(); }
    void SetViewState(ViewState const* state);
    bool HasViewType(ViewType type) const;

    bool Selected() const { return selected_; }
    void SetSelected(bool flag) { selected_ = flag; }
    double TabWidth() const { return tabWidth_; }
    void SetTabWidth(double width) { tabWidth_ = width; }
    bool Active() const { return active_; }
    bool CanBeClosed() const { return canBeClosed_; }
    bool IsBeingDragged() const { return isBeingDragged_; }
    bool IsMakingWindow() const { return isMakingWindow_; }

    SRect const& Frame() const { return frame_; }
    void SetFrame(SRect const& frame) { frame_ = frame; }
    // The tab's own coordinates: the frame moved to the origin.
    SRect Bounds() const { return SRect(0, 0, frame_.Width(), frame_.Height()); }

    // Geometry in the tab's coordinates.
    SRect TabRect() const;
    SRect ImageRect() const;
    SRect ThumbnailRect() const;
    SRect TitleRect() const;
    SRect CloseRect() const;
    // Empty unless the tab is selected and its view has a settings widget.
    SRect SettingsRect() const;
    bool HasSettingsWidget() const;

    // The container's name; "" without a state or container.
    std::string Title() const;

    // The mouse, in the bar's coordinates.
    void MouseDown(SPoint const& inBar);
    void MouseDragged(SPoint const& inBar);
    void MouseUp(SPoint const& inBar);
    void MouseEntered() { canBeClosed_ = true; }
    void MouseExited() { canBeClosed_ = false; }

    // The contextual menu: every view type but the tab's own is offered.
    bool CanBecome(ViewType type) const;
    void Become(ViewType type);
    void NewWindow();

    // Shows the state when the tab is selected; `UpdateMap` shows it either way.
    void UpdateView();
    void UpdateMap();
    // Before the note is deleted: a container that is the note or lies inside it becomes the
    // note's parent, and the note and its descendants leave the selection and the expanded notes.
    void WillDelete(Node const* note);
    void WillClose() { state_.reset(); }
    // While a settings popover shows, the whole bar ignores clicks.
    void IgnoreMouseDuringPopover();
    void PopoverDismissed();

    void ToXML(XMLWriter& writer) const;

    std::shared_ptr<VaskelView> Bar() const { return bar_.lock(); }

private:
    // The point in the tab's coordinates.
    SPoint Local(SPoint const& inBar) const;

    std::shared_ptr<ViewState> state_;
    // Weak: an undo record may keep a closed tab after its window has gone.
    std::weak_ptr<VaskelView> bar_;
    SRect frame_;
    bool selected_ = false;
    bool active_ = false;
    bool isBeingDragged_ = false;
    bool isMakingWindow_ = false;
    bool canBeClosed_ = false;
    double tabWidth_ = 0;
    SPoint clickPos_;
    SRect oldFrame_;
};

}  // namespace plx
