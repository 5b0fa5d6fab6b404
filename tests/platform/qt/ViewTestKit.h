#pragma once

// What the view tests share: a window holding a host view, input sent to the window (so Qt's own
// dispatch runs first, as for real input), and views that write down what reaches them.

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>

#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/qt/PEvent.h"
#include "platform/qt/PHostView.h"
#include "platform/qt/PView.h"
#include "support/WidgetApplication.h"

namespace plx::platform::kit {

// Numbers as the logs write them: integers plainly, others with up to two decimals.
inline std::string Num(double v) {
    if (std::fabs(v - std::round(v)) < 1e-9) {
        return std::to_string(static_cast<long long>(std::round(v)));
    }
    std::string text = std::to_string(std::round(v * 100) / 100);
    while (text.back() == '0') text.pop_back();
    return text;
}

inline std::string Point(QPointF p) { return Num(p.x()) + "," + Num(p.y()); }

// Lines of what happened, in order.
struct EventLog {
    std::vector<std::string> lines;
    void Add(std::string line) { lines.push_back(std::move(line)); }
    std::string Joined() const {
        std::string all;
        for (std::string const& line : lines) all += (all.empty() ? "" : " | ") + line;
        return all;
    }
    void Clear() { lines.clear(); }
};

inline char const* Kind(EventType type) {
    switch (type) {
        case EventType::LeftMouseDown:
            return "down";
        case EventType::LeftMouseDragged:
            return "dragged";
        case EventType::LeftMouseUp:
            return "up";
        case EventType::RightMouseDown:
            return "rdown";
        case EventType::RightMouseDragged:
            return "rdragged";
        case EventType::RightMouseUp:
            return "rup";
        case EventType::OtherMouseDown:
            return "odown";
        case EventType::OtherMouseDragged:
            return "odragged";
        case EventType::OtherMouseUp:
            return "oup";
        case EventType::MouseMoved:
            return "moved";
        case EventType::MouseEntered:
            return "entered";
        case EventType::MouseExited:
            return "exited";
        case EventType::KeyDown:
            return "key";
        case EventType::KeyUp:
            return "keyup";
        case EventType::FlagsChanged:
            return "flags";
        case EventType::ScrollWheel:
            return "scroll";
        case EventType::ContextMenu:
            return "menu";
    }
    return "?";
}

// A view that writes each mouse, key and scroll event it takes as "name kind x,y" (the point in
// its own coordinates), and takes all of them unless told to pass them on. It paints its bounds
// in its colour. Its hit test can leave a margin unclaimed, and a "locked" body that only its
// widget rectangle claims.
class RecordingView : public PView {
public:
    RecordingView(std::string name, QRectF const& frame, EventLog& log, QColor color = Qt::gray)
        : PView(frame), name_(std::move(name)), log_(log), color_(color) {}

    std::string const& Name() const { return name_; }
    // Points of the view that claim clicks (none: the whole frame).
    std::optional<QRectF> body;
    // With a locked body, only this rectangle of it claims clicks.
    bool locked = false;
    QRectF lockWidget;
    // Events pass on to the next responder after being written down.
    bool passOn = false;
    bool acceptsFirstResponder = false;

    QWidget* HitTest(QPointF const& point) override {
        QWidget* hit = PView::HitTest(point);
        if (hit != this) return hit;
        QPointF local = ConvertFromSuperview(point);
        if (body && !body->contains(local)) return nullptr;
        if (locked && !lockWidget.contains(local)) return nullptr;
        return this;
    }

    bool AcceptsFirstResponder() const override { return acceptsFirstResponder; }

    void MouseDown(PEvent const& e) override { Note(e); }
    void MouseDragged(PEvent const& e) override { Note(e); }
    void MouseUp(PEvent const& e) override { Note(e); }
    void RightMouseDown(PEvent const& e) override { Note(e); }
    void RightMouseDragged(PEvent const& e) override { Note(e); }
    void RightMouseUp(PEvent const& e) override { Note(e); }
    void OtherMouseDown(PEvent const& e) override { Note(e); }
    void OtherMouseUp(PEvent const& e) override { Note(e); }
    void MouseEntered(PEvent const& e) override { Note(e); }
    void MouseExited(PEvent const& e) override { Note(e); }
    void MouseMoved(PEvent const& e) override { Note(e); }
    void ScrollWheel(PEvent const& e) override { Note(e); }
    void KeyDown(PEvent const& e) override { Note(e); }
    void KeyUp(PEvent const& e) override { Note(e); }
    void FlagsChanged(PEvent const& e) override { Note(e); }

    std::vector<PEvent> events;

protected:
    void Draw(QPainter& painter, QRectF const&) override {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillRect(Bounds(), color_);
    }

