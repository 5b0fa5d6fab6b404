// What the map view observes from set-up until it closes: the visible part of its scroll area,
// and the application becoming and ceasing to be the active one.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>

#include <memory>
#include <string>
#include <thread>

#include "MapTestKit.h"
#include "platform/core/MainQueue.h"
#include "platform/core/NotificationCenter.h"
#include "platform/qt/ApplicationActivity.h"
#include "support/PlxMapTestApi.h"

namespace plx {
namespace {

using mapkit::Log;
using mapkit::Logged;
using mapkit::MapFixture;

class ScrollRecordingItemManager : public PlxMapItemManager {
public:
    ScrollRecordingItemManager(PlxMap* map, Log& log) : PlxMapItemManager(*map), log_(log) {}
    void Scrolled() override { log_.push_back("scrolled"); }

private:
    Log& log_;
};

// Writes down starts and stops, and whether they came on the main thread.
class ActivityRecordingAnimator : public ILinkAnimator {
public:
    explicit ActivityRecordingAnimator(Log& log) : log_(log) {}
    void Start(PlxMap&) override { Note("start"); }
    void Stop(PlxMap&) override { Note("stop"); }

private:
    void Note(std::string line) {
        log_.push_back(platform::IsMainThread() ? line : line + " off the main thread");
    }
    Log& log_;
};

class ObservationsTest : public MapFixture {
protected:
    void Post(char const* name) {
        platform::Notification notice;
        notice.name = name;
        platform::NotificationCenter::Default().Post(notice);
    }
    void PostFromAWorker(char const* name) {
        std::thread worker([this, name] { Post(name); });
        worker.join();
    }
};

// --- The scroll area ---

// The view in a scroll area laid out without being shown: showing a window starts Qt's own
// threads, which the thread checks cannot see into.
TEST_F(ObservationsTest, ScrollingOrResizingTheEnclosingAreaTellsTheItemManagerUntilClosing) {
    QScrollArea area;
    area.resize(300, 200);
    auto* scrolled = new PlxMap(QRectF(0, 0, 2000, 1500), nullptr, test::ViewStateServices());
    test::PlxMapTestApi(*scrolled).SetItemManager(
        std::make_unique<ScrollRecordingItemManager>(scrolled, log));
    area.setWidget(scrolled);
    QCoreApplication::sendPostedEvents();
    log.clear();

    area.horizontalScrollBar()->setValue(100);
    EXPECT_EQ(log, Log{"scrolled"});
    area.verticalScrollBar()->setValue(40);
    EXPECT_EQ(log, (Log{"scrolled", "scrolled"}));
    log.clear();
    // Hidden, the area resizes its viewport only once shown: the viewport is told as then.
    QResizeEvent resized(QSize(320, 260), area.viewport()->size());
    QCoreApplication::sendEvent(area.viewport(), &resized);
    EXPECT_EQ(log, Log{"scrolled"}) << "the visible part changed size";

    scrolled->WillClose();
    log.clear();
    area.horizontalScrollBar()->setValue(300);
    QCoreApplication::sendEvent(area.viewport(), &resized);
    EXPECT_TRUE(log.empty());
}

// --- The application's activity ---

TEST_F(ObservationsTest, LinksStopWhenTheApplicationResignsAndStartWhenItComesBack) {
    test::PlxMapTestApi(*map).SetLinkAnimator(std::make_unique<ActivityRecordingAnimator>(log));
    log.clear();
    Post(platform::kApplicationWillResignActive);
    Post(platform::kApplicationDidBecomeActive);
    EXPECT_EQ(log, (Log{"stop", "start"}));
}

// A notice posted on a worker reaches the view on the main thread, at the next drain.
TEST_F(ObservationsTest, ANoticeFromAWorkerIsHandledOnTheMainThread) {
    test::PlxMapTestApi(*map).SetLinkAnimator(std::make_unique<ActivityRecordingAnimator>(log));
    log.clear();
    PostFromAWorker(platform::kApplicationWillResignActive);
    EXPECT_TRUE(log.empty());
    platform::MainQueue::Get().RunUntilIdle();
    EXPECT_EQ(log, Log{"stop"});
}

// Closing removes the observations; a notice a worker posted for a view destroyed meanwhile
// finds no view.
TEST_F(ObservationsTest, NoticesReachNoViewAfterClosingOrDestruction) {
    test::PlxMapTestApi(*map).SetLinkAnimator(std::make_unique<ActivityRecordingAnimator>(log));
    map->WillClose();
    test::PlxMapTestApi(*map).SetLinkAnimator(std::make_unique<ActivityRecordingAnimator>(log));
    log.clear();
    Post(platform::kApplicationDidBecomeActive);
    EXPECT_TRUE(log.empty()) << "closed";

    auto* second = new PlxMap(QRectF(0, 0, 100, 100), window.get(), test::ViewStateServices());
    test::PlxMapTestApi(*second).SetLinkAnimator(std::make_unique<ActivityRecordingAnimator>(log));
    test::PlxMapTestApi(*map).SetLinkAnimator(std::make_unique<ILinkAnimator>());
    log.clear();
    PostFromAWorker(platform::kApplicationDidBecomeActive);
    delete second;
    platform::MainQueue::Get().RunUntilIdle();
    EXPECT_TRUE(log.empty()) << "destroyed before the drain";
}

}  // namespace
}  // namespace plx
