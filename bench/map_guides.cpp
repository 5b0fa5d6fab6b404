// One drag step's guide work on a crowded map: 100,000 notes (2 by 1 map units, scattered over a
// square of 1,000 units) in the shown container, a map view with its 28 guides.
//
// BM_GuideStep: for 1,000 dragged notes in turn, the guides drawn for the note into a recording
// context and its proposed position snapped (each of the two asks all 28 kibbitzers), beside the
// same number of bare nearest-edge queries on the map's note index (56 a step: one for each
// kibbitzer in each of the two passes) for the same notes, in the same run. The counters give
// both times per step and their ratio (guides / bare queries); the goal is at most 3.

#include <benchmark/benchmark.h>

#include <QApplication>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <vector>

#include "drawing/layout/LayoutInfo.h"
#include "drawing/paint/RecordingDC.h"
#include "mapinteraction/PlxMapKibbitzers.h"
#include "mapview/PlxNodeQuadTree.h"
#include "model/StIgnoreChanges.h"
#include "support/GuidesMap.h"

namespace plx {
namespace {

constexpr int kNotes = 100000;
constexpr int kDragged = 1000;
constexpr int kQueriesPerStep = 2 * static_cast<int>(PlxMapKibbitzers::kKibbitzerCount);

void StartApplication() {
    static int argc = 1;
    static char name[] = "bench_map_guides";
    static char* argv[] = {name, nullptr};
    if (QApplication::instance()) return;
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    new QApplication(argc, argv);  // for the whole run
}

struct World {
    World() {
        {
            StIgnoreChanges quiet(map.document.get());
            std::mt19937 random(42);
            std::uniform_real_distribution<double> place(0, 1000);
            for (int i = 0; i < kNotes; ++i)
                notes.push_back(map.Add("n", place(random), place(random), 2, 1));
        }
        map.Lay();
        for (int i = 0; i < kDragged; ++i) dragged.push_back(notes[static_cast<size_t>(i) * 97]);
    }
    test::GuidesMap map;
    std::vector<Node*> notes;
    std::vector<Node*> dragged;
};

World& TheWorld() {
    static World* world = [] {
        StartApplication();
        return new World;  // for the whole run
    }();
    return *world;
}

using Query = Node* (PlxNodeQuadTree::*)(Node const*) const;
Query const kQueries[] = {
    &PlxNodeQuadTree::NodeWithTopEdgeNearestTo,
    &PlxNodeQuadTree::NodeWithBottomEdgeNearestTo,
    &PlxNodeQuadTree::NodeWithLeftEdgeNearestTo,
    &PlxNodeQuadTree::NodeWithRightEdgeNearestTo,
    &PlxNodeQuadTree::NodeWithHorizontalCenterNearestTo,
    &PlxNodeQuadTree::NodeWithVerticalCenterNearestTo,
    &PlxNodeQuadTree::NodeToLeftOf,
    &PlxNodeQuadTree::NodeToRightOf,
    &PlxNodeQuadTree::NodeBelow,
    &PlxNodeQuadTree::NodeAbove,
};

void BM_GuideStep(benchmark::State& state) {
    World& world = TheWorld();
    test::GuidesMap& m = world.map;
    PlxNodeQuadTree* index = m.map->QuadTree();
    RecordingDC dc;
    double guides = 0;
    double bare = 0;
    long found = 0;
    size_t next = 0;
    for (auto _ : state) {
        Node* note = world.dragged[next++ % world.dragged.size()];
        LayoutInfo* info = m.map->InfoFor(note);
        SRect const body = info->BodyFrame();
        auto const start = std::chrono::steady_clock::now();
        index->SetMinimumDistance(Kibbitzer::kStandardSnapDistance);
        for (int q = 0; q < kQueriesPerStep; ++q) {
            Node* answer = (index->*kQueries[q % std::size(kQueries)])(note);
            benchmark::DoNotOptimize(answer);
        }
        auto const middle = std::chrono::steady_clock::now();
        m.guides->Draw(info, &dc);
        SPoint const to = m.guides->Snap(info, body.TopLeft());
        benchmark::DoNotOptimize(to);
        auto const end = std::chrono::steady_clock::now();
        found += static_cast<long>(dc.Calls().size());
        dc.Clear();
        bare += std::chrono::duration<double, std::micro>(middle - start).count();
        guides += std::chrono::duration<double, std::micro>(end - middle).count();
    }
    double const steps = double(state.iterations());
    state.counters["guides_us_per_step"] = guides / steps;
    state.counters["bare_queries_us_per_step"] = bare / steps;
    state.counters["ratio"] = guides / bare;
    state.counters["drawn_calls_per_step"] = double(found) / steps;
}
BENCHMARK(BM_GuideStep)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace
}  // namespace plx
