#pragma once

// Texts laid out for painting, kept by what they were laid out from: the text, the font, the
// alignment, the width, the line spacing and the tallest line, and the height a truncating field
// fills. The item views of a map are pooled and show another note each time they come into sight,
// so a field's own last layout rarely fits its next text; a name laid out once is found here
// instead of being laid out again. Bounded: past its capacity, the layout used least recently
// goes.
//
// Ownership: the cache and the fields that paint a layout share it, so a layout the cache lets go
// of stays whole for a field still painting it. Main thread only.

#include <cstddef>
#include <list>
#include <memory>
#include <optional>
#include <unordered_map>

#include <QFont>
#include <QRectF>
#include <QString>

class QTextLayout;

namespace plx {

// One text laid out, with what it was laid out from.
struct LaidOutText {
    LaidOutText();
    ~LaidOutText();
    LaidOutText(LaidOutText&&) noexcept;
    LaidOutText& operator=(LaidOutText&&) noexcept;

    // Whether `other` was laid out from the same text, font and measures.
    bool SameInputs(LaidOutText const& other) const;

    QString text;
    QFont font;
    Qt::Alignment align = Qt::AlignLeft;
    double width = 0;
    std::optional<double> maximumLineHeight;
    double lineSpacing = 0;
    // The height a truncating field fills; none for a field that lays out all its lines.
    std::optional<double> fills;
    std::unique_ptr<QTextLayout> layout;
    double height = 0;
    // What the lines cover, from the layout's origin: a field painted where nothing clips it to
    // its frame clips only a text that reaches out of it.
    QRectF lines;
};

class TextLayoutCache {
public:
    // Enough for every name a large window shows, several times over.
    static constexpr std::size_t kCapacity = 4096;

    explicit TextLayoutCache(std::size_t capacity = kCapacity);
    ~TextLayoutCache();
    TextLayoutCache(TextLayoutCache const&) = delete;
    TextLayoutCache& operator=(TextLayoutCache const&) = delete;

    // The layout kept for the inputs (`inputs`' own layout is not read); none when none is kept.
    std::shared_ptr<LaidOutText const> Find(LaidOutText const& inputs);
    // Keeps a layout, in place of one kept for the same inputs.
    void Keep(std::shared_ptr<LaidOutText const> laidOut);
    std::size_t Size() const { return index_.size(); }

private:
    struct Hash {
        std::size_t operator()(LaidOutText const* text) const;
    };
    struct Same {
        bool operator()(LaidOutText const* a, LaidOutText const* b) const {
            return a->SameInputs(*b);
        }
    };
    // Most recently used first.
    using Order = std::list<std::shared_ptr<LaidOutText const>>;

    std::size_t capacity_;
    Order order_;
    std::unordered_map<LaidOutText const*, Order::iterator, Hash, Same> index_;
};

}  // namespace plx
