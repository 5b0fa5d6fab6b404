// The map's drawing pass with the map's own policies, links included: a map of 10,000 notes, each
// linked to its right-hand neighbour, in a scroll area whose visible part is 2,048 x 2,048 points
// (about 1,600 notes and their links shown). One pass paints the visible part with the host's
// pass (links, guides, marquee) and the notes' item views into one offscreen image; beside it, in
// the same run, a bare QPainter loop draws the same visible notes (box and title) and links (line
// and arrowhead) into an image of the same size. The counters report both times per pass and
// their ratio (map / bare). A second benchmark times the item-frame step of a layout pass per
// note, a third the host's whole layout pass per note.

#include <benchmark/benchmark.h>

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "MapBench.h"
#include "graphics/PColor.h"
#include "drawing/layout/LayoutInfo.h"
#include "drawing/layout/LayoutMap.h"
#include "drawing/paint/PlatformFont.h"
#include "drawing/paint/PlxFontCache.h"
#include "drawing/paint/QtGeometry.h"
#include "mapdraw/MapDrawingPolicy.h"
#include "mapview/MapItemView.h"
#include "mapview/PlxMap.h"
#include "mapview/PlxMapGeometry.h"
#include "mapview/PlxMapLayout.h"
#include "model/Hypertext.h"
#include "model/Link.h"
#include "model/Node.h"
#include "model/NodeLinks.h"
#include "model/StIgnoreChanges.h"
#include "platform/core/MainQueue.h"

