#include <gtest/gtest.h>

#include <QImage>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "mapdraw/MapDrawKit.h"
#include "mapdraw/MapLayoutPolicy.h"
#include "model/Hypertext.h"
#include "model/ModelLock.h"
#include "model/NodeText.h"
#include "model/StChanges.h"
#include "platform/core/AttributedString.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/MainQueue.h"

namespace plx {
namespace {

using drawkit::DrawFixture;

// The work queue changes the notes' looks and places in batches while the main thread lays out
// and paints the same notes, each pass under the model lock as the map view takes it. Run under
// ThreadSanitizer (scripts/test-tsan) this finds state the painters share without the lock: the
// shapes, colours, badges and sizes change, and the bodies turn between plain text, styled text
// and summary tables.
TEST_F(DrawFixture, TheWorkQueueChangesNotesWhileTheMapIsLaidOutAndPainted) {
    constexpr int kNotes = 24;
    constexpr int kTurns = 40;
    Node* shown = Make("map");
    Node* box = Note("box", shown);
    std::vector<Node*> notes{box};
    for (int i = 0; i < kNotes; ++i) {
        Node* note = Note("note " + std::to_string(i), i % 3 == 0 ? box : shown);
        notes.push_back(note);
    }
    host->parent = shown;

    static char const* const kShapes[] = {"", "oval", "tag", "cloud", "leaf"};
    static char const* const kColours[] = {"#ff0000", "transparent", "#00ff00", "automatic"};
    std::atomic<bool> stop{false};
    std::atomic<bool> done{false};
    std::atomic<int> batches{0};
    auto worker = platform::DispatchQueue::CreateSerial("agents");
    worker->Async([&] {
        for (int batch = 0; !stop; ++batch, ++batches) {
            ModelHold hold(doc->Lock());
            StChanges changes(doc.get());
            for (int k = 0; k < 4; ++k) {
                NodeFacade note(notes[std::size_t(batch * 4 + k) % notes.size()]);
                note.Set("Shape", kShapes[(batch + k) % 5]);
                note.Set("Color", kColours[(batch + k) % 4]);
                note.SetDouble("Xpos", batch % 13);
                note.SetDouble("Width", 1 + batch % 5);
                note.Set("Badge", batch % 2 ? "star" : "");
                note.Set("InteriorScale", batch % 3 ? "2" : "0");
                note.Set("Subtitle", batch % 2 ? "sub" : "");
                // The body: plain text, styled text, or a summary table of the children.
                Node* changed = notes[std::size_t(batch * 4 + k) % notes.size()];
                if (batch % 3 == 0) {
                    NodeText(changed).SetText("body " + std::to_string(batch));
                } else if (batch % 3 == 1) {
                    platform::TextAttributes big;
                    big.fontSize = 10 + batch % 20;
                    big.bold = true;
                    platform::AttributedString styled("styled\n");
                    styled.Append("text " + std::to_string(batch), big);
                    NodeText(changed).SetRTFD(&styled);
                }
                note.Set("TableExpression", batch % 3 == 2 ? "$Name" : "");
            }
        }
        done = true;
    });

    MapLayoutPolicy layout;
    QImage image(600, 400, QImage::Format_ARGB32_Premultiplied);
    auto const deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    int passes = 0;
    for (int turn = 0; turn < kTurns && std::chrono::steady_clock::now() < deadline; ++turn) {
        int const seen = batches;
        while (batches == seen && std::chrono::steady_clock::now() < deadline)
            platform::MainQueue::Get().RunPending();
        ModelHold hold(doc->Lock());
        layout.Prepare(host.get(), host.get(), shown);
        layout.Layout(host.get(), host.get(), shown);
        std::unique_ptr<DC> dc = DC::For(&image);
        PaintMap(dc.get(), false);
        ++passes;
    }
    stop = true;
    while (!done) platform::MainQueue::Get().RunPending();
    platform::MainQueue::Get().RunUntilIdle();
    EXPECT_EQ(passes, kTurns);
    EXPECT_EQ(DC::sSave, 0);
}

}  // namespace
}  // namespace plx
