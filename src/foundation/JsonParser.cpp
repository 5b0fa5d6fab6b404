/*
 * Reads one JSON value by recursive descent. Token() finds the first byte that can start a value,
 * reads null, true and false itself and otherwise puts the byte back for the string, number, array
 * or object reader; the last two call Token() again for what they hold. They share one stream, so
 * a reader must stop right after its own value or the next one starts in the wrong place. Depth
 * travels down as a constructor argument, so nothing has to be undone on return.
 */
#include "foundation/JsonParser.h"

#include "foundation/Utf8.h"
#include "platform/core/Ascii.h"

namespace plx {

namespace {

void SkipWhiteSpace(std::istream& stream) { stream >> std::ws; }

bool IsHighSurrogate(char32_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool IsLowSurrogate(char32_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

// Four hexadecimal digits. A shorter run ends at the first byte that is not one and gives
// U+FFFD: read as the digits it has, "\uZZ" would put a NUL into the text.
char32_t ReadCodeUnit(std::istream& stream) {
    char32_t unit = 0;
    for (int i = 0; i < 4; ++i) {
        int next = stream.peek();
        if (next == std::char_traits<char>::eof()) return utf8::kReplacementCharacter;
        int digit = ascii::HexValue(static_cast<char>(next));
        if (digit < 0) return utf8::kReplacementCharacter;
        stream.get();
        unit = unit * 16 + static_cast<char32_t>(digit);
    }
    return unit;
}

}  // namespace

JsonParser::JsonParser(std::istream& stream) : Parser(stream) {}

JsonParser::JsonParser(std::istream& stream, int depth) : Parser(stream), depth_(depth) {}

JsonToken JsonParser::Parse() { return Token(); }

JsonToken JsonParser::Token() {
    SkipWhiteSpace(stream_);
    char c = 0;
    while (ReadRaw(&c)) {
        switch (c) {
            case '"':
                stream_.unget();
                return StringParser(stream_).Parse();
            case '[':
            case '{':
                // The outermost value has depth 0, so 200 containers can lie inside one another
                // and the 201st is refused.
                if (depth_ >= kMaxDepth) return JsonToken::Error("nesting too deep");
                stream_.unget();
                if (c == '[') return ArrayParser(stream_, depth_ + 1).Parse();
                return ObjectParser(stream_, depth_ + 1).Parse();
            case 'f':
            case 'n':
            case 't': {
                std::string word(1, c);
                // Four bytes are enough for null and true, while "fals" needs one more. At the end
                // of the input the word stays shorter and gets the syntax error.
                for (int i = 0; i < 3 && ReadRaw(&c); ++i) word += c;
                if (word == "null") return JsonToken(JsonToken::kNull, word);
                if (word == "true") return JsonToken(JsonToken::kTrue, word);
                if (word == "fals") {
                    if (ReadRaw(&c)) word += c;
                    return JsonToken(JsonToken::kFalse, word);
                }
                return JsonToken::Error(word + ": syntax error");
            }
            default:
                if (c == '-' || ascii::IsDigit(c)) {
                    stream_.unget();
                    return NumberParser(stream_).Parse();
                }
                break;  // not the start of a value: skipped
        }
    }
    return JsonToken::Error("Unexpected end of data");
}

JsonToken JsonParser::StringParser::Parse() {
    std::string content;
    char32_t pendingHigh = 0;  // a high surrogate waiting for its low half
    // Runs before anything else is appended, so that the replacement keeps its place in the text.
    // Zero can stand for "none waiting" because high surrogates start at 0xD800.
    auto flushPending = [&] {
        if (pendingHigh != 0) utf8::Append(content, utf8::kReplacementCharacter);
        pendingHigh = 0;
    };
    bool opened = false;
    char c = 0;
    while (ReadRaw(&c)) {
        if (c == '"') {
            flushPending();
            if (opened) return JsonToken(JsonToken::kString, content);
            opened = true;
            continue;
        }
        if (c != '\\') {
            flushPending();
            content += c;
            continue;
        }
        char next = 0;
        if (!ReadRaw(&next)) break;
        if (next == 'u') {
            char32_t unit = ReadCodeUnit(stream_);
            if (pendingHigh != 0 && IsLowSurrogate(unit)) {
                utf8::Append(content, 0x10000 + ((pendingHigh - 0xD800) << 10) + (unit - 0xDC00));
                pendingHigh = 0;
                continue;
            }
            flushPending();
            if (IsHighSurrogate(unit)) {
                pendingHigh = unit;
            } else if (unit == '\\') {
                content += "\\\\";  // stays one backslash through Value()
            } else {
                utf8::Append(content, unit);  // a lone low surrogate becomes U+FFFD
            }
            continue;
        }
        flushPending();
        switch (next) {
            case 'n':
                content += '\n';
                break;
            case 'r':
                content += '\r';
                break;
            case 't':
                content += '\t';
                break;
            case 'b':
                content += '\b';
                break;
            case 'f':
                content += '\f';
                break;
            case '"':
                content += '"';
                break;
            default:
                // The pair is kept whole for Value() to resolve. Were an escaped backslash reduced
                // here, the text \\n would reach Value() as \n and become a line feed.
                content += '\\';
                content += next;
                break;
        }
    }
    return JsonToken::Error("error: unterminated string");
}

JsonToken JsonParser::NumberParser::Parse() {
    std::string text;
    char c = 0;
    while (true) {
        int next = stream_.peek();
        if (next == std::char_traits<char>::eof()) break;
        c = static_cast<char>(next);
        if (!(ascii::IsDigit(c) || c == '+' || c == '-' || c == '.' || c == 'e' || c == 'E')) break;
        stream_.get();
        text += c;
    }
    // The order of the bytes is not checked here: the token's constructor takes the longest
    // numeric prefix, so "1-2" has the value 1 and keeps its full text.
    return JsonToken(JsonToken::kNumber, text);
}

JsonToken JsonParser::ArrayParser::Parse() {
    SkipWhiteSpace(stream_);
    char c = 0;
    ReadRaw(&c);  // the "["
    JsonToken::Elements elements;
    while (good()) {
        SkipWhiteSpace(stream_);
        // Tested before each element, since Token() would skip the bracket as a byte that starts
        // no value and read on behind the array.
        if (NextCharIs(']')) {
            ReadRaw(&c);
            break;
        }
        // depth_ was already raised by Token() when it made this reader, so it is passed on
        // unchanged.
        elements.push_back(JsonParser(stream_, depth_).Token());
        SkipWhiteSpace(stream_);
        if (NextCharIs(',')) {
            ReadRaw(&c);
        } else if (!NextCharIs(']')) {
            return JsonToken::Error("missing comma in array");
        }
    }
    JsonToken array(JsonToken::kArray, JsonToken::kArray);
    array.Set(std::move(elements));
    return array;
}

JsonToken JsonParser::ObjectParser::Parse() {
    SkipWhiteSpace(stream_);
    char c = 0;
    ReadRaw(&c);  // the "{"
    JsonToken::Members members;
    while (good()) {
        SkipWhiteSpace(stream_);
        if (NextCharIs('}')) {
            ReadRaw(&c);
            JsonToken object(JsonToken::kObject, JsonToken::kObject);
            object.Set(std::move(members));
            return object;
        }
        std::string name = JsonParser(stream_, depth_).Token().Value();
        SkipWhiteSpace(stream_);
        c = 0;
        if (!ReadRaw(&c) || c != ':') return JsonToken::Error("expected \":\" ");
        SkipWhiteSpace(stream_);
        // A repeated name replaces the earlier member: {"a":1,"a":2} keeps 2.
        members[name] = JsonParser(stream_, depth_).Token();
        SkipWhiteSpace(stream_);
        if (NextCharIs(',')) ReadRaw(&c);
    }
    return JsonToken::Error("unclosed object: expected \"}\" ");
}

}  // namespace plx
