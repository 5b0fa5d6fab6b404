// Scrolling a map must not cost more as the map grows. Two maps of the same layout, one of 1,000
// notes and one of 100,000 (a grid of the same spacing, a hundred times the area, each note linked
// to its right-hand neighbour), drawn with the map's own policies, each in a scroll area whose
// visible part is 1,000 x 700 points. One frame: a scroll step of 100 points (one scroll bar),
// which manages the item views through the map's Scrolled and its item manager, then the visible
// part of the map rendered, links and item views included, into an image. Both
// maps go through the same path of frames in the same run, taking turns; the counters give the
// time per frame of each, their ratio (100,000 / 1,000; the goal is at most 1.3), the pool's
// size and the installed views of each at the end.

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <QScrollArea>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "MapBench.h"
#include "mapview/PlxMap.h"
#include "mapview/PlxMapGeometry.h"
#include "mapview/PlxMapItemManager.h"
#include "mapview/RecyclingPool.h"
#include "model/Hypertext.h"
#include "model/NodeLinks.h"
#include "platform/core/MainQueue.h"

namespace plx {
namespace {

constexpr int kPortWidth = 1000;
constexpr int kPortHeight = 700;
// Map units: a note 3 x 1.5 every 4 x 2.5 (128 x 80 points at the standard scale).
constexpr double kCellWidth = 4;
constexpr double kCellHeight = 2.5;
constexpr double kStep = 100;
// The path stays inside the smaller map: 40 x 25 cells, 5,120 x 2,000 points.
constexpr int kStepsAcross = 36;
constexpr int kStepsDown = 12;

struct ScrollWorld {
    std::unique_ptr<Hypertext> document;
    std::unique_ptr<QScrollArea> area;
    PlxMap* map = nullptr;  // owned by the area
    SPoint origin;          // the view point of map point (0, 0): the path starts there
    SPoint at;
    int frame = 0;
};

std::unique_ptr<ScrollWorld> MakeWorld(int columns, int rows) {
    auto world = std::make_unique<ScrollWorld>();
    world->document = std::make_unique<Hypertext>();
    Node* root = world->document->GetRoot();
    Node* container = Node::Create("Map", root, root->YoungestSon(), 0, 0, false);
    Node* left = nullptr;
    for (int i = 0; i < columns * rows; ++i) {
        Node* note =
            bench::MakeNote(container, "Note " + std::to_string(i), (i % columns) * kCellWidth,
                            (i / columns) * kCellHeight, 3, 1.5);
        if (left && i % columns != 0) NodeLinks(left).CreateLink(left, note);
        left = note;
    }
    platform::MainQueue::Get().RunUntilIdle();
    world->area = std::make_unique<QScrollArea>();
    world->map =
        bench::ShowMap(*world->area, world->document.get(), container, kPortWidth, kPortHeight);
    world->origin = world->map->Geometry().ScreenPointFor(SPoint());
    world->map->ScrollPoint(world->origin);
    return world;
}

void Prepare() {
    bench::StartApplication("bench_map_scroll");
    bench::UseMapPolicies();
}

// A path that sweeps right, steps down, sweeps left and so on, then comes back the same way:
// from each point to the next one scroll bar moves by kStep.
std::vector<SPoint> const& Path() {
    static std::vector<SPoint> const path = [] {
        std::vector<SPoint> out{SPoint()};
        for (int band = 0; band < kStepsDown; ++band) {
            double const dx = band % 2 == 0 ? kStep : -kStep;
            for (int i = 0; i < kStepsAcross; ++i)
                out.push_back(SPoint(out.back().x + dx, out.back().y));
            out.push_back(SPoint(out.back().x, out.back().y + kStep));
        }
        std::vector<SPoint> back(out.rbegin() + 1, out.rend() - 1);
        out.insert(out.end(), back.begin(), back.end());
        return out;
    }();
    return path;
}

// One frame; answers its time in milliseconds.
double Frame(ScrollWorld& world, QImage& image) {
    auto start = std::chrono::steady_clock::now();
    world.at = Path()[std::size_t(world.frame++) % Path().size()];
    world.map->ScrollPoint(world.origin + world.at);
    SRect const port = world.map->PortRect();
    QRect const visible(int(port.Left()), int(port.Top()), int(port.Width()), int(port.Height()));
    image.fill(Qt::white);
    world.map->render(&image, QPoint(), QRegion(visible));
    benchmark::DoNotOptimize(image.constBits());
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

void BM_MapScroll(benchmark::State& state) {
    Prepare();
    static std::unique_ptr<ScrollWorld> small = MakeWorld(40, 25);
    static std::unique_ptr<ScrollWorld> large = MakeWorld(400, 250);
    QImage image(kPortWidth, kPortHeight, QImage::Format_ARGB32_Premultiplied);
    // Both at rest at the start of the path, their views installed, before timing.
    for (int i = 0; i < 4; ++i) {
        Frame(*small, image);
        Frame(*large, image);
    }
    double smallMs = 0;
    double largeMs = 0;
    for (auto _ : state) {
        smallMs += Frame(*small, image);
        largeMs += Frame(*large, image);
    }
    double const frames = double(state.iterations());
    state.counters["frame_ms_1k"] = smallMs / frames;
    state.counters["frame_ms_100k"] = largeMs / frames;
    state.counters["ratio"] = largeMs / smallMs;
    state.counters["pool_1k"] = double(small->map->ItemManager().GetRecyclingPool().Count());
    state.counters["pool_100k"] = double(large->map->ItemManager().GetRecyclingPool().Count());
    state.counters["installed_1k"] = double(small->map->ItemManager().InstalledCount());
    state.counters["installed_100k"] = double(large->map->ItemManager().InstalledCount());
}
BENCHMARK(BM_MapScroll)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace
}  // namespace plx