    void Note(PEvent const& e) {
        events.push_back(e);
        bool keyed = e.Type() == EventType::KeyDown || e.Type() == EventType::KeyUp ||
                     e.Type() == EventType::FlagsChanged;
        log_.Add(
            name_ + " " + Kind(e.Type()) +
            (keyed ? " " + e.Characters() : " " + Point(ConvertFromWindow(e.LocationInWindow()))));
        // Handed to the next responder, as the base handlers do.
        if (passOn && NextResponder()) NextResponder()->Dispatch(e);
    }

private:
    std::string name_;
    EventLog& log_;
    QColor color_;
};

// A responder that is not a view (a controller), writing down what reaches it.
class RecordingResponder : public Responder {
public:
    RecordingResponder(std::string name, EventLog& log) : name_(std::move(name)), log_(log) {}
    void MouseDown(PEvent const& e) override { Note(e); }
    void MouseUp(PEvent const& e) override { Note(e); }
    void RightMouseDown(PEvent const& e) override { Note(e); }
    void KeyDown(PEvent const& e) override { Note(e); }
    void ScrollWheel(PEvent const& e) override { Note(e); }

private:
    void Note(PEvent const& e) { log_.Add(name_ + " " + Kind(e.Type())); }
    std::string name_;
    EventLog& log_;
};

// Makes the program's QApplication; a first member, so it exists before the widgets beside it.
struct WidgetsReady {
    WidgetsReady() { plx::test::WidgetApplication(); }
};

// A top-level window whose whole content is a host view of the given kind, shown offscreen.
template <class Host = PHostView>
class HostWindow {
public:
    explicit HostWindow(QSize size = QSize(400, 300)) {
        window.resize(size);
        host = new Host(QRectF(0, 0, size.width(), size.height()), &window);
        window.show();
    }
    WidgetsReady ready;
    QWidget window;
    Host* host = nullptr;
};

// Input sent to a window as the window system sends it. Presses are spaced far apart in time
// unless asked to come quickly (within the double-click interval).
enum class Gap { Apart, Quick };

class WindowInput {
public:
    explicit WindowInput(QWidget& window) : window_(window) {}

    void Press(QPointF at, Qt::MouseButton button = Qt::LeftButton,
               Qt::KeyboardModifiers modifiers = {}, Gap gap = Gap::Apart) {
        clock_ += gap == Gap::Quick ? 50 : 100000;
        held_ |= button;
        SendMouse(QEvent::MouseButtonPress, at, button, modifiers);
    }
    // A double click's second press as Qt's widgets get it from the window system: a
    // double-click event alone. `Alongside::kYes` sends it right after a press at that press's
    // time instead, as a system that sends both would.
    enum class Alongside { kNo, kYes };
    void DoubleClickEvent(QPointF at, Alongside alongside = Alongside::kNo,
                          Qt::MouseButton button = Qt::LeftButton) {
        if (alongside == Alongside::kNo) clock_ += 50;
        held_ |= button;
        SendMouse(QEvent::MouseButtonDblClick, at, button, {});
    }
    void Move(QPointF at, Qt::KeyboardModifiers modifiers = {}) {
        clock_ += 10;
        SendMouse(QEvent::MouseMove, at, Qt::NoButton, modifiers);
    }
    void Release(QPointF at, Qt::MouseButton button = Qt::LeftButton,
                 Qt::KeyboardModifiers modifiers = {}) {
        clock_ += 10;
        held_ &= ~Qt::MouseButtons(button);
        SendMouse(QEvent::MouseButtonRelease, at, button, modifiers);
    }
    void Click(QPointF at, Qt::MouseButton button = Qt::LeftButton,
               Qt::KeyboardModifiers modifiers = {}, Gap gap = Gap::Apart) {
        Press(at, button, modifiers, gap);
        Release(at, button, modifiers);
    }
    void Wheel(QPointF at, QPoint angleDelta, QPoint pixelDelta = QPoint()) {
        QWheelEvent event(at, window_.mapToGlobal(at), pixelDelta, angleDelta, held_, {},
                          Qt::NoScrollPhase, false);
        Send(event);
    }
    void Key(int key, QString const& text, Qt::KeyboardModifiers modifiers = {},
             QEvent::Type type = QEvent::KeyPress, bool repeat = false) {
        QKeyEvent event(type, key, modifiers, text, repeat);
        Send(event);
    }
    bool Send(QEvent& event) { return QCoreApplication::sendEvent(window_.windowHandle(), &event); }

private:
    void SendMouse(QEvent::Type type, QPointF at, Qt::MouseButton button,
                   Qt::KeyboardModifiers modifiers) {
        QMouseEvent event(type, at, at, window_.mapToGlobal(at), button, held_, modifiers);
        event.setTimestamp(clock_);
        Send(event);
    }

    QWidget& window_;
    Qt::MouseButtons held_;
    std::uint64_t clock_ = 1000000;
};

// Makes the window active and waits until Qt says it is (or gives up after a while).
inline bool Activate(QWidget& window) {
    window.activateWindow();
    for (int i = 0; i < 100 && !window.isActiveWindow(); ++i) {
        QCoreApplication::processEvents();
    }
    return window.isActiveWindow();
}

}  // namespace plx::platform::kit
