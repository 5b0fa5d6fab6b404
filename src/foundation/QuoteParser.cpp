/*
 * Decodes the remainder of a quoted text in a single pass, one raw byte at a time, looking one
 * byte ahead at each quote to tell a doubled quote from the closing one.
 */
#include "foundation/QuoteParser.h"

namespace plx {

QuoteParser::QuoteParser(std::istream& stream, char quote) : Parser(stream), quote_(quote) {}

std::string QuoteParser::Token() {
    std::string token;
    char c = 0;
    // Read would collapse a doubled backslash before an n into one, which would then be decoded as
    // a line feed.
    while (ReadRaw(&c)) {
        if (c == quote_) {
            if (!NextCharIs(quote_)) return token;
            ReadRaw(&c);
            token += quote_;
        } else if (c == '\\') {
            char next = 0;
            if (!ReadRaw(&next)) {
                // A backslash as the last byte of the input is kept once.
                token += '\\';
                break;
            }
            switch (next) {
                case 'n':
                    token += '\n';
                    break;
                case 'r':
                    token += '\r';
                    break;
                case 't':
                    token += '\t';
                    break;
                case '"':
                case '\'':
                    token += next;
                    break;
                default:
                    // Reached when the quote byte is neither a double quote nor an apostrophe.
                    if (next == quote_) {
                        token += next;
                    } else {
                        token += '\\';
                        token += next;
                    }
                    break;
            }
        } else {
            token += c;
        }
    }
    Error(std::string("unterminated expression: expected ") + quote_);
    return token;
}

}  // namespace plx
