#include <gtest/gtest.h>

#include <QImage>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "mapdraw/MapDrawKit.h"
#include "mapdraw/MapLayoutPolicy.h"
#include "model/Adornment.h"
#include "model/Hypertext.h"
#include "model/ModelLock.h"
#include "model/NodeText.h"
#include "model/StChanges.h"
#include "platform/core/AttributedString.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/MainQueue.h"

namespace plx {
namespace {

// The main thread's side: once the worker has done another unit, a layout and a paint of the
// shown container under the model lock, as the map view takes it; answers the passes made.
class ThreadsFixture : public drawkit::DrawFixture {
protected:
    int PaintWhileWorking(Node* shown, std::atomic<int> const& units, int turns,
                          bool adornmentsFirst) {
        MapLayoutPolicy layout;
        QImage image(600, 400, QImage::Format_ARGB32_Premultiplied);
        auto const deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        int passes = 0;
        for (int turn = 0; turn < turns && std::chrono::steady_clock::now() < deadline; ++turn) {
            int const seen = units;
            while (units == seen && std::chrono::steady_clock::now() < deadline)
                platform::MainQueue::Get().RunPending();
            ModelHold hold(doc->Lock());
            layout.Prepare(host.get(), host.get(), shown);
            layout.Layout(host.get(), host.get(), shown);
            std::unique_ptr<DC> dc = DC::For(&image);
            PaintMap(dc.get(), adornmentsFirst);
            ++passes;
        }
        return passes;
    }

