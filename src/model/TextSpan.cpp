/*
 * Merges overlapping spans into their union, singly or within a bundle.
 */
#include "model/TextSpan.h"

#include <algorithm>

namespace plx {

bool TextSpan::Add(TextSpan const& other) {
    if (!Overlaps(other)) return false;
    // Both ends are worked out before start_ changes, because End() depends on it. Spans 2 to 5
    // and 5 to 9 give start 2, length 7.
    int32_t start = std::min(start_, other.start_);
    int32_t end = std::max(End(), other.End());
    start_ = start;
    length_ = uint32_t(end - start);
    flag_ = flag_ || other.flag_;
    return true;
}

void SpanBundle::Add(TextSpan const& span) {
    for (auto& held : spans_)
        if (held->Add(span)) return;
    spans_.push_back(std::make_unique<TextSpan>(span));
}

}  // namespace plx
