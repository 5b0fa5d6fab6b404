// Laying out and painting a map of 2,000 notes (950 plain notes in mixed shapes and 50 containers
// of 20 children each) with the map's layout and drawing policies into a 4,000 x 4,000 offscreen
// image, beside a bare QPainter loop drawing the same rectangles and titles into an image of the
// same size, in the same run. Each iteration lays out and paints the map both ways; the counters
// report both times per pass and their ratio (map / bare), and the shadows cast per pass.

#include <benchmark/benchmark.h>

#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "OffscreenApplication.h"
#include "drawing/layout/LayoutHolder.h"
#include "drawing/layout/LayoutInfo.h"
#include "drawing/layout/LayoutMap.h"
#include "drawing/layout/PlxMapItemHolder.h"
#include "drawing/paint/DC.h"
#include "drawing/paint/PlatformFont.h"
#include "drawing/paint/PlxFontCache.h"
#include "drawing/paint/QtGeometry.h"
#include "graphics/PColor.h"
#include "mapdraw/MapDrawingPolicy.h"
#include "mapdraw/MapLayoutPolicy.h"
#include "model/Hypertext.h"
#include "model/Node.h"
#include "model/NodeFacade.h"
#include "platform/core/HeapPolicy.h"
#include "platform/qt/ShadowLayers.h"
#include "support/HeadlessMapHost.h"

