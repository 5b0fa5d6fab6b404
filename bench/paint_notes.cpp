// Painting 10,000 note boxes (rounded rectangle, fill, frame, two-line title) into a 4,000 x
// 4,000 offscreen image through the drawing framework (DC, SRect, PText), beside a bare QPainter
// loop drawing the same rectangles and text into an image of the same size, in the same run.
// Each iteration paints all the notes both ways; the counters report both times per pass and
// their ratio (framework / bare).

#include <benchmark/benchmark.h>

#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "OffscreenApplication.h"
#include "drawing/paint/DC.h"
#include "drawing/paint/Offscreen.h"
#include "drawing/paint/PColorDrawing.h"
#include "drawing/paint/PText.h"
#include "drawing/paint/PlatformFont.h"
#include "drawing/paint/PlxFontCache.h"
#include "drawing/paint/QtGeometry.h"
#include "drawing/paint/SRectDrawing.h"
#include "graphics/PColor.h"
#include "graphics/PStyle.h"
#include "graphics/SRect.h"

namespace plx {
namespace {

// Lays out a grid of notes once, then has two painters draw that same list, each into a new image
// of its own. Each painter times itself and returns milliseconds, leaving the creation of its
// image out; the benchmark adds the times up and reports averages and their ratio. The application
// object must exist before any font is fetched or text painted, so it is made first.
constexpr int kSide = 4000;
constexpr int kPerRow = 100;
// 4,000 / 100 = 40 units a cell, and a hundred rows of a hundred fill the square image exactly.
constexpr int kCell = kSide / kPerRow;
constexpr double kRadius = 4;
constexpr double kTitleSize = 8;

// The title is kept both as std::string and as QString, so the bare loop is not charged for a
// conversion.
struct Note {
    SRect box;
    SRect title;
    std::string text;
    QString qtext;
    PColor fill;
};

std::vector<Note> const& Notes() {
    static std::vector<Note> notes = [] {
        std::vector<Note> made;
        for (int i = 0; i < kPerRow * kPerRow; ++i) {
            // Column from the remainder, row from the whole division. Note 205 is in column 5 of
            // row 2: x = 200, y = 80, its box runs from 202, 82 to 238, 118, and its title is 2
            // further in on each side.
            double x = (i % kPerRow) * kCell;
            double y = (i / kPerRow) * kCell;
            Note note;
            note.box = SRect(x + 2, y + 2, x + kCell - 2, y + kCell - 2);
            note.title = note.box;
            note.title.Inset(2, 2);
            note.text = "Note " + std::to_string(i) + "\nsecond";
            note.qtext = QString::fromStdString(note.text);
            // Three grays in turn, so the fill changes with every note and neither painter can
            // keep one brush.
            note.fill = PColor::Gray(16 + i % 3);
            made.push_back(note);
        }
        return made;
    }();
    return notes;
}

void EnsureApplication() { bench::EnsureApplication<QGuiApplication>("bench_paint_notes"); }

double PaintWithFramework(PStyle const& style) {
    Offscreen offscreen(SRect(0, 0, kSide, kSide));
    auto start = std::chrono::steady_clock::now();
    {
        // The inner block destroys the DC before Finish is called on the image it draws into.
        std::unique_ptr<DC> dc = offscreen.CreateDC();
        paint::Stroke(dc.get(), PColor::Gray(19));
        dc->PenSize(1);
        for (Note const& note : Notes()) {
            paint::Fill(dc.get(), note.fill);
            paint::PaintRounded(dc.get(), note.box, kRadius);
            paint::FrameRounded(dc.get(), note.box, kRadius);
            PText(note.text).Draw(dc.get(), Alignment::Left, style, note.title);
        }
    }
    // Finish is still inside the timed span.
    offscreen.Finish();
    benchmark::DoNotOptimize(offscreen.Image().constBits());
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

double PaintWithQPainter(QFont const& font) {
    QImage image(kSide, kSide, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined contents, so it is cleared before painting.
    image.fill(Qt::transparent);
    // Qt sizes point-based fonts by the image's resolution, so this is set before the painter
    // opens.
    image.setDotsPerMeterX(PlatformFont::kPointDotsPerMeter);
    image.setDotsPerMeterY(PlatformFont::kPointDotsPerMeter);
    auto start = std::chrono::steady_clock::now();
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setPen(QPen(ToQColor(PColor::Gray(19)), 1));
        painter.setFont(font);
        for (Note const& note : Notes()) {
            QRectF box = ToQRectF(note.box);
            painter.setBrush(ToQColor(note.fill));
            painter.drawRoundedRect(box, kRadius, kRadius);
            // QPainter uses one pen for frames and text, so it turns black for the title and gray
            // again afterwards. Without the second change, every box after the first would have a
            // black frame.
            painter.setPen(Qt::black);
            painter.drawText(ToQRectF(note.title), Qt::TextWordWrap, note.qtext);
            painter.setPen(QPen(ToQColor(PColor::Gray(19)), 1));
        }
    }
    benchmark::DoNotOptimize(image.constBits());
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

void BM_PaintNotes(benchmark::State& state) {
    EnsureApplication();
    auto style = PStyle::CreateStyleFor("HelveticaNeue", kTitleSize, PColor::Black(), {},
                                        Alignment::Left, 0);
    QFont font = PlxFontCache::Shared().Get("HelveticaNeue", kTitleSize, false, false)->font;
    // Builds the list now; otherwise the first framework pass would build it after starting its
    // clock.
    Notes();
    double framework = 0;
    double bare = 0;
    for (auto _ : state) {
        // Both painters run in each iteration, so their sums cover the same number of passes and
        // the ratio needs no division by it.
        framework += PaintWithFramework(*style);
        bare += PaintWithQPainter(font);
    }
    double passes = double(state.iterations());
    state.counters["framework_ms"] = framework / passes;
    state.counters["qpainter_ms"] = bare / passes;
    state.counters["ratio"] = framework / bare;
}
BENCHMARK(BM_PaintNotes)->Unit(benchmark::kMillisecond)->MinTime(5.0);

}  // namespace
}  // namespace plx
