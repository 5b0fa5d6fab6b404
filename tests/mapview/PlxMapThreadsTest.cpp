#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <vector>

#include "MapTestKit.h"
#include "mapview/PlxMapLayout.h"
#include "mapview/PlxMapSelector.h"
#include "model/ModelLock.h"
#include "model/StChanges.h"
#include "platform/core/DispatchQueue.h"

namespace plx {
namespace {

using mapkit::MapFixture;

// A worker moves and hides notes in batches, so that the view is asked on the worker and told on
// the main thread, while the main thread lays out, refreshes, closes and destroys the view in the
// middle of it. Run under ThreadSanitizer (scripts/test-tsan) this finds any state the two share
// without a lock; under AddressSanitizer, any use of a receiver or record after it went.
class MapThreadsTest : public MapFixture {};

TEST_F(MapThreadsTest, WorkerBatchesWhileTheViewLaysOutAndCloses) {
    constexpr int kNotes = 40;
    constexpr int kTurns = 120;
    std::vector<Node*> notes;
    for (int i = 0; i < kNotes; ++i)
        notes.push_back(Make("note " + std::to_string(i), container, i % 8, i / 8));
    Show(container);
    for (Node* note : notes) Record(note, true);

    std::atomic<bool> stop{false};
    std::atomic<bool> done{false};
    std::atomic<int> batches{0};
    auto worker = platform::DispatchQueue::CreateSerial("agents");
    worker->Async([&] {
        for (int batch = 0; !stop; ++batch, ++batches) {
            ModelHold hold(doc->Lock());
            StChanges changes(doc.get());
            for (int k = 0; k < 4; ++k) {
                Node* note = notes[(batch * 4 + k) % kNotes];
                if (NodeFacade(note).IsHidden()) continue;
                NodeFacade(note).SetDouble("Xpos", batch % 17);
            }
            if (batch % 3 == 0) {
                Node* note = notes[(batch / 3) % kNotes];
                if (!NodeFacade(note).IsHidden()) note->Hide();
            }
        }
        done = true;
    });

    // The main thread's turns interleave with the worker's batches: each waits for one more.
    auto const deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    for (int turn = 1; turn <= kTurns && std::chrono::steady_clock::now() < deadline; ++turn) {
        int const seen = batches;
        while (batches == seen && std::chrono::steady_clock::now() < deadline)
            platform::MainQueue::Get().RunPending();
        if (turn == 40) {
            map->WillClose();
        } else if (turn == 80) {
            window.reset();
            map = nullptr;
        } else if (map) {
            map->MapLayout().UpdateGeometry();
            map->Redraw();
            if (turn % 5 == 0) map->DoLayout();
            if (turn % 7 == 0) map->Selector().Select(notes[turn % kNotes]);
        }
    }
    stop = true;
    platform::MainQueue::Get().RunUntil([&] { return done.load(); }, std::chrono::seconds(60));
    ASSERT_TRUE(done.load());
    platform::MainQueue::Get().RunUntilIdle();
    EXPECT_TRUE(std::any_of(notes.begin(), notes.end(),
                            [](Node* note) { return NodeFacade(note).IsHidden(); }));
}

}  // namespace
}  // namespace plx
