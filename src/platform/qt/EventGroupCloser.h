#pragma once

// Makes each user input event one undo group: an application event filter that closes every
// undo manager's open group (UndoManager::EndEventGroups) around each input event the window
// system delivers to a window.
//
// Qt offers no hook after an event has been handled, so the filter closes twice: when an input
// event reaches a window (what earlier events registered is closed off before this one runs), and
// once more from the event loop right after it (so the group does not wait for the next event).
// Work the event left for later (a posted call, a timer) lands in a group of its own, as it
// would after the event ended. Draining the main queue closes the groups as well (MainQueue).
//
// The application installs it once, after making the QApplication:
//     plx::platform::EventGroupCloser::Install(app);
//
// Main thread only.

#include <QObject>

class QCoreApplication;
class QEvent;

namespace plx::platform {

class EventGroupCloser final : public QObject {
    Q_OBJECT
public:
    // Installs a closer on the application, which owns it; answers it.
    static EventGroupCloser& Install(QCoreApplication& application);

    // Whether Qt events of this type are user input.
    static bool IsInputEvent(QEvent const& event);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit EventGroupCloser(QObject* parent);

    bool closePosted_ = false;
};

}  // namespace plx::platform
