#pragma once

// The base of every tokeniser: wraps an input stream the caller owns, reads it one byte at a time
// and keeps one error message. Subclasses add Token(), which reads one token of their grammar.
// Trouble is reported through the stream's state and the error message, never by exceptions.
//
// Besides the stream-bound operations, Parser carries class-level text operations used across the
// program without a stream. All text is UTF-8; the parsers work on bytes.

#include <istream>
#include <string>
#include <string_view>

namespace plx {

class Parser {
public:
    // Switches the stream to not skipping white space (and leaves it so).
    explicit Parser(std::istream& stream);
    Parser(const Parser&) = delete;
    Parser& operator=(const Parser&) = delete;
    virtual ~Parser();

    // The stream has none of its error or end flags set.
    virtual bool good() const;
    // No error has been recorded.
    virtual bool OK() const;
    // One byte like ReadRaw, with a doubled backslash collapsed into one; a single backslash is
    // returned as it is, for the subclass to interpret.
    virtual std::istream& Read(char* c);
    // Exactly one byte; *c is left unchanged when nothing could be read.
    virtual std::istream& ReadRaw(char* c);
    // Reads until c has been consumed; false (and an error) when the input ends first.
    virtual bool Munch(char c);
    // The rest of a quoted text whose opening quote q was consumed, escapes decoded (see
    // QuoteParser); an unterminated quote is not reported here.
    virtual std::string GetQuote(char q);
    // Records message, replacing any earlier one.
    virtual void Error(const std::string& message);
    virtual std::string GetError() const;
    // Every remaining byte of the stream.
    virtual std::string Rest();
    // The peeked next byte; false when the stream is bad or failed, or at end of input.
    virtual bool NextCharIs(char c) const;
    virtual bool NextCharIsSpace() const;
    // The next byte is a period or an ASCII digit.
    virtual bool NextCharIsNumeric() const;

    std::istream& GetStream() { return stream_; }

    // The text without any byte c.
    static std::string Strip(std::string_view text, char c);
    // The text without line feeds; carriage returns stay.
    static std::string CRLF(std::string_view text);
    // The text with every carriage return and line feed pair, and every lone carriage return,
    // made one line feed.
    static std::string LineFeeds(std::string_view text);
    // The text without leading and trailing Unicode white space and line ends. Text that is not
    // valid UTF-8 is read as Mac Roman, and the trimmed result is UTF-8.
    static std::string Trim(std::string_view text);
    // The text between a matching pair of double quotes or apostrophes at its two ends.
    static std::string TrimQuotes(std::string_view text);
    // The inner text of the parenthesised group at the start of the text (its first byte is taken
    // as the opening parenthesis); empty when the group is not closed.
    static std::string TrimParens(std::string_view text);
    // Backslash-n becomes a line feed, backslash-t a tab; other escapes stay as written.
    static std::string EscapeCharacters(std::string_view text);
    // The caret that closes an export code.
    static constexpr char TokenDelimiter() { return '^'; }

protected:
    // Appends the quote byte, the quoted text read by GetQuote and the quote byte again.
    void AppendQuoted(std::string& token, char q);
    // Appends the byte after a backslash alone (read with Read), if there is one.
    void AppendEscaped(std::string& token);

    std::istream& stream_;
    std::string error_;
};

}  // namespace plx
