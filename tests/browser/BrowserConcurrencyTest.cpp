// The browser's rebuilds behind the document's agent queue, with a real document object: the
// agent worker changes the browsed notes while the main thread keeps asking for background
// updates, and a window closes while its posted rebuild still waits. Run under ThreadSanitizer
// by scripts/test-tsan.

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "browser/BrowserFixture.h"
#include "browser/FakeBrowserController.h"
#include "browser/PlxAttributeBrowserController.h"
#include "document/PlxDocument.h"
#include "model/HypertextFacade.h"
#include "model/ModelLock.h"
#include "platform/core/Clock.h"
#include "platform/core/MainQueue.h"
#include "platform/core/OperationQueue.h"
#include "support/WidgetApplication.h"

namespace plx {
namespace {

using namespace std::chrono_literals;

class BrowserConcurrencyTest : public test::BrowserFixture {
protected:
    void SetUp() override {
        BrowserFixture::SetUp();
        for (int i = 0; i < 20; ++i) notes.push_back(Note("n" + std::to_string(i), "Kind", "a"));
        hypertext = doc.get();
        object = PlxDocument::Create(std::move(doc));
        ASSERT_TRUE(object->AgentQueue());
        controller.model = model.get();
        model->SetController(&controller);
        Browse("Kind");
    }
    void TearDown() override {
        object->AgentQueue()->WaitUntilAllFinished();
        model.reset();
        object.reset();
        platform::TestClock clock;
        clock.Advance(1s);
        platform::MainQueue::Get().RunUntilIdle();
    }

    Hypertext* hypertext = nullptr;
    std::shared_ptr<PlxDocument> object;
    std::vector<Node*> notes;
    test::FakeBrowserController controller;
};

TEST_F(BrowserConcurrencyTest, BackgroundUpdatesWhileTheAgentsChangeTheNotes) {
    platform::OperationQueue* agents = object->AgentQueue();
    for (int round = 0; round < 30; ++round) {
        std::string const value = round % 2 ? "a" : "b";
        agents->AddBlock([this, value] {
            ModelHold hold(hypertext->Lock());
            for (Node* note : notes) NodeFacade(note).Set("Kind", value);
        });
        model->SetNeedsSort(true);
        model->UpdateInBackground();
        platform::MainQueue::Get().RunUntilIdle();
    }
    // One more behind everything queued: it sees the last change.
    model->SetNeedsSort(true);
    model->UpdateInBackground();
    agents->WaitUntilAllFinished();
    platform::MainQueue::Get().RunUntilIdle();
    EXPECT_GE(controller.updates, 1);
    EXPECT_EQ(model->TextForRow(0), "a");
    EXPECT_EQ(model->Rows(), 21);
}

TEST_F(BrowserConcurrencyTest, AWindowClosingBeforeItsRebuildRunsIsLeftAlone) {
    std::promise<void> gate;
    std::shared_future<void> open = gate.get_future().share();
    object->AgentQueue()->AddBlock([open] { open.wait(); });
    model->SetNeedsSort(true);
    model->UpdateInBackground();
    controller.Close();
    model.reset();
    gate.set_value();
    object->AgentQueue()->WaitUntilAllFinished();
    platform::MainQueue::Get().RunUntilIdle();
    EXPECT_EQ(controller.updates, 0);
}

// The real controller, closed with its window while the rebuild its document change asked for
// still waits behind the agents.
TEST_F(BrowserConcurrencyTest, ABrowserClosingBeforeItsRebuildRunsIsLeftAlone) {
    test::WidgetApplication();
    auto browser = std::make_unique<PlxAttributeBrowserController>();
    browser->ForViewState(&state);
    std::promise<void> gate;
    std::shared_future<void> open = gate.get_future().share();
    object->AgentQueue()->AddBlock([open] { open.wait(); });
    browser->DoChanges();
    browser->WillClose();
    browser.reset();
    gate.set_value();
    object->AgentQueue()->WaitUntilAllFinished();
    EXPECT_GE(platform::MainQueue::Get().RunUntilIdle(), 1u);
}

}  // namespace
}  // namespace plx