namespace plx {
namespace {

constexpr int kNotes = 10000;
constexpr int kShown = 1000;
constexpr int kPerRow = 40;
constexpr double kCell = 50;
constexpr double kMargin = 8;
constexpr int kSide = 2048;
constexpr double kTitleSize = 10;
constexpr double kUnit = 32;  // points per map unit at the standard scale

double Milliseconds(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

// ---- A map of the notes, with the map's own policies ----

struct HostWorld {
    std::unique_ptr<Hypertext> document;
    Node* container = nullptr;
    std::unique_ptr<QScrollArea> area;
    PlxMap* map = nullptr;  // owned by the area
    // What the bare loop draws: the visible notes' bodies and titles, and their links.
    std::vector<QRectF> bodies;
    std::vector<QString> titles;
    std::vector<QLineF> links;
};

HostWorld& TheHostWorld() {
    static HostWorld* world = [] {
        bench::StartApplication("bench_map_draw_pass");
        bench::UseMapPolicies();
        auto* w = new HostWorld;
        w->document = std::make_unique<Hypertext>();
        Node* root = w->document->GetRoot();
        w->container = Node::Create("Map", root, root->YoungestSon(), 0, 0, false);
        Node* left = nullptr;
        for (int i = 0; i < kNotes; ++i) {
            Node* note =
                bench::MakeNote(w->container, "Note " + std::to_string(i),
                                ((i % kPerRow) * kCell + kMargin) / kUnit,
                                ((i / kPerRow) * kCell + kMargin) / kUnit,
                                (kCell - 2 * kMargin) / kUnit, (kCell - 2 * kMargin) / kUnit);
            if (left && i % kPerRow != 0) NodeLinks(left).CreateLink(left, note);
            left = note;
        }
        platform::MainQueue::Get().RunUntilIdle();
        w->area = std::make_unique<QScrollArea>();
        w->map = bench::ShowMap(*w->area, w->document.get(), w->container, kSide, kSide);
        // The notes' origin at the visible part's top-left.
        w->map->ScrollPoint(w->map->Geometry().ScreenPointFor(SPoint()));
        SRect const port = w->map->PortRect();
        SPoint const origin(port.Left(), port.Top());
        for (Node* note = w->container->Son(); note; note = note->Brother()) {
            SRect body = w->map->InfoFor(note)->BodyFrame();
            body.Offset(-origin.x, -origin.y);
            if (!body.Overlaps(SRect(0, 0, kSide, kSide))) continue;
            w->bodies.push_back(ToQRectF(body));
            w->titles.push_back(QString::fromStdString(NodeFacade(note).Name()));
            for (Link* link : NodeLinks(note).OutboundLinks()) {
                SRect to = w->map->InfoFor(link->DestNode())->BodyFrame();
                to.Offset(-origin.x, -origin.y);
                w->links.push_back(QLineF(ToQRectF(body).center(), ToQRectF(to).center()));
            }
        }
        return w;
    }();
    return *world;
}

QImage MakeImage() {
    QImage image(kSide, kSide, QImage::Format_ARGB32_Premultiplied);
    image.setDotsPerMeterX(PlatformFont::kPointDotsPerMeter);
    image.setDotsPerMeterY(PlatformFont::kPointDotsPerMeter);
    return image;
}

double PaintMap(HostWorld& world, QImage& image) {
    image.fill(Qt::white);
    auto const start = std::chrono::steady_clock::now();
    SRect const port = world.map->PortRect();
    QRect const visible(int(port.Left()), int(port.Top()), int(port.Width()), int(port.Height()));
    world.map->render(&image, QPoint(), QRegion(visible));
    benchmark::DoNotOptimize(image.constBits());
    return Milliseconds(start);
}

double PaintBare(HostWorld const& world, QImage& image, QFont const& font) {
    image.fill(Qt::white);
    auto const start = std::chrono::steady_clock::now();
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setFont(font);
        QColor const fill = ToQColor(PColor::Gray(16));
        painter.setPen(Qt::black);
        for (std::size_t i = 0; i < world.bodies.size(); ++i) {
            painter.fillRect(world.bodies[i], fill);
            painter.drawText(world.bodies[i], Qt::AlignLeft | Qt::TextSingleLine, world.titles[i]);
        }
        painter.setBrush(Qt::black);
        for (QLineF const& line : world.links) {
            painter.drawLine(line);
            QPointF const tip = line.p2();
            QLineF back(tip, line.p1());
            back.setLength(8);
            QLineF side = back.normalVector();
            side.setLength(4);
            QPainterPath head(tip);
            head.lineTo(back.p2() + (side.p2() - side.p1()));
            head.lineTo(back.p2() - (side.p2() - side.p1()));
            head.closeSubpath();
            painter.drawPath(head);
        }
    }
    benchmark::DoNotOptimize(image.constBits());
    return Milliseconds(start);
}

void BM_MapDrawPass(benchmark::State& state) {
    HostWorld& world = TheHostWorld();
    QFont const font = PlxFontCache::Shared().Get("HelveticaNeue", kTitleSize, false, false)->font;
    QImage mapImage = MakeImage();
    QImage bareImage = MakeImage();
    PaintMap(world, mapImage);  // the views installed and the caches warm
    double map = 0;
    double bare = 0;
    for (auto _ : state) {
        map += PaintMap(world, mapImage);
        bare += PaintBare(world, bareImage, font);
    }
    double const passes = double(state.iterations());
    state.counters["map_ms"] = map / passes;
    state.counters["qpainter_ms"] = bare / passes;
    state.counters["ratio"] = map / bare;
    state.counters["notes_shown"] = double(world.bodies.size());
    state.counters["links_shown"] = double(world.links.size());
}
BENCHMARK(BM_MapDrawPass)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// ---- Item frames ----

class BenchItemView : public MapItemView {
public:
    DrawingPolicy* GetDrawingPolicy() const override { return policy; }
    LayoutMap* Layout() const override { return layout; }
    double Margin() const override { return kMargin * 2; }
    DrawingPolicy* policy = nullptr;
    LayoutMap* layout = nullptr;
};

struct FramesWorld {
    std::unique_ptr<Hypertext> document;
    LayoutMap layout;
    MapDrawingPolicy policy;
    std::vector<std::unique_ptr<BenchItemView>> views;
};

FramesWorld& TheFramesWorld() {
    static FramesWorld* world = [] {
        TheHostWorld();  // the application and the policies
        auto* w = new FramesWorld;
        w->document = std::make_unique<Hypertext>();
        Node* root = w->document->GetRoot();
        for (int i = 0; i < kShown; ++i) {
            std::string const title = "Note " + std::to_string(i);
            Node* note = Node::Create(title.c_str(), root, root->YoungestSon(), 0, 0, false);
            double const x = (i % kPerRow) * kCell;
            double const y = (i / kPerRow) * kCell;
            LayoutInfo* info = w->layout.CreateFor(note);
            // The item view's frame: the box and a margin around it.
            info->SetFrame(SRect(x, y, x + kCell, y + kCell));
            auto view = std::make_unique<BenchItemView>();
            view->policy = &w->policy;
            view->layout = &w->layout;
            view->WillInstall(info);
            w->views.push_back(std::move(view));
        }
        return w;
    }();
    return *world;
}

// The item-frame step of a layout pass: each shown note's record moves by one cell and its item
// view takes the record's frame, beside a plain loop computing the same frames from the notes'
// grid positions. Per note.
void BM_ItemFramesApplied(benchmark::State& state) {
    FramesWorld& world = TheFramesWorld();
    std::vector<SRect> plain(kShown);
    double shift = 0;
    double views = 0;
    double bare = 0;
    for (auto _ : state) {
        shift = shift == 0 ? kCell : 0;
        auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kShown; ++i) {
            double const x = (i % kPerRow) * kCell + shift;
            double const y = (i / kPerRow) * kCell;
            plain[size_t(i)] = SRect(x, y, x + kCell, y + kCell);
        }
        benchmark::DoNotOptimize(plain.data());
        auto middle = std::chrono::steady_clock::now();
        for (auto const& view : world.views) {
            LayoutInfo* info = view->Info();
            SRect frame = info->Frame();
            frame.Offset(shift == 0 ? -kCell : kCell, 0);
            info->SetFrame(frame);
            view->SetViewFrame(info);
        }
        auto end = std::chrono::steady_clock::now();
        bare += std::chrono::duration<double, std::nano>(middle - start).count();
        views += std::chrono::duration<double, std::nano>(end - middle).count();
    }
    double notes = double(state.iterations()) * kShown;
    state.counters["item_views_ns_per_note"] = views / notes;
    state.counters["plain_ns_per_note"] = bare / notes;
    state.counters["ratio"] = views / bare;
}
BENCHMARK(BM_ItemFramesApplied)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// ---- The host's layout pass ----

// The host's whole layout pass with the map's layout policy (PlxMapLayout::UpdateLayout: records
// marked unused, every note placed from its Xpos, Ypos, Width and Height, item frames applied to
// the installed views, the layout reported) over the same map, beside a plain loop computing the
// same body frames from the notes' positions. Before each pass, untimed, every note moves by one
// cell and back in turns. Per note.
void BM_HostLayoutPass(benchmark::State& state) {
    HostWorld& world = TheHostWorld();
    double const scale = world.map->MapScale();
    std::vector<SRect> plain(kNotes);
    double shift = 0;
    double pass = 0;
    double bare = 0;
    for (auto _ : state) {
        double const step = shift == 0 ? kCell / kUnit : -kCell / kUnit;
        shift = shift == 0 ? kCell : 0;
        {
            StIgnoreChanges quiet(world.document.get());
            for (Node* note = world.container->Son(); note; note = note->Brother())
                NodeFacade(note).SetDouble("Xpos", NodeFacade(note).GetDouble("Xpos") + step);
        }
        auto start = std::chrono::steady_clock::now();
        std::size_t i = 0;
        for (Node* note = world.container->Son(); note; note = note->Brother(), ++i) {
            NodeFacade const facade(note);
            double const x = facade.GetDouble("Xpos") * scale;
            double const y = facade.GetDouble("Ypos") * scale;
            plain[i] = SRect(x, y, x + facade.GetDouble("Width") * scale,
                             y + facade.GetDouble("Height") * scale);
        }
        benchmark::DoNotOptimize(plain.data());
        auto middle = std::chrono::steady_clock::now();
        world.map->MapLayout().UpdateLayout();
        auto end = std::chrono::steady_clock::now();
        bare += std::chrono::duration<double, std::nano>(middle - start).count();
        pass += std::chrono::duration<double, std::nano>(end - middle).count();
    }
    double const notes = double(state.iterations()) * kNotes;
    state.counters["layout_pass_ns_per_note"] = pass / notes;
    state.counters["plain_ns_per_note"] = bare / notes;
    state.counters["ratio"] = pass / bare;
}
BENCHMARK(BM_HostLayoutPass)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
}  // namespace plx
