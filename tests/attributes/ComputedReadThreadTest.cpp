// Two workers read computed and note-backed values while the main thread changes the notes, as
// agents do on their queue. Runs under ThreadSanitizer too (scripts/test-tsan).

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "attributes/BuiltDocument.h"
#include "attributes/Value.h"
#include "support/Stress.h"

namespace plx {
namespace {

using test::BuiltDocument;

class ComputedReadThreadTest : public BuiltDocument {};

TEST_F(ComputedReadThreadTest, ReadsWhileTheMainThreadChangesNotes) {
    Node* a = Make("A", root);
    Node* b = Make("B", root);
    std::vector<Node*> notes{a, b};
    a->Set("Text", "start");
    b->Set("Text", "start");

    std::atomic<int> bad{0};
    test::Background readers(2, [&](int which) {
        Node* note = notes[static_cast<size_t>(which)];
        std::string text = note->GetString("Text");
        if (text.empty()) ++bad;
        std::string shown = note->GetString("DisplayName");
        if (shown.empty()) ++bad;
        if (note->GetLong("ChildCount") < 0) ++bad;
        {
            // A value kept beyond the lock is retained, and stays valid however others read.
            ValueRef kept;
            {
                std::lock_guard<Node::ModelLock> hold(note->Lock());
                kept = ValueRef::Share(note->Get("Text"));
            }
            if (kept->AsString().empty()) ++bad;
        }
    });

    for (int i = 0; i < 2000; ++i) {
        Node* note = notes[static_cast<size_t>(i % 2)];
        note->Set("Text", "text " + std::to_string(i));
        note->SetName("name " + std::to_string(i));
        {
            // Tree changes are made under the model lock when others read the notes.
            std::lock_guard<Node::ModelLock> hold(note->Lock());
            if (i % 3 == 0) Make("child", note);
        }
        if (i % 50 == 0) {
            TakeChanges();
            // Given-up values are freed on the main thread, as the application's loop does.
            platform::MainQueue::Get().RunPending();
        }
    }
    readers.Stop(100);
    EXPECT_EQ(bad.load(), 0);
    EXPECT_GT(a->GetLong("ChildCount"), 0);
    doc->GetValuePool().Drain();
    platform::MainQueue::Get().RunUntilIdle();
}

}  // namespace
}  // namespace plx
