#pragma once

// One input event as the views read it: what happened, where in the window, how many clicks, which
// modifier keys, the typed text and key, the scroll deltas.
//
// Points are window points: device-independent pixels from the top-left corner of the top-level
// widget, y growing downward, the convention every view here shares. A view converts one into its
// own coordinates with PView::ConvertFromWindow.
//
// Modifier keys are read on one fixed table whatever the keyboard: Ctrl is Command, Alt is Option,
// Meta is Control and Shift is Shift, with the flag values the views test for.
//
// A plain value: copy it freely. The window it names is held weakly.

#include <QPointF>
#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <string>

#include "platform/core/FlagSet.h"

class QContextMenuEvent;
class QKeyEvent;
class QMouseEvent;
class QWheelEvent;

namespace plx::platform {

enum class ModifierFlags : std::uint32_t {
    None = 0,
    Shift = 0x20000,
    Control = 0x40000,
    Option = 0x80000,
    Command = 0x100000,
};

template <>
struct IsFlagSet<ModifierFlags> : std::true_type {};

// The fixed table, both ways.
ModifierFlags ModifierFlagsFrom(Qt::KeyboardModifiers modifiers);
Qt::KeyboardModifiers QtModifiersFrom(ModifierFlags flags);

enum class EventType {
    LeftMouseDown,
    LeftMouseDragged,
    LeftMouseUp,
    RightMouseDown,
    RightMouseDragged,
    RightMouseUp,
    OtherMouseDown,
    OtherMouseDragged,
    OtherMouseUp,
    MouseMoved,
    MouseEntered,
    MouseExited,
    KeyDown,
    KeyUp,
    // A modifier key went down or up alone.
    FlagsChanged,
    ScrollWheel,
    ContextMenu,
};

enum class MouseButton { Left, Right, Other };

class PEvent {
public:
    // A mouse event of `type` at `windowPoint`.
    static PEvent Mouse(EventType type, QWidget* window, QPointF windowPoint, int clickCount,
                        ModifierFlags modifiers, std::uint64_t timestamp = 0);
    // The event of a Qt mouse event received by `receiver`, with the click count the receiver
    // counted (Qt's own double-click events are not used).
    static PEvent FromMouse(QMouseEvent const& event, EventType type, QWidget const& receiver,
                            int clickCount);
    static PEvent FromWheel(QWheelEvent const& event, QWidget const& receiver);
    static PEvent FromContextMenu(QContextMenuEvent const& event, QWidget const& receiver);
    // A key press or release; a modifier key alone gives FlagsChanged.
    static PEvent FromKey(QKeyEvent const& event, QWidget const& receiver);
    // Entering or leaving the tracking area numbered `area`.
    static PEvent Tracking(EventType type, QWidget* window, QPointF windowPoint, int area,
                           ModifierFlags modifiers);
    // What a Qt press, release or move is here: the button decides a press or release, the
    // buttons held (left first, then right) a move.
    static EventType TypeOf(QMouseEvent const& event);
    // Whether the pointer, where the window system has it now rather than where the events
    // handled so far put it, lies a drag's distance or more from this event's place: on a busy
    // machine a gesture's moves may still wait to be handled.
    bool PointerHasLeft() const;

    EventType Type() const { return type_; }
    // The button of a mouse-down, -dragged or -up event; Left for every other event.
    MouseButton Button() const;
    QWidget* Window() const { return window_; }
    QPointF LocationInWindow() const { return windowPoint_; }
    // 1 for a single click, 2 for the second click of a double click, and so on; 0 when no button
    // is involved.
    int ClickCount() const { return clickCount_; }
    ModifierFlags Modifiers() const { return modifiers_; }
    // Milliseconds, as the window system stamped the event.
    std::uint64_t Timestamp() const { return timestamp_; }

    // Key events: the text typed (UTF-8, empty for keys that type nothing), the key (a Qt::Key
    // value) and whether the key repeats while held.
    std::string const& Characters() const { return characters_; }
    int KeyCode() const { return keyCode_; }
    bool IsARepeat() const { return repeat_; }

    // Scroll events: deltas in points when the device reports them precisely (touchpads), else in
    // wheel steps (one per notch). Positive y scrolls the content down, towards its top.
    double ScrollingDeltaX() const { return deltaX_; }
    double ScrollingDeltaY() const { return deltaY_; }
    bool HasPreciseScrollingDeltas() const { return precise_; }

    // Entered and exited events: the tracking area's number (PView::AddTrackingArea).
    int TrackingArea() const { return trackingArea_; }

private:
    PEvent() = default;

    EventType type_ = EventType::MouseMoved;
    QPointer<QWidget> window_;
    QPointF windowPoint_;
    int clickCount_ = 0;
    ModifierFlags modifiers_ = ModifierFlags::None;
    std::uint64_t timestamp_ = 0;
    std::string characters_;
    int keyCode_ = 0;
    bool repeat_ = false;
    double deltaX_ = 0;
    double deltaY_ = 0;
    bool precise_ = false;
    int trackingArea_ = 0;
};

}  // namespace plx::platform
