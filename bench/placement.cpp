// Placement of a note on a crowded map: NodePosition::AvoidCollision in containers of 100, 1,000
// and 10,000 children (2 by 1 map units, 100 to a row), beside one plain pass of the same
// collision test over the same rectangles already in a vector (the floor). Two points: a free
// one below the map (one read of every child, no collision), and one on the first row (the point
// walks the row, then starts a new row below the map). Each iteration is one placement.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "graphics/SPoint.h"
#include "model/Hypertext.h"
#include "model/Node.h"
#include "model/NodePosition.h"
#include "model/StIgnoreChanges.h"

namespace plx {
namespace {

constexpr int kPerRow = 100;

struct Box {
    double x, y, width, height;
};

struct Map {
    explicit Map(int count) {
        document = std::make_unique<Hypertext>();
        Node* root = document->GetRoot();
        // Built quietly: no change notices are left to run while placements are timed.
        StIgnoreChanges quiet(document.get());
        container = Node::Create("map", root, nullptr, 0, 0, false);
        Node* elder = nullptr;
        for (int i = 0; i < count; ++i) {
            double const x = (i % kPerRow) * 2.5;
            double const y = (i / kPerRow) * 2.0;
            elder = Node::Create("child", container, elder, x, y, false);
            elder->SetDouble("Width", 2);
            elder->SetDouble("Height", 1);
            boxes.push_back({x, y, 2, 1});
        }
        note = Node::Create("note", root, container, 0, 0, false);
        note->SetDouble("Width", 2);
        note->SetDouble("Height", 1);
    }

    std::unique_ptr<Hypertext> document;
    Node* container = nullptr;
    Node* note = nullptr;
    std::vector<Box> boxes;
};

// The same test AvoidCollision makes, once over every rectangle, without re-reading or
// restarting.
int PlainPass(std::vector<Box> const& boxes, SPoint const& p, double w, double h) {
    int collisions = 0;
    for (Box const& c : boxes) {
        if (c.y <= p.y + h && p.y < c.y + c.height && c.x <= p.x + w && p.x < c.x + c.width)
            ++collisions;
    }
    return collisions;
}

SPoint const kFree(0, -5);
SPoint const kCrowded(0, 0);

void BM_AvoidCollision(benchmark::State& state, SPoint start) {
    Map map(static_cast<int>(state.range(0)));
    NodePosition position(map.note);
    for (auto _ : state) {
        SPoint p = start;
        position.AvoidCollision(map.container, p);
        benchmark::DoNotOptimize(p);
    }
    state.SetComplexityN(state.range(0));
}

void BM_PlainPass(benchmark::State& state) {
    Map map(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(PlainPass(map.boxes, kFree, 2, 1));
    state.SetComplexityN(state.range(0));
}

BENCHMARK_CAPTURE(BM_AvoidCollision, free, kFree)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK_CAPTURE(BM_AvoidCollision, crowded, kCrowded)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(BM_PlainPass)->Arg(100)->Arg(1000)->Arg(10000);

}  // namespace
}  // namespace plx
