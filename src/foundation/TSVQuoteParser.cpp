/*
 * Collects text up to and including the closing double quote; the opening one must already be
 * consumed.
 */
#include "foundation/TSVQuoteParser.h"

namespace plx {

TSVQuoteParser::TSVQuoteParser(std::istream& stream) : Parser(stream) {}

std::string TSVQuoteParser::Token() {
    std::string token;
    char c = 0;
    while (ReadRaw(&c)) {
        if (c != '"') {
            token += c;
        } else if (NextCharIs('"')) {
            // Consumes the second quote of a pair, which yields one.
            ReadRaw(&c);
            token += '"';
        } else {
            return token;
        }
    }
    Error("unterminated expression: expected \"");
    return token;
}

}  // namespace plx
