// What the action language reaches outside the program through the interface: whether the
// application is active (the dispatchers tick slower in the background), desktop notifications
// through the session bus's notification service, sounds of the desktop's sound theme.
//
// The notification service is a fake of the test's own on a private session bus: the cases that
// need one run under `dbus-run-session` (CTest's app.notification_bus sets
// PLX_PRIVATE_SESSION_BUS), and are skipped otherwise, so that no test talks to the user's own
// desktop.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QTest>

#include <canberra.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "action/OutsideEffects.h"
#include "action/PlxDispatcher.h"
#include "app/DesktopNotifications.h"
#include "app/InterfaceServices.h"
#include "app/SoundThemePlayer.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/MainQueue.h"
#include "support/CaseName.h"
#include "support/OwnApplication.h"

namespace plx {
namespace {

// An application of its own for each case, as the program has one.
class ApplicationFixture : public test::OwnApplicationTest {
protected:
    // The log lines that say so.
    static std::size_t Lines(platform::Log::Capture const& log, std::string const& text) {
        std::size_t count = 0;
        for (std::string const& line : log.Lines()) count += line.find(text) != line.npos;
        return count;
    }
};

// --- The application's activity --------------------------------------------------------------

using ApplicationActivityTest = ApplicationFixture;

// The documents' dispatchers hear from Qt whether the application is the active one.
TEST_F(ApplicationActivityTest, TheDispatchersFollowTheApplicationsState) {
    InstallInterfaceServices(*application);
    Q_EMIT application->applicationStateChanged(Qt::ApplicationInactive);
    EXPECT_FALSE(PlxDispatcher::ApplicationIsActive());
    Q_EMIT application->applicationStateChanged(Qt::ApplicationActive);
    EXPECT_TRUE(PlxDispatcher::ApplicationIsActive());
    Q_EMIT application->applicationStateChanged(Qt::ApplicationHidden);
    EXPECT_FALSE(PlxDispatcher::ApplicationIsActive());
    // Without the application, nothing says it is in the background.
    application.reset();
    EXPECT_TRUE(PlxDispatcher::ApplicationIsActive());
    PlxDispatcher::InstallApplicationIsActive(nullptr);
}

// The program installs its notifications and sounds, and takes them away when it quits.
TEST_F(ApplicationActivityTest, TheProgramInstallsItsNotificationsAndSounds) {
    InstallOutsideEffects(*application);
    EXPECT_NE(std::dynamic_pointer_cast<DesktopNotifications>(OutsideEffects::GetNotifications()),
              nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<SoundThemePlayer>(OutsideEffects::GetSounds()), nullptr);
    QMetaObject::invokeMethod(application.get(), "aboutToQuit", Qt::DirectConnection);
    EXPECT_EQ(OutsideEffects::GetNotifications(), nullptr);
    EXPECT_EQ(OutsideEffects::GetSounds(), nullptr);
}

// --- Sounds -------------------------------------------------------------------------------------

// Answers each sound with the next code of its list (the last one again once the list is used).
class FakeSounds : public SoundThemePlayer::Backend {
public:
    explicit FakeSounds(std::vector<int> codes, std::vector<std::string>* played)
        : codes_(std::move(codes)), played_(played) {}
    int Play(std::string const& eventId) override {
        played_->push_back(eventId);
        int const code = codes_[std::min(next_, codes_.size() - 1)];
        ++next_;
        return code;
    }

private:
    std::vector<int> codes_;
    std::vector<std::string>* played_;
    std::size_t next_ = 0;
};

struct SoundCase {
    char const* name;
    std::vector<int> codes;  // what the sound system answers the five sounds
    std::size_t logged;
};

class SoundsTest : public ::testing::TestWithParam<SoundCase> {};

// Each name reaches the sound system as a sound's event id. A name the theme has no sound for
// plays nothing and says nothing; no sound system says so once for every outage.
TEST_P(SoundsTest, EachNameGoesToTheSoundSystemAndAnOutageIsLoggedOnce) {
    std::vector<std::string> played;
    SoundThemePlayer player(std::make_unique<FakeSounds>(GetParam().codes, &played));
    platform::Log::Capture log;
    for (int i = 0; i < 5; ++i) player.Play("bell");
    player.Play("");
    EXPECT_EQ(played, std::vector<std::string>(5, "bell"));
    std::size_t logged = 0;
    for (std::string const& line : log.Lines())
        logged += line.find("Sounds: nothing played, no sound system") != line.npos;
    EXPECT_EQ(logged, GetParam().logged);
}

INSTANTIATE_TEST_SUITE_P(Answers, SoundsTest,
                         ::testing::Values(SoundCase{"Played", {CA_SUCCESS}, 0},
                                           SoundCase{"NoSoundForTheName", {CA_ERROR_NOTFOUND}, 0},
                                           SoundCase{"NoSoundSystem", {CA_ERROR_NODRIVER}, 1},
                                           SoundCase{"TwoOutages",
                                                     {CA_ERROR_DISCONNECTED, CA_ERROR_DISCONNECTED,
                                                      CA_SUCCESS, CA_ERROR_NODRIVER},
                                                     2}),
                         test::CaseName());

// The library itself, on whatever this machine has (a test machine usually has no sound): a
// sound plays or is skipped with one line, never more, and nothing waits.
TEST(SoundThemeTest, TheLibraryPlaysOrSaysOnceThatItCannot) {
    SoundThemePlayer player(SoundThemePlayer::Canberra());
    platform::Log::Capture log;
    player.Play("bell");
    player.Play("no-such-sound-in-any-theme");
    player.Play("bell");
    std::size_t logged = 0;
    for (std::string const& line : log.Lines())
        logged += line.find("Sounds: nothing played") != line.npos;
    EXPECT_LE(logged, 1u);
}

// --- Notifications ------------------------------------------------------------------------------

// Without a bus nothing shows, and a stream of notifications says so in one line.
TEST_F(ApplicationFixture, WithoutABusANotificationShowsNothingAndSaysSoOnce) {
    QDBusConnection const none = QDBusConnection::connectToBus(
        QStringLiteral("unix:path=/nonexistent/plx-bus"), QStringLiteral("plx-no-bus"));
    ASSERT_FALSE(none.isConnected());
    DesktopNotifications notifications(none);
    platform::Log::Capture log;
    for (int i = 0; i < 3; ++i) notifications.Deliver("Title", "Text", std::nullopt);
    platform::MainQueue::Get().RunUntilIdle();
    EXPECT_EQ(Lines(log, "Notifications: nothing shown"), 1u);
    QDBusConnection::disconnectFromBus(QStringLiteral("plx-no-bus"));
}

// The notification service of the test's own: it keeps the arguments of each Notify call and
// answers with a notification number.
class FakeNotificationServer : public QDBusVirtualObject {
public:
    bool handleMessage(QDBusMessage const& message, QDBusConnection const& connection) override {
        if (message.interface() != QLatin1String(DesktopNotifications::kInterface) ||
            message.member() != QLatin1String("Notify"))
            return false;
        calls.push_back(message.arguments());
        connection.send(message.createReply(QVariant::fromValue(uint(calls.size()))));
        return true;
    }
    QString introspect(QString const&) const override { return {}; }

