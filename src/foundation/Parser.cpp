/*
 * Supplies byte-level reading to the tokenisers, plus text clean-up that needs no caller's stream.
 * ReadRaw is the one-byte primitive; Read adds the collapsing of doubled backslashes, and Munch
 * and AppendEscaped go through Read. Quoted text is handed to a QuoteParser on the same stream, so
 * both advance one shared position. TrimParens makes a stream of its own to run a ParenParser on
 * it.
 */
#include "foundation/Parser.h"

#include <sstream>

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include "foundation/ParenParser.h"
#include "foundation/QuoteParser.h"
#include "foundation/UnicodeString.h"
#include "foundation/Utf8.h"
#include "platform/core/Ascii.h"

namespace plx {

namespace {

// White space and line ends as the platform's white-space-and-newline set has them: the Unicode
// separators (Z), tab, U+000A to U+000D and U+0085.
bool IsTrimmable(UChar32 c) {
    // Unicode classes these as control characters, so the separator categories tested below would
    // miss them.
    if (c == 0x09 || (c >= 0x0A && c <= 0x0D) || c == 0x85) return true;
    int8_t type = u_charType(c);
    return type == U_SPACE_SEPARATOR || type == U_LINE_SEPARATOR || type == U_PARAGRAPH_SEPARATOR;
}

}  // namespace

Parser::Parser(std::istream& stream) : stream_(stream) { stream_.unsetf(std::ios::skipws); }

Parser::~Parser() = default;

bool Parser::good() const { return stream_.good(); }

bool Parser::OK() const { return error_.empty(); }

std::istream& Parser::ReadRaw(char* c) {
    stream_.get(*c);
    return stream_;
}

std::istream& Parser::Read(char* c) {
    // After a failed read *c still holds the caller's earlier byte, possibly a backslash, which is
    // why the stream is tested before peeking.
    ReadRaw(c);
    // Peeking keeps a backslash at the end of the input readable: the read itself succeeded.
    if (*c == '\\' && !stream_.fail() && stream_.peek() == '\\') stream_.get();
    return stream_;
}

bool Parser::Munch(char c) {
    char read = 0;
    while (Read(&read)) {
        if (read == c) return true;
    }
    Error(std::string("unterminated expression: expected ") + c);
    return false;
}

std::string Parser::GetQuote(char q) {
    // The temporary parser leaves the shared stream just past the closing quote; its error message
    // is discarded with it.
    QuoteParser quote(stream_, q);
    return quote.Token();
}

void Parser::AppendQuoted(std::string& token, char q) {
    token += q;
    token += GetQuote(q);
    token += q;
}

void Parser::AppendEscaped(std::string& token) {
    char next = 0;
    if (Read(&next)) token += next;
}

void Parser::Error(const std::string& message) { error_ = message; }

std::string Parser::GetError() const { return error_; }

std::string Parser::Rest() {
    std::string rest;
    char c = 0;
    while (stream_.get(c)) rest += c;
    return rest;
}

bool Parser::NextCharIs(char c) const {
    if (stream_.fail()) return false;
    int next = stream_.peek();
    // peek answers 0 to 255 while char may be signed, so bytes from 0x80 up match only after the
    // cast.
    return next != std::char_traits<char>::eof() && static_cast<char>(next) == c;
}

bool Parser::NextCharIsSpace() const {
    if (stream_.fail()) return false;
    int next = stream_.peek();
    return next != std::char_traits<char>::eof() && ascii::IsSpace(static_cast<char>(next));
}

bool Parser::NextCharIsNumeric() const {
    if (stream_.fail()) return false;
    int next = stream_.peek();
    if (next == std::char_traits<char>::eof()) return false;
    char c = static_cast<char>(next);
    return c == '.' || ascii::IsDigit(c);
}

std::string Parser::Strip(std::string_view text, char c) {
    std::string out;
    out.reserve(text.size());
    for (char b : text)
        if (b != c) out += b;
    return out;
}

std::string Parser::CRLF(std::string_view text) { return Strip(text, '\n'); }

std::string Parser::LineFeeds(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r') {
            result += text[i];
            continue;
        }
        result += '\n';
        // Skipping the second half of a pair keeps it from giving two line feeds: "a\r\nb\rc"
        // becomes "a\nb\nc".
        if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    }
    return result;
}

std::string Parser::Trim(std::string_view text) {
    if (text.empty()) return {};
    // Declared out here because text may point into it until the function returns.
    std::string converted;
    if (!utf8::IsValid(text)) {
        converted = UnicodeStringFromMacRoman(std::string(text)).UTF8();
        text = converted;
    }
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    auto length = static_cast<int32_t>(text.size());
    int32_t begin = 0;
    while (begin < length) {
        int32_t next = begin;
        UChar32 c;
        U8_NEXT(bytes, next, length, c);
        if (!IsTrimmable(c)) break;
        begin = next;
    }
    int32_t end = length;
    // Stopping at begin keeps the two scans from crossing: text of nothing but white space has
    // begin equal to length and comes out empty.
    while (end > begin) {
        int32_t previous = end;
        UChar32 c;
        U8_PREV(bytes, begin, previous, c);
        if (!IsTrimmable(c)) break;
        end = previous;
    }
    return std::string(text.substr(static_cast<size_t>(begin), static_cast<size_t>(end - begin)));
}

std::string Parser::TrimQuotes(std::string_view text) {
    if (text.empty()) return {};
    char first = text.front();
    if ((first == '"' || first == '\'') && text.back() == first) {
        // A lone quote is both first and last byte, and counts as an empty quoted text.
        if (text.size() == 1) return {};
        return std::string(text.substr(1, text.size() - 2));
    }
    return std::string(text);
}

std::string Parser::TrimParens(std::string_view text) {
    std::istringstream stream{std::string(text)};
    ParenParser parser(stream);
    // What follows the matching parenthesis is dropped: "(a)b" gives "a".
    return parser.Token();
}

std::string Parser::EscapeCharacters(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c != '\\' || i + 1 == text.size()) {
            // A backslash as the last byte stays as it is.
            out += c;
            continue;
        }
        // Taking both bytes at once means the second of two backslashes cannot start an escape, so
        // two backslashes and an n stay as written.
        char next = text[++i];
        if (next == 'n') {
            out += '\n';
        } else if (next == 't') {
            out += '\t';
        } else {
            out += '\\';
            out += next;
        }
    }
    return out;
}

}  // namespace plx
