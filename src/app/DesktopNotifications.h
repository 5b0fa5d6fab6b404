#pragma once

// The language's notify as desktop notifications: a call of Notify on the freedesktop
// notification service ("org.freedesktop.Notifications" on the session bus), with the program's
// name and desktop entry, the title as its summary and the text as its body, the service's own
// time-out and sound. Deliver may be called on any thread: the call goes out from the main
// thread, at once or, for a moment still to come, once the clock (platform/core/Clock.h) gets
// there, and nothing waits for the service's answer. Without a bus, or with no service to
// answer, nothing shows and one line goes to the log: one for every outage, not one a call.
//
// Made on the main thread; it may go on any thread (a worker may hold the last reference), and
// what is still waiting when it goes is dropped.

#include <QDBusConnection>

#include <memory>
#include <optional>
#include <string>

#include "action/OutsideEffects.h"

namespace plx {

class DesktopNotifications : public OutsideEffects::Notifications {
public:
    static constexpr char const* kService = "org.freedesktop.Notifications";
    static constexpr char const* kPath = "/org/freedesktop/Notifications";
    static constexpr char const* kInterface = "org.freedesktop.Notifications";
    // The desktop entry the program installs (resources/plenthorn.desktop).
    static constexpr char const* kDesktopEntry = "plenthorn";

    // Sends through the connection (the session bus's, or a test's).
    explicit DesktopNotifications(QDBusConnection connection);
    DesktopNotifications(DesktopNotifications const&) = delete;
    DesktopNotifications& operator=(DesktopNotifications const&) = delete;

    void Deliver(std::string const& title, std::string const& text,
                 std::optional<STime> when) override;

private:
    struct State;
    std::shared_ptr<State> state_;
};

}  // namespace plx
