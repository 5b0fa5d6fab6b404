/*
 * Holds one parsed value and answers questions about it. The kind string decides which field
 * counts: the text, a number worked out once on construction, the elements of an array or the
 * members of an object. Indexing or Get() on the wrong kind gives an error token, so a chain of
 * look-ups can run to its end and be checked there once.
 */
#include "foundation/JsonToken.h"

#include "platform/core/NumberText.h"

namespace plx {

JsonToken::JsonToken() : kind_(kError) {}

JsonToken::JsonToken(std::string kind, std::string text)
    : kind_(std::move(kind)), text_(std::move(text)) {
    // Reads the members, because the parameters have been moved from by now. kind_ is a
    // std::string, so this compares characters and not pointers.
    if (kind_ == kNumber) number_ = number_text::ParseDoublePrefix(text_);
}

JsonToken::JsonToken(const JsonToken&) = default;
JsonToken::JsonToken(JsonToken&&) noexcept = default;
JsonToken& JsonToken::operator=(const JsonToken&) = default;
JsonToken& JsonToken::operator=(JsonToken&&) noexcept = default;
JsonToken::~JsonToken() = default;

JsonToken JsonToken::Error(const std::string& message) { return JsonToken(kError, message); }

std::string JsonToken::Value() const {
    if (kind_ != kString) return text_;
    // The reader decodes most escapes itself; what is left here is mainly an escaped backslash
    // and an escaped slash.
    std::string value;
    value.reserve(text_.size());
    for (size_t i = 0; i < text_.size(); ++i) {
        char c = text_[i];
        if (c != '\\' || i + 1 == text_.size()) {
            value += c;
            continue;
        }
        char next = text_[++i];
        switch (next) {
            case 't':
                value += '\t';
                break;
            case 'n':
                value += '\n';
                break;
            // Dropping the backslash turns an escaped backslash or slash into the bare character;
            // an unknown escape such as \q becomes q.
            default:
                value += next;
                break;
        }
    }
    return value;
}

const std::string& JsonToken::Kind() const { return kind_; }

double JsonToken::AsNumber() const {
    if (kind_ == kString) return number_text::ParseDoublePrefix(text_);
    return number_;
}

std::string JsonToken::AsSet() const {
    if (kind_ != kArray) return {};
    std::string set;
    for (size_t i = 0; i < elements_.size(); ++i) {
        if (i > 0) set += ';';
        // A nested array adds only its own text, so [1,"a",[2]] gives "1;a;array".
        set += elements_[i].Value();
    }
    return set;
}

// Counts array elements only; an object has length 0 however many members it holds.
int JsonToken::Length() const { return static_cast<int>(elements_.size()); }

bool JsonToken::empty() const { return elements_.empty(); }

JsonToken JsonToken::operator[](int i) const {
    if (kind_ != kArray) return Error("not an array");
    if (i < 0 || i >= Length()) return Error("array bounds error");
    return elements_[static_cast<size_t>(i)];
}

JsonToken JsonToken::Get(const std::string& name) const {
    if (kind_ != kObject) return Error("not an object");
    auto it = members_.find(name);
    return it == members_.end() ? Error("no such field") : it->second;
}

JsonToken JsonToken::Get(const std::string& name, const std::string& fallback) const {
    if (kind_ != kObject) return Error("not an object");
    auto it = members_.find(name);
    // The fallback stands in for an absent member only; one that is present as null is returned as
    // null.
    return it == members_.end() ? JsonToken(kString, fallback) : it->second;
}

bool JsonToken::Has(const std::string& name) const {
    return kind_ == kObject && members_.count(name) != 0;
}

bool JsonToken::IsArray() const { return kind_ == kArray; }
bool JsonToken::IsObject() const { return kind_ == kObject; }
bool JsonToken::IsString() const { return kind_ == kString; }
bool JsonToken::IsNumber() const { return kind_ == kNumber; }
bool JsonToken::IsError() const { return kind_ == kError; }

// Neither Set() touches the kind, so the token must have been constructed as an array or object
// beforehand.
void JsonToken::Set(Elements elements) { elements_ = std::move(elements); }
void JsonToken::Set(Members members) { members_ = std::move(members); }

}  // namespace plx
