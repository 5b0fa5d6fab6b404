#pragma once

// The blurred, tinted layers that the graphics context draws its shadows from.
//
// A shadow is made by painting what casts it into a transparent layer, blurring the layer's
// alpha and tinting it with the shadow's colour. Made afresh each time, every shadow allocates
// its layer and blur buffers, touches their new pages and frees them again, which costs many
// times the painting itself; a map casts the same shadow under every container of a size. So the
// memory is kept between shadows, and a layer whose caster is described exactly (a filled
// rectangle, its transformation into the layer, its colour and the painter's hints) is kept too
// and drawn again while the same caster, size, blur and colour come back. What a kept layer
// draws is what making it again would draw, pixel for pixel: everything that decides its pixels
// is in its key.
//
// One set of layers per thread, so no lock is needed; painting is on the main thread.

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QTransform>

#include <cstdint>
#include <vector>

namespace plx::platform {

class ShadowLayers {
public:
    // How the layer looks once made: its size in device pixels, the blur asked for and the
    // shadow's colour.
    struct Look {
        QSize size;
        double blur = 0;
        QColor colour;
        bool operator==(Look const&) const = default;
    };
    // A rectangle filled with a solid colour, under a transformation from its coordinates into
    // the layer's pixels, with the painter's render hints.
    struct FilledRect {
        QTransform toLayer;
        QRectF rect;
        QColor fill;
        QPainter::RenderHints hints;
        bool operator==(FilledRect const& other) const;
    };

    // Layers kept for reuse, and the largest layer kept (in pixels); larger ones are made
    // each time in memory that is given back at once.
    static constexpr int kKeptLayers = 16;
    static constexpr std::int64_t kKeptPixels = 256 * 1024;
    // Scratch memory kept for shadows that are not reused, at most this many pixels.
    static constexpr std::int64_t kScratchPixels = 2048 * 1024;

    static ShadowLayers& ForThisThread();

    // Draws the shadow onto the painter with its top-left corner at `at` (device pixels, the
    // painter's transformation set aside). paint(QPainter&) draws the caster into the layer;
    // it is called only when the layer has to be made. With a caster the layer is kept for the
    // next shadow of the same caster and look.
    template <typename Paint>
    void Cast(QPainter& onto, QPointF const& at, Look const& look, FilledRect const* caster,
              Paint const& paint) {
        if (look.size.isEmpty()) return;
        if (QImage const* kept = Find(look, caster)) {
            Draw(onto, at, *kept);
            return;
        }
        QImage& layer = Start(look, caster);
        {
            QPainter painter(&layer);
            paint(painter);
        }
        Finish(layer, look);
        Draw(onto, at, layer);
        Release();
    }

    // How many layers were made and how many were drawn again, for tests and benchmarks.
    int Made() const { return made_; }
    int Reused() const { return reused_; }
    // Forgets the kept layers, gives back all memory and counts from nothing again.
    void Clear();

    // Blurs the alpha of a premultiplied image in place with three box passes each way, which
    // comes close to a Gaussian of the given blur; the colour becomes black.
    void BlurAlpha(QImage& image, double blur);

private:
    struct Pixels {
        std::vector<std::uint32_t> memory;
        QImage image;  // over memory
        void Wrap(QSize size);
    };
    struct Kept {
        Look look;
        FilledRect caster;
        Pixels pixels;
        std::uint64_t lastUse = 0;
    };

    QImage const* Find(Look const& look, FilledRect const* caster);
    // A transparent layer of the look's size, kept or scratch.
    QImage& Start(Look const& look, FilledRect const* caster);
    void Finish(QImage& layer, Look const& look);
    static void Draw(QPainter& onto, QPointF const& at, QImage const& layer);
    // Gives back scratch memory beyond what is kept.
    void Release();

    std::vector<Kept> kept_;
    std::uint64_t uses_ = 0;
    Pixels scratch_;
    // The blur's buffers and its table of averages, for the window it was made for.
    std::vector<std::uint8_t> alpha_;
    std::vector<std::uint8_t> out_;
    std::vector<int> sums_;
    std::vector<std::uint8_t> average_;
    int averageWindow_ = 0;
    int made_ = 0;
    int reused_ = 0;
};

}  // namespace plx::platform
