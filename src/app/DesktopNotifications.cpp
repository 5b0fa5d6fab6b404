#include "app/DesktopNotifications.h"

#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusPendingCallWatcher>
#include <QObject>
#include <QStringList>
#include <QVariantMap>

#include <utility>

#include "platform/core/Log.h"
#include "platform/core/MainQueue.h"

namespace plx {

namespace {
constexpr char const* kProgramName = "Plenthorn";
}  // namespace

// Used on the main thread only: the blocks sent there hold it weakly.
struct DesktopNotifications::State : std::enable_shared_from_this<State> {
    explicit State(QDBusConnection bus)
        : connection(std::move(bus)), calls(std::make_unique<QObject>()) {}
    ~State() {
        // The calls still waiting for their answers go with it, on the main thread.
        if (!platform::IsMainThread()) calls.release()->deleteLater();
    }
    State(State const&) = delete;
    State& operator=(State const&) = delete;

    void Send(std::string const& title, std::string const& text) {
        platform::AssertMainThread();
        if (!connection.isConnected()) {
            Failed("no session bus (" + connection.lastError().message().toStdString() + ")");
            return;
        }
        QDBusMessage call = QDBusMessage::createMethodCall(
            QString::fromLatin1(kService), QString::fromLatin1(kPath),
            QString::fromLatin1(kInterface), QStringLiteral("Notify"));
        QVariantMap hints;
        hints.insert(QStringLiteral("desktop-entry"), QString::fromLatin1(kDesktopEntry));
        // Application name, no notification replaced, no icon, summary, body, no actions,
        // hints, the service's own time-out.
        call << QString::fromLatin1(kProgramName) << 0u << QString()
             << QString::fromStdString(title) << QString::fromStdString(text) << QStringList()
             << hints << -1;
        auto* watcher = new QDBusPendingCallWatcher(connection.asyncCall(call), calls.get());
        std::weak_ptr<State> weak = weak_from_this();
        QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
                         [weak](QDBusPendingCallWatcher* done) {
                             done->deleteLater();
                             std::shared_ptr<State> state = weak.lock();
                             if (!state) return;
                             if (done->isError())
                                 state->Failed(done->error().message().toStdString());
                             else
                                 state->failing = false;
                         });
    }
    void Failed(std::string const& why) {
        if (failing) return;
        failing = true;
        platform::Log::Write(platform::Log::Level::Warning,
                             "Notifications: nothing shown, no notification service: " + why);
    }

    QDBusConnection connection;
    // Owns the watchers of the calls waiting for the service's answer; a QObject of the main
    // thread, deleted there.
    std::unique_ptr<QObject> calls;
    // Since the last failure logged, nothing went through.
    bool failing = false;
};

DesktopNotifications::DesktopNotifications(QDBusConnection connection)
    : state_(std::make_shared<State>(std::move(connection))) {
    platform::AssertMainThread();
}

void DesktopNotifications::Deliver(std::string const& title, std::string const& text,
                                   std::optional<STime> when) {
    std::weak_ptr<State> weak = state_;
    auto send = [weak, title, text] {
        if (std::shared_ptr<State> state = weak.lock()) state->Send(title, text);
    };
    double const wait = when ? when->SecondsSince(STime::Now()) : 0.0;
    if (wait > 0)
        platform::MainQueue::Get().After(platform::Clock::Interval(wait), std::move(send));
    else
        platform::MainQueue::Get().Async(std::move(send));
}

}  // namespace plx
