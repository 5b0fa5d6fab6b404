#include "export/HTMLAttribute.h"

#include "export/HTMLEncoder.h"
#include "platform/core/Ascii.h"

namespace plx {
namespace {

// The bytes after an ampersand read as an entity reference, as the encoder reads them.
bool BeginsEntity(std::string_view afterAmpersand) {
    std::u16string units;
    for (char c : afterAmpersand) {
        if (static_cast<unsigned char>(c) >= 128) break;
        units += static_cast<char16_t>(c);
        // The reference ends at its ";", and is none at any other character.
        if (c != '#' && !ascii::IsAlnum(c)) break;
    }
    return HTMLEncoder::IsEntity(units);
}

}  // namespace

std::string HTMLAttributeValue(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char const c = text[i];
        switch (c) {
            case '&':
                out += BeginsEntity(text.substr(i + 1)) ? "&" : "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

}  // namespace plx
