// One step of a map drag: 2,000 selected notes of a 100,000-note document moved by a small
// offset through a posted BundleMoveAction, beside the floor of one outline renumbering plus
// moving the same notes directly (DoMoveToInternal) by the same offset. Each iteration does both
// on the same document and reports the times and their ratio (goal: the action within twice the
// floor).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>

#include "editing/BundleMoveAction.h"
#include "model/Hypertext.h"
#include "model/Node.h"
#include "model/NodePosition.h"
#include "model/StChanges.h"

namespace plx {
namespace {

constexpr int kNotes = 100000;
constexpr int kPerContainer = 2000;
constexpr int kSelected = 2000;

// The map holds twice as many notes as are selected (every other one is); the rest of the
// document's notes fill containers of 2,000 notes each.
struct Document {
    Document() {
        document = std::make_unique<Hypertext>();
        Node* root = document->GetRoot();
        Node* elderContainer = nullptr;
        int made = 0;
        for (int c = 0; made < kNotes; ++c) {
            Node* container = Node::Create("map", root, elderContainer, c * 3.0, 0, false);
            ++made;
            elderContainer = container;
            int const count = c == 0 ? 2 * kSelected : std::min(kPerContainer, kNotes - made);
            Node* elder = nullptr;
            for (int i = 0; i < count; ++i, ++made)
                elder =
                    Node::Create("note", container, elder, (i % 100) * 2.5, (i / 100) * 2.0, false);
            if (c == 0) map = container;
        }
        // Every other note of the map is selected, the dragged one among them.
        int i = 0;
        for (Node* note = map->Son(); note && selected.GetCount() < kSelected;
             note = note->Brother(), ++i)
            if (i % 2 == 0) selected.push_back(note);
        dragged = selected[kSelected / 2];
    }
    std::unique_ptr<Hypertext> document;
    Node* map = nullptr;
    NodeVector selected;
    Node* dragged = nullptr;
};

double Seconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

void BM_DragStep(benchmark::State& state) {
    Document doc;
    double action = 0;
    double floor = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        SPoint const at = NodePosition(doc.dragged).GetPosition();
        doc.document->PostAction(std::make_unique<BundleMoveAction>(
            doc.dragged, doc.selected, doc.map, doc.dragged->ElderBrother(), at.x + 0.25,
            at.y + 0.25));
        auto middle = std::chrono::steady_clock::now();
        doc.document->UpdateOutlineOrder();
        {
            StChanges batch(doc.selected.First());  // one batch, as the action opens
            for (Node* note : doc.selected) {
                SPoint const p = NodePosition(note).GetPosition();
                NodePosition(note).DoMoveToInternal(doc.map, note->ElderBrother(), p.x - 0.25,
                                                    p.y - 0.25);
            }
        }
        auto end = std::chrono::steady_clock::now();
        action += Seconds(middle - start);
        floor += Seconds(end - middle);
    }
    state.counters["action_s"] = benchmark::Counter(action, benchmark::Counter::kAvgIterations);
    state.counters["floor_s"] = benchmark::Counter(floor, benchmark::Counter::kAvgIterations);
    state.counters["ratio"] = floor > 0 ? action / floor : 0;
}
BENCHMARK(BM_DragStep)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace plx
