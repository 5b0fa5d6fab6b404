/*
 * Rewrites the text of one argument for a target format. The identifier and URL encoders loop over
 * bytes with ASCII character classes, so the bytes of characters outside ASCII count as foreign;
 * the others delegate to HTMLEscape and UnicodeString. The static Encode methods need no note or
 * context and can be called with plain text.
 */
#include "action/AAEncoders.h"

#include "foundation/HTMLEscape.h"
#include "foundation/UnicodeString.h"
#include "platform/core/Ascii.h"

namespace plx {
namespace {

bool IsWordByte(char c) { return ascii::IsAlnum(c) || c == '_'; }

// The percent sign is not in this set, so encoding an already encoded text changes it again: "%20"
// becomes "%2520".
bool IsURLSafe(char c) {
    if (ascii::IsAlnum(c)) return true;
    switch (c) {
        case '*':
        case '+':
        case '-':
        case '.':
        case '/':
        case ':':
        case '?':
        case '@':
        case '_':
            return true;
        default:
            return false;
    }
}

}  // namespace

AAIDEncode::AAIDEncode(std::unique_ptr<AAValue> argument)
    : AATextFunction("idencode", 27, std::move(argument)) {}

std::string AAIDEncode::Value(Node* note, MatchList& context) {
    std::string const text = ArgumentText(note, context);
    return text.empty() ? text : Encode(text);
}

std::string AAIDEncode::Encode(std::string_view text) {
    std::string out;
    bool collapsing = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char const c = text[i];
        // A digit is legal later but not first, so "7 up" becomes "_7_up".
        if (i == 0 && ascii::IsDigit(c)) {
            out += '_';
            out += c;
        } else if (i == 0 ? ascii::IsAlpha(c) || c == '_' : IsWordByte(c)) {
            out += c;
            // Only a kept byte ends a run. An underscore in the text is a kept byte too, so "a -
            // b" gives "a_b" but "a _b" gives "a__b".
            collapsing = false;
        } else if (!collapsing) {
            out += '_';
            collapsing = true;
        }
    }
    return out;
}

AAURLEncode::AAURLEncode(std::unique_ptr<AAValue> argument)
    : AATextFunction("urlEncode", 21, std::move(argument)) {}

std::string AAURLEncode::Value(Node* note, MatchList& context) {
    return Encode(ArgumentText(note, context));
}

std::string AAURLEncode::Encode(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (IsURLSafe(c)) {
            out += c;
            continue;
        }
        // Where char is signed, a byte above 0x7F would be negative and index outside kHex after
        // the shift. As unsigned, 0xE9 splits into 14 and 9 and is written "%e9".
        auto const byte = static_cast<unsigned char>(c);
        out += '%';
        out += kHex[byte >> 4];
        out += kHex[byte & 0xF];
    }
    return out;
}

AAAttributeEncode::AAAttributeEncode(std::unique_ptr<AAValue> argument)
    : AATextFunction("attributeEncode", 22, std::move(argument)) {}

std::string AAAttributeEncode::Value(Node* note, MatchList& context) {
    return Encode(ArgumentText(note, context));
}

std::string AAAttributeEncode::Encode(std::string_view text) {
    // The reader is fixed to XML, so callers of the static method get the same escaping as the
    // expression function.
    return HTMLEscape::AttributeValue(text, HTMLEscape::Reader::kXML);
}

AAJSONEncode::AAJSONEncode(std::unique_ptr<AAValue> argument)
    : AATextFunction("jsonEncode", 23, std::move(argument)) {}

std::string AAJSONEncode::Value(Node* note, MatchList& context) {
    // The conversion goes through UnicodeString, so it works on decoded characters instead of
    // single bytes.
    return UnicodeString(ArgumentText(note, context)).ToJSON();
}

AAEscapeHTML::AAEscapeHTML(std::unique_ptr<AAValue> argument)
    : AATextFunction("escapeHTML", 24, std::move(argument)) {}

std::string AAEscapeHTML::Value(Node* note, MatchList& context) {
    return HTMLEscape::Text(ArgumentText(note, context));
}

}  // namespace plx
