#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "MapTestKit.h"
#include "mapview/PlxMapLayout.h"
#include "mapview/PlxMapSelector.h"
#include "model/ModelLock.h"
#include "support/AgentBatches.h"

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

    test::AgentBatches worker(doc.get(), [&](int batch) {
        for (int k = 0; k < 4; ++k) {
            Node* note = notes[(batch * 4 + k) % kNotes];
            if (NodeFacade(note).IsHidden()) continue;
            NodeFacade(note).SetDouble("Xpos", batch % 17);
        }
        if (batch % 3 == 0) {
            Node* note = notes[(batch / 3) % kNotes];
            if (!NodeFacade(note).IsHidden()) note->Hide();
        }
    });

    // The main thread's turns interleave with the worker's batches: each waits for one more.
    worker.Interleave(kTurns, [&](int turn) {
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
    });
    ASSERT_TRUE(worker.Finish());
    EXPECT_TRUE(std::any_of(notes.begin(), notes.end(),
                            [](Node* note) { return NodeFacade(note).IsHidden(); }));
}

}  // namespace
}  // namespace plx
