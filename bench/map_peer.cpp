// The map beside Qt's own scene view drawing the same notes. A grid of notes (3 x 1.5 map units
// every 4 x 2.5, titled), each linked to its right-hand neighbour, is shown once as a map with
// the map's own policies (links drawn) and once as a QGraphicsScene of titled rectangles and
// arrows in a QGraphicsView, both through a 1200 x 800 viewport, at 1,000, 10,000 and 100,000
// notes. Measured in the same run, in the process's CPU time:
//   - build: from the notes to the first painted frame (the map made, laid out and painted; the
//     scene's items made from the notes' places, the view made and painted);
//   - frame: a scroll to one of 20 offsets (the same for every size, inside the smallest map),
//     then the event loop's turns until it has nothing left, in which the shown window paints what
//     the scroll changed into its backing store, as the running program's window does (a window never shown would
//     skip Qt's showing and hiding of the map's item views and its repaint bookkeeping, and pay
//     for a screen looked up on every painter instead);
//   - memory: what the heap grew by while building, per note.
// The counters give each as map / peer (goals: frame at most 2, build at most 3, memory at most
// 2) and the map's frame against its frame at 1,000 notes (goal: at most 1.3 at 100,000).

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <QBrush>
#include <QEventLoop>
#include <QFont>
#include <QGraphicsPathItem>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsView>
#include <QPainterPath>
#include <QPen>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "MapBench.h"
#include "drawing/paint/PlatformFont.h"
#include "drawing/paint/PlxFontCache.h"
#include "mapview/PlxMap.h"
#include "mapview/PlxMapGeometry.h"
#include "model/Hypertext.h"
#include "model/Link.h"
#include "model/NodeLinks.h"
#include "platform/core/MainQueue.h"

