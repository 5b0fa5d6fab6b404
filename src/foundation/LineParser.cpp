/*
 * Builds a line byte by byte and lets a QuoteParser on the same stream take over after an opening
 * quote.
 */
#include "foundation/LineParser.h"

#include "foundation/QuoteParser.h"

namespace plx {

LineParser::LineParser(std::istream& stream, Quotes quotes) : Parser(stream), quotes_(quotes) {}

std::string LineParser::Token() {
    std::string line;
    char c = 0;
    while (ReadRaw(&c)) {
        if (c == '\n' || c == '\r') return line;
        if (c == '"' || (c == '\'' && quotes_ == Quotes::kDoubleAndSingle)) {
            QuoteParser quote(stream_, c);
            line += quote.Token();
        } else if (c == '\\') {
            char next = 0;
            // A backslash that is the last byte of the input stands for itself.
            line += ReadRaw(&next) ? next : c;
        } else {
            line += c;
        }
    }
    return line;
}

}  // namespace plx
