/*
 * Splits text at matches of a regular expression and reports the pieces as strings, byte ranges or
 * UTF-16 ranges. Enumerate is the core: it searches the rest of the text again and again through
 * IndexOfDelimiter, hands each piece to a block and keeps what follows in remainder_. Counting and
 * range lookup are blocks run over data_. Searches overwrite the stored match lengths, so a caller
 * must read them before the next search.
 */
#include "import/Chunker.h"

#include "foundation/Utf8.h"
#include "platform/core/MainQueue.h"

namespace plx {

namespace {

// Bytes in the UTF-8 sequence that starts with this byte; 1 for a byte that starts none.
size_t SequenceLength(unsigned char lead) {
    // Bytes that cannot start a valid sequence, such as 0xC0 or 0xF5, fall through to 1, so a scan
    // over malformed text still advances.
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    if (lead >= 0xE0) return lead <= 0xEF ? 3 : 1;
    if (lead >= 0xC2) return 2;
    return 1;
}

}  // namespace

Chunker::Chunker() : delim_("\xE2\x80\xA2") {}

void Chunker::WithText(std::string const& text, std::string const& delimiter) {
    platform::AssertMainThread();
    if (text == data_ && delimiter == delim_) return;
    data_ = text;
    delim_ = delimiter;
}

boost::regex const* Chunker::Pattern() {
    // A failed compilation is remembered too: pattern_ stays empty and the expression is not tried
    // again until the delimiter changes.
    if (!compiled_ || compiledFor_ != delim_) {
        compiled_ = true;
        compiledFor_ = delim_;
        pattern_.reset();
        try {
            pattern_.emplace(delim_, boost::regex::perl);
        } catch (std::exception const&) {
            pattern_.reset();
        }
    }
    return pattern_ ? &*pattern_ : nullptr;
}

int64_t Chunker::IndexOfDelimiter(std::string_view text) {
    // This return comes before the reset, so an empty text leaves the previous match lengths in
    // place.
    if (text.empty()) return -1;
    boost::regex const* pattern = Pattern();
    matchLength_ = 0;
    unicodeMatchLength_ = 0;
    if (!pattern) return -1;
    char const* const begin = text.data();
    char const* const end = begin + text.size();
    char const* from = begin;
    try {
        while (from <= end) {
            boost::cmatch match;
            // After the first round there is a character before from, and this flag lets anchors
            // and word boundaries take it into account.
            auto flags = from == begin ? boost::match_default : boost::match_prev_avail;
            if (!boost::regex_search(from, end, match, *pattern, flags)) return -1;
            if (match.length(0) > 0) {
                int64_t offset = match[0].first - begin;
                matchLength_ = match.length(0);
                unicodeMatchLength_ =
                    Utf16Length(std::string_view(match[0].first, size_t(matchLength_)));
                return offset;
            }
            // Nothing was matched: search again one character after the empty match.
            char const* at = match[0].first;
            if (at >= end) return -1;
            // Stepping over a whole sequence avoids resuming inside a character, and the minimum
            // stops a truncated one from passing the end. For x* on "abxx", the empty matches at 0
            // and 1 are skipped and the answer is 2.
            from = at + std::min<size_t>(SequenceLength(static_cast<unsigned char>(*at)),
                                         size_t(end - at));
        }
    } catch (std::exception const&) {
        // A search too complex to finish counts as no match.
        matchLength_ = 0;
        unicodeMatchLength_ = 0;
    }
    return -1;
}

int64_t Chunker::DelimiterLength(int64_t) const { return matchLength_; }

void Chunker::Enumerate(std::string_view text, Block const& block) {
    std::string_view rest = text;
    remainder_.clear();
    bool stop = false;
    int64_t p = IndexOfDelimiter(rest);
    while (p >= 0 && !stop) {
        // Saved before the block runs, because a search made there would replace matchLength_.
        size_t m = size_t(matchLength_);
        std::string chunk(rest.substr(0, size_t(p) + (deleteDelimiter_ ? 0 : m)));
        block(p, chunk, stop);
        // Matches are never empty, so rest shrinks each round and the loop ends. Splitting "a,b,c"
        // at a comma passes "a" and "b", each with p = 1, and leaves "c".
        rest.remove_prefix(size_t(p) + m);
        // The block may have searched with this chunker; the next search sets the lengths anew.
        p = IndexOfDelimiter(rest);
    }
    remainder_ = std::string(rest);
}

int64_t Chunker::Chunks() {
    if (delim_.empty()) return 0;
    int64_t count = 0;
    Enumerate(data_, [&count](int64_t, std::string const&, bool&) { ++count; });
    // An empty remainder is not a chunk: "a,b," and "a,b" both count 2.
    return count + (remainder_.empty() ? 0 : 1);
}

Chunker::Range Chunker::GetRange(int64_t index) { return Walk(index, Units::Bytes); }

Chunker::Range Chunker::GetUnicodeRange(int64_t index) { return Walk(index, Units::Utf16); }

Chunker::Range Chunker::Walk(int64_t index, Units units) {
    if (delim_.empty()) return {};
    bool const utf16 = units == Units::Utf16;
    int64_t location = 0;
    int64_t counter = 0;
    std::optional<Range> answer;
    Enumerate(data_, [&](int64_t p, std::string const& chunk, bool& stop) {
        int64_t before = utf16 ? Utf16Length(std::string_view(chunk).substr(0, size_t(p))) : p;
        // Read inside the block, while the lengths still describe the delimiter that ends this
        // chunk.
        int64_t m = utf16 ? unicodeMatchLength_ : matchLength_;
        if (counter == index) {
            answer = Range{location, deleteDelimiter_ ? before : before + m};
            stop = true;
        } else {
            location += before + m;
        }
        ++counter;
    });
    if (answer) return *answer;
    // No delimiter follows the remainder, but a search on an empty rest keeps the old length, so
    // it is cleared here.
    if (!utf16) matchLength_ = 0;
    // An index that matched no chunk also ends here: in "a,b", both 1 and 5 give location 2,
    // length 1.
    return {location, utf16 ? Utf16Length(remainder_) : int64_t(remainder_.size())};
}

std::string Chunker::GetChunk(int64_t index) {
    Range range = GetRange(index);
    // substr throws for a start beyond the end, so such a range yields an empty string instead.
    if (range.location < 0 || size_t(range.location) > data_.size()) return {};
    return data_.substr(size_t(range.location), size_t(range.length));
}

int64_t Chunker::Utf16Length(std::string_view bytes) {
    if (!utf8::IsValid(bytes)) return 0;
    int64_t units = 0;
    for (unsigned char c : bytes) {
        // Continuation bytes have the form 10xxxxxx and add nothing, so a two-byte character
        // counts 1 and a four-byte one 2.
        if ((c & 0xC0) != 0x80) units += 1;  // a character starts here
        if (c >= 0xF0) units += 1;           // and needs a surrogate pair
    }
    return units;
}

}  // namespace plx
