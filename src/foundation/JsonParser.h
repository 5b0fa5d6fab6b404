#pragma once

// A small, lenient JSON reader: Parse() reads one value from the stream's current position into a
// JsonToken and leaves what follows in the stream. Bytes that cannot begin a value are skipped;
// objects without commas and trailing commas in arrays are accepted. Trouble is never thrown: it
// comes back as a token of kind "error" whose text is the message (inside an array, as an
// element). Nesting deeper than kMaxDepth is refused with "nesting too deep", so that hostile
// input cannot exhaust the stack.

#include "foundation/JsonToken.h"
#include "foundation/Parser.h"

namespace plx {

class JsonParser : public Parser {
public:
    static constexpr int kMaxDepth = 200;

    explicit JsonParser(std::istream& stream);
    virtual JsonToken Parse();
    virtual JsonToken Token();

    // A string from its opening double quote: escapes n, r, t, b, f, double quote and \u
    // (surrogate pairs joined; lone surrogates and \u with fewer than four hexadecimal digits
    // as U+FFFD) are decoded; the others are kept for JsonToken::Value().
    class StringParser : public Parser {
    public:
        explicit StringParser(std::istream& stream) : Parser(stream) {}
        virtual JsonToken Parse();
    };

    // The run of digits, signs, periods and exponent letters at the stream's position.
    class NumberParser : public Parser {
    public:
        explicit NumberParser(std::istream& stream) : Parser(stream) {}
        virtual JsonToken Parse();
    };

    class ArrayParser : public Parser {
    public:
        ArrayParser(std::istream& stream, int depth) : Parser(stream), depth_(depth) {}
        virtual JsonToken Parse();

    private:
        int depth_;
    };

    class ObjectParser : public Parser {
    public:
        ObjectParser(std::istream& stream, int depth) : Parser(stream), depth_(depth) {}
        virtual JsonToken Parse();

    private:
        int depth_;
    };

private:
    JsonParser(std::istream& stream, int depth);

    int depth_ = 0;
};

}  // namespace plx
