#pragma once

// Note bodies kept as pictures. A plain note's body and border (its shape filled, the map's
// colour washed over the outline's edge, the shine and the border stroked) cost several clips and
// a wide stroke each time they are painted, while a map shows many notes that look the same. So
// the body is painted once into a transparent layer and the layer is drawn again while the same
// look comes back. The key holds everything that decides the layer's pixels: the shape and its
// numbers, the size, where the body falls within its device pixel, the colours, the bevel and
// the border; notes with anything else in their body (pictures, fills, patterns, dashes,
// transparency, charts, gradients) are painted directly.
//
// Main thread only.

#include <QImage>
#include <QPoint>
#include <QRect>

#include <cstdint>
#include <functional>
#include <list>
#include <optional>
#include <string>
#include <unordered_map>

#include "drawing/layout/DrawingPolicy.h"
#include "mapdraw/Shape.h"

namespace plx {

class NoteBodyLayers {
public:
    struct Key {
        std::string shape;
        std::string shapeName;
        std::string pattern;
        std::string borderColourName;
        std::string bevelName;
        Shape::Numbers numbers;  // only where the shape reads them
        double width = 0, height = 0;
        double offsetX = 0, offsetY = 0;  // within the device pixel
        double boundsLeft = 0, boundsTop = 0, boundsWidth = 0, boundsHeight = 0;  // from the body
        double border = 0, borderWidth = 0, scale = 0;
        int bevel = 0;
        std::uint64_t colour = 0, borderColour = 0, shapeBorderColour = 0, mapColour = 0;
        bool operator==(Key const&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(Key const& key) const;
    };

    // Layers kept, at most this many pixels together.
    static constexpr std::int64_t kKeptPixels = 4 * 1024 * 1024;
    static constexpr std::int64_t kLargestLayer = 256 * 1024;

    static NoteBodyLayers& Shared();

    // A layer and where its top-left pixel lies from the body's corner pixel.
    struct Kept {
        Key key;
        QImage image;
        QPoint origin;
    };

    // The kept layer of the key, or none.
    Kept const* Find(Key const& key);
    // A layer made by paint(QImage&) into a transparent image covering the area (pixels from the
    // body's corner pixel) and kept; none when it is too large to keep.
    Kept const* Make(Key const& key, QRect const& area, std::function<void(QImage&)> const& paint);

    // While off, every body is painted directly (to compare the two).
    void SetKeeping(bool keeping) { keeping_ = keeping; }
    bool Keeping() const { return keeping_; }

    // The layer over a part of another picture (the note's shadow, `under.part` drawn from
    // `under.pixel`), the layer's top-left at `pixel`, as one picture of both, and where its
    // top-left goes; kept while the two and their places stay the same. None when the two
    // together are too large to keep. Where the body is opaque, the one picture draws what
    // drawing the shadow and then the layer would, without blending the shadow beneath it.
    struct Stacked {
        QImage image;
        QPoint pixel;
    };
    std::optional<Stacked> Stack(DevicePicture const& under, Kept const& layer, QPoint pixel);

    int Made() const { return made_; }
    int Reused() const { return reused_; }
    int StacksMade() const { return stacksMade_; }
    void Clear();

private:
    // A stacked picture is told apart by its two pictures and their places, one from the other.
    struct StackKey {
        qint64 under = 0;
        QRect part;
        qint64 over = 0;
        QPoint offset;
        bool operator==(StackKey const&) const = default;
    };
    struct StackedKept {
        StackKey key;
        QImage image;
        QPoint origin;  // from the shadow part's pixel
    };
    static constexpr std::size_t kKeptStacks = 64;

    std::list<Kept> kept_;           // most recently used first
    std::list<StackedKept> stacks_;  // most recently used first
    std::unordered_map<Key, std::list<Kept>::iterator, KeyHash> index_;
    std::int64_t pixels_ = 0;
    int made_ = 0;
    int reused_ = 0;
    int stacksMade_ = 0;
    bool keeping_ = true;
};

}  // namespace plx
