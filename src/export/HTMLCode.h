#pragma once

// A note's text with HTML tags anchored at character positions, written with the tags
// interleaved and properly nested.
//
// The text is cut into pieces that cover [0, End()) in order, without gaps or overlaps; every
// piece carries the tags written before its text (open tags) and after it (close tags). Tags are
// placed three ways:
// - Insert: an inline pair (a style run). It is repeated in every piece it covers, always as the
//   innermost pair there, so pairs that begin or end inside it close and reopen it.
// - Enclose: an enclosing pair (a link, a paragraph, a list). Its open tag is written once as the
//   outermost tag where the range begins, its close tag once as the outermost where it ends.
// - Add: one tag at one position (a picture, the truncation mark, a line break).
// All Insert calls for a text come before its first Enclose; an Insert after an Enclose would
// repeat the enclosing tags in both halves of every split.
//
// The pieces are kept in an ordered map rather than a tree of pieces, so that neither placing a
// tag nor writing the text recurses: a text of a hundred thousand style runs is converted on a
// worker queue's stack like any other. Positions are UTF-16 code units.
//
// A plain value for one conversion on one thread; no locks.

#include <cstdint>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "export/HTMLEncoder.h"

namespace plx {

class Node;

class HTMLMarkupTag {
public:
    // How a tag came to its piece; only inline tags are repeated when a piece is split.
    enum class Placement { kSingle, kInline, kEnclosing };

    HTMLMarkupTag(std::string text, int32_t position, bool open)
        : text_(std::move(text)), position_(position), open_(open) {}
    virtual ~HTMLMarkupTag() = default;
    HTMLMarkupTag(HTMLMarkupTag const&) = default;
    HTMLMarkupTag& operator=(HTMLMarkupTag const&) = default;
    HTMLMarkupTag(HTMLMarkupTag&&) = default;
    HTMLMarkupTag& operator=(HTMLMarkupTag&&) = default;

    virtual std::string const& AsString() const { return text_; }
    virtual int32_t GetPosition() const { return position_; }
    virtual void SetPosition(int32_t position) { position_ = position; }
    virtual bool IsOpenTag() const { return open_; }
    // How many characters right after the tag are left out of the output.
    virtual int32_t Skip() const { return skip_; }
    virtual void Skip(int32_t skip) { skip_ = skip; }

    Placement GetPlacement() const { return placement_; }
    void SetPlacement(Placement placement) { placement_ = placement; }

private:
    std::string text_;
    int32_t position_ = 0;
    bool open_ = false;
    int32_t skip_ = 0;
    Placement placement_ = Placement::kSingle;
};

// The tags written at one place, front first. A vector: the lists are short, and a deque per
// piece would cost a block of memory each.
class TagList {
public:
    void push_front(HTMLMarkupTag tag) { tags_.insert(tags_.begin(), std::move(tag)); }
    void push_back(HTMLMarkupTag tag) { tags_.push_back(std::move(tag)); }
    void clear() { tags_.clear(); }
    bool empty() const { return tags_.empty(); }
    size_t size() const { return tags_.size(); }
    std::vector<HTMLMarkupTag>::const_iterator begin() const { return tags_.begin(); }
    std::vector<HTMLMarkupTag>::const_iterator end() const { return tags_.end(); }
    HTMLMarkupTag const& front() const { return tags_.front(); }
    // The inline tags only, in order.
    TagList Inline() const;

    // Writes the text of each tag, front to back; answers the largest of init and the skips.
    int32_t Write(std::ostream& out, int32_t init) const;
    int32_t Write(std::string& out, int32_t init) const;

private:
    std::vector<HTMLMarkupTag> tags_;
};

class HTMLCode {
public:
    // Whether the text's characters are written as entities (a note's "HTMLEntities").
    enum class Entities { kAsWritten, kEncoded };

    HTMLCode(std::string const& text, Entities entities, HTMLEncoder::Markup markup);
    HTMLCode(std::u16string text, Entities entities, HTMLEncoder::Markup markup);
    HTMLCode(HTMLCode const&) = delete;
    HTMLCode& operator=(HTMLCode const&) = delete;
    virtual ~HTMLCode();

    // Converts only the first n positions (clamped to the text). Called once, right after
    // construction.
    void SetLast(int32_t n);
    int32_t End() const { return last_; }
    std::u16string const& Text() const { return *text_; }

    void Insert(HTMLMarkupTag const& open, HTMLMarkupTag const& close);
    void Enclose(HTMLMarkupTag const& open, HTMLMarkupTag const& close);
    // The flag is unused (false at every call).
    void Add(HTMLMarkupTag const& tag, bool flag = false);

    // With a note, the quote-HTML and entities flags are read again from its attributes.
    std::string ToHTML(Node const* note);
    std::string ToString(Node const* note) { return ToHTML(note); }

    // Cuts the piece that holds x in two at x (nothing when x is a boundary or outside). The new
    // left (SplitLeft) or right (SplitRight) piece has no tags.
    void SplitLeft(int32_t x);
    void SplitRight(int32_t x);
    // The pieces as [start, end) pairs, in order; for tests.
    std::vector<std::pair<int32_t, int32_t>> Pieces() const;

private:
    struct Piece {
        int32_t end = 0;
        TagList open;
        TagList close;
    };
    using Pieces_ = std::map<int32_t, Piece>;

    // The piece that holds position p (start <= p < end); end() when p is outside [0, last).
    Pieces_::iterator Holding(int32_t p);
    // Splits the piece holding x at x and answers the piece that now starts at x; the tags stay
    // with the left half, the right half is bare. end() when x is outside (0, last).
    Pieces_::iterator Cut(int32_t x);
    void WritePiece(std::string& out, int32_t start, Piece const& piece) const;

    std::shared_ptr<std::u16string const> text_;
    bool keepAmpersands_ = false;
    bool quoteHTML_ = false;
    bool entities_ = true;
    int32_t last_ = 0;
    Pieces_ pieces_;
};

}  // namespace plx
