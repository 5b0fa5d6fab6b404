#pragma once

// One JSON value as read by JsonParser: a tree whose nodes carry their kind as a string. Errors
// are tokens too: kind "error", the message as text. Tokens are values; copies are deep.

#include <map>
#include <string>
#include <vector>

namespace plx {

class JsonToken {
public:
    static constexpr const char* kNumber = "number";
    static constexpr const char* kString = "string";
    static constexpr const char* kObject = "object";
    static constexpr const char* kArray = "array";
    static constexpr const char* kFalse = "false";
    static constexpr const char* kTrue = "true";
    static constexpr const char* kNull = "null";
    static constexpr const char* kError = "error";

    using Elements = std::vector<JsonToken>;
    using Members = std::map<std::string, JsonToken>;

    // Kind "error", empty text.
    JsonToken();
    // A number's value is read from text (longest numeric prefix, 0 when none).
    JsonToken(std::string kind, std::string text);
    JsonToken(const JsonToken&);
    JsonToken(JsonToken&&) noexcept;
    JsonToken& operator=(const JsonToken&);
    JsonToken& operator=(JsonToken&&) noexcept;
    virtual ~JsonToken();

    static JsonToken Error(const std::string& message);

    // A string's text with its remaining escapes decoded; every other kind's text as it is.
    virtual std::string Value() const;
    virtual const std::string& Kind() const;
    // A number's value; a string read as a number; 0 otherwise.
    virtual double AsNumber() const;
    // An array's element values joined with ";"; empty for other kinds.
    virtual std::string AsSet() const;
    virtual int Length() const;
    virtual bool empty() const;
    // An array's element i; "array bounds error" or "not an array" tokens otherwise.
    virtual JsonToken operator[](int i) const;
    // An object's member; "no such field" or "not an object" tokens otherwise.
    virtual JsonToken Get(const std::string& name) const;
    // An object's member, or a string token holding fallback when absent.
    virtual JsonToken Get(const std::string& name, const std::string& fallback) const;
    virtual bool Has(const std::string& name) const;
    virtual bool IsArray() const;
    virtual bool IsObject() const;
    virtual bool IsString() const;
    virtual bool IsNumber() const;
    virtual bool IsError() const;
    virtual void Set(Elements elements);
    virtual void Set(Members members);

    // The raw text (for strings, before Value()'s decoding).
    const std::string& Text() const { return text_; }
    const Elements& GetElements() const { return elements_; }
    const Members& GetMembers() const { return members_; }

private:
    std::string kind_;
    std::string text_;
    Elements elements_;
    double number_ = 0;
    Members members_;
};

}  // namespace plx
