// The links of 10,000 linked notes (a grid, each note linked to its right neighbour and every
// tenth to the note below; mixed styles, every seventh labelled): gathering them for the shown
// container, laying them out and drawing them into a 4,000 x 4,000 offscreen image through the
// link framework, beside a floor in the same run: a bare QPainter loop stroking the same routes
// with the same pens and blend mode and filling the same arrowheads into an image of the same
// size. Drawing into a recording context is set beside appending as many lines to a vector.
// Counters: both times per pass, their ratio, and the gathering time per link.

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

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
#include "drawing/links/Arrow.h"
#include "drawing/links/LinkInfo.h"
#include "drawing/links/MapLayout.h"
#include "drawing/paint/DC.h"
#include "drawing/paint/Offscreen.h"
#include "drawing/paint/PlatformFont.h"
#include "drawing/paint/QtGeometry.h"
#include "drawing/paint/RecordingDC.h"
#include "model/CLink.h"
#include "model/Hypertext.h"
#include "model/Node.h"

namespace plx {
namespace {

constexpr int kSide = 4000;
constexpr int kPerRow = 100;
constexpr int kCell = kSide / kPerRow;

using Clock = std::chrono::steady_clock;

double Millis(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

class Host : public PlxMapItemHolder, public LayoutHolder {
public:
    double MapScale() const override { return 32; }
    double Margin() const override { return 0; }
    Node* Parent() const override { return parent; }
    SRect PortRect() const override { return SRect(0, 0, kSide, kSide); }
    SRect BoundingBox() const override { return SRect(); }
    void SetFrameWithOffset(SRect const&, SPoint const&) override {}
    void RecycleView(LayoutInfo*) override {}
    void InstallViewIfVisible(LayoutInfo*) override {}
    bool HasLinks() const override { return true; }
    double LinkLabelSize() const override { return 10; }
    LayoutInfo* InfoFor(Node const* note) override { return map.Get(note); }
    LayoutMap* GetLayout() override { return &map; }

    mutable LayoutMap map;
    Node* parent = nullptr;
};

struct World {
    std::unique_ptr<Hypertext> document = std::make_unique<Hypertext>();
    Host host;
    std::size_t links = 0;

    World() {
        Node* root = document->GetRoot();
        host.parent = root;
        std::vector<Node*> notes;
        for (int i = 0; i < kPerRow * kPerRow; ++i) {
            Node* note = Node::Create("n", root, root->YoungestSon(), 0, 0, false);
            double const x = (i % kPerRow) * kCell;
            double const y = (i / kPerRow) * kCell;
            host.map.CreateFor(note)->SetFrame(SRect(x + 5, y + 10, x + 25, y + 24));
            notes.push_back(note);
        }
        static int const kStyles[] = {0, int(LinkStyle::kDashed), int(LinkStyle::kDotted),
                                      int(LinkStyle::kBold), int(LinkStyle::kLinear)};
        auto join = [&](int from, int to) {
            std::string const label = links % 7 == 0 ? "label " + std::to_string(from) : "";
            Link* link = new CLink(document.get(), label.c_str(), "", notes[std::size_t(from)],
                                   notes[std::size_t(to)]);
            link->SetStyle(LinkStyle(kStyles[links % 5]));
            ++links;
        };
        for (int i = 0; i < kPerRow * kPerRow; ++i) {
            if (i % kPerRow + 1 < kPerRow) join(i, i + 1);
            if (i % 10 == 0 && i + kPerRow < kPerRow * kPerRow) join(i, i + kPerRow);
        }
    }
};

World& TheWorld() {
    static World world;
    return world;
}

void EnsureApplication() { bench::EnsureApplication<QGuiApplication>("bench_link_draw"); }

// What the bare loop strokes for one record: the route's points (a line's two, or a curve's
// start, two control points and end), the pen, and the arrowhead's outline.
struct Route {
    bool linear = false;
    QPointF points[4];
    QPen pen;
    QPolygonF arrow;
};

std::vector<Route> Routes(MapLinks const& links) {
    std::vector<Route> routes;
    routes.reserve(links.size());
    for (auto const& record : links) {
        Route route;
        LinkStyle const style = record->GetLink()->GetStyle();
        if (style.IsLinear()) {
            route.linear = true;
            route.points[0] = ToQPointF(record->Line().StartPoint());
            route.points[1] = ToQPointF(record->Line().EndPoint());
        } else {
            SBezier copy = record->Curve();
            int const last = copy.Points() - 1;
            copy.SetPoint(last, copy.GetPoint(last) +
                                    record->EndPad().ArrowBase() * double(record->ArrowSize()));
            copy.AdjustControlPoints();
            auto const& c = copy.GetControlPoints();
            for (int i = 0; i < 4; ++i) route.points[i] = ToQPointF(c[std::size_t(i)]);
        }
        QColor colour(Qt::black);
        colour.setAlphaF(0.5f);
        route.pen = QPen(colour, style.IsBold() ? 3 : 1);
        route.pen.setCapStyle(Qt::FlatCap);
        double const width = route.pen.widthF();
        if (style.IsDotted())
            route.pen.setDashPattern({2 / width, 2 / width});
        else if (style.IsDashed())
            route.pen.setDashPattern({11 / width, 6 / width});
        if (Arrow* arrow = record->GetArrow())
            for (int i = 0; i < arrow->Polygon().Points(); ++i)
                route.arrow << ToQPointF(arrow->Polygon()[i]);
        routes.push_back(route);
    }
    return routes;
}

QImage NewImage() {
    QImage image(kSide, kSide, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    image.setDotsPerMeterX(PlatformFont::kPointDotsPerMeter);
    image.setDotsPerMeterY(PlatformFont::kPointDotsPerMeter);
    return image;
}

// The least the same pixels need: one path, refilled with each route and stroked with its pen
// (kept paths would each keep the paint engine's copy of their points), and each arrowhead
// filled as a polygon with one brush kept while its colour stays.
double DrawBare(std::vector<Route> const& routes) {
    QImage image = NewImage();
    Clock::time_point const start = Clock::now();
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setPen(Qt::NoPen);
        QPainterPath path;
        QBrush head;
        for (Route const& route : routes) {
            path.clear();
            path.moveTo(route.points[0]);
            if (route.linear)
                path.lineTo(route.points[1]);
            else
                path.cubicTo(route.points[1], route.points[2], route.points[3]);
            painter.setCompositionMode(QPainter::CompositionMode_Multiply);
            painter.strokePath(path, route.pen);
            painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
            if (!route.arrow.isEmpty()) {
                if (head.color() != route.pen.color() || head.style() != Qt::SolidPattern) {
                    head = QBrush(route.pen.color());
                    painter.setBrush(head);
                }
                painter.drawPolygon(route.arrow);
            }
        }
    }
    benchmark::DoNotOptimize(image.constBits());
    return Millis(start);
}

// The whole pass (layout and drawing); layoutMs gets the layout's share.
double DrawFramework(MapLinks& links, double& layoutMs) {
    World& world = TheWorld();
    Offscreen offscreen(SRect(0, 0, kSide, kSide));
    Clock::time_point const start = Clock::now();
    {
        std::unique_ptr<DC> dc = offscreen.CreateDC();
        MapLayout layout(world.host, world.host);
        layout.Layout(links);
        layoutMs += Millis(start);
        layout.Draw(dc.get(), links);
    }
    offscreen.Finish();
    benchmark::DoNotOptimize(offscreen.Image().constBits());
    return Millis(start);
}

void BM_LinkDrawImage(benchmark::State& state) {
    EnsureApplication();
    World& world = TheWorld();
    double gathering = 0;
    double framework = 0;
    double layout = 0;
    double bare = 0;
    for (auto _ : state) {
        Clock::time_point const start = Clock::now();
        MapLinks links = MapLayout(world.host, world.host).LinksFor(world.host.parent);
        gathering += Millis(start);
        framework += DrawFramework(links, layout);
        std::vector<Route> const routes = Routes(links);
        bare += DrawBare(routes);
    }
    double const passes = double(state.iterations());
    state.counters["links"] = double(world.links);
    state.counters["gather_us_per_link"] = gathering * 1000 / passes / double(world.links);
    state.counters["framework_ms"] = framework / passes;
    state.counters["layout_ms"] = layout / passes;
    state.counters["qpainter_ms"] = bare / passes;
    state.counters["ratio"] = framework / bare;
}
BENCHMARK(BM_LinkDrawImage)->Unit(benchmark::kMillisecond)->MinTime(5.0);

void BM_LinkDrawRecording(benchmark::State& state) {
    EnsureApplication();
    World& world = TheWorld();
    MapLinks links = MapLayout(world.host, world.host).LinksFor(world.host.parent);
    double framework = 0;
    double bare = 0;
    for (auto _ : state) {
        RecordingDC dc;
        Clock::time_point start = Clock::now();
        MapLayout layout(world.host, world.host);
        layout.Layout(links);
        layout.Draw(&dc, links);
        framework += Millis(start);
        std::size_t const count = dc.Calls().size();
        std::vector<std::string> floor;
        start = Clock::now();
        for (std::size_t i = 0; i < count; ++i) floor.push_back("SetStrokeColor #000000 0.5");
        benchmark::DoNotOptimize(floor.data());
        bare += Millis(start);
    }
    double const passes = double(state.iterations());
    state.counters["framework_ms"] = framework / passes;
    state.counters["append_ms"] = bare / passes;
    state.counters["ratio"] = framework / bare;
}
BENCHMARK(BM_LinkDrawRecording)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
}  // namespace plx
