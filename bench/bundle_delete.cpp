// Deleting and restoring 10,000 notes of one container: through the undo bridge (a
// BundleDeleteAction registered, then undone from the undo manager), beside the floor of hiding,
// showing and re-placing the same notes directly (re-entering their container as undo does). Each
// iteration does both on the same map and reports the times and their ratio (goal: the bridge
// within twice the floor). Then hiding, copying and deleting a fixed number of notes in maps of
// growing size.

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "editing/BundleDeleteAction.h"
#include "editing/UndoableLAction.h"
#include "model/Hypertext.h"
#include "model/Node.h"
#include "model/NodeLinks.h"
#include "model/NodePosition.h"
#include "model/StChanges.h"
#include "platform/core/UndoManager.h"

namespace plx {
namespace {

struct Map {
    explicit Map(int count) {
        document = std::make_unique<Hypertext>();
        container = Node::Create("map", document->GetRoot(), nullptr, 0, 0, false);
        Node* elder = nullptr;
        for (int i = 0; i < count; ++i) {
            elder =
                Node::Create("child", container, elder, (i % 100) * 2.5, (i / 100) * 2.0, false);
            notes.push_back(elder);
        }
    }
    std::unique_ptr<Hypertext> document;
    Node* container = nullptr;
    NodeVector notes;
};

double Seconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

void BM_DeleteAndUndo(benchmark::State& state) {
    Map map(static_cast<int>(state.range(0)));
    platform::UndoManager manager;
    double bridge = 0;
    double direct = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        UndoableLAction::UndoFor(std::make_unique<BundleDeleteAction>(map.notes), &manager,
                                 "Delete");
        manager.CloseGroup();
        manager.Undo();
        auto middle = std::chrono::steady_clock::now();

        struct Place {
            Node* elder;
            SPoint at;
        };
        std::vector<Place> places;
        places.reserve(map.notes.size());
        for (Node* note : map.notes)
            places.push_back({note->ElderBrother(), NodePosition(note).GetPosition()});
        {
            StChanges batch(map.container);  // one batch each way, as the action opens
            for (Node* note : map.notes) note->Hide(true);
        }
        {
            StChanges batch(map.container);
            std::size_t i = 0;
            for (Node* note : map.notes) {
                note->Hide(false);
                NodePosition(note).Enter(map.container, places[i].elder, places[i].at.x,
                                         places[i].at.y);
                ++i;
            }
        }
        auto end = std::chrono::steady_clock::now();
        bridge += Seconds(middle - start);
        direct += Seconds(end - middle);
        manager.RemoveAllActions();
    }
    state.counters["bridge_s"] = benchmark::Counter(bridge, benchmark::Counter::kAvgIterations);
    state.counters["direct_s"] = benchmark::Counter(direct, benchmark::Counter::kAvgIterations);
    state.counters["ratio"] = direct > 0 ? bridge / direct : 0;
}
BENCHMARK(BM_DeleteAndUndo)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);

// Hiding and showing again the 1,000 oldest notes of a map of 1,000 to 100,000: the notes leave
// the document's register and come back as its newest, so each round takes the oldest anew. The
// time per note should not grow with the map.
void BM_HideOldestOfMany(benchmark::State& state) {
    Map map(static_cast<int>(state.range(0)));
    NodeVector oldest;
    double seconds = 0;
    for (auto _ : state) {
        oldest.clear();
        for (Node* note : map.document->GetAllNodesFast()) {
            if (note->Father() == map.container) oldest.push_back(note);
            if (oldest.size() == 1000) break;
        }
        auto start = std::chrono::steady_clock::now();
        {
            StChanges batch(map.container);
            for (Node* note : oldest) note->Hide(true);
        }
        {
            StChanges batch(map.container);
            for (Node* note : oldest) {
                note->Hide(false);
                NodePosition(note).Enter(map.container, nullptr, 0, 0);
            }
        }
        seconds += Seconds(std::chrono::steady_clock::now() - start);
    }
    state.counters["per_note_ns"] =
        seconds * 1e9 / (double(state.iterations()) * double(oldest.size()));
}
BENCHMARK(BM_HideOldestOfMany)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Copying 1,000 notes of a map of 1,000 to 100,000 whose notes are linked in a chain, with their
// links (as Duplicate copies), then deleting the copies: each asks for its links, hidden ones too.
// The time per note should not grow with the map's links.
void BM_CopyAndDeleteLinkedNotes(benchmark::State& state) {
    Map map(static_cast<int>(state.range(0)));
    for (std::size_t i = 1; i < map.notes.size(); ++i)
        NodeLinks(map.notes[i - 1]).CreateLink(map.notes[i - 1], map.notes[i]);
    NodeVector const some(map.notes.begin(), map.notes.begin() + 1000);
    double copying = 0;
    double deleting = 0;
    for (auto _ : state) {
        std::vector<std::unique_ptr<Node>> copies;
        copies.reserve(some.size());
        auto start = std::chrono::steady_clock::now();
        for (Node* note : some) copies.push_back(note->Clone(1));
        auto copied = std::chrono::steady_clock::now();
        copies.clear();
        copying += Seconds(copied - start);
        deleting += Seconds(std::chrono::steady_clock::now() - copied);
    }
    double const notes = double(state.iterations()) * double(some.size());
    state.counters["copy_per_note_ns"] = copying * 1e9 / notes;
    state.counters["delete_per_note_ns"] = deleting * 1e9 / notes;
}
BENCHMARK(BM_CopyAndDeleteLinkedNotes)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace plx
