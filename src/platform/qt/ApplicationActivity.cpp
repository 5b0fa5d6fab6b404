/*
 * Turns Qt's application state changes into the two notices and keeps the active state in an
 * atomic flag, so IsActive can answer on another thread without touching Qt. Install makes the
 * bridge, and its signal handler updates the flag before StateChanged compares the old and new
 * states and posts.
 */
#include "platform/qt/ApplicationActivity.h"

#include <QGuiApplication>

#include <atomic>

#include "platform/core/MainQueue.h"
#include "platform/core/NotificationCenter.h"

namespace plx::platform {

namespace {
// Whether the application is active, as the installed bridge last heard.
std::atomic<bool> gActive{true};
}  // namespace

void ApplicationActivity::Install(QCoreApplication& application) {
    AssertMainThread();
    auto* gui = qobject_cast<QGuiApplication*>(&application);
    // The bridge is parented to the application itself, so a search of its direct children finds
    // an earlier one.
    if (!gui || application.findChild<ApplicationActivity*>(QString(), Qt::FindDirectChildrenOnly))
        return;
    // Owned by the application (a QObject child), so it goes with it.
    new ApplicationActivity(application, QGuiApplication::applicationState());
}

ApplicationActivity::ApplicationActivity(QCoreApplication& application, Qt::ApplicationState state)
    : QObject(&application), state_(state) {
    gActive = state == Qt::ApplicationActive;
    connect(qobject_cast<QGuiApplication*>(&application), &QGuiApplication::applicationStateChanged,
            this, [this](Qt::ApplicationState now) {
                Qt::ApplicationState const before = state_;
                state_ = now;
                // Set before the notice goes out, so an observer that calls IsActive gets the new
                // state.
                gActive = now == Qt::ApplicationActive;
                StateChanged(NotificationCenter::Default(), before, now);
            });
}

ApplicationActivity::~ApplicationActivity() { gActive = true; }

bool ApplicationActivity::IsActive() { return gActive; }

void ApplicationActivity::StateChanged(NotificationCenter& center, Qt::ApplicationState before,
                                       Qt::ApplicationState now) {
    bool const wasActive = before == Qt::ApplicationActive;
    bool const isActive = now == Qt::ApplicationActive;
    // Going from inactive to hidden, say, leaves both values false and posts nothing.
    if (wasActive == isActive) return;
    Notification notice;
    notice.name = isActive ? kApplicationDidBecomeActive : kApplicationWillResignActive;
    center.Post(notice);
}

}  // namespace plx::platform