    std::vector<QList<QVariant>> calls;
};

class NotificationBusTest : public ApplicationFixture {
protected:
    static constexpr char const* kServer = "plx-fake-notification-server";

    void SetUp() override {
        if (!std::getenv("PLX_PRIVATE_SESSION_BUS"))
            GTEST_SKIP() << "runs on a private session bus (CTest's app.notification_bus)";
        ApplicationFixture::SetUp();
        ASSERT_TRUE(QDBusConnection::sessionBus().isConnected());
        server = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(
            QDBusConnection::SessionBus, QString::fromLatin1(kServer)));
        ASSERT_TRUE(server->isConnected());
    }
    void TearDown() override {
        if (!application) return;
        if (server) {
            Serve(false);
            server.reset();
            QDBusConnection::disconnectFromBus(QString::fromLatin1(kServer));
        }
        ApplicationFixture::TearDown();
    }
    void Serve(bool serving) {
        QString const path = QString::fromLatin1(DesktopNotifications::kPath);
        QString const service = QString::fromLatin1(DesktopNotifications::kService);
        if (serving) {
            ASSERT_TRUE(server->registerVirtualObject(path, &fake));
            ASSERT_TRUE(server->registerService(service));
        } else {
            server->unregisterService(service);
            server->unregisterObject(path);
        }
    }
    // Turns the main queue and Qt's loop until the fake has heard so many calls, or a while.
    bool Heard(std::size_t calls) {
        return QTest::qWaitFor(
            [&] {
                platform::MainQueue::Get().RunUntilIdle();
                return fake.calls.size() >= calls;
            },
            5000);
    }
    // Lets what was sent come back.
    void Settle() {
        for (int i = 0; i < 20; ++i) {
            platform::MainQueue::Get().RunUntilIdle();
            QTest::qWait(10);
        }
    }

