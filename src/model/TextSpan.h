#pragma once

// A stretch of a note's text: a start in UTF-16 code units (-1 for no anchor), a length and a
// flag. Link anchors are kept as spans.

#include <cstdint>
#include <memory>
#include <vector>

namespace plx {

class TextSpan {
public:
    TextSpan() = default;
    TextSpan(int32_t start, uint32_t length, bool flag)
        : start_(start), length_(length), flag_(flag) {}
    TextSpan(TextSpan const&) = default;
    TextSpan& operator=(TextSpan const&) = default;
    virtual ~TextSpan() = default;

    virtual int32_t Start() const { return start_; }
    // Signed on purpose: a span without anchor (-1) lies before every real position.
    virtual int32_t End() const { return int32_t(uint32_t(start_) + length_); }
    virtual uint32_t Length() const { return length_; }
    virtual void Set(int32_t start, uint32_t length, bool flag) {
        start_ = start;
        length_ = length;
        flag_ = flag;
    }
    virtual void SetStart(int32_t start) { start_ = start; }
    virtual void SetLength(uint32_t length) { length_ = length; }
    virtual void SetEnd(int32_t end) { length_ = end > start_ ? uint32_t(end - start_) : 0; }
    // Spans that only touch overlap.
    virtual bool Overlaps(TextSpan const& other) const {
        return start_ <= other.End() && End() >= other.start_;
    }
    // Becomes the union with an overlapping span; false (and unchanged) otherwise.
    virtual bool Add(TextSpan const& other);
    virtual bool GetFlag() const { return flag_; }
    virtual bool IsEmpty() const { return length_ == 0; }
    virtual bool IsBeforeSpan(int32_t p) const { return Start() > p; }
    virtual bool IsAfterSpan(int32_t p) const { return End() < p; }
    virtual bool IsInSpan(int32_t p) const { return !IsBeforeSpan(p) && !IsAfterSpan(p); }
    virtual bool empty() const { return IsEmpty(); }

    bool operator==(TextSpan const& o) const {
        return start_ == o.start_ && length_ == o.length_ && flag_ == o.flag_;
    }

private:
    int32_t start_ = -1;
    uint32_t length_ = 0;
    bool flag_ = false;
};

// Owns its spans; each added span is merged into the first held span it overlaps.
class SpanBundle {
public:
    SpanBundle() = default;
    SpanBundle(SpanBundle const&) = delete;
    SpanBundle& operator=(SpanBundle const&) = delete;
    virtual ~SpanBundle() = default;

    virtual void Add(TextSpan const& span);

    size_t size() const { return spans_.size(); }
    TextSpan const& operator[](size_t i) const { return *spans_[i]; }

private:
    std::vector<std::unique_ptr<TextSpan>> spans_;
};

}  // namespace plx
