/*
 * Caches painted note bodies in a most-recent-first list with a hash index, and pictures of a body
 * laid over its shadow in a second list. Find returns a kept layer and marks it as latest. Make
 * paints and keeps a new one, dropping the oldest once the pixel budget is passed. Stack merges a
 * layer with the picture beneath it. Pointers from Find and Make point into the list, so they hold
 * only until that layer is evicted, replaced or cleared.
 */
#include "mapdraw/NoteBodyLayers.h"

#include <QPainter>

#include "platform/core/MainQueue.h"

namespace plx {

namespace {

// Widened before multiplying, so large sizes do not overflow int.
std::int64_t Pixels(QSize size) { return std::int64_t(size.width()) * size.height(); }

void Mix(std::size_t& seed, std::size_t value) {
    seed ^= value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
}

}  // namespace

// Hashes only some fields. Equality compares them all, so keys differing elsewhere merely collide.
std::size_t NoteBodyLayers::KeyHash::operator()(Key const& key) const {
    std::size_t seed = std::hash<std::string>()(key.shape);
    std::hash<double> const number;
    for (double d : {key.width, key.height, key.offsetX, key.offsetY, key.borderWidth})
        Mix(seed, number(d));
    for (std::uint64_t c : {key.colour, key.borderColour}) Mix(seed, std::hash<std::uint64_t>()(c));
    return seed;
}

NoteBodyLayers& NoteBodyLayers::Shared() {
    static NoteBodyLayers layers;
    return layers;
}

NoteBodyLayers::Kept const* NoteBodyLayers::Find(Key const& key) {
    platform::AssertMainThread();
    auto found = index_.find(key);
    if (found == index_.end()) return nullptr;
    // Splicing moves the node without copying, so the iterator in index_ stays valid.
    kept_.splice(kept_.begin(), kept_, found->second);
    ++reused_;
    return &*found->second;
}

NoteBodyLayers::Kept const* NoteBodyLayers::Make(Key const& key, QRect const& area,
                                                 std::function<void(QImage&)> const& paint) {
    platform::AssertMainThread();
    if (area.isEmpty() || Pixels(area.size()) > kLargestLayer) return nullptr;
    QImage image(area.size(), QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) return nullptr;
    image.fill(Qt::transparent);
    paint(image);
    ++made_;
    // An old layer under this key must go first: emplace would keep its iterator, and its pixels
    // would stay counted.
    if (auto old = index_.find(key); old != index_.end()) {
        pixels_ -= Pixels(old->second->image.size());
        kept_.erase(old->second);
        index_.erase(old);
    }
    pixels_ += Pixels(area.size());
    kept_.push_front(Kept{key, std::move(image), area.topLeft()});
    index_.emplace(key, kept_.begin());
    // The newest layer is never evicted, so the returned pointer is good.
    while (pixels_ > kKeptPixels && kept_.size() > 1) {
        pixels_ -= Pixels(kept_.back().image.size());
        index_.erase(kept_.back().key);
        kept_.pop_back();
    }
    return &kept_.front();
}

std::optional<NoteBodyLayers::Stacked> NoteBodyLayers::Stack(DevicePicture const& under,
                                                             Kept const& layer, QPoint pixel) {
    platform::AssertMainThread();
    if (under.image.isNull() || under.part.isEmpty() || layer.image.isNull()) return std::nullopt;
    // Only the distance between the two counts, so a note moved whole finds its picture again.
    StackKey const key{under.image.cacheKey(), under.part, layer.image.cacheKey(),
                       pixel - under.pixel};
    // Few looks come back on one map: a short list, searched from the latest.
    for (auto at = stacks_.begin(); at != stacks_.end(); ++at) {
        if (!(at->key == key)) continue;
        stacks_.splice(stacks_.begin(), stacks_, at);
        return Stacked{at->image, under.pixel + at->origin};
    }
    // Both in the shadow part's pixels.
    QRect const shadow(QPoint(0, 0), under.part.size());
    QRect const body(key.offset, layer.image.size());
    // A 100 by 80 shadow with a 90 by 70 body at (-3, -2) gives 103 by 82: the shadow is drawn at
    // (3, 2), the body at (0, 0).
    QRect const both = shadow | body;
    if (Pixels(both.size()) > kLargestLayer) return std::nullopt;
    QImage image(both.size(), QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) return std::nullopt;
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.drawImage(shadow.topLeft() - both.topLeft(), under.image, under.part);
        painter.drawImage(body.topLeft() - both.topLeft(), layer.image);
    }
    ++stacksMade_;
    stacks_.push_front(StackedKept{key, image, both.topLeft()});
    if (stacks_.size() > kKeptStacks) stacks_.pop_back();
    return Stacked{std::move(image), under.pixel + both.topLeft()};
}

void NoteBodyLayers::Clear() {
    stacks_.clear();
    index_.clear();
    kept_.clear();
    pixels_ = 0;
    made_ = 0;
    reused_ = 0;
    stacksMade_ = 0;
}

}  // namespace plx
