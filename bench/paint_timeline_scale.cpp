// The timeline's scale strip painted offscreen over ranges from ten days to a million years, in
// strips 1,000 and 10,000 points wide: the time of one strip should follow its width, not its
// range. Each case reports the grid tics it drew ("grid tics").

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>

#include <memory>

#include "OffscreenApplication.h"
#include "drawing/paint/DC.h"
#include "foundation/STime.h"
#include "views/timeline/PlxTimelineScale.h"

namespace {

using namespace plx;

// Range in days (arg 0) and strip width in points (arg 1).
void BM_ScaleStrip(benchmark::State& state) {
    bench::EnsureApplication<QGuiApplication>("bench_paint_timeline_scale");
    double const days = double(state.range(0));
    double const width = double(state.range(1));
    STime const first(3, 1, 2024);
    TimelineScaleSpan span;
    span.first = first;
    span.last = first.AddSeconds(days * 86400);
    span.xOutOfRange = 0;
    span.xStart = 0;
    span.margin = 10;
    span.width = width;
    QImage image(int(width) + 20, 48, QImage::Format_ARGB32_Premultiplied);
    PlxTimelineScale scale;
    scale.SetFrame(SRect(0, 0, width + 20, 48));
    scale.SetSpan(span);
    std::size_t tics = 0;
    for (auto _ : state) {
        std::unique_ptr<DC> dc = DC::For(&image);
        scale.SetDC(dc.get());
        scale.Draw(nullptr);
        scale.SetDC(nullptr);
        tics = scale.GridPositions().size();
    }
    state.counters["grid tics"] = double(tics);
}

// Ten days, ten years, a thousand years, a million years.
BENCHMARK(BM_ScaleStrip)
    ->ArgsProduct({{10, 3652, 365242, 365242500}, {1000, 10000}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
