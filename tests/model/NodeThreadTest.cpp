// A worker reads effective values while the main thread sets them, as agents do on their queue.
// Runs under ThreadSanitizer too (scripts/test-tsan).

#include <gtest/gtest.h>

#include <atomic>
#include <string>

#include "attributes/Value.h"
#include "model/NoteFixture.h"
#include "platform/core/MainQueue.h"
#include "support/Stress.h"

namespace plx {
namespace {

using test::NoteFixture;

class NodeThreadTest : public NoteFixture {};

TEST_F(NodeThreadTest, ReadsWhileTheMainThreadSets) {
    Node* proto2 = Make("proto2", root);
    Node* proto1 = Make("proto1", root);
    Node* note = Make("note", root);
    proto1->SetPrototype(proto2, false);
    note->SetPrototype(proto1, false);

    std::atomic<int> bad{0};
    test::Background reader(1, [&](int) {
        double width = note->GetDouble("Width");  // own, inherited or the default 3
        if (width < 0) ++bad;
        std::string subtitle = note->GetString("Subtitle");
        if (subtitle.empty()) ++bad;
        {
            // A borrowed value is read under the lock that guards it.
            std::lock_guard<Node::ModelLock> hold(note->Lock());
            Value const* value = note->Get("Subtitle");
            if (!value || value->AsString().empty()) ++bad;
        }
        ValueRef kept = note->CreateClonedValue("Width");
        if (kept && kept->AsDouble() < 0) ++bad;
    });

    for (int i = 0; i < 3000; ++i) {
        Node* holder = i % 3 == 0 ? note : (i % 3 == 1 ? proto1 : proto2);
        holder->SetDouble("Width", i);
        holder->Set("Subtitle", "s" + std::to_string(i));
        if (i % 7 == 0) holder->Remove("Subtitle");
        if (i % 50 == 0) {
            note->SetPrototype(i % 100 == 0 ? nullptr : proto1, false);
            TakeChanges();
            // Given-up values are freed on the main thread, as the application's loop does.
            platform::MainQueue::Get().RunPending();
        }
    }
    reader.Stop(100);
    EXPECT_EQ(bad.load(), 0);
    doc->GetValuePool().Drain();
    platform::MainQueue::Get().RunUntilIdle();
}

}  // namespace
}  // namespace plx
