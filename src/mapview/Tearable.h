#pragma once

// What a popover's controller offers to be torn off into a window of its own (PlxTearOffController
// does the tearing): the window it keeps ready, its popover, the note it shows and that note's
// document. The other messages are optional and do nothing unless a controller answers them.
//
// The tear-off controller holds a Tearable without owning it; Alive() reads as expired once the
// Tearable has gone, so a torn-off window may outlive the popover controller that made it.
//
// Main thread only.

#include <QRect>

#include <memory>
#include <optional>

namespace plx {

namespace platform {
class Popover;
}

class ChangeableWindow;
class Hypertext;
class Node;

class Tearable {
public:
    Tearable() = default;
    virtual ~Tearable() = default;
    Tearable(Tearable const&) = delete;
    Tearable& operator=(Tearable const&) = delete;

    virtual ChangeableWindow* DetachedWindow() const = 0;
    virtual platform::Popover* GetPopover() const = 0;
    // The note shown; null once it is gone from its document.
    virtual Node* GetNode() const = 0;
    virtual Hypertext* GetHypertext() const = 0;

    // Before the window is registered: the controller gives the window its change adapter.
    virtual void WillTearOff() {}
    virtual void DidTearOff() {}
    virtual void PopoverDidClose() {}
    // The torn-off window's frame; none: the tear-off controller's default.
    virtual std::optional<QRect> TearOffContentRect() const { return std::nullopt; }
    virtual void WindowWillClose(ChangeableWindow& /*window*/) {}
    virtual void WindowDidResize(ChangeableWindow& /*window*/) {}

    std::weak_ptr<void const> Alive() const { return alive_; }

private:
    std::shared_ptr<int const> alive_ = std::make_shared<int const>(0);
};

}  // namespace plx
