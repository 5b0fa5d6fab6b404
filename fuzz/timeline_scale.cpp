// A timeline's scale strip drawn over a range and geometry from bytes: moments from far past to
// far future (never included), any width, margin and area edges, any strip. Nothing may crash, the
// walk of tics must end within the strip's width, and every grid position must be a real number.
//
// Links plx_gui: it draws into a recording context.

#include <QGuiApplication>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "FuzzBytes.h"
#include "FuzzInterface.h"
#include "drawing/paint/RecordingDC.h"
#include "foundation/STime.h"
#include "views/timeline/PlxTimelineScale.h"

namespace {

using namespace plx;

// Seconds since 1970: a byte picks the size, from seconds to far beyond any calendar.
STime Moment(fuzz::FuzzBytes& bytes) {
    uint8_t const kind = bytes.Byte();
    if (kind % 16 == 0) return STime::Never();
    double const scale = std::pow(10.0, double(kind % 18));
    double const value = bytes.Number(1) * scale + bytes.Number(1);
    return std::isfinite(value) ? STime(value) : STime::Never();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    plx::fuzz::StartInterface<QGuiApplication>(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, size_t size) {
    fuzz::FuzzBytes bytes(data, size);
    TimelineScaleSpan span;
    span.first = Moment(bytes);
    span.last = Moment(bytes);
    span.xNoDate = bytes.Number(10);
    span.xOutOfRange = bytes.Number(10);
    span.xStart = bytes.Number(10);
    span.margin = bytes.Number(1);
    span.width = bytes.Number(50);
    double const right = std::min(bytes.Number(100), 20000.0);
    RecordingDC dc;
    PlxTimelineScale scale;
    scale.SetDC(&dc);
    scale.SetFrame(SRect(0, 552, right, 600));
    scale.SetSpan(span);
    scale.Draw(nullptr);
    std::vector<double> const& grid = scale.GridPositions();
    if (std::isfinite(right) && double(grid.size()) > std::max(0.0, right - span.xStart) + 16)
        std::abort();
    for (double x : grid)
        if (!std::isfinite(x)) std::abort();
    return 0;
}
