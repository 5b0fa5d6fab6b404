// The map's note index on a crowded map: 100,000 notes (2 by 1 map units, scattered over a
// square of 1,000 units) in one container.
//
// - BM_NearestEdges: the ten nearest-edge queries for 1,000 of the notes through the index;
//   BM_NearestEdgesByScan: the same queries answered by measuring every note with the same
//   matchers (same distances, same tolerance and search area). The ratio index / scan is the
//   figure of merit (goal at most 0.02).
// - BM_BuildIndex: building the index from the container; BM_ReadRectangles: one pass reading
//   every note's map rectangle, the least any index build must do (goal at most 3 times).

#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "mapview/EdgeMatcher.h"
#include "mapview/PlxNodeQuadTree.h"
#include "model/Hypertext.h"
#include "model/Node.h"
#include "model/NodePosition.h"
#include "model/StIgnoreChanges.h"

namespace plx {
namespace {

// Times two ways of answering the same edge questions, and two ways of going through the same
// container, all over one world built on first use. The world holds the notes, a sample of them to
// ask about, and an index filled from their container. One query benchmark calls the index; the
// other calls ByScan, which borrows the index's search margin and tolerance so that both work to
// the same limits. The build benchmark fills an index of its own and leaves the shared one alone.
constexpr int kNotes = 100000;
constexpr int kAsked = 1000;

struct World {
    World() {
        document = std::make_unique<Hypertext>();
        // Lives until the constructor returns, so it covers every note made and sized below.
        StIgnoreChanges quiet(document.get());
        container = Node::Create("map", document->GetRoot(), nullptr, 0, 0, false);
        // A fixed seed repeats the same scatter from run to run, which keeps times comparable.
        std::mt19937 random(42);
        std::uniform_real_distribution<double> place(0, 1000);
        Node* elder = nullptr;
        for (int i = 0; i < kNotes; ++i) {
            elder = Node::Create("n", container, elder, place(random), place(random), false);
            elder->SetDouble("Width", 2);
            elder->SetDouble("Height", 1);
            notes.push_back(elder);
        }
        // Steps of 97 spread the sample over the whole list: the last index is 999 * 97 = 96,903,
        // inside the 100,000 notes. With this step kAsked can grow to 1,031 before the index runs
        // past the end.
        for (int i = 0; i < kAsked; ++i) asked.push_back(notes[static_cast<size_t>(i) * 97]);
        // Comes after the loop, once each note has its final place and size.
        index.AddChildrenOfNode(container);
        index.SetMinimumDistance(0.5);
    }
    // Declared first and so destroyed last: the pointers and the index below refer to notes of
    // this document.
    std::unique_ptr<Hypertext> document;
    Node* container = nullptr;
    std::vector<Node*> notes;
    std::vector<Node*> asked;
    PlxNodeQuadTree index;
};

World& TheWorld() {
    static World world;
    return world;
}

using Query = Node* (PlxNodeQuadTree::*)(Node const*) const;
// Same order as the ByScan calls in BM_NearestEdgesByScan, from top edge to note above. A query
// added to one must be added to the other, or the two times no longer cover the same work.
constexpr Query kQueries[] = {&PlxNodeQuadTree::NodeWithTopEdgeNearestTo,
                              &PlxNodeQuadTree::NodeWithBottomEdgeNearestTo,
                              &PlxNodeQuadTree::NodeWithLeftEdgeNearestTo,
                              &PlxNodeQuadTree::NodeWithRightEdgeNearestTo,
                              &PlxNodeQuadTree::NodeWithHorizontalCenterNearestTo,
                              &PlxNodeQuadTree::NodeWithVerticalCenterNearestTo,
                              &PlxNodeQuadTree::NodeToLeftOf,
                              &PlxNodeQuadTree::NodeToRightOf,
                              &PlxNodeQuadTree::NodeBelow,
                              &PlxNodeQuadTree::NodeAbove};

// Returns the note nearest to the reference by M's measure, or null when none in the search area
// is closer than the tolerance. On equal distances the note created first wins, as the comparison
// is strict.
template <class M>
Node* ByScan(World const& world, Node* reference) {
    M const matcher(reference);
    SRect area = NodePosition(reference).MapRect();
    area.Inflate(PlxNodeQuadTree::kSearchMargin, PlxNodeQuadTree::kSearchMargin);
    // Starting from the tolerance makes one comparison serve both limits. With 0.5, distances of
    // 0.6, 0.3 and 0.4 leave the second note: 0.6 is too far, 0.3 becomes the best, and 0.4 does
    // not beat it.
    double best = world.index.MinimumDistance();
    Node* nearest = nullptr;
    for (Node* other : world.notes) {
        if (other == reference) continue;
        SRect const rect = NodePosition(other).MapRect();
        if (!rect.Overlaps(area)) continue;
        double const distance = matcher.DistanceTo(rect);
        if (distance < best) {
            best = distance;
            nearest = other;
        }
    }
    return nearest;
}

void BM_NearestEdges(benchmark::State& state) {
    World& world = TheWorld();
    for (auto _ : state) {
        for (Node* reference : world.asked) {
            // One iteration is 1,000 notes times ten queries, so the reported time is for 10,000
            // answers.
            for (Query query : kQueries) benchmark::DoNotOptimize((world.index.*query)(reference));
        }
    }
}

void BM_NearestEdgesByScan(benchmark::State& state) {
    World& world = TheWorld();
    for (auto _ : state) {
        for (Node* reference : world.asked) {
            benchmark::DoNotOptimize(ByScan<TopEdgeMatcher>(world, reference));
            benchmark::DoNotOptimize(ByScan<BottomEdgeMatcher>(world, reference));
            benchmark::DoNotOptimize(ByScan<LeftEdgeMatcher>(world, reference));
            benchmark::DoNotOptimize(ByScan<RightEdgeMatcher>(world, reference));
            benchmark::DoNotOptimize(ByScan<XCenterMatcher>(world, reference));
            benchmark::DoNotOptimize(ByScan<YCenterMatcher>(world, reference));
            benchmark::DoNotOptimize(ByScan<LeftSpacingEdgeMatcher>(world, reference));
            benchmark::DoNotOptimize(ByScan<RightSpacingEdgeMatcher>(world, reference));
            benchmark::DoNotOptimize(ByScan<BottomSpacingEdgeMatcher>(world, reference));
            benchmark::DoNotOptimize(ByScan<TopSpacingEdgeMatcher>(world, reference));
        }
    }
}

void BM_BuildIndex(benchmark::State& state) {
    World& world = TheWorld();
    for (auto _ : state) {
        // Made and destroyed inside the loop, so the time includes tearing the index down.
        PlxNodeQuadTree index;
        index.AddChildrenOfNode(world.container);
        benchmark::DoNotOptimize(index.TotalCount());
    }
}

void BM_ReadRectangles(benchmark::State& state) {
    World& world = TheWorld();
    for (auto _ : state) {
        SRect all;
        // The union makes each rectangle count towards the result, so the compiler cannot drop the
        // reads.
        for (Node* child = world.container->Son(); child; child = child->Brother())
            all = all.Union(NodePosition(child).MapRect());
        benchmark::DoNotOptimize(all);
    }
}

BENCHMARK(BM_NearestEdges)->Unit(benchmark::kMillisecond);
// Held to one iteration because a single pass already goes through 10,000 scans of 100,000 notes
// each.
BENCHMARK(BM_NearestEdgesByScan)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_BuildIndex)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadRectangles)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace plx
