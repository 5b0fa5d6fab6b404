/*
 * Takes a number off the stream one byte at a time, looking at each byte before reading it.
 */
#include "foundation/NumberParser.h"

#include "platform/core/Ascii.h"

namespace plx {

NumberParser::NumberParser(std::istream& stream) : Parser(stream) {}

std::string NumberParser::Token() {
    std::string token;
    bool period = false;
    char c = 0;
    while (!stream_.fail()) {
        if (NextCharIs('.')) {
            ReadRaw(&c);
            if (period) {
                // What came before the second period is still returned: "1.2.3" gives "1.2" and
                // leaves "3" in the stream.
                Error("unexpected decimal");
                return token;
            }
            period = true;
            token += c;
        } else if (NextCharIsNumeric()) {
            ReadRaw(&c);
            token += c;
        } else {
            return token;
        }
    }
    return token;
}

}  // namespace plx
