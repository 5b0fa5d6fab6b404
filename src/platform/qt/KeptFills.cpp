/*
 * Fills small straight-edged polygons, drawing a repeated one from a stored picture. ShapeOf snaps
 * a path to the grid and splits it into a key, measured from a whole pixel, and the origin that
 * places it; Fill takes that result and looks the key up. A key moves from seen_ to kept_ on its
 * second fill, so it is in at most one of them. The direct fill and the picture both start from
 * PathOf, which rebuilds the polygon from the key alone, so they share the same snapped corners.
 */
#include "platform/qt/KeptFills.h"

#include <QPainter>
#include <QRgba64>

#include <algorithm>
#include <cmath>
#include <limits>

namespace plx::platform {

namespace {

// The rasterizer's grid: 1/64 of a pixel.
constexpr int kGrid = 64;
// Must stay the base-2 logarithm of kGrid: the pixel rounding shifts by this, while ShapeOf and
// PathOf scale by kGrid.
constexpr int kGridShift = 6;
// Beyond this, in pixels, a corner is not worth keeping a picture for (and could overflow).
constexpr double kFarthest = 1 << 24;

enum class Kind : std::int32_t { kMove = 0, kLine = 1 };

// The shift rounds towards minus infinity, which division would not: -1 gives pixel -1, not 0.
// CeilPixel negates around it, so 64 gives 1 and 65 gives 2.
std::int64_t FloorPixel(std::int64_t grid) { return grid >> kGridShift; }
std::int64_t CeilPixel(std::int64_t grid) { return -((-grid) >> kGridShift); }

}  // namespace

bool KeptFills::Shape::Key::operator==(Key const& other) const {
    return colour == other.colour && rule == other.rule && count == other.count &&
           std::equal(values.begin(), values.begin() + count, other.values.begin());
}

// Reads just the entries that operator== compares, so equal keys hash alike whatever lies past
// count.
std::size_t KeptFills::KeyHash::operator()(Shape::Key const& key) const {
    std::uint64_t hash = 14695981039346656037ull;
    auto const mix = [&hash](std::uint64_t value) {
        hash ^= value;
        hash *= 1099511628211ull;
    };
    mix(key.colour);
    mix(std::uint64_t(key.rule));
    for (int i = 0; i < key.count; ++i) mix(std::uint32_t(key.values[std::size_t(i)]));
    return std::size_t(hash);
}

KeptFills& KeptFills::ForThisThread() {
    thread_local KeptFills fills;
    return fills;
}

std::optional<KeptFills::Shape> KeptFills::ShapeOf(QPainterPath const& path,
                                                   QTransform const& toPixels,
                                                   QColor const& colour, Qt::FillRule rule) {
    int const elements = path.elementCount();
    // Only dx and dy are applied below, so a transform that scales or rotates has to be refused
    // here.
    if (elements < 3 || elements > kMostPoints || toPixels.type() > QTransform::TxTranslate)
        return std::nullopt;
    std::array<std::int64_t, 2 * kMostPoints> grid{};
    std::array<Kind, kMostPoints> kinds{};
    std::int64_t left = std::numeric_limits<std::int64_t>::max();
    std::int64_t top = left;
    std::int64_t right = std::numeric_limits<std::int64_t>::min();
    std::int64_t bottom = right;
    for (int i = 0; i < elements; ++i) {
        QPainterPath::Element const e = path.elementAt(i);
        if (e.type == QPainterPath::MoveToElement) {
            kinds[std::size_t(i)] = Kind::kMove;
        } else if (e.type == QPainterPath::LineToElement) {
            kinds[std::size_t(i)] = Kind::kLine;
        } else {
            return std::nullopt;
        }
        double const x = e.x + toPixels.dx();
        double const y = e.y + toPixels.dy();
        // Written as negated comparisons so that NaN is refused too. The bound also keeps grid
        // values within 2^24 * 64 = 2^30, which fits 32 bits.
        if (!(std::fabs(x) < kFarthest) || !(std::fabs(y) < kFarthest)) return std::nullopt;
        std::int64_t const gx = std::llround(x * kGrid);
        std::int64_t const gy = std::llround(y * kGrid);
        grid[std::size_t(2 * i)] = gx;
        grid[std::size_t(2 * i + 1)] = gy;
        left = std::min(left, gx);
        right = std::max(right, gx);
        top = std::min(top, gy);
        bottom = std::max(bottom, gy);
    }
    Shape shape;
    // The origin stays out of the key, so one picture serves every place with the same pixel
    // fraction: x = 10.3 rounds to 659, giving origin 10 and offset 19, and x = 110.3 rounds to
    // 7059, giving origin 110 and again offset 19.
    shape.origin = QPoint(int(FloorPixel(left)), int(FloorPixel(top)));
    // Every pixel an edge passes through, and one more that the coverage never reaches.
    shape.size = QSize(int(CeilPixel(right) - shape.origin.x() + 1),
                       int(CeilPixel(bottom) - shape.origin.y() + 1));
    if (shape.size.width() > kLargestSide || shape.size.height() > kLargestSide)
        return std::nullopt;
    shape.key.colour = colour.rgba64();
    shape.key.rule = rule;
    std::int64_t const dx = std::int64_t(shape.origin.x()) * kGrid;
    std::int64_t const dy = std::int64_t(shape.origin.y()) * kGrid;
    for (int i = 0; i < elements; ++i) {
        shape.key.values[std::size_t(3 * i)] = std::int32_t(kinds[std::size_t(i)]);
        shape.key.values[std::size_t(3 * i + 1)] = std::int32_t(grid[std::size_t(2 * i)] - dx);
        shape.key.values[std::size_t(3 * i + 2)] = std::int32_t(grid[std::size_t(2 * i + 1)] - dy);
    }
    shape.key.count = 3 * elements;
    return shape;
}

QPainterPath KeptFills::PathOf(Shape const& shape) {
    QPainterPath path;
    path.setFillRule(shape.key.rule);
    for (int i = 0; i < shape.key.count; i += 3) {
        QPointF const at(double(shape.key.values[std::size_t(i + 1)]) / kGrid,
                         double(shape.key.values[std::size_t(i + 2)]) / kGrid);
        if (Kind(shape.key.values[std::size_t(i)]) == Kind::kMove) {
            path.moveTo(at);
        } else {
            path.lineTo(at);
        }
    }
    return path;
}

void KeptFills::Fill(QPainter& painter, Shape const& shape) {
    if (auto const kept = kept_.find(shape.key); kept != kept_.end()) {
        painter.drawImage(shape.origin, kept->second);
        return;
    }
    QPainterPath const path = PathOf(shape);
    QColor const colour = QColor::fromRgba64(QRgba64::fromRgba64(shape.key.colour));
    // The erase asks and updates at once: 0 means a first sighting, 1 takes the key out of seen_
    // because it is about to enter kept_. A shape whose picture went when kept_ was emptied starts
    // over as unseen.
    if (seen_.erase(shape.key) == 0) {
        // Seen once: most shapes are never seen again, and a picture would cost them more.
        if (seen_.size() >= kSeen) seen_.clear();
        seen_.insert(shape.key);
        painter.fillPath(path.translated(shape.origin), colour);
        return;
    }
    QImage picture(shape.size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, and those around the polygon must be transparent for the
    // blend.
    picture.fill(Qt::transparent);
    {
        // The inner scope ends this painter before the picture is moved into kept_ and drawn.
        QPainter onPicture(&picture);
        onPicture.setRenderHint(QPainter::Antialiasing);
        onPicture.fillPath(path, colour);
    }
    if (kept_.size() >= kKept) kept_.clear();
    ++picturesMade_;
    painter.drawImage(shape.origin, kept_.emplace(shape.key, std::move(picture)).first->second);
}

void KeptFills::Clear() {
    // picturesMade_ is left alone, so it goes on counting across a clear.
    kept_.clear();
    seen_.clear();
}

}  // namespace plx::platform
