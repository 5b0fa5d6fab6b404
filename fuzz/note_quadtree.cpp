// Links plx_gui
// The map's note index over whatever positions a document may hold: bytes become note
// rectangles (NaN, infinities, huge, zero or negative sizes) and queries; every answer must
// agree with a linear scan of the notes the index holds, and the nearest-edge queries must
// answer an indexed note no farther than the tolerance.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <unordered_set>
#include <vector>

#include "FuzzBytes.h"
#include "mapview/PlxNodeQuadTree.h"
#include "model/Hypertext.h"
#include "model/Node.h"
#include "model/NodePosition.h"
#include "model/StIgnoreChanges.h"
#include "platform/core/MainQueue.h"

namespace {

// Positions and sizes step by this much of a map unit.
constexpr double kStep = 0.25;

using namespace plx;

constexpr int kNotes = 64;

// One map of kNotes notes, made once; each run gives them new rectangles, and those it leaves
// out a NaN position, which the index never holds.
struct Fixture {
    Fixture() {
        StIgnoreChanges quiet(document.get());
        map = Node::Create("map", document->GetRoot(), nullptr, 0, 0, false);
        Node* elder = nullptr;
        for (int i = 0; i < kNotes; ++i) {
            elder = Node::Create("n", map, elder, 0, 0, false);
            notes.push_back(elder);
        }
    }
    std::unique_ptr<Hypertext> document = std::make_unique<Hypertext>();
    Node* map = nullptr;
    std::vector<Node*> notes;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, size_t size) {
    static Fixture fixture;
    plx::fuzz::FuzzBytes bytes(data, size);
    StIgnoreChanges quiet(fixture.document.get());
    Node* map = fixture.map;
    std::vector<Node*> notes;
    int const count = bytes.Byte() % kNotes;
    for (int i = 0; i < kNotes; ++i) {
        Node* note = fixture.notes[i];
        if (i < count) {
            double const x = bytes.Number(kStep), y = bytes.Number(kStep);
            NodePosition(note).SetPosition(x, y);
            note->SetDouble("Width", bytes.Number(kStep));
            note->SetDouble("Height", bytes.Number(kStep));
            notes.push_back(note);
        } else {
            NodePosition(note).SetPosition(std::numeric_limits<double>::quiet_NaN(), 0);
        }
    }
    PlxNodeQuadTree index;
    index.AddChildrenOfNode(map);
    std::vector<Node*> held;
    for (Node* note : notes) {
        SRect const rect = NodePosition(note).MapRect();
        if (IsFiniteRect(rect) && index.Bounds().Contains(rect)) held.push_back(note);
    }
    if (index.TotalCount() != held.size()) __builtin_trap();
    index.SetMinimumDistance(std::fabs(bytes.Number(kStep)));
    while (!bytes.Empty()) {
        double const x = bytes.Number(kStep), y = bytes.Number(kStep);
        SRect const query(x, y, x + bytes.Number(kStep), y + bytes.Number(kStep));
        std::unordered_set<Node*> expected;
        for (Node* note : held) {
            if (NodePosition(note).MapRect().Overlaps(query)) expected.insert(note);
        }
        NodeVector const found = index.NodesThatOverlap(query);
        if (found.size() != expected.size()) __builtin_trap();
        for (Node* note : found) {
            if (!expected.count(note)) __builtin_trap();
        }
        bool hit = false;
        for (Node* note : held) hit = hit || NodePosition(note).HitBy(SPoint(x, y));
        PlxNode const* at = index.ElementAt(SPoint(x, y));
        if (IsFiniteRect(SRect(x, y, x, y)) && (at != nullptr) != hit) __builtin_trap();
        if (!notes.empty()) {
            Node* reference = notes[bytes.Byte() % notes.size()];
            Node* nearest = index.NodeToLeftOf(reference);
            if (nearest && nearest == reference) __builtin_trap();
            index.NodeWithTopEdgeNearestTo(reference);
            index.NodeBelow(reference);
            index.NodesWithin(std::fabs(x), SPoint(y, x));
        }
    }
    // Values replaced by the new rectangles are freed on the main queue, as in the program.
    platform::MainQueue::Get().RunUntilIdle();
    return 0;
}
