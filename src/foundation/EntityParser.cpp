/*
 * Copies the whole stream as text, turning numeric character references into UTF-8 and leaving
 * named ones as written. Token hands over after each "&", and EntityToken consumes up to a
 * semicolon, white space or the end of input, so Token resumes right behind it.
 */
#include "foundation/EntityParser.h"

#include "foundation/Utf8.h"
#include "platform/core/Ascii.h"

namespace plx {

EntityParser::EntityParser(std::istream& stream) : Parser(stream) {}

std::string EntityParser::Token() {
    std::string text;
    char c = 0;
    while (ReadRaw(&c)) {
        if (c == '&') {
            text += EntityToken();
        } else {
            text += c;
        }
    }
    return text;
}

std::string EntityParser::EntityToken() {
    std::string name;
    bool closed = false;
    char c = 0;
    while (ReadRaw(&c)) {
        if (c == ';') {
            closed = true;
            break;
        }
        name += c;
        if (ascii::IsSpace(c)) return "&" + name;  // no reference after all
    }
    if (name.empty()) return {};
    std::string written = "&" + name + (closed ? ";" : "");
    if (name[0] != '#') return written;

    // A numeric reference stands for one character, whatever its size in UTF-8.
    bool hex = name.size() > 1 && (name[1] == 'x' || name[1] == 'X');
    size_t i = hex ? 2 : 1;
    size_t firstDigit = i;
    char32_t value = 0;
    bool tooLarge = false;
    for (; i < name.size(); ++i) {
        int digit = hex ? ascii::HexValue(name[i]) : (ascii::IsDigit(name[i]) ? name[i] - '0' : -1);
        if (digit < 0) break;
        // Digits accumulate from the left: "&#x41;" gives 4, then 4 * 16 + 1 = 65, the letter A.
        value = value * (hex ? 16 : 10) + static_cast<char32_t>(digit);
        if (value > 0x10FFFF) {
            tooLarge = true;
            // Held at the limit, the value cannot overflow on further digits; tooLarge remembers
            // that it was exceeded.
            value = 0x10FFFF;
        }
    }
    if (i == firstDigit) return written;  // "&#;" and "&#x;" are no references
    std::string out;
    utf8::Append(out, tooLarge || value == 0 ? utf8::kReplacementCharacter : value);
    return out;
}

}  // namespace plx
