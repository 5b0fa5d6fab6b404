/*
 * Checks how changes of Qt's application state turn into the resign and become notices of a
 * notification centre. The table-driven tests hand a before and a now state straight to
 * StateChanged with a centre of their own, so the application's real state plays no part. The last
 * test goes the whole way instead: it installs the activity object on the application, emits Qt's
 * signal by hand and listens on the default centre. In both, a Heard has to be in place before the
 * change, because it records only what is posted while it lives.
 */
#include "platform/qt/ApplicationActivity.h"

#include <gtest/gtest.h>

#include <QApplication>

#include <string>
#include <vector>

#include "platform/core/NotificationCenter.h"
#include "support/CaseName.h"
#include "support/WidgetApplication.h"

namespace plx::platform {
namespace {

using test::operator<<;

// Writes down the activity notices a centre posts.
class Heard {
public:
    // Both callbacks hold this object's address, so it must stay where it was built.
    explicit Heard(NotificationCenter& center)
        : resign_(center, kApplicationWillResignActive,
                  [this](Notification const&) { names.push_back("resign"); }),
          become_(center, kApplicationDidBecomeActive,
                  [this](Notification const&) { names.push_back("become"); }) {}
    std::vector<std::string> names;

private:
    // Declared after names, so the observations end before the list their callbacks write to is
    // destroyed.
    Observation resign_;
    Observation become_;
};

struct StateCase {
    char const* label;
    Qt::ApplicationState before;
    Qt::ApplicationState now;
    char const* heard;  // empty: nothing
};

StateCase const kStateCases[] = {
    {"ActiveToInactive", Qt::ApplicationActive, Qt::ApplicationInactive, "resign"},
    {"ActiveToHidden", Qt::ApplicationActive, Qt::ApplicationHidden, "resign"},
    {"ActiveToSuspended", Qt::ApplicationActive, Qt::ApplicationSuspended, "resign"},
    {"InactiveToActive", Qt::ApplicationInactive, Qt::ApplicationActive, "become"},
    {"HiddenToActive", Qt::ApplicationHidden, Qt::ApplicationActive, "become"},
    {"HiddenToInactive", Qt::ApplicationHidden, Qt::ApplicationInactive, ""},
    {"SuspendedToHidden", Qt::ApplicationSuspended, Qt::ApplicationHidden, ""},
};

class ApplicationStateTest : public ::testing::TestWithParam<StateCase> {};

// Only leaving or entering the active state is news; moves among the other states are not.
TEST_P(ApplicationStateTest, LeavingResignsAndEnteringBecomesActive) {
    StateCase const& c = GetParam();
    NotificationCenter center;
    Heard heard(center);
    ApplicationActivity::StateChanged(center, c.before, c.now);
    // An empty label stands for no notice at all, so the expected list is then empty rather than a
    // list holding one empty string.
    std::vector<std::string> const expected =
        *c.heard ? std::vector<std::string>{c.heard} : std::vector<std::string>{};
    EXPECT_EQ(heard.names, expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, ApplicationStateTest, ::testing::ValuesIn(kStateCases),
                         test::CaseName());

// Installed on the application, Qt's changes of state reach the default centre, once however
// often it is installed.
TEST(ApplicationActivityTest, TheApplicationsChangesReachTheDefaultCentreOnce) {
    QApplication& application = test::WidgetApplication();
    ApplicationActivity::Install(application);
    ApplicationActivity::Install(application);
    Heard heard(NotificationCenter::Default());
    Qt::ApplicationState const start = QGuiApplication::applicationState();
    // Picks a state on the other side of active from the current one, so the test works whether or
    // not the test process has the focus.
    Qt::ApplicationState const away =
        start == Qt::ApplicationActive ? Qt::ApplicationInactive : Qt::ApplicationActive;
    Q_EMIT application.applicationStateChanged(away);
    // The repeated state is no change and must add nothing. From an inactive start the three
    // signals read become, nothing, resign; a second installed listener would double the notices.
    Q_EMIT application.applicationStateChanged(away);
    Q_EMIT application.applicationStateChanged(start);
    std::vector<std::string> const expected = start == Qt::ApplicationActive
                                                  ? std::vector<std::string>{"resign", "become"}
                                                  : std::vector<std::string>{"become", "resign"};
    EXPECT_EQ(heard.names, expected);
    // The application outlives this test, so the listener is taken off again and later tests start
    // without it.
    delete application.findChild<ApplicationActivity*>(QString(), Qt::FindDirectChildrenOnly);
}

}  // namespace
}  // namespace plx::platform
