#include "platform/qt/ApplicationActivity.h"

#include <QGuiApplication>

#include "platform/core/MainQueue.h"
#include "platform/core/NotificationCenter.h"

namespace plx::platform {

void ApplicationActivity::Install(QCoreApplication& application) {
    AssertMainThread();
    auto* gui = qobject_cast<QGuiApplication*>(&application);
    if (!gui || application.findChild<ApplicationActivity*>(QString(), Qt::FindDirectChildrenOnly))
        return;
    // Owned by the application (a QObject child), so it goes with it.
    new ApplicationActivity(application, QGuiApplication::applicationState());
}

ApplicationActivity::ApplicationActivity(QCoreApplication& application, Qt::ApplicationState state)
    : QObject(&application), state_(state) {
    connect(qobject_cast<QGuiApplication*>(&application), &QGuiApplication::applicationStateChanged,
            this, [this](Qt::ApplicationState now) {
                Qt::ApplicationState const before = state_;
                state_ = now;
                StateChanged(NotificationCenter::Default(), before, now);
            });
}

void ApplicationActivity::StateChanged(NotificationCenter& center, Qt::ApplicationState before,
                                       Qt::ApplicationState now) {
    bool const wasActive = before == Qt::ApplicationActive;
    bool const isActive = now == Qt::ApplicationActive;
    if (wasActive == isActive) return;
    Notification notice;
    notice.name = isActive ? kApplicationDidBecomeActive : kApplicationWillResignActive;
    center.Post(notice);
}

}  // namespace plx::platform
