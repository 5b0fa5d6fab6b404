#include "model/Transformer.h"

#include <algorithm>

#include "foundation/UnicodeString.h"
#include "model/Node.h"
#include "platform/core/Ascii.h"

namespace plx {

namespace {

// White space in the C sense, byte by byte, whatever locale the process runs in: bytes of
// multi-byte characters never are.
bool IsSpace(char c) { return ascii::IsSpace(c); }

// The first run of bytes without white space from `from`, and where it ends.
std::string WordAt(std::string const& text, size_t& from) {
    while (from < text.size() && IsSpace(text[from])) ++from;
    size_t const start = from;
    while (from < text.size() && !IsSpace(text[from])) ++from;
    return text.substr(start, from - start);
}

}  // namespace

Transformer::~Transformer() = default;

std::string Transformer::operator()(std::string const& text) const { return text; }
Node* Transformer::Do(Node* note) const { return note; }
Node const* Transformer::Do(Node const* note) const { return note; }

std::unique_ptr<Transformer> Transformer::Create(std::string const& name) {
    if (name == "lowercase" || name == "case-insensitive")
        return std::make_unique<TransformerLowerCase>();
    if (name == "last word") return std::make_unique<TransformerLastWord>();
    if (name == "original note") return std::make_unique<TransformerOriginal>();
    return std::make_unique<Transformer>();
}

std::string TransformerLowerCase::operator()(std::string const& text) const {
    return UnicodeString(text).Lowercase().UTF8();
}

std::string TransformerUpperCase::operator()(std::string const& text) const {
    return UnicodeString(text).Uppercase().UTF8();
}

std::string TransformerCapitalize::operator()(std::string const& text) const {
    if (text.empty()) return text;
    std::string result;
    size_t at = 0;
    for (std::string word = WordAt(text, at); !word.empty(); word = WordAt(text, at)) {
        // ASCII only: a lead byte of a longer character must not be changed on its own.
        word[0] = ascii::ToUpper(word[0]);
        if (!result.empty()) result += ' ';
        result += word;
    }
    return result;
}

std::string TransformerFirstWord::operator()(std::string const& text) const {
    size_t at = 0;
    return WordAt(text, at);
}

std::string TransformerLastWord::operator()(std::string const& text) const {
    std::string reversed(text.rbegin(), text.rend());
    size_t at = 0;
    std::string word = WordAt(reversed, at);
    std::reverse(word.begin(), word.end());
    return word;
}

Node* TransformerOriginal::Do(Node* note) const { return note ? note->GetOriginal() : nullptr; }

Node const* TransformerOriginal::Do(Node const* note) const {
    return note ? note->GetOriginal() : nullptr;
}

}  // namespace plx
