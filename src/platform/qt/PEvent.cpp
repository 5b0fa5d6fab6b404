/*
 * Translates Qt input events into PEvent values and answers questions about them. The pointer
 * factories go through Mouse, which fills the common fields, and then add what is special to them;
 * FromKey fills its own. The From factories map positions from the receiving widget to its
 * top-level window, while Mouse and Tracking take window points as given. TypeOf classifies a Qt
 * mouse event into the type that FromMouse expects, and Button later reads the button back from
 * that type.
 */
#include "platform/qt/PEvent.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

namespace plx::platform {

namespace {

struct ModifierRow {
    Qt::KeyboardModifier qt;
    ModifierFlags flag;
};

// Both conversions walk this table, so a row added here works in each direction. Qt modifiers
// without a row, such as the keypad flag, are dropped.
constexpr ModifierRow kModifierTable[] = {
    {Qt::ControlModifier, ModifierFlags::Command},
    {Qt::AltModifier, ModifierFlags::Option},
    {Qt::MetaModifier, ModifierFlags::Control},
    {Qt::ShiftModifier, ModifierFlags::Shift},
};

// One wheel notch, in the eighths of a degree Qt counts.
constexpr double kWheelStep = 120;

QWidget* WindowOf(QWidget const& receiver) { return const_cast<QWidget*>(receiver.window()); }

QPointF WindowPoint(QWidget const& receiver, QPointF local) {
    return receiver.mapTo(receiver.window(), local);
}

// Caps Lock and AltGr count here although kModifierTable has no row for them, so a FlagsChanged
// event need not bring different modifiers.
bool IsModifierKey(int key) {
    switch (key) {
        case Qt::Key_Shift:
        case Qt::Key_Control:
        case Qt::Key_Meta:
        case Qt::Key_Alt:
        case Qt::Key_AltGr:
        case Qt::Key_CapsLock:
        case Qt::Key_Super_L:
        case Qt::Key_Super_R:
            return true;
        default:
            return false;
    }
}

}  // namespace

ModifierFlags ModifierFlagsFrom(Qt::KeyboardModifiers modifiers) {
    ModifierFlags flags = ModifierFlags::None;
    for (ModifierRow const& row : kModifierTable) {
        // Ctrl and Shift together give 0x100000 | 0x20000 = 0x120000.
        if (modifiers.testFlag(row.qt)) flags = flags | row.flag;
    }
    return flags;
}

Qt::KeyboardModifiers QtModifiersFrom(ModifierFlags flags) {
    Qt::KeyboardModifiers modifiers;
    for (ModifierRow const& row : kModifierTable) {
        if (Has(flags, row.flag)) modifiers |= row.qt;
    }
    return modifiers;
}

PEvent PEvent::Mouse(EventType type, QWidget* window, QPointF windowPoint, int clickCount,
                     ModifierFlags modifiers, std::uint64_t timestamp) {
    // Fields without a parameter keep their defaults; FromWheel and Tracking set theirs on the
    // returned event.
    PEvent event;
    event.type_ = type;
    event.window_ = window;
    event.windowPoint_ = windowPoint;
    event.clickCount_ = clickCount;
    event.modifiers_ = modifiers;
    event.timestamp_ = timestamp;
    return event;
}

PEvent PEvent::FromMouse(QMouseEvent const& event, EventType type, QWidget const& receiver,
                         int clickCount) {
    return Mouse(type, WindowOf(receiver), WindowPoint(receiver, event.position()), clickCount,
                 ModifierFlagsFrom(event.modifiers()), event.timestamp());
}

PEvent PEvent::FromWheel(QWheelEvent const& event, QWidget const& receiver) {
    PEvent result =
        Mouse(EventType::ScrollWheel, WindowOf(receiver), WindowPoint(receiver, event.position()),
              0, ModifierFlagsFrom(event.modifiers()), event.timestamp());
    // Pixel deltas win when either axis is non-zero. Otherwise the angle is turned into notches:
    // 120 gives 1 and a finer wheel's 60 gives 0.5, with precise_ left false.
    if (!event.pixelDelta().isNull()) {
        result.deltaX_ = event.pixelDelta().x();
        result.deltaY_ = event.pixelDelta().y();
        result.precise_ = true;
    } else {
        result.deltaX_ = event.angleDelta().x() / kWheelStep;
        result.deltaY_ = event.angleDelta().y() / kWheelStep;
    }
    return result;
}

PEvent PEvent::FromContextMenu(QContextMenuEvent const& event, QWidget const& receiver) {
    return Mouse(EventType::ContextMenu, WindowOf(receiver),
                 WindowPoint(receiver, QPointF(event.pos())), 1,
                 ModifierFlagsFrom(event.modifiers()), event.timestamp());
}

PEvent PEvent::FromKey(QKeyEvent const& event, QWidget const& receiver) {
    PEvent result;
    bool down = event.type() == QEvent::KeyPress;
    // The modifier test comes first, so pressing and releasing Shift both give FlagsChanged. For
    // other keys, whatever is not a KeyPress becomes KeyUp.
    result.type_ = IsModifierKey(event.key()) ? EventType::FlagsChanged
                   : down                     ? EventType::KeyDown
                                              : EventType::KeyUp;
    result.window_ = WindowOf(receiver);
    result.modifiers_ = ModifierFlagsFrom(event.modifiers());
    result.timestamp_ = event.timestamp();
    result.characters_ = event.text().toStdString();
    result.keyCode_ = event.key();
    result.repeat_ = event.isAutoRepeat();
    return result;
}

PEvent PEvent::Tracking(EventType type, QWidget* window, QPointF windowPoint, int area,
                        ModifierFlags modifiers) {
    // No timestamp is passed on, so a tracking event carries 0.
    PEvent event = Mouse(type, window, windowPoint, 0, modifiers);
    event.trackingArea_ = area;
    return event;
}

bool PEvent::PointerHasLeft() const {
    // The weak pointer turns null once the window is destroyed; with no place left to measure
    // from, the answer is false.
    if (!window_) return false;
    QPointF const here = window_->mapToGlobal(windowPoint_);
    // The Manhattan length adds the two axes: with a start distance of 10, a pointer 6 across and
    // 5 down is 11 away and has left.
    return (QPointF(QCursor::pos()) - here).manhattanLength() >= QApplication::startDragDistance();
}

EventType PEvent::TypeOf(QMouseEvent const& event) {
    Qt::MouseButton button = event.button();
    Qt::MouseButtons held = event.buttons();
    switch (event.type()) {
        case QEvent::MouseButtonPress:
        // The second press of a double click is an ordinary mouse-down here; the click count
        // carries the difference.
        case QEvent::MouseButtonDblClick:
            return button == Qt::LeftButton    ? EventType::LeftMouseDown
                   : button == Qt::RightButton ? EventType::RightMouseDown
                                               : EventType::OtherMouseDown;
        case QEvent::MouseButtonRelease:
            // A released button is already gone from buttons(), so button() has to name it.
            return button == Qt::LeftButton    ? EventType::LeftMouseUp
                   : button == Qt::RightButton ? EventType::RightMouseUp
                                               : EventType::OtherMouseUp;
        default:
            // A move has no button of its own, so the held ones decide: with left and right both
            // down it is a left drag.
            return held.testFlag(Qt::LeftButton)    ? EventType::LeftMouseDragged
                   : held.testFlag(Qt::RightButton) ? EventType::RightMouseDragged
                   : held != Qt::NoButton           ? EventType::OtherMouseDragged
                                                    : EventType::MouseMoved;
    }
}

MouseButton PEvent::Button() const {
    switch (type_) {
        case EventType::RightMouseDown:
        case EventType::RightMouseDragged:
        case EventType::RightMouseUp:
            return MouseButton::Right;
        case EventType::OtherMouseDown:
        case EventType::OtherMouseDragged:
        case EventType::OtherMouseUp:
            return MouseButton::Other;
        default:
            return MouseButton::Left;
    }
}

}  // namespace plx::platform