    FakeNotificationServer fake;
    std::unique_ptr<QDBusConnection> server;
};

// A notification reaches the service as the specification's Notify call: the program's name, no
// notification replaced, no icon, the title and the text, no actions, the program's desktop
// entry, the service's own time-out.
TEST_F(NotificationBusTest, ANotificationIsTheServicesNotifyCall) {
    Serve(true);
    DesktopNotifications notifications(QDBusConnection::sessionBus());
    notifications.Deliver("Reminder", "Water the plants", std::nullopt);
    ASSERT_TRUE(Heard(1));
    QList<QVariant> const& call = fake.calls.front();
    ASSERT_EQ(call.size(), 8);
    EXPECT_EQ(call[0].toString(), QStringLiteral("Plenthorn"));
    EXPECT_EQ(call[1].toUInt(), 0u);
    EXPECT_EQ(call[2].toString(), QString());
    EXPECT_EQ(call[3].toString(), QStringLiteral("Reminder"));
    EXPECT_EQ(call[4].toString(), QStringLiteral("Water the plants"));
    EXPECT_TRUE(call[5].toStringList().isEmpty());
    EXPECT_EQ(call[7].toInt(), -1);
    QVariantMap const hints = qdbus_cast<QVariantMap>(call[6]);
    EXPECT_EQ(hints.value(QStringLiteral("desktop-entry")).toString(), QStringLiteral("plenthorn"));
}

// A notification for a moment still to come waits for the clock.
TEST_F(NotificationBusTest, ALaterMomentWaitsForTheClock) {
    Serve(true);
    platform::TestClock clock;
    DesktopNotifications notifications(QDBusConnection::sessionBus());
    notifications.Deliver("Later", "", STime::Now().AddSeconds(60));
    Settle();
    EXPECT_TRUE(fake.calls.empty());
    clock.Advance(std::chrono::seconds(61));
    ASSERT_TRUE(Heard(1));
    EXPECT_EQ(fake.calls.front()[3].toString(), QStringLiteral("Later"));
}

// No service on the bus: nothing shows, one line for the outage however many notifications come;
// once the service is back they show, and the next outage says so again.
TEST_F(NotificationBusTest, WithoutTheServiceNothingShowsAndEachOutageIsLoggedOnce) {
    DesktopNotifications notifications(QDBusConnection::sessionBus());
    platform::Log::Capture log;
    for (int i = 0; i < 3; ++i) notifications.Deliver("Lost", "", std::nullopt);
    Settle();
    EXPECT_EQ(Lines(log, "Notifications: nothing shown"), 1u);
    Serve(true);
    notifications.Deliver("Shown", "", std::nullopt);
    ASSERT_TRUE(Heard(1));
    Settle();
    Serve(false);
    notifications.Deliver("Lost again", "", std::nullopt);
    Settle();
    EXPECT_EQ(Lines(log, "Notifications: nothing shown"), 2u);
    EXPECT_EQ(fake.calls.size(), 1u);
}

}  // namespace
}  // namespace plx
