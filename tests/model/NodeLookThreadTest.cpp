// Painters ask for looks and text on other threads while the main thread edits the notes, and
// fetched pages are written back while the main thread edits. Runs under ThreadSanitizer too
// (scripts/test-tsan).

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "attributes/BuiltDocument.h"
#include "model/DocumentTrust.h"
#include "model/GeocodeRequests.h"
#include "support/LoopbackHttp.h"
#include "model/NodeLook.h"
#include "model/NodeNetworkUpdate.h"
#include "model/NodeText.h"
#include "platform/core/MainQueue.h"
#include "platform/core/OperationQueue.h"
#include "startup/CoreServices.h"
#include "support/Stress.h"

namespace plx {
namespace {

class NodeLookThreadTest : public test::BuiltDocument {};

TEST_F(NodeLookThreadTest, LooksAreReadWhileTheMainThreadEdits) {
    Node* prototype = Make("Prototype", root);
    prototype->Set("BorderBevel", "raised");
    std::vector<Node*> notes;
    for (int i = 0; i < 4; ++i) {
        Node* note = Make("n" + std::to_string(i), root);
        note->SetPrototype(prototype, false);
        note->Set("BorderBevel", "inherited");
        notes.push_back(note);
    }

    std::atomic<int> bad{0};
    test::Background painter(2, [&](int t) {
        for (Node* note : notes) {
            NodeLook const look(note);
            int const bevel = look.BevelType();
            if (bevel != NodeLook::kBevelRaised && bevel != NodeLook::kBevelPlain &&
                bevel != NodeLook::kBevelNone)
                ++bad;
            look.GetBorderColor();
            if (look.MapBodyFontSize(32 + t) < 0) ++bad;
            look.OutlineTextSize(12);
            look.GetShape();
            look.CreateBodyTextStyle(NodeText(note), 12, PColor::Black());
            NodeText const text(note);
            text.GetText();
            text.HasText();
            text.CreateAttributedThumbnail();
        }
    });

    for (int i = 0; i < 400; ++i) {
        Node* note = notes[static_cast<std::size_t>(i) % notes.size()];
        note->Set("Color", i % 2 ? "#ff0000" : "#00ff00");
        note->Set("MapBodyTextSize", std::to_string(i % 20));
        NodeText(note).SetText("text " + std::to_string(i));
        if (i % 5 == 0) note->Set("BorderBevel", "inherited");
        if (i % 9 == 0) prototype->Set("BorderBevel", i % 2 ? "plain" : "raised");
        if (i % 10 == 0) {
            TakeChanges();
            // The removals the painters asked for, as the application's loop runs them.
            platform::MainQueue::Get().RunPending();
        }
    }
    painter.Stop(50);
    // Notes set to "inherited" after the painters last looked are answered once more.
    for (Node* note : notes) NodeLook(note).BevelType();
    platform::MainQueue::Get().RunUntilIdle();
    EXPECT_EQ(bad.load(), 0);
    for (Node* note : notes) EXPECT_NE(note->GetString("BorderBevel"), "inherited");
}

TEST_F(NodeLookThreadTest, FetchedTextIsWrittenBackWhileTheMainThreadEdits) {
    test::LoopbackHttp server{{{"/text", test::LoopbackHttp::Ok("text/plain", "fetched")}}};
    DocumentTrust::Install([](Hypertext const*) { return true; });
    doc->SetFetchLimits({2.0, 4096});
    std::vector<Node*> notes;
    for (int i = 0; i < 6; ++i) {
        Node* note = Make("page" + std::to_string(i), root);
        note->Set("AutoFetch", "true");
        note->Set("URL", server.Url("/text"));
        note->Set("Address", "Street " + std::to_string(i));
        notes.push_back(note);
    }
    for (Node* note : notes) NodeNetworkUpdate(note, NodeNetworkUpdate::Timing::kNow).Run();
    for (int i = 0; i < 200; ++i) {
        Node* note = notes[static_cast<std::size_t>(i) % notes.size()];
        NodeText(note).SetText("edited " + std::to_string(i));
        platform::MainQueue::Get().RunPending();
    }
    doc->NetworkQueue()->WaitUntilAllFinished();
    platform::MainQueue::Get().RunUntilIdle();
    // Each note holds the fetched page or a later edit, never a mix of both.
    for (Node* note : notes) {
        std::string const text = NodeText(note).GetText();
        EXPECT_TRUE(text == "fetched" || text.rfind("edited ", 0) == 0) << text;
    }
    InstallCoreServices();
    GeocodeRequests::Take();
}

}  // namespace
}  // namespace plx
