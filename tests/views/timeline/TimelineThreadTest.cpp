#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "model/ModelLock.h"
#include "support/AgentBatches.h"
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

    AgentBatches worker(doc.get(), [&](int batch) {
        for (int k = 0; k < 3; ++k) {
            NodeFacade note(notes[(batch * 3 + k) % kNotes]);
            note.SetTime("StartDate", Day(batch % 40));
            note.SetLong("TimelineBand", (batch + k) % 5);
            if (batch % 4 == 0) note.Remove("EndDate");
        }
    });

    worker.Interleave(kTurns, [&](int turn) {
        ModelHold hold(doc->Lock());
        Pass();
        if (turn % 6 == 0) {
            LayoutInfo* info = Info(notes[turn % kNotes]);
            policy.TrackDrag(info, SPoint(100, 60), SPoint(0, 0), 0);
            policy.MouseUp();
        }
    });
    ASSERT_TRUE(worker.Finish());
    ModelHold hold(doc->Lock());
    Pass();
    for (Node* note : notes) {
        SRect const f = Frame(note);
        EXPECT_TRUE(std::isfinite(f.Top()) && std::isfinite(f.Left()));
    }
}

}  // namespace
}  // namespace plx::test
