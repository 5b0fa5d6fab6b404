/*
 * Makes blurred, tinted shadow layers and reuses recent ones. On a miss, Start picks a kept slot
 * or the scratch image and clears it, the caller paints into it, Finish blurs and tints it, and
 * Draw copies it out; Release comes last because the layer may lie in the scratch memory it frees.
 * A hit in Find goes straight to Draw. BlurAlpha keeps its buffers and table of averages between
 * calls.
 */
#include "platform/qt/ShadowLayers.h"

#include <algorithm>
#include <cmath>

namespace plx::platform {

namespace {

// Widened before multiplying, so large sizes do not overflow int.
std::int64_t LayerPixels(QSize size) { return std::int64_t(size.width()) * size.height(); }

// Exactly equal, element by element: a kept layer is only right for the very same numbers.
bool SameNumbers(QTransform const& a, QTransform const& b) {
    return a.m11() == b.m11() && a.m12() == b.m12() && a.m13() == b.m13() && a.m21() == b.m21() &&
           a.m22() == b.m22() && a.m23() == b.m23() && a.m31() == b.m31() && a.m32() == b.m32() &&
           a.m33() == b.m33();
}

}  // namespace

bool ShadowLayers::FilledRect::operator==(FilledRect const& other) const {
    return SameNumbers(toLayer, other.toLayer) && rect == other.rect && fill == other.fill &&
           hints == other.hints;
}

ShadowLayers& ShadowLayers::ForThisThread() {
    thread_local ShadowLayers layers;
    return layers;
}

// The memory only grows here, and the image is a view of its front part. Growing can move the
// memory, so the view is rebuilt when the address differs as well as when the size does.
void ShadowLayers::Pixels::Wrap(QSize size) {
    std::size_t const count = std::size_t(LayerPixels(size));
    if (memory.size() < count) memory.resize(count);
    if (image.size() == size && image.constBits() == reinterpret_cast<uchar*>(memory.data()))
        return;
    image = QImage(reinterpret_cast<uchar*>(memory.data()), size.width(), size.height(),
                   qsizetype(size.width()) * 4, QImage::Format_ARGB32_Premultiplied);
}

QImage const* ShadowLayers::Find(Look const& look, FilledRect const* caster) {
    if (!caster) return nullptr;
    for (Kept& kept : kept_) {
        if (kept.look == look && kept.caster == *caster) {
            kept.lastUse = ++uses_;
            ++reused_;
            return &kept.pixels.image;
        }
    }
    return nullptr;
}

QImage& ShadowLayers::Start(Look const& look, FilledRect const* caster) {
    ++made_;
    Pixels* pixels = &scratch_;
    // The limit is inclusive: 512 by 512 is 262144 pixels and is kept, while 512 by 513 goes to
    // scratch.
    if (caster && LayerPixels(look.size) <= kKeptPixels) {
        Kept* slot = nullptr;
        kept_.reserve(kKeptLayers);  // layers handed out stay where they are
        if (int(kept_.size()) < kKeptLayers) {
            slot = &kept_.emplace_back();
        } else {
            // The slots are all taken, so the one unused for longest is overwritten, along with
            // its key. Find and Start stamp from one counter, so the stamps show the order of use.
            slot = &*std::min_element(kept_.begin(), kept_.end(), [](Kept const& a, Kept const& b) {
                return a.lastUse < b.lastUse;
            });
        }
        slot->look = look;
        slot->caster = *caster;
        slot->lastUse = ++uses_;
        pixels = &slot->pixels;
    }
    pixels->Wrap(look.size);
    // Reused memory still holds an earlier shadow, which would show through the new one.
    pixels->image.fill(Qt::transparent);
    return pixels->image;
}

void ShadowLayers::Finish(QImage& layer, Look const& look) {
    // Blurring leaves black with the blurred alpha; SourceIn then puts in the colour scaled by
    // that alpha, so 128 under a half-transparent colour ends near 64.
    BlurAlpha(layer, look.blur);
    QPainter tint(&layer);
    tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
    tint.fillRect(layer.rect(), look.colour);
}

void ShadowLayers::Draw(QPainter& onto, QPointF const& at, QImage const& layer) {
    onto.save();
    onto.resetTransform();
    onto.drawImage(at, layer);
    onto.restore();
}

void ShadowLayers::Release() {
    // Both sizes count pixels: memory has one element for each and alpha_ one byte.
    if (std::int64_t(scratch_.memory.size()) <= kScratchPixels &&
        std::int64_t(alpha_.size()) <= kScratchPixels)
        return;
    scratch_ = Pixels();
    alpha_ = {};
    out_ = {};
    sums_ = {};
}

void ShadowLayers::Clear() {
    kept_.clear();
    scratch_ = Pixels();
    alpha_ = {};
    out_ = {};
    sums_ = {};
    average_ = {};
    averageWindow_ = 0;
    made_ = 0;
    reused_ = 0;
}

// Each pass keeps a running sum of its window, the edge values standing in beyond the ends; the
// columns are summed row by row, all at once, so the image is read in memory order, and the
// averages come from a table instead of a division each.
void ShadowLayers::BlurAlpha(QImage& image, double blur) {
    // A blur of 10 gives radius 3 and a window of 7. Below 1.5 the radius is 0 and the image,
    // colours included, is left alone.
    int radius = int(std::lround(blur / 3.0));
    if (radius < 1) return;
    int const w = image.width();
    int const h = image.height();
    if (w <= 0 || h <= 0) return;
    std::size_t const size = std::size_t(w) * std::size_t(h);
    if (alpha_.size() < size) {
        alpha_.resize(size);
        out_.resize(size);
    }
    std::uint8_t* alpha = alpha_.data();
    std::uint8_t* out = out_.data();
    for (int y = 0; y < h; ++y) {
        auto const* line = reinterpret_cast<QRgb const*>(image.constScanLine(y));
        std::uint8_t* to = alpha + std::size_t(y) * w;
        for (int x = 0; x < w; ++x) to[x] = std::uint8_t(qAlpha(line[x]));
    }
    int const window = 2 * radius + 1;
    if (averageWindow_ != window) {
        // The largest sum is 255 times the window, hence the extra entry for it; at that sum the
        // average is 255, so opaque areas stay opaque.
        average_.resize(std::size_t(255 * window + 1));
        for (std::size_t sum = 0; sum < average_.size(); ++sum)
            average_[sum] = std::uint8_t(int(sum) / window);
        averageWindow_ = window;
    }
    std::uint8_t const* average = average_.data();
    // With radius 1 the row 0 0 90 0 starts with sum 0 and becomes 0 30 30 30: the last pixel sees
    // 90, 0 and the edge 0 again.
    auto rows = [&] {
        for (int y = 0; y < h; ++y) {
            std::uint8_t const* in = alpha + std::size_t(y) * w;
            std::uint8_t* to = out + std::size_t(y) * w;
            int sum = 0;
            for (int k = -radius; k <= radius; ++k) sum += in[std::clamp(k, 0, w - 1)];
            for (int x = 0; x < w; ++x) {
                to[x] = average[sum];
                sum += in[std::min(x + radius + 1, w - 1)];
                sum -= in[std::max(x - radius, 0)];
            }
        }
        // The swap reaches the outer pointers, so alpha names the newest result for the next pass
        // and for the final copy.
        std::swap(alpha, out);
    };
    if (sums_.size() < std::size_t(w)) sums_.resize(std::size_t(w));
    int* sums = sums_.data();
    auto columns = [&] {
        std::fill(sums, sums + w, 0);
        for (int k = -radius; k <= radius; ++k) {
            std::uint8_t const* in = alpha + std::size_t(std::clamp(k, 0, h - 1)) * w;
            for (int x = 0; x < w; ++x) sums[x] += in[x];
        }
        for (int y = 0; y < h; ++y) {
            std::uint8_t* to = out + std::size_t(y) * w;
            std::uint8_t const* entering = alpha + std::size_t(std::min(y + radius + 1, h - 1)) * w;
            std::uint8_t const* leaving = alpha + std::size_t(std::max(y - radius, 0)) * w;
            for (int x = 0; x < w; ++x) {
                to[x] = average[sums[x]];
                sums[x] += entering[x] - leaving[x];
            }
        }
        std::swap(alpha, out);
    };
    for (int round = 0; round < 3; ++round) {
        rows();
        columns();
    }
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        std::uint8_t const* from = alpha + std::size_t(y) * w;
        for (int x = 0; x < w; ++x) line[x] = qRgba(0, 0, 0, from[x]);
    }
}

}  // namespace plx::platform
