#pragma once

// Small antialiased polygons filled with a solid colour, kept as pictures once they repeat. A map
// fills an arrowhead for every link it draws, and the rasterizer's set-up costs far more than
// the few pixels each one covers; the links between notes in a row repeat the same arrowhead at
// the same fraction of a pixel over and over.
//
// The pictures draw exactly what filling draws. A polygon's corners are put on the rasterizer's
// own grid (1/64 of a pixel) first, every time it is filled here, whether from a picture or not:
// its coverage of each pixel then depends only on where it lies within its pixels, and a picture
// made on a clear image and blended over the target gives the target what the fill gives it.
//
// One for each thread (painting happens on the main thread; printing and exports may paint
// elsewhere).

#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <QPoint>
#include <QSize>
#include <QTransform>

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <unordered_set>

class QPainter;

namespace plx::platform {

class KeptFills {
public:
    // The largest polygon kept, in pixels, and how many corners it may have.
    static constexpr int kLargestSide = 48;
    static constexpr int kMostPoints = 12;
    // Pictures kept at once, and polygons remembered as seen once; each list starts again when
    // full.
    static constexpr std::size_t kKept = 128;
    static constexpr std::size_t kSeen = 1024;

    // A polygon as the rasterizer sees it: its corners in 1/64 pixel from `origin`, a whole pixel.
    struct Shape {
        struct Key {
            std::uint64_t colour = 0;  // QRgba64
            Qt::FillRule rule = Qt::OddEvenFill;
            int count = 0;  // entries used in `values`: a kind, then x and y, for each element
            std::array<std::int32_t, 3 * kMostPoints> values{};
            bool operator==(Key const& other) const;
        };
        Key key;
        QPoint origin;
        QSize size;
    };

    static KeptFills& ForThisThread();

    // The shape of `path` (in the coordinates that `toPixels`, a translation, takes to device
    // pixels), filled with `colour` by `rule`; none when it is not a small polygon.
    static std::optional<Shape> ShapeOf(QPainterPath const& path, QTransform const& toPixels,
                                        QColor const& colour, Qt::FillRule rule);

    // Fills the shape on a painter whose transformation takes device pixels to the device, with
    // its composition, opacity and clip as they stand: directly the first time, from a picture
    // made the second time and after.
    void Fill(QPainter& painter, Shape const& shape);

    void Clear();
    std::uint64_t PicturesMade() const { return picturesMade_; }

private:
    struct KeyHash {
        std::size_t operator()(Shape::Key const& key) const;
    };
    static QPainterPath PathOf(Shape const& shape);

    std::unordered_map<Shape::Key, QImage, KeyHash> kept_;
    std::unordered_set<Shape::Key, KeyHash> seen_;
    std::uint64_t picturesMade_ = 0;
};

}  // namespace plx::platform