namespace plx {
namespace {

constexpr int kPortWidth = 1200;
constexpr int kPortHeight = 800;
constexpr double kUnit = 32;  // points per map unit at the standard scale
constexpr int kOffsets = 20;
constexpr int kRounds = 5;

// The process's CPU time in milliseconds, every thread's (the map hands some work to its
// workers), so that other processes on a busy machine do not blur the ratios.
double CpuNow() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

double Milliseconds(double start) { return CpuNow() - start; }

double HeapBytes() {
    struct mallinfo2 const info = mallinfo2();
    return double(info.uordblks) + double(info.hblkhd);
}

// Where the viewport's top-left goes, in points from the notes' origin: a 5 x 4 grid inside
// the smallest map (40 x 25 cells, 5,120 x 2,000 points).
SPoint OffsetAt(int i) { return SPoint((i % 5) * 900.0, (i / 5) * 350.0); }

using Notes = bench::LinkedGrid;

// ---- The map ----

struct MapWorld {
    std::unique_ptr<QScrollArea> area;
    PlxMap* map = nullptr;  // owned by the area
    SPoint origin;          // the view point of map point (0, 0)
};

// Lets the event loop handle what the frame posted, and what that posted in turn, so that none of
// it is left for the other side's frame.
void Settle() {
    QEventLoop loop;
    for (int turn = 0; turn < 64 && loop.processEvents(); ++turn) {
    }
}

// Not inlined: profiles start and stop counting on the two frame functions.
[[gnu::noinline]] double PaintMap(MapWorld& world, SPoint const& offset) {
    double const start = CpuNow();
    world.map->ScrollPoint(world.origin + offset);
    Settle();
    return Milliseconds(start);
}

MapWorld BuildMap(Notes const& notes) {
    MapWorld world;
    world.area = std::make_unique<QScrollArea>();
    world.map =
        bench::ShowMap(*world.area, notes.document.get(), notes.container, kPortWidth, kPortHeight);
    world.area->show();
    Settle();
    world.origin = world.map->Geometry().ScreenPointFor(SPoint());
    PaintMap(world, OffsetAt(0));
    return world;
}

// ---- The peer ----

QPainterPath Arrow(QPointF const& from, QPointF const& to) {
    QPainterPath path(from);
    path.lineTo(to);
    path.moveTo(to);
    path.lineTo(to + QPointF(-8, -4));
    path.lineTo(to + QPointF(-8, 4));
    path.closeSubpath();
    return path;
}

struct PeerWorld {
    std::unique_ptr<QGraphicsScene> scene;
    std::unique_ptr<QGraphicsView> view;
};

[[gnu::noinline]] double PaintPeer(PeerWorld& world, SPoint const& offset) {
    double const start = CpuNow();
    world.view->horizontalScrollBar()->setValue(int(offset.x));
    world.view->verticalScrollBar()->setValue(int(offset.y));
    Settle();
    return Milliseconds(start);
}

PeerWorld BuildPeer(Notes const& notes) {
    PeerWorld world;
    world.scene = std::make_unique<QGraphicsScene>();
    QFont const font = PlxFontCache::Shared().Get("HelveticaNeue", 10, false, false)->font;
    QBrush const fill(QColor(0xee, 0xee, 0xee));
    QPen const edge(QColor(0x80, 0x80, 0x80));
    QPen const line(QColor(0x30, 0x30, 0x30));
    QBrush const head(QColor(0x30, 0x30, 0x30));
    double right = 0;
    double bottom = 0;
    for (Node* note = notes.container->Son(); note; note = note->Brother()) {
        NodeFacade const facade(note);
        QRectF const box(facade.GetDouble("Xpos") * kUnit, facade.GetDouble("Ypos") * kUnit,
                         facade.GetDouble("Width") * kUnit, facade.GetDouble("Height") * kUnit);
        auto* item = world.scene->addRect(box, edge, fill);
        auto* title = new QGraphicsSimpleTextItem(QString::fromStdString(facade.Name()), item);
        title->setFont(font);
        title->setPos(box.topLeft() + QPointF(4, 2));
        right = std::max(right, box.right());
        bottom = std::max(bottom, box.bottom());
    }
    // From the middle of the source's right edge to the middle of the destination's left edge.
    for (Link* link : NodeLinks(notes.container).All()) {
        NodeFacade const from(link->SourceNode());
        NodeFacade const to(link->DestNode());
        QPointF const start((from.GetDouble("Xpos") + from.GetDouble("Width")) * kUnit,
                            (from.GetDouble("Ypos") + from.GetDouble("Height") / 2) * kUnit);
        QPointF const end(to.GetDouble("Xpos") * kUnit,
                          (to.GetDouble("Ypos") + to.GetDouble("Height") / 2) * kUnit);
        world.scene->addPath(Arrow(start, end), line, head);
    }
    world.scene->setSceneRect(0, 0, right, bottom);
    world.view = std::make_unique<QGraphicsView>(world.scene.get());
    world.view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    world.view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    world.view->setFrameShape(QFrame::NoFrame);
    world.view->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    world.view->resize(kPortWidth, kPortHeight);
    world.view->show();
    Settle();
    PaintPeer(world, OffsetAt(0));
    return world;
}

// ---- The benchmark ----

double& MapFrameAt1k() {
    static double frame = 0;
    return frame;
}

void BM_MapPeer(benchmark::State& state) {
    bench::StartApplication("bench_map_peer");
    bench::UseMapPolicies();
    int const count = int(state.range(0));
    for (auto _ : state) {
        Notes const notes = bench::MakeLinkedGrid(count);

        double heap = HeapBytes();
        double start = CpuNow();
        PeerWorld peer = BuildPeer(notes);
        double const peerBuild = Milliseconds(start);
        double const peerBytes = HeapBytes() - heap;

        heap = HeapBytes();
        start = CpuNow();
        MapWorld map = BuildMap(notes);
        double const mapBuild = Milliseconds(start);
        double const mapBytes = HeapBytes() - heap;

        // Once round the offsets untimed: both at rest, their caches warm.
        for (int i = 0; i < kOffsets; ++i) {
            PaintMap(map, OffsetAt(i));
            PaintPeer(peer, OffsetAt(i));
        }
        double mapFrames = 0;
        double peerFrames = 0;
        for (int round = 0; round < kRounds; ++round) {
            for (int i = 0; i < kOffsets; ++i) {
                mapFrames += PaintMap(map, OffsetAt(i));
                peerFrames += PaintPeer(peer, OffsetAt(i));
            }
        }
        double const frames = kRounds * kOffsets;
        double const mapFrame = mapFrames / frames;
        double const peerFrame = peerFrames / frames;
        if (count == 1000) MapFrameAt1k() = mapFrame;

        state.counters["build_ms_map"] = mapBuild;
        state.counters["build_ms_peer"] = peerBuild;
        state.counters["build_ratio"] = mapBuild / peerBuild;
        state.counters["frame_ms_map"] = mapFrame;
        state.counters["frame_ms_peer"] = peerFrame;
        state.counters["frame_ratio"] = mapFrame / peerFrame;
        if (MapFrameAt1k() > 0) state.counters["frame_vs_1k"] = mapFrame / MapFrameAt1k();
        state.counters["bytes_per_note_map"] = mapBytes / count;
        state.counters["bytes_per_note_peer"] = peerBytes / count;
        state.counters["memory_ratio"] = mapBytes / peerBytes;

        map.area.reset();
        platform::MainQueue::Get().RunUntilIdle();
    }
}
BENCHMARK(BM_MapPeer)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace plx