    // Runs unit(n) for n = 0, 1, 2 ... on a serial work queue until the main thread has made
    // its turns of layout and paint after each, then stops the queue; answers the passes made.
    int PaintWhileQueueWorks(Node* shown, int turns, bool adornmentsFirst,
                             std::function<void(int)> const& unit) {
        std::atomic<bool> stop{false};
        std::atomic<bool> done{false};
        std::atomic<int> units{0};
        auto worker = platform::DispatchQueue::CreateSerial("agents");
        worker->Async([&] {
            for (int n = 0; !stop; ++n, ++units) unit(n);
            done = true;
        });
        int const passes = PaintWhileWorking(shown, units, turns, adornmentsFirst);
        stop = true;
        while (!done) platform::MainQueue::Get().RunPending();
        platform::MainQueue::Get().RunUntilIdle();
        return passes;
    }
};

// The work queue changes the notes' looks and places in batches while the main thread lays out
// and paints the same notes, each pass under the model lock as the map view takes it. Run under
// ThreadSanitizer (scripts/test-tsan) this finds state the painters share without the lock: the
// shapes, colours, badges and sizes change, and the bodies turn between plain text, styled text
// and summary tables.
TEST_F(ThreadsFixture, TheWorkQueueChangesNotesWhileTheMapIsLaidOutAndPainted) {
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
    int const passes = PaintWhileQueueWorks(shown, kTurns, false, [&](int batch) {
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
    });
    EXPECT_EQ(passes, kTurns);
    EXPECT_EQ(DC::sSave, 0);
}

// The work queue changes the values that plot expressions read (the children's, the plotted
// notes' own ranges and targets, the colours of the pies) and adds and deletes children, while
// the main thread lays out and paints containers showing every kind of plot. Run under
// ThreadSanitizer this finds what the plots read without the lock.
TEST_F(ThreadsFixture, TheWorkQueueChangesPlottedValuesWhileThePlotsArePainted) {
    constexpr int kTurns = 30;
    Node* shown = Make("map");
    static char const* const kPatterns[] = {
        "plot($Xpos, 0, $Ypos, $Width)", "bargraph($Xpos)",
        "xyplot($Xpos, $Ypos, 0, 9, 3)", "pie($Xpos)",
        "ring($Xpos, 0, 9, $Ypos)",      "bar($Xpos, 0, 9, $Ypos)",
        "vbar($Xpos, 0, 9, $Ypos)"};
    std::vector<Node*> plotted;
    std::vector<Node*> children;
    for (char const* pattern : kPatterns) {
        Node* note = Note(pattern, shown);
        NodeFacade(note).SetDouble("Xpos", 7.0 * double(plotted.size()));
        Set(note, "Pattern", pattern);
        for (int k = 0; k < 4; ++k) children.push_back(Note("value " + std::to_string(k), note));
        plotted.push_back(note);
    }
    host->parent = shown;

    int const passes = PaintWhileQueueWorks(shown, kTurns, false, [&](int batch) {
        ModelHold hold(doc->Lock());
        StChanges changes(doc.get());
        for (std::size_t k = 0; k < children.size(); ++k) {
            NodeFacade child(children[k]);
            child.SetDouble("Xpos", double((batch + int(k)) % 9));
            child.SetDouble("Ypos", double((batch * 3 + int(k)) % 7));
        }
        Node* note = plotted[std::size_t(batch) % plotted.size()];
        NodeFacade(note).SetDouble("Ypos", batch % 9);
        NodeFacade(note).Set("PlotColorList", batch % 2 ? "red;green;blue" : "");
        NodeFacade(note).SetBoolean("Direction", batch % 3 == 0);
        // A child comes and goes.
        if (batch % 2 == 0)
            Note("passing", note);
        else if (Node* last = NodeFacade(note).YoungestSon(); last && last->Name() == "passing")
            last->Hide();
    });
    EXPECT_EQ(passes, kTurns);
    EXPECT_EQ(DC::sSave, 0);
}

// Smart adornments lay out the notes on them on the work queue (each layout one unit of work
// under the model lock, in one change batch) while the main thread lays out and paints the same
// notes and adornments. Run under ThreadSanitizer this finds what the valet, the adornment's
// records or the painters share without the lock.
TEST_F(ThreadsFixture, SmartAdornmentsLayOutOnTheWorkQueueWhileTheMapIsLaidOutAndPainted) {
    constexpr int kTurns = 30;
    Node* shown = Make("map");
    std::vector<Adornment*> adornments;
    std::vector<Node*> notes;
    for (int i = 0; i < 3; ++i) {
        Adornment* adornment =
            Adornment::Create(shown, NodeFacade(shown).YoungestSon(), 12.0 * i, 0, false);
        NodeFacade facade(adornment);
        facade.SetDouble("Width", 10);
        facade.SetDouble("Height", 10);
        facade.Set("AgentQuery", "$Checked");
        facade.Set("AgentPriority", "0");
        facade.SetBoolean("Sticky", i % 2 == 0);
        adornments.push_back(adornment);
        for (int k = 0; k < 6; ++k) {
            Node* note = Note("note " + std::to_string(i) + "." + std::to_string(k), shown);
            NodeFacade(note).SetDouble("Xpos", 12.0 * i + k % 3);
            NodeFacade(note).SetDouble("Ypos", 1 + k % 2);
            NodeFacade(note).SetDouble("Width", 2);
            NodeFacade(note).SetDouble("Height", 1);
            NodeFacade(note).SetBoolean("Checked", true);
            notes.push_back(note);
        }
    }
    host->parent = shown;

    int const passes = PaintWhileQueueWorks(shown, kTurns, true, [&](int round) {
        Adornment* adornment = adornments[std::size_t(round) % adornments.size()];
        adornment->Cleanup(true);
        // Stir a note so the next layout has something to put back.
        ModelHold hold(doc->Lock());
        StChanges changes(doc.get());
        NodeFacade(notes[std::size_t(round) % notes.size()]).SetDouble("Ypos", 1 + round % 4);
        // A sticky adornment's resize records are the adornment's own, written on this queue.
        if (adornment->IsSticky()) {
            adornment->WillResize();
            NodeFacade(adornment).SetDouble("Width", 10 + round % 3);
            adornment->DidResize();
        }
    });
    EXPECT_EQ(passes, kTurns);
    EXPECT_EQ(DC::sSave, 0);
    // The notes are still on their adornments' map.
    for (Node* note : notes) EXPECT_EQ(NodeFacade(note).Father(), shown);
}

}  // namespace
}  // namespace plx
