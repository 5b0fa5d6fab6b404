#pragma once

// Where a link being dragged starts: the source note and the range of its text the link is
// anchored to. The range is read and written whole (a drag's tracker and the text pane may meet
// on it), never half-updated.

#include <atomic>
#include <cstdint>

namespace plx {

class Node;

// A range of a note's text in UTF-16 code units.
struct TextRange {
    std::uint32_t location = 0;
    std::uint32_t length = 0;
    friend bool operator==(TextRange const&, TextRange const&) = default;
};

class LinkAnchor {
public:
    LinkAnchor() = default;
    LinkAnchor(Node* source, TextRange span) : source_(source), span_(Pack(span)) {}
    LinkAnchor(LinkAnchor const& other) : source_(other.source_), span_(other.span_.load()) {}
    LinkAnchor& operator=(LinkAnchor const& other) {
        source_ = other.source_;
        span_.store(other.span_.load());
        return *this;
    }
    static LinkAnchor AnchorFor(Node* source, TextRange span) { return LinkAnchor(source, span); }

    Node* Source() const { return source_; }
    void SetSource(Node* source) { source_ = source; }
    TextRange Span() const { return Unpack(span_.load()); }
    void SetSpan(TextRange span) { span_.store(Pack(span)); }

private:
    static std::uint64_t Pack(TextRange r) {
        return (static_cast<std::uint64_t>(r.location) << 32) | r.length;
    }
    static TextRange Unpack(std::uint64_t v) {
        return {static_cast<std::uint32_t>(v >> 32), static_cast<std::uint32_t>(v)};
    }

    Node* source_ = nullptr;
    std::atomic<std::uint64_t> span_{0};
};

}  // namespace plx
