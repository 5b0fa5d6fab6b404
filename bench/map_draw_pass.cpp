// One drawing pass of the item views of a map of 10,000 notes of which 1,000 are shown: each
// shown note's item view paints its box and title through the drawing framework (its policy
// paints through DC) into one offscreen image, beside a bare QPainter loop painting the same
// 1,000 boxes and titles into an image of the same size, in the same run. The counters report
// both times per pass and their ratio (item views / bare); the goal is at most 2. A second
// benchmark times the item-frame step of a layout pass per note.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFont>
#include <QImage>
#include <QPainter>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/StandInMapPolicies.h"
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
    std::shared_ptr<PStyle const> style;
    std::unique_ptr<StandInDrawingPolicy> policy;
    std::vector<std::unique_ptr<BenchItemView>> views;
    std::vector<QString> names;
};

World& TheWorld() {
    static World* world = [] {
        static int argc = 1;
        static char name[] = "bench_map_draw_pass";
        static char* argv[] = {name, nullptr};
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        new QApplication(argc, argv);
        auto* w = new World;
        w->document = std::make_unique<Hypertext>();
        w->style = PStyle::CreateStyleFor("HelveticaNeue", kTitleSize, PColor::Black(), {},
                                          Alignment::Left, 0);
        // The map's stand-in policy: a box in one colour and the title.
        w->policy =
            std::make_unique<StandInDrawingPolicy>(w->style, PColor::Gray(16), PColor::Gray(16));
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

}  // namespace
}  // namespace plx
