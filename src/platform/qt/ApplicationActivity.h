#pragma once

// Tells the process when the application stops and starts being the active one, as two
// notifications of the default notification centre: kApplicationWillResignActive when it leaves
// the active state (to inactive, hidden or suspended) and kApplicationDidBecomeActive when it
// enters it. Views that animate only while the user is looking observe them.
//
// Qt says so after the state has changed, so the "will resign" notice comes just after the
// application resigned: nothing this program does with it needs to run before.
//
// Install once on the main thread, after the application object exists; the bridge goes with
// the application. The notices are posted on the main thread. IsActive answers from any thread
// whether the application is the active one: as Qt last said while the bridge is installed,
// and yes without it.

#include <QObject>

namespace plx::platform {

class NotificationCenter;

inline constexpr char kApplicationWillResignActive[] = "ApplicationWillResignActive";
inline constexpr char kApplicationDidBecomeActive[] = "ApplicationDidBecomeActive";

class ApplicationActivity : public QObject {
    Q_OBJECT
public:
    // Nothing without a GUI application, or when one is installed already.
    static void Install(QCoreApplication& application);

    // Gone with the application: from then on the application counts as active.
    ~ApplicationActivity() override;

    // Any thread.
    static bool IsActive();

    // Posts what a change of the application's state from `before` to `now` means to `center`.
    static void StateChanged(NotificationCenter& center, Qt::ApplicationState before,
                             Qt::ApplicationState now);

private:
    explicit ApplicationActivity(QCoreApplication& application, Qt::ApplicationState state);

    Qt::ApplicationState state_;
};

}  // namespace plx::platform
