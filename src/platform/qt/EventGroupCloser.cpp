/*
 * Watches the application's events and ends the open undo groups when user input reaches a window,
 * then again from a posted call. Events pass through unchanged; the one piece of state is a flag
 * that keeps a single closing call pending however many input events come in before it runs.
 */
#include "platform/qt/EventGroupCloser.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWindow>

#include "platform/core/MainQueue.h"
#include "platform/core/UndoManager.h"
#include "platform/qt/PostCall.h"

namespace plx::platform {

EventGroupCloser::EventGroupCloser(QObject* parent) : QObject(parent) {}

EventGroupCloser& EventGroupCloser::Install(QCoreApplication& application) {
    AssertMainThread();
    auto* closer = new EventGroupCloser(&application);  // a Qt child: the application owns it
    application.installEventFilter(closer);
    return *closer;
}

bool EventGroupCloser::IsInputEvent(QEvent const& event) {
    switch (event.type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Wheel:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TouchCancel:
        case QEvent::TabletPress:
        case QEvent::TabletMove:
        case QEvent::TabletRelease:
        case QEvent::NativeGesture:
        case QEvent::ContextMenu:
        case QEvent::InputMethod:
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::DragLeave:
        case QEvent::Drop:
            return true;
        // Paint, timer, focus and other events not listed leave the groups open.
        default:
            return false;
    }
}

bool EventGroupCloser::eventFilter(QObject* watched, QEvent* event) {
    // An input event reaches its window first and its widgets from there: the window's delivery
    // is where one user event begins.
    if (!watched->isWindowType() || !IsInputEvent(*event)) return false;
    UndoManager::EndEventGroups();
    if (!closePosted_) {
        closePosted_ = true;
        PostCall(*this, [this] {
            // Cleared before the groups are ended, so input arriving from here on posts a closing
            // call of its own.
            closePosted_ = false;
            UndoManager::EndEventGroups();
        });
    }
    // False lets the event go on to its receiver.
    return false;
}

}  // namespace plx::platform
