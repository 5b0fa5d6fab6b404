/*
 * Collects bytes into one designator, leaving the byte that ends it in the stream unless it is
 * white space. An operator at the very start therefore gives an empty token and stays put until
 * the caller reads it.
 */
#include "foundation/DotParser.h"

#include "platform/core/Ascii.h"

namespace plx {

namespace {
constexpr int kMaxPeriods = 3;

bool EndsDesignator(char c) {
    switch (c) {
        case '&':
        case '*':
        case '+':
        case '-':
        case '/':
        case '<':
        case '=':
        case '>':
        case '|':
        case '(':
            return true;
        default:
            return false;
    }
}
}  // namespace

DotParser::DotParser(std::istream& stream) : Parser(stream) {}

std::string DotParser::Token() {
    std::string token;
    int periods = 0;
    bool literal = false;  // a backslash escape occurred in the current part
    char c = 0;
    while (Read(&c)) {
        if (c == '"') {
            AppendQuoted(token, c);
        } else if (c == '\\') {
            AppendEscaped(token);
            // Until the next period an apostrophe is now ordinary text, so in \a'b it opens no
            // quotation.
            literal = true;
        } else if (c == '\'' && !literal) {
            AppendQuoted(token, c);
        } else if (EndsDesignator(c)) {
            stream_.unget();
            return token;
        } else if (c == '.') {
            // For "a.b.c.d.e" the fourth period is put back: this token is "a.b.c.d" and the next
            // starts at ".e".
            if (periods == kMaxPeriods) {
                stream_.unget();
                return token;
            }
            ++periods;
            token += c;
            literal = false;
        } else if (ascii::IsSpace(c)) {
            return token;
        } else {
            token += c;
        }
    }
    return token;
}

}  // namespace plx
