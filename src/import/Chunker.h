#pragma once

// Splits one UTF-8 text into consecutive pieces at each match of a delimiter pattern (Perl
// syntax, case-sensitive, matched against the bytes), and answers each piece's byte range, its
// range in UTF-16 units (to cut the same piece out of styled text) and its bytes.
//
// A piece is the text before a match followed by the match (without it when the delimiter is
// deleted), or the remainder after the last match, which is the last piece when not empty.
// Nothing is cached: every count, range or chunk query splits the text again from its start.
//
// A match of no length is no cut: the search goes on one character later, so a pattern such as
// "x*" cuts only where it matches something, and every split ends. A pattern that does not
// compile matches nowhere. Main thread only, like the explosion it serves.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <boost/regex.hpp>

namespace plx {

class Chunker {
public:
    struct Range {
        int64_t location = 0;
        int64_t length = 0;
        bool operator==(Range const&) const = default;
    };
    // Called once per delimited piece with the length of the text before the match (counted
    // from where the search started), the piece, and a flag that stops the split when set.
    using Block = std::function<void(int64_t position, std::string const& chunk, bool& stop)>;

    Chunker();
    virtual ~Chunker() = default;

    // Stores both unless they are what is stored already.
    virtual void WithText(std::string const& text, std::string const& delimiter);
    // The byte offset of the first match in the text, or -1; sets the match lengths.
    virtual int64_t IndexOfDelimiter(std::string_view text);
    virtual int64_t DelimiterLength(int64_t index) const;
    // Splits the text, calling the block per delimited piece; stores the remainder.
    virtual void Enumerate(std::string_view text, Block const& block);
    virtual int64_t Chunks();
    virtual Range GetRange(int64_t index);
    virtual Range GetUnicodeRange(int64_t index);
    virtual std::string GetChunk(int64_t index);

    std::string const& Data() const { return data_; }
    std::string const& Delim() const { return delim_; }
    bool DeleteDelimiter() const { return deleteDelimiter_; }
    void SetDeleteDelimiter(bool flag) { deleteDelimiter_ = flag; }
    std::string const& Remainder() const { return remainder_; }
    int64_t MatchLength() const { return matchLength_; }
    int64_t UnicodeMatchLength() const { return unicodeMatchLength_; }

    // UTF-16 units of the bytes read as UTF-8; 0 when they are not well-formed UTF-8.
    static int64_t Utf16Length(std::string_view bytes);

private:
    enum class Units { Bytes, Utf16 };
    // The range of a piece, counted in the units asked for.
    Range Walk(int64_t index, Units units);
    // The compiled delimiter; none when it does not compile. Made again when the delimiter
    // changes.
    boost::regex const* Pattern();

    std::string data_;
    std::string delim_;
    bool deleteDelimiter_ = false;
    std::string remainder_;
    int64_t matchLength_ = 0;
    int64_t unicodeMatchLength_ = 0;
    std::string compiledFor_;
    bool compiled_ = false;
    std::optional<boost::regex> pattern_;
};

}  // namespace plx
