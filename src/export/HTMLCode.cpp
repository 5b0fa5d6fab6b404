/*
 * Builds HTML by cutting a text at tag positions and writing the resulting pieces in map order.
 * Cut leaves a piece's tags on the left half, and Insert, Enclose and Add then copy or move them
 * so that the output stays nested. SetLast comes first because it expects a single piece, then the
 * inline pairs, then the enclosing ones. ToHTML changes no piece, but with a note it replaces the
 * two output flags.
 */
#include "export/HTMLCode.h"

#include <algorithm>

#include "export/HTMLEncoder.h"
#include "model/Node.h"
#include "platform/core/AttributedString.h"

namespace plx {

TagList TagList::Inline() const {
    TagList inlineTags;
    for (HTMLMarkupTag const& tag : tags_)
        if (tag.GetPlacement() == HTMLMarkupTag::Placement::kInline) inlineTags.push_back(tag);
    return inlineTags;
}

// Skips are not added up: tags that skip 1 and 3, with init 0, answer 3.
int32_t TagList::Write(std::string& out, int32_t init) const {
    int32_t skip = init;
    for (HTMLMarkupTag const& tag : tags_) {
        out += tag.AsString();
        skip = std::max(skip, tag.Skip());
    }
    return skip;
}

int32_t TagList::Write(std::ostream& out, int32_t init) const {
    std::string text;
    int32_t const skip = Write(text, init);
    out << text;
    return skip;
}

HTMLCode::HTMLCode(std::string const& text, Entities entities, HTMLEncoder::Markup markup)
    : HTMLCode(platform::Utf8ToUtf16(text), entities, markup) {}

HTMLCode::HTMLCode(std::u16string text, Entities entities, HTMLEncoder::Markup markup)
    : text_(std::make_shared<std::u16string const>(std::move(text))),
      quoteHTML_(markup == HTMLEncoder::Markup::kQuoted),
      entities_(entities == Entities::kEncoded),
      last_(static_cast<int32_t>(std::min<size_t>(text_->size(), INT32_MAX))) {
    // Even an empty text has one piece, [0, 0), so a tag added at position 0 has a place to go.
    pieces_[0].end = last_;
}

HTMLCode::~HTMLCode() = default;

void HTMLCode::SetLast(int32_t n) {
    // Beyond the text there is nothing to convert; a cut never lies past it.
    n = std::clamp<int32_t>(n, 0, static_cast<int32_t>(std::min<size_t>(text_->size(), INT32_MAX)));
    // Called on a fresh text: one piece. Pieces wholly past the cut go, the last one shrinks.
    pieces_.erase(pieces_.lower_bound(std::max(n, 1)), pieces_.end());
    if (pieces_.empty()) pieces_[0] = Piece{};
    // With n 0 the piece at 0 survives the erase, whose bound is at least 1, and becomes [0, 0).
    pieces_.rbegin()->second.end = n;
    last_ = n;
}

// The pieces leave no gaps, so the one before the first that starts past p holds p. With pieces at
// 0, 4 and 9, position 4 finds 9 and steps back to 4.
HTMLCode::Pieces_::iterator HTMLCode::Holding(int32_t p) {
    if (p < 0 || p >= last_) return pieces_.end();
    auto after = pieces_.upper_bound(p);
    return std::prev(after);
}

HTMLCode::Pieces_::iterator HTMLCode::Cut(int32_t x) {
    auto const holding = Holding(x);
    if (holding == pieces_.end()) return pieces_.end();
    // At a boundary nothing is split, and the piece answered still has its tags. Callers that go
    // on to fill the right half make sure first that x lies inside the piece.
    if (holding->first == x) return holding;
    Piece right;
    right.end = holding->second.end;
    holding->second.end = x;
    // Inserting into a map leaves its iterators valid, so a caller may go on using the left half.
    return pieces_.emplace_hint(std::next(holding), x, std::move(right));
}

void HTMLCode::SplitLeft(int32_t x) { Cut(x); }
void HTMLCode::SplitRight(int32_t x) { Cut(x); }

void HTMLCode::Insert(HTMLMarkupTag const& open, HTMLMarkupTag const& close) {
    int32_t const a = std::max(open.GetPosition(), 0);
    int32_t const b = std::min(close.GetPosition(), last_);
    // Only pieces that the range overlaps take part: an empty range, or one that merely touches
    // a piece, writes no empty pair.
    if (a >= b) return;
    HTMLMarkupTag openTag = open;
    HTMLMarkupTag closeTag = close;
    openTag.SetPlacement(HTMLMarkupTag::Placement::kInline);
    closeTag.SetPlacement(HTMLMarkupTag::Placement::kInline);
    // Never end() here, since 0 <= a < b <= last_.
    auto first = Holding(a);
    if (first->first < a) {
        // Both halves keep the tags of the piece they were.
        TagList const open0 = first->second.open;
        TagList const close0 = first->second.close;
        first = Cut(a);
        first->second.open = open0;
        first->second.close = close0;
    }
    // On a single piece [0, 10), a pair from 2 to 6 leaves [0, 2), [2, 6) and [6, 10), and only
    // the middle one gets it.
    for (auto piece = first; piece != pieces_.end() && piece->first < b; ++piece) {
        if (piece->second.end > b) {
            auto const right = Cut(b);
            // Copied before the new pair is added below, so the part past b keeps the older tags
            // only.
            right->second.open = piece->second.open;
            right->second.close = piece->second.close;
        }
        // Last among the open tags and first among the close tags makes the pair innermost: i
        // placed over b gives <b><i>text</i></b>.
        piece->second.open.push_back(openTag);
        piece->second.close.push_front(closeTag);
    }
}

void HTMLCode::Enclose(HTMLMarkupTag const& open, HTMLMarkupTag const& close) {
    int32_t const a = std::max(open.GetPosition(), 0);
    int32_t const b = std::min(close.GetPosition(), last_);
    if (a >= b) return;
    HTMLMarkupTag openTag = open;
    HTMLMarkupTag closeTag = close;
    openTag.SetPlacement(HTMLMarkupTag::Placement::kEnclosing);
    closeTag.SetPlacement(HTMLMarkupTag::Placement::kEnclosing);
    auto first = Holding(a);
    if (first->first < a) {
        // The left half keeps the open tags, this half the close tags: each stays at its place.
        auto const left = first;
        first = Cut(a);
        first->second.close = std::move(left->second.close);
        left->second.close.clear();
    }
    // In front of the tags already there, so of two ranges that begin together the one enclosed
    // later is the outer one.
    first->second.open.push_front(openTag);
    // Looked up by the last position inside the range, because the range may span many pieces or
    // end in the one just cut.
    auto last = Holding(b - 1);
    if (last->second.end > b) {
        auto const right = Cut(b);
        // The old close tags belong to the old end. With b over [0, 10), a link from 2 to 6 gives
        // <b>, two characters, <a>, four characters, </a>, four characters, </b>.
        right->second.close = std::move(last->second.close);
        last->second.close.clear();
    }
    last->second.close.push_back(closeTag);
}

void HTMLCode::Add(HTMLMarkupTag const& tag, bool) {
    int32_t const p = tag.GetPosition();
    if (p < 0 || pieces_.empty()) return;
    HTMLMarkupTag single = tag;
    single.SetPlacement(HTMLMarkupTag::Placement::kSingle);
    // A position at or past the end goes to the last piece. In a text of 5, a tag at 5 is written
    // after the text, while one at 6 is dropped below.
    auto piece = p >= last_ ? std::prev(pieces_.end()) : Holding(p);
    if (p == piece->first) {
        piece->second.open.push_back(std::move(single));
        return;
    }
    if (p == piece->second.end) {
        piece->second.close.push_back(std::move(single));
        return;
    }
    if (p > piece->second.end) return;
    // Every tag keeps its place: the close tags stood at the old end and go with the right
    // half; the style pairs go on past the added tag, which comes first on the right; pairs
    // that enclose the piece are written once, never repeated.
    auto const right = Cut(p);
    // With b over [0, 10), a br at 4 leaves <b>…</b> on the left and <br><b>…</b> on the right.
    right->second.close = std::move(piece->second.close);
    piece->second.close = right->second.close.Inline();
    right->second.open = piece->second.open.Inline();
    right->second.open.push_front(std::move(single));
}

void HTMLCode::WritePiece(std::string& out, int32_t start, Piece const& piece) const {
    int32_t const skip = piece.open.Write(out, 0);
    // A skip stays within its piece: [4, 6) with a skip of 3 starts at 7, so none of its text is
    // written, and the next piece still begins at 6. Skips of close tags are ignored.
    int32_t const from = start + std::max(skip, 0);
    if (from < piece.end) {
        std::u16string_view const units = std::u16string_view(*text_).substr(
            static_cast<size_t>(from), static_cast<size_t>(piece.end - from));
        if (entities_)
            HTMLEncoder::AppendEntityFiltered(
                out, units,
                keepAmpersands_ ? HTMLEscape::Ampersands::kKeepAll
                                : HTMLEscape::Ampersands::kKeepEntities,
                quoteHTML_ ? HTMLEncoder::Markup::kQuoted : HTMLEncoder::Markup::kInCodeOnly);
        else
            out += platform::Utf16ToUtf8(units);
    }
    piece.close.Write(out, 0);
}

std::string HTMLCode::ToHTML(Node const* note) {
    if (note) {
        quoteHTML_ = note->GetBoolean("HTMLQuoteHTML");
        entities_ = note->GetBoolean("HTMLEntities");
    }
    std::string out;
    out.reserve(text_->size() + text_->size() / 2);
    for (auto const& [start, piece] : pieces_) WritePiece(out, start, piece);
    return out;
}

std::vector<std::pair<int32_t, int32_t>> HTMLCode::Pieces() const {
    std::vector<std::pair<int32_t, int32_t>> spans;
    spans.reserve(pieces_.size());
    for (auto const& [start, piece] : pieces_) spans.emplace_back(start, piece.end);
    return spans;
}

}  // namespace plx
