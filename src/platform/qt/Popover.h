#pragma once

// A small window of controls shown against a rectangle of a view, on the side the caller
// prefers (the opposite side, then the others, when that one does not fit), moved onto the
// screen. It closes on Close, on a click outside it, or on Escape; a transient one also when the
// application goes inactive. Its closing is announced application-wide (kPopoverDidClose on the
// default notification centre, with the popover as the object) and to its own DidClose handler.
//
// A popover whose delegate lets it can be torn off: dragging it by its background (a press that
// no control took) further than kDetachDistance hands it over to the delegate's window, which
// appears where the popover was dropped; the popover then closes (IsDetached tells why).
//
// The popover owns its content. Main thread only.

#include <QPointer>
#include <QRect>
#include <QWidget>

#include <functional>
#include <memory>

namespace plx::platform {

inline constexpr char kPopoverDidClose[] = "PopoverDidClose";

// The side of the anchor rectangle the popover prefers.
enum class PopoverEdge { kLeft, kRight, kTop, kBottom };
// Transient: closes as soon as the user works elsewhere, the application included.
// Semi-transient: stays while the application is inactive.
enum class PopoverBehavior { kTransient, kSemiTransient };

class Popover;

// Asked whether, and into what, a popover tears off. The popover does not own it.
class PopoverDelegate {
public:
    virtual ~PopoverDelegate() = default;
    virtual bool PopoverShouldDetach(Popover& /*popover*/) { return false; }
    // The window the popover becomes; null keeps the popover as it is.
    virtual QWidget* DetachableWindowForPopover(Popover& /*popover*/) { return nullptr; }
};

class Popover {
public:
    // The gap between the anchor and the popover.
    static constexpr int kGap = 4;

    explicit Popover(std::unique_ptr<QWidget> content,
                     PopoverBehavior behavior = PopoverBehavior::kTransient);
    ~Popover();
    Popover(Popover const&) = delete;
    Popover& operator=(Popover const&) = delete;

    // Shows the content against `anchor`, a rectangle in `view`'s widget coordinates.
    void Show(QRect const& anchor, QWidget& view, PopoverEdge edge);
    void Close();
    bool IsShown() const;
    QWidget* Content() const;
    // Where the popover goes: `anchor` and `screen` in global coordinates.
    static QRect Place(QRect const& anchor, QSize const& size, PopoverEdge edge,
                       QRect const& screen);
    void SetDidClose(std::function<void()> handler) { didClose_ = std::move(handler); }

    // How far a drag by the background goes before the popover tears off.
    static constexpr int kDetachDistance = 10;
    void SetDelegate(PopoverDelegate* delegate) { delegate_ = delegate; }
    PopoverDelegate* Delegate() const { return delegate_; }
    // Tears the popover off with the delegate's window's top-left corner at `topLeft` (global
    // coordinates): what a drag ends in. Answers the window, shown; null when the popover is not
    // shown or the delegate keeps it.
    QWidget* Detach(QPoint const& topLeft);
    // Whether the popover closed by being torn off.
    bool IsDetached() const { return detached_; }

private:
    class Window;
    void DidClose();

    std::unique_ptr<Window> window_;
    QPointer<QWidget> content_;
    std::function<void()> didClose_;
    PopoverDelegate* delegate_ = nullptr;
    bool shown_ = false;
    bool detached_ = false;
};

}  // namespace plx::platform
