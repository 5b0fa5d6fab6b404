#pragma once

// A computed count: its value is a number worked out from the note at every read (children,
// descendants, words, links …). One cached value serves every note: while the number stays the
// same, reads answer the same object and allocate nothing. A changed number retires the cached
// value; retired values stay alive until more than 100 have piled up, then the oldest 50 go to the
// document's pool, so a value read stays valid while at least 50 further changes follow, and for
// as long as a reader that retained it holds it.
//
// The small subclasses below each answer one number (DoGetValue); they serve this class only and
// share its files. "The original" is the note itself, or the note an alias stands for.
//
// Threads: reads come from the main thread and the agent queue, always under the note's model
// lock; the cache has a lock of its own because one declaration serves every note.

#include <cstdint>
#include <deque>
#include <mutex>

#include "attributes/ReadOnlyAttribute.h"
#include "attributes/ValueRef.h"

namespace plx {

class CachedAttribute : public ReadOnlyAttribute {
public:
    static constexpr std::size_t kRetiredLimit = 100;
    static constexpr std::size_t kReclaimed = 50;

    using ReadOnlyAttribute::ReadOnlyAttribute;

    Value const* ValueFor(Node const* note) const override;
    // The number the declaration stands for; 0 here.
    virtual int32_t DoGetValue(Node const* note) const;

    // For tests: how many retired values are waiting.
    std::size_t RetiredCount() const;

private:
    mutable std::mutex mutex_;
    // The registry goes with its document, so nobody reads these once the declaration goes.
    mutable ValueRef cached_;
    mutable std::deque<ValueRef> retired_;
};

// The original's children that are not adornments.
class ChildCountAttribute : public CachedAttribute {
public:
    using CachedAttribute::CachedAttribute;
    int32_t DoGetValue(Node const* note) const override;
};

// The original's children that are adornments.
class AdornmentCountAttribute : public CachedAttribute {
public:
    using CachedAttribute::CachedAttribute;
    int32_t DoGetValue(Node const* note) const override;
};

// Every note below the original that is not an adornment (notes inside adornments count).
class DescendantCountAttribute : public CachedAttribute {
public:
    using CachedAttribute::CachedAttribute;
    int32_t DoGetValue(Node const* note) const override;
};

// The note's running number in tree order (Node::GetOutlineOrder).
class OutlineOrderAttribute : public CachedAttribute {
public:
    using CachedAttribute::CachedAttribute;
    int32_t DoGetValue(Node const* note) const override;
};

// Steps from the note up to the root: the root 0, a top-level note 1.
class OutlineDepthAttribute : public CachedAttribute {
public:
    using CachedAttribute::CachedAttribute;
    int32_t DoGetValue(Node const* note) const override;
};

// 1 plus the note's elder brothers.
class SiblingOrderAttribute : public CachedAttribute {
public:
    using CachedAttribute::CachedAttribute;
    int32_t DoGetValue(Node const* note) const override;
};

class InboundLinksAttribute : public CachedAttribute {
public:
    using CachedAttribute::CachedAttribute;
    int32_t DoGetValue(Node const* note) const override;
};

class OutboundLinksAttribute : public CachedAttribute {
public:
    using CachedAttribute::CachedAttribute;
    int32_t DoGetValue(Node const* note) const override;
};

class WebLinksAttribute : public CachedAttribute {
public:
    using CachedAttribute::CachedAttribute;
    int32_t DoGetValue(Node const* note) const override;
};

class TextLinksAttribute : public CachedAttribute {
public:
    using CachedAttribute::CachedAttribute;
    int32_t DoGetValue(Node const* note) const override;
};

class PlainLinksAttribute : public CachedAttribute {
public:
    using CachedAttribute::CachedAttribute;
    int32_t DoGetValue(Node const* note) const override;
};

// Bytes of UTF-8 of the original's plain text.
class TextLengthAttribute : public CachedAttribute {
public:
    using CachedAttribute::CachedAttribute;
    int32_t DoGetValue(Node const* note) const override;
};

// Words of the original's plain text.
class WordCountAttribute : public CachedAttribute {
public:
    using CachedAttribute::CachedAttribute;
    int32_t DoGetValue(Node const* note) const override;
};

// Attachments of the original's styled text.
class ImageCountAttribute : public CachedAttribute {
public:
    using CachedAttribute::CachedAttribute;
    int32_t DoGetValue(Node const* note) const override;
};

}  // namespace plx
