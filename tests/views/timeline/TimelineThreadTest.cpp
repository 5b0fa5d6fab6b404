#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <vector>

#include "model/ModelLock.h"
#include "model/StChanges.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/MainQueue.h"
#include "views/timeline/TimelineFixture.h"

namespace plx::test {
namespace {

// A worker changes the dates and bands of the shown notes in batches, as agents do, while the
// main thread lays the timeline out and drags a bar. Both hold the model lock for their unit of
// work. Under ThreadSanitizer (scripts/test-tsan) this finds state the two share without the
// lock; under AddressSanitizer, a record or band used after it went.
using TimelineThreadTest = TimelineFixture;

TEST_F(TimelineThreadTest, LayoutPassesWhileAWorkerChangesDatesAndBands) {
    constexpr int kNotes = 30;
    constexpr int kTurns = 60;
    std::vector<Node*> notes;
    for (int i = 0; i < kNotes; ++i)
        notes.push_back(Dated("n" + std::to_string(i), i, i + 3, i % 3));

    std::atomic<bool> stop{false};
    std::atomic<bool> done{false};
    std::atomic<int> batches{0};
    auto worker = platform::DispatchQueue::CreateSerial("agents");
    worker->Async([&] {
        for (int batch = 0; !stop; ++batch, ++batches) {
            ModelHold hold(doc->Lock());
            StChanges changes(doc.get());
            for (int k = 0; k < 3; ++k) {
                NodeFacade note(notes[(batch * 3 + k) % kNotes]);
                note.SetTime("StartDate", Day(batch % 40));
                note.SetLong("TimelineBand", (batch + k) % 5);
                if (batch % 4 == 0) note.Remove("EndDate");
            }
        }
        done = true;
    });

    auto const deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    for (int turn = 1; turn <= kTurns && std::chrono::steady_clock::now() < deadline; ++turn) {
        int const seen = batches;
        while (batches == seen && std::chrono::steady_clock::now() < deadline)
            platform::MainQueue::Get().RunPending();
        ModelHold hold(doc->Lock());
        Pass();
        if (turn % 6 == 0) {
            LayoutInfo* info = Info(notes[turn % kNotes]);
            policy.TrackDrag(info, SPoint(100, 60), SPoint(0, 0), 0);
            policy.MouseUp();
        }
    }
    stop = true;
    platform::MainQueue::Get().RunUntil([&] { return done.load(); }, std::chrono::seconds(60));
    ASSERT_TRUE(done.load());
    platform::MainQueue::Get().RunUntilIdle();
    ModelHold hold(doc->Lock());
    Pass();
    for (Node* note : notes) {
        SRect const f = Frame(note);
        EXPECT_TRUE(std::isfinite(f.Top()) && std::isfinite(f.Left()));
    }
}

}  // namespace
}  // namespace plx::test
