#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/NotificationCenter.h"
#include "support/Stress.h"

namespace plx::platform {
namespace {

Notification Named(std::string name) {
    Notification n;
    n.name = std::move(name);
    return n;
}

TEST(NotificationCenterTest, ObserversHearTheirNameInTheOrderTheyWereAdded) {
    NotificationCenter center;
    std::vector<std::string> heard;
    center.AddObserver("a", [&](Notification const& n) { heard.push_back("first " + n.name); });
    center.AddObserver("b", [&](Notification const& n) { heard.push_back("other " + n.name); });
    center.AddObserver("a", [&](Notification const& n) {
        heard.push_back("second " + *n.Get<std::string>("what"));
    });
    Notification a = Named("a");
    a.userInfo["what"] = std::string("news");
    center.Post(a);
    center.Post(Named("nobody"));
    EXPECT_EQ(heard, (std::vector<std::string>{"first a", "second news"}));
    EXPECT_EQ(a.Get<int64_t>("what"), nullptr) << "a value of another type is not handed out";
    EXPECT_EQ(a.Get<int64_t>("missing"), nullptr);
}

TEST(NotificationCenterTest, ARemovedObserverHearsNothingMore) {
    NotificationCenter center;
    int heard = 0;
    auto const id = center.AddObserver("a", [&](Notification const&) { ++heard; });
    center.Post(Named("a"));
    center.RemoveObserver(id);
    center.RemoveObserver(id);  // twice is harmless
    center.RemoveObserver(12345);
    center.Post(Named("a"));
    EXPECT_EQ(heard, 1);
    {
        Observation scoped(center, "a", [&](Notification const&) { heard += 10; });
        Observation moved = std::move(scoped);
        center.Post(Named("a"));
    }
    center.Post(Named("a"));
    EXPECT_EQ(heard, 11) << "an observation removes its observer when it goes, once";
}

TEST(NotificationCenterTest, ObserversMayPostAddAndRemoveFromInside) {
    NotificationCenter center;
    std::vector<std::string> heard;
    NotificationCenter::ObserverId self = 0;
    self = center.AddObserver("a", [&](Notification const&) {
        heard.push_back("a");
        center.RemoveObserver(self);  // must not wait for this very call
        center.AddObserver("a", [&](Notification const&) { heard.push_back("late"); });
        center.Post(Named("b"));
    });
    center.AddObserver("b", [&](Notification const&) { heard.push_back("b"); });
    center.Post(Named("a"));
    EXPECT_EQ(heard, (std::vector<std::string>{"a", "b"})) << "one added meanwhile waits";
    center.Post(Named("a"));
    EXPECT_EQ(heard, (std::vector<std::string>{"a", "b", "late"}));
}

TEST(NotificationCenterTest, RemovalWaitsForACallRunningOnAnotherThread) {
    NotificationCenter center;
    std::atomic<bool> inside{false};
    std::atomic<bool> finished{false};
    auto const id = center.AddObserver("slow", [&](Notification const&) {
        inside = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        finished = true;
    });
    std::thread poster([&] { center.Post(Named("slow")); });
    while (!inside) std::this_thread::yield();
    center.RemoveObserver(id);
    EXPECT_TRUE(finished) << "once removal returns the observer is not running";
    poster.join();
}

TEST(NotificationCenterTest, PostingFromManyThreadsWhileObserversComeAndGo) {
    NotificationCenter center;
    std::atomic<long> heard{0};
    auto const keep = center.AddObserver("n", [&](Notification const&) { ++heard; });
    test::OnThreads(4, [&](int i) {
        for (int round = 0; round < 200; ++round) {
            if (i == 0) {
                auto const id = center.AddObserver("n", [](Notification const&) {});
                center.RemoveObserver(id);
            } else {
                center.Post(Named("n"));
            }
        }
    });
    center.RemoveObserver(keep);
    EXPECT_EQ(heard.load(), 3 * 200);
}

}  // namespace
}  // namespace plx::platform
