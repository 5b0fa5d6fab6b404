#pragma once

// Who owns a top-level window of the program (a document window, What's New, any window that
// stays open beside them): the window itself. Qt deletes it once it has closed
// (WA_DeleteOnClose), so nothing else may own it as well: no unique_ptr, no parent, no list of
// windows. Whoever needs the window later holds a QPointer, which reads as null once it has gone.
// Dialogs asked modally (exec) live on their asker's stack instead and are not made here.
//
// Main thread only.

#include <QPointer>
#include <QWidget>

#include <utility>

namespace plx::platform {

// A new top-level window that deletes itself once closed; the pointer is not an owner.
template <class Window, class... Arguments>
Window* MakeTopLevelWindow(Arguments&&... arguments) {
    auto* window = new Window(std::forward<Arguments>(arguments)...);
    window->setAttribute(Qt::WA_DeleteOnClose);
    return window;
}

// The end of the program for a window that may still be there: it goes now (one closed whose
// deletion is still pending too: Qt drops a pending deletion with its object).
template <class Window>
void DeleteTopLevelWindow(QPointer<Window>& window) {
    delete window.data();
    window = nullptr;
}

}  // namespace plx::platform
