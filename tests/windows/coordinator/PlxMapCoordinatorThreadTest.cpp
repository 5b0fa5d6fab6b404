// The text pane updated from a worker queue, as an agent pass does: every update reaches the
// text tabs on the main thread, in the order it was sent, with its own copy of the notes
// (ThreadSanitizer watches).

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "mapview/MapTestKit.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/MainQueue.h"
#include "windows/coordinator/PlxMapCoordinator.h"
#include "windows/coordinator/PlxMapCoordinatorText.h"

namespace plx {
namespace {

class MainThreadTextTabs : public ITextTabs {
public:
    void UpdateFor(NodeVector const& notes) override {
        EXPECT_TRUE(platform::IsMainThread());
        for (Node* note : notes) received.push_back(mapkit::Name(note));
    }
    std::vector<std::string> received;
};

class TextUpdateThreadTest : public mapkit::MapFixture {};

TEST_F(TextUpdateThreadTest, UpdatesFromAWorkerReachTheTextTabsInOrder) {
    Show(container);
    std::vector<Node*> notes;
    for (int i = 0; i < 40; ++i) notes.push_back(Make("n" + std::to_string(i), container));
    controller->mapView = map;
    PlxMapCoordinator coordinator;
    coordinator.ForMapController(controller.get());
    auto tabs = std::make_unique<MainThreadTextTabs>();
    MainThreadTextTabs* received = tabs.get();
    coordinator.UseTextTabs(std::move(tabs));
    PlxMapCoordinatorText* text = coordinator.Text();

    std::atomic<bool> done{false};
    auto worker = platform::DispatchQueue::CreateSerial("agent pass");
    worker->Async([&] {
        for (Node* note : notes) {
            NodeVector one{note};
            text->UpdateFor(one);  // the vector goes out of scope at once: the post has a copy
        }
        done = true;
    });
    while (!done) platform::MainQueue::Get().RunUntilIdle();
    worker->Sync([] {});
    platform::MainQueue::Get().RunUntilIdle();

    std::vector<std::string> expected;
    for (int i = 0; i < 40; ++i) expected.push_back("n" + std::to_string(i));
    EXPECT_EQ(received->received, expected);
}

TEST_F(TextUpdateThreadTest, AnUpdatePostedForAGoneCoordinatorDoesNothing) {
    Show(container);
    controller->mapView = map;
    auto coordinator = std::make_unique<PlxMapCoordinator>();
    coordinator->ForMapController(controller.get());
    coordinator->UseTextTabs(std::make_unique<MainThreadTextTabs>());
    PlxMapCoordinatorText* text = coordinator->Text();
    auto worker = platform::DispatchQueue::CreateSerial("agent pass");
    worker->Sync([&] { text->UpdateFor({child}); });
    coordinator.reset();
    platform::MainQueue::Get().RunUntilIdle();  // must not reach the gone helper
    SUCCEED();
}

}  // namespace
}  // namespace plx