namespace plx {
namespace {

constexpr int kSide = 4000;
constexpr int kPlain = 950;
constexpr int kContainers = 50;
constexpr int kChildren = 20;
constexpr double kTitleSize = 11;

using Host = test::HeadlessMapHost;

struct World {
    std::unique_ptr<Hypertext> document = std::make_unique<Hypertext>();
    Node* shown = nullptr;
    // What the bare loop draws: every body, top-level and interior, with its title.
    struct Box {
        SRect body;
        QString title;
        QColor fill;
    };
    std::vector<Box> boxes;
};

void Place(Node* note, double x, double y, double w, double h) {
    NodeFacade facade(note);
    facade.SetDouble("Xpos", x);
    facade.SetDouble("Ypos", y);
    facade.SetDouble("Width", w);
    facade.SetDouble("Height", h);
}

World& TheWorld() {
    static World world = [] {
        World made;
        Node* root = made.document->GetRoot();
        made.shown = Node::Create("map", root, nullptr, 0, 0, false);
        static char const* const kShapes[] = {"",       "oval",    "tag",     "cloud", "hex",
                                              "bubble", "diamond", "lozenge", "leaf",  "banner"};
        // Containers along the top, 10 by 5, 6 by 4 units each, children 4 by 5 inside.
        for (int c = 0; c < kContainers; ++c) {
            Node* box = Node::Create(("container " + std::to_string(c)).c_str(), made.shown,
                                     made.shown->YoungestSon(), 0, 0, false);
            Place(box, (c % 10) * 12.0, (c / 10) * 8.0, 10, 6);
            NodeFacade(box).Set("InteriorScale", "4");
            for (int i = 0; i < kChildren; ++i) {
                Node* child = Node::Create(("child " + std::to_string(i)).c_str(), box,
                                           box->YoungestSon(), 0, 0, false);
                Place(child, (i % 5) * 4.0 - 18, (i / 5) * 4.0 - 10, 3, 2);
            }
        }
        for (int i = 0; i < kPlain; ++i) {
            Node* note = Node::Create(("note " + std::to_string(i)).c_str(), made.shown,
                                      made.shown->YoungestSon(), 0, 0, false);
            Place(note, (i % 25) * 4.8, 42 + (i / 25) * 2.2, 4, 1.8);
            NodeFacade(note).Set("Shape", kShapes[i % 10]);
        }
        return made;
    }();
    return world;
}

void EnsureApplication() {
    // Kept freed memory as the program does at start-up, before the application is made.
    static bool const heap = [] {
        platform::KeepFreedMemoryForReuse();
        return true;
    }();
    (void)heap;
    bench::EnsureApplication<QGuiApplication>("bench_map_paint");
}

QImage MakeImage() {
    QImage image(kSide, kSide, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    image.setDotsPerMeterX(PlatformFont::kPointDotsPerMeter);
    image.setDotsPerMeterY(PlatformFont::kPointDotsPerMeter);
    return image;
}

double LayOutAndPaint(World& world, QImage& image) {
    auto start = std::chrono::steady_clock::now();
    Host host{32, 128, SRect(0, 0, kSide, kSide)};
    host.parent = world.shown;
    MapLayoutPolicy layout;
    layout.Prepare(&host, &host, world.shown);
    layout.Layout(&host, &host, world.shown);
    MapDrawingPolicy policy;
    {
        std::unique_ptr<DC> dc = DC::For(&image);
        host.map.Apply([&](LayoutInfo* info) {
            info->SetMapView(&host);
            if (info->Inside()) return;
            // As the item view paints: from its corner, the body 64 points in.
            SRect const frame = info->Frame();
            SRect body(0, 0, frame.Width(), frame.Height());
            body.Inset(64, 64);
            info->BodyRect(body);
            StDrawingState moved(dc.get());
            dc->Translate(frame.TopLeft());
            policy.SetDC(dc.get());
            policy.Draw(info, body, host.map, false, true);
        });
        policy.SetDC(nullptr);
        // The bare loop's boxes, collected once.
        if (world.boxes.empty()) {
            host.map.Apply([&](LayoutInfo* info) {
                SRect body = info->Frame();
                if (info->Inside())
                    body.Offset(host.map.Get(info->Father())->Frame().TopLeft());
                else
                    body.Inset(64, 64);
                world.boxes.push_back({body, QString::fromStdString(info->Name()),
                                       ToQColor(info->GetColor("Color"))});
            });
        }
    }
    benchmark::DoNotOptimize(image.constBits());
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

double PaintWithQPainter(World const& world, QImage& image, QFont const& font) {
    auto start = std::chrono::steady_clock::now();
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setFont(font);
        for (World::Box const& box : world.boxes) {
            painter.setPen(QPen(Qt::black, 1));
            painter.setBrush(box.fill);
            painter.drawRect(ToQRectF(box.body));
            painter.drawText(ToQRectF(box.body), Qt::TextWordWrap, box.title);
        }
    }
    benchmark::DoNotOptimize(image.constBits());
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

void BM_MapPaint(benchmark::State& state) {
    EnsureApplication();
    World& world = TheWorld();
    QFont font = PlxFontCache::Shared().Get("HelveticaNeue", kTitleSize, false, false)->font;
    QImage mapImage = MakeImage();
    QImage bareImage = MakeImage();
    LayOutAndPaint(world, mapImage);  // collects the bare loop's boxes and warms the caches
    platform::ShadowLayers const& shadows = platform::ShadowLayers::ForThisThread();
    int const madeBefore = shadows.Made();
    int const reusedBefore = shadows.Reused();
    double map = 0;
    double bare = 0;
    for (auto _ : state) {
        map += LayOutAndPaint(world, mapImage);
        bare += PaintWithQPainter(world, bareImage, font);
    }
    double const passes = double(state.iterations());
    state.counters["map_ms"] = map / passes;
    state.counters["qpainter_ms"] = bare / passes;
    state.counters["ratio"] = map / bare;
    state.counters["boxes"] = double(world.boxes.size());
    // The containers' interior shadows that each pass casts, and how many of them were blurred
    // afresh rather than drawn from a kept layer.
    int const made = shadows.Made() - madeBefore;
    state.counters["shadows"] = (made + shadows.Reused() - reusedBefore) / passes;
    state.counters["shadows_blurred"] = made / passes;
}
BENCHMARK(BM_MapPaint)->Unit(benchmark::kMillisecond)->MinTime(5.0);

}  // namespace
}  // namespace plx
