// One drawing pass of the item views of a map of 10,000 notes of which 1,000 are shown: each
// shown note's item view paints its box and title through the drawing framework (its policy
// paints through DC) into one offscreen image, beside a bare QPainter loop painting the same
// 1,000 boxes and titles into an image of the same size, in the same run. The counters report
// both times per pass and their ratio (item views / bare); the goal is at most 2. A second
// benchmark times the item-frame step of a layout pass per note, a third the host's whole layout
// pass per note.

#include <benchmark/benchmark.h>

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QScrollArea>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "MapBench.h"
#include "drawing/PColor.h"
#include "drawing/PStyle.h"
#include "drawing/layout/DrawingPolicy.h"
#include "drawing/layout/LayoutInfo.h"
#include "drawing/layout/LayoutMap.h"
#include "drawing/paint/DC.h"
#include "drawing/paint/PlatformFont.h"
#include "drawing/paint/PlxFontCache.h"
#include "drawing/paint/QtGeometry.h"
#include "drawing/paint/SRectDrawing.h"
#include "mapview/MapItemView.h"
#include "mapview/PlxMap.h"
#include "mapview/PlxMapLayout.h"
#include "model/Hypertext.h"
#include "model/Node.h"

namespace plx {
namespace {

constexpr int kNotes = 10000;
constexpr int kShown = 1000;
constexpr int kPerRow = 40;
constexpr double kCell = 50;
constexpr double kMargin = 8;
constexpr int kSide = 2048;
constexpr double kTitleSize = 10;

using bench::BoxPolicy;

class BenchItemView : public MapItemView {
public:
    DrawingPolicy* GetDrawingPolicy() const override { return policy; }
    LayoutMap* Layout() const override { return layout; }
    double Margin() const override { return kMargin * 2; }
    DrawingPolicy* policy = nullptr;
    LayoutMap* layout = nullptr;
};

struct World {
    std::unique_ptr<Hypertext> document;
    LayoutMap layout;
    std::unique_ptr<PStyle> style;
    std::unique_ptr<BoxPolicy> policy;
    std::vector<std::unique_ptr<BenchItemView>> views;
    std::vector<QString> names;
};

World& TheWorld() {
    static World* world = [] {
        bench::StartApplication("bench_map_draw_pass");
        auto* w = new World;
        w->document = std::make_unique<Hypertext>();
        w->style = PStyle::CreateStyleFor("HelveticaNeue", kTitleSize, PColor::Black(), {},
                                          Alignment::Left, 0);
        w->policy = std::make_unique<BoxPolicy>(*w->style);
        Node* root = w->document->GetRoot();
        for (int i = 0; i < kNotes; ++i) {
            std::string const title = "Note " + std::to_string(i);
            Node* note = Node::Create(title.c_str(), root, root->YoungestSon(), 0, 0, false);
            double const x = (i % kPerRow) * kCell;
            double const y = (i / kPerRow) * kCell;
            LayoutInfo* info = w->layout.CreateFor(note);
            // The item view's frame: the box and a margin around it.
            info->SetFrame(SRect(x, y, x + kCell, y + kCell));
            if (i < kShown) {
                auto view = std::make_unique<BenchItemView>();
                view->policy = w->policy.get();
                view->layout = &w->layout;
                view->WillInstall(info);
                w->views.push_back(std::move(view));
                w->names.push_back(QString::fromStdString(title));
            }
        }
        return w;
    }();
    return *world;
}

double PaintItemViews(World& world) {
    QImage image(kSide, kSide, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    auto start = std::chrono::steady_clock::now();
    {
        QPainter painter(&image);
        SRect const bounds(0, 0, kSide, kSide);
        for (auto const& view : world.views) {
            painter.save();
            painter.translate(view->Frame().topLeft());
            view->PaintItem(painter, MapItemView::Reading::kNo, MapItemView::KeyWindow::kYes,
                            bounds);
            painter.restore();
        }
    }
    benchmark::DoNotOptimize(image.constBits());
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

double PaintBare(World& world, QFont const& font) {
    QImage image(kSide, kSide, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    image.setDotsPerMeterX(PlatformFont::kPointDotsPerMeter);
    image.setDotsPerMeterY(PlatformFont::kPointDotsPerMeter);
    auto start = std::chrono::steady_clock::now();
    {
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(Qt::black);
        QColor const fill = ToQColor(PColor::Gray(16));
        for (int i = 0; i < kShown; ++i) {
            QRectF box = world.views[size_t(i)]->Frame();
            box.adjust(kMargin, kMargin, -kMargin, -kMargin);
            painter.fillRect(box, fill);
            painter.drawText(box, Qt::AlignLeft | Qt::TextSingleLine, world.names[size_t(i)]);
        }
    }
    benchmark::DoNotOptimize(image.constBits());
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

void BM_MapDrawPass(benchmark::State& state) {
    World& world = TheWorld();
    QFont font = PlxFontCache::Shared().Get("HelveticaNeue", kTitleSize, false, false)->font;
    double views = 0;
    double bare = 0;
    for (auto _ : state) {
        views += PaintItemViews(world);
        bare += PaintBare(world, font);
    }
    double passes = double(state.iterations());
    state.counters["item_views_ms"] = views / passes;
    state.counters["qpainter_ms"] = bare / passes;
    state.counters["ratio"] = views / bare;
}
BENCHMARK(BM_MapDrawPass)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The item-frame step of a layout pass: each shown note's record moves by one cell and its item
// view takes the record's frame, beside a plain loop computing the same frames from the notes'
// grid positions. Per note.
void BM_ItemFramesApplied(benchmark::State& state) {
    World& world = TheWorld();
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

// The host's whole layout pass (PlxMapLayout::UpdateLayout: records marked unused, the policy's
// Prepare, Layout and Finish placing every note from its Xpos, Ypos, Width and Height, item
// frames applied to the installed views, the layout reported) over a map of the same 10,000
// notes in a scroll area showing 2,048 x 2,048 points, beside a plain loop computing the same
// frames from the notes' positions. Each pass moves every note by one cell and back. Per note.
struct HostWorld {
    std::unique_ptr<Hypertext> document;
    Node* container = nullptr;
    std::unique_ptr<QScrollArea> area;
    PlxMap* map = nullptr;  // owned by the area
};

HostWorld& TheHostWorld() {
    static HostWorld* world = [] {
        TheWorld();  // the application and the title style
        bench::UseBenchPolicies(*TheWorld().style, kMargin * 2);
        auto* w = new HostWorld;
        w->document = std::make_unique<Hypertext>();
        Node* root = w->document->GetRoot();
        w->container = Node::Create("Map", root, root->YoungestSon(), 0, 0, false);
        double const unit = 32;  // points per map unit at the standard scale
        for (int i = 0; i < kNotes; ++i)
            bench::MakeNote(w->container, "Note " + std::to_string(i),
                            ((i % kPerRow) * kCell + kMargin) / unit,
                            ((i / kPerRow) * kCell + kMargin) / unit, (kCell - 2 * kMargin) / unit,
                            (kCell - 2 * kMargin) / unit);
        w->area = std::make_unique<QScrollArea>();
        w->map = bench::ShowMap(*w->area, w->document.get(), w->container, kSide, kSide);
        return w;
    }();
    return *world;
}

void BM_HostLayoutPass(benchmark::State& state) {
    HostWorld& world = TheHostWorld();
    auto* policy = dynamic_cast<bench::GridLayoutPolicy*>(world.map->GetLayoutPolicy());
    if (!policy) {
        state.SkipWithError("no layout policy");
        return;
    }
    double const scale = world.map->MapScale();
    std::vector<SRect> plain(kNotes);
    double shift = 0;
    double pass = 0;
    double bare = 0;
    for (auto _ : state) {
        shift = shift == 0 ? kCell : 0;
        auto start = std::chrono::steady_clock::now();
        std::size_t i = 0;
        for (Node* note = world.container->Son(); note; note = note->Brother(), ++i) {
            SRect frame = bench::GridLayoutPolicy::Body(NodeFacade(note), scale);
            frame.Offset(shift, 0);
            frame.Inflate(kMargin, kMargin);
            plain[i] = frame;
        }
        benchmark::DoNotOptimize(plain.data());
        auto middle = std::chrono::steady_clock::now();
        policy->SetShift(SPoint(shift, 0));
        world.map->MapLayout()->UpdateLayout();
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
