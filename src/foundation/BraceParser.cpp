/*
 * Copies a group up to its matching brace, counting depth from 1; quoted and escaped bytes go
 * through helpers, so braces in them are not counted.
 */
#include "foundation/BraceParser.h"

namespace plx {

BraceParser::BraceParser(std::istream& stream) : Parser(stream) {}

std::string BraceParser::Token() {
    char c = 0;
    Read(&c);  // the opening brace
    int depth = 1;
    std::string token;
    while (Read(&c)) {
        if (c == '"') {
            AppendQuoted(token, c);
        } else if (c == '\\') {
            AppendEscaped(token);
        } else {
            token += c;
            if (c == '{') {
                ++depth;
            } else if (c == '}' && --depth == 0) {
                // The closing brace was already appended: "{a{b}c}" gives "a{b}c".
                token.pop_back();
                return Trim(token);
            }
        }
    }
    Error("unclosed brace");
    return {};
}

}  // namespace plx
