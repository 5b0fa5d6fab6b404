#pragma once

// Tears a popover off into a window: the popover's delegate, which lets it detach, sizes and
// prepares the window its controller (a Tearable) keeps ready, registers that window with the
// note's document (a utility window of the note, and its change adapter among the document's
// views) and unregisters it when the window closes. The window keeps its tear-off controller,
// so a torn-off window outlives the popover controller that made it; the controller itself is
// held without being owned and is asked only while it lives.
//
// Closing unregisters from the document and note it registered with, whatever the controller
// holds by then. Without a document (or note) registration and removal do nothing.
//
// Main thread only.

#include <QPointer>
#include <QRect>

#include <memory>

#include "mapview/ChangeableWindow.h"
#include "platform/qt/Popover.h"

namespace plx {

class Hypertext;
class Node;
class PlxDocument;
class Tearable;

class PlxTearOffController : public platform::PopoverDelegate,
                             public ChangeableWindowDelegate,
                             public std::enable_shared_from_this<PlxTearOffController> {
public:
    // The frame of a torn-off window whose controller gives none: 500 by 200 at (50, 50).
    static constexpr QRect kDefaultContentRect{50, 50, 500, 200};

    // Becomes the controller's popover's delegate (when it has a popover).
    static std::shared_ptr<PlxTearOffController> InitFor(Tearable& controller);
    explicit PlxTearOffController(Tearable& controller);
    ~PlxTearOffController() override;

    ChangeableWindow* DetachedWindow() const;
    QRect TearOffContentRect() const;
    void WillTearOff();
    void DidTearOff();
    void PopoverDidClose();

    // The steps of tearing off, and of closing.
    void PrepareWindow();
    void AddWindowToDocument();
    void RemoveWindowFromDocument(ChangeableWindow& window);
    bool IsRegistered() const { return registered_; }

    // Popover delegate.
    bool PopoverShouldDetach(platform::Popover& popover) override;
    QWidget* DetachableWindowForPopover(platform::Popover& popover) override;

    // Window delegate.
    void WindowWillClose(ChangeableWindow& window) override;
    void WindowDidResize(ChangeableWindow& window) override;

private:
    // The controller while it lives; null after.
    Tearable* Controller() const;

    Tearable* controller_;
    std::weak_ptr<void const> alive_;
    // What the window was registered with.
    bool registered_ = false;
    std::weak_ptr<PlxDocument> document_;
    bool hadDocument_ = false;
    Hypertext* hypertext_ = nullptr;
    Node* note_ = nullptr;
    QPointer<ChangeableWindow> window_;
    Changeable* view_ = nullptr;
};

}  // namespace plx
