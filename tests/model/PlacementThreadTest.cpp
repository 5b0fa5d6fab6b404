// Agents make aliases on the work queue and place them on their container's map while the main
// thread moves notes of that container; both take the model lock for one unit of work. Runs
// under ThreadSanitizer too (scripts/test-tsan).

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "model/MapFixture.h"
#include "model/NodeMaker.h"
#include "model/NodePosition.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/MainQueue.h"

namespace plx {
namespace {

using testing::MapFixture;

class PlacementThreadTest : public MapFixture {};

TEST_F(PlacementThreadTest, AliasesArePlacedOnTheWorkQueueWhileTheMainThreadMoves) {
    constexpr int kNotes = 12;
    constexpr int kAliases = 60;
    std::vector<Node*> originals;
    std::vector<Node*> moving;
    for (int i = 0; i < kNotes; ++i) {
        originals.push_back(At("original" + std::to_string(i), 0, 0, 2, 1, root));
        moving.push_back(At("moving" + std::to_string(i), 3.0 * i, 0));
    }
    TakeChanges();

    auto work = platform::DispatchQueue::CreateSerial("placement work");
    // Both counters are raised on the work queue and read on the main thread, hence atomic.
    std::atomic<int> made{0};
    std::atomic<int> unplaced{0};
    for (int i = 0; i < kAliases; ++i) {
        Node* original = originals[static_cast<std::size_t>(i % kNotes)];
        // original is copied because it ends with the iteration; the rest is captured by reference
        // and must outlive the queued work, which the Sync below ensures.
        work->Async([&, original] {
            // Held from making the alias to the overlap check, so no move can come between
            // choosing a place and testing it.
            std::lock_guard<Node::ModelLock> hold(doc->Lock());
            Node* alias = NodeMaker(doc.get()).MakeAlias(original, map, map->YoungestSon(), 0, 0);
            if (!alias) {
                ++unplaced;
            } else {
                SPoint p(0, 0);
                NodePosition position(alias);
                position.AvoidCollision(map, p);
                position.SetPosition(p);
                if (position.OverlapsSiblings()) ++unplaced;
            }
            // Counted on failure too, or the loop below would never end.
            ++made;
        });
    }

    int round = 0;
    while (made.load() < kAliases) {
        {
            // The inner block drops the lock before changes and pending main-thread work are
            // handled, letting the work queue in.
            std::lock_guard<Node::ModelLock> hold(doc->Lock());
            Node* note = moving[static_cast<std::size_t>(round % kNotes)];
            Node* elder = round % 2 == 0 ? nullptr : map->YoungestSon();
            // A note cannot be its own elder. Round 7, for example, moves note 7 to 21, 50 behind
            // the youngest son.
            if (elder == note) elder = nullptr;
            NodePosition(note).DoMoveToInternal(map, elder, 3.0 * (round % kNotes), 50 + round % 7);
        }
        TakeChanges();
        platform::MainQueue::Get().RunPending();
        ++round;
    }
    // made reaches 60 while the last block still holds the lock; an empty Sync on the serial queue
    // returns once that block has ended.
    work->Sync([] {});
    TakeChanges();
    platform::MainQueue::Get().RunUntilIdle();

    EXPECT_EQ(unplaced.load(), 0);
    std::lock_guard<Node::ModelLock> hold(doc->Lock());
    int aliases = 0;
    for (Node* child = map->Son(); child; child = child->Brother())
        if (child->IsAlias()) ++aliases;
    EXPECT_EQ(aliases, kAliases);
}

}  // namespace
}  // namespace plx
