/*
 * Pairs a list ordered by use with a hash index whose keys point at the layouts the list owns.
 * Both change together: an index entry goes before its list node, or its key would dangle.
 */
#include "widgets/TextLayoutCache.h"

#include <QHashFunctions>
#include <QTextLayout>

#include "platform/core/MainQueue.h"

namespace plx {

LaidOutText::LaidOutText() = default;
LaidOutText::~LaidOutText() = default;
LaidOutText::LaidOutText(LaidOutText&&) noexcept = default;
LaidOutText& LaidOutText::operator=(LaidOutText&&) noexcept = default;

bool LaidOutText::SameInputs(LaidOutText const& other) const {
    return text == other.text && width == other.width && align == other.align &&
           lineSpacing == other.lineSpacing && maximumLineHeight == other.maximumLineHeight &&
           fills == other.fills && font == other.font;
}

std::size_t TextLayoutCache::Hash::operator()(LaidOutText const* text) const {
    // An unset measure hashes as -1; a clash costs only a comparison, since SameInputs decides.
    return qHashMulti(0, text->text, text->font, text->width, int(text->align), text->lineSpacing,
                      text->maximumLineHeight.value_or(-1.0), text->fills.value_or(-1.0));
}

// A capacity of 0 would drop each layout as soon as it is kept, so it becomes 1.
TextLayoutCache::TextLayoutCache(std::size_t capacity) : capacity_(capacity > 0 ? capacity : 1) {}

TextLayoutCache::~TextLayoutCache() = default;

std::shared_ptr<LaidOutText const> TextLayoutCache::Find(LaidOutText const& inputs) {
    platform::AssertMainThread();
    auto const found = index_.find(&inputs);
    if (found == index_.end()) return nullptr;
    // Splicing relinks the node without copying, so the iterator stored in the index stays valid.
    order_.splice(order_.begin(), order_, found->second);
    return *found->second;
}

void TextLayoutCache::Keep(std::shared_ptr<LaidOutText const> laidOut) {
    platform::AssertMainThread();
    if (!laidOut) return;
    if (auto const found = index_.find(laidOut.get()); found != index_.end()) {
        Order::iterator const kept = found->second;
        index_.erase(found);
        order_.erase(kept);
    }
    order_.push_front(std::move(laidOut));
    index_.emplace(order_.front().get(), order_.begin());
    // One call adds at most one entry, so dropping one restores the bound.
    if (index_.size() <= capacity_) return;
    index_.erase(order_.back().get());
    order_.pop_back();
}

}  // namespace plx
