#pragma once

// Text known as UTF-8 bytes, as Mac Roman bytes and as an ICU string, each made from the others
// on demand. It offers what needs characters rather than bytes: length and indexing in UTF-16
// code units, substrings, case mapping, case-insensitive comparison and escaping for JSON.
//
// Bytes given as UTF-8 that are not valid UTF-8 are read as Mac Roman once characters are
// needed; from then on UTF8() answers the UTF-8 form of that reading. One UnicodeString is used
// by one thread at a time: its const observers fill its caches.

#include <memory>
#include <string>
#include <type_traits>

#include <unicode/unistr.h>

namespace plx {

class UnicodeString {
public:
    template <typename String>
    class Iterator {
    public:
        Iterator(String& string, int offset) : string_(&string), offset_(offset) {}
        Iterator(const Iterator&) = default;
        // Assigns the other iterator's string to this iterator's string, then takes its offset.
        Iterator& operator=(const Iterator& other) {
            if constexpr (!std::is_const_v<String>) {
                if (string_ != other.string_) *string_ = *other.string_;
            } else {
                string_ = other.string_;
            }
            offset_ = other.offset_;
            return *this;
        }
        char16_t operator*() const { return string_->at(offset_); }
        Iterator& operator++() {
            ++offset_;
            return *this;
        }
        // Moves this iterator itself by n and returns it.
        Iterator& operator+(int n) {
            offset_ += n;
            return *this;
        }
        int operator-(const Iterator& other) const { return offset_ - other.offset_; }
        bool operator==(const Iterator& other) const { return offset_ == other.offset_; }
        bool operator!=(const Iterator& other) const { return offset_ != other.offset_; }
        int offset() const { return offset_; }
        // The text from this iterator up to end.
        plx::UnicodeString _substr(const Iterator& end) const {
            return string_->substr(offset_, end.offset_ - offset_);
        }

    private:
        String* string_;
        int offset_;
    };
    using iterator = Iterator<UnicodeString>;
    using const_iterator = Iterator<const UnicodeString>;

    UnicodeString();
    explicit UnicodeString(const std::string& utf8);
    explicit UnicodeString(const char* utf8) : UnicodeString(std::string(utf8 ? utf8 : "")) {}
    // isUTF8 false: the bytes are Mac Roman.
    UnicodeString(const std::string& text, bool isUTF8);
    // Takes over an ICU string.
    explicit UnicodeString(icu::UnicodeString string);
    // The text between two iterators of one string.
    UnicodeString(const iterator& begin, const iterator& end);
    UnicodeString(const const_iterator& begin, const const_iterator& end);
    UnicodeString(const UnicodeString& other);
    UnicodeString& operator=(const UnicodeString& other);
    virtual ~UnicodeString();

    // UTF-16 bytes with an optional byte-order mark (big-endian without one), resp. UTF-16
    // little-endian; bytes that are not valid UTF-16 give an empty string.
    static UnicodeString FromUTF16(const std::string& bytes);
    static UnicodeString FromUTF16LE(const std::string& bytes);

    virtual bool empty() const;
    // Counts are UTF-16 code units.
    virtual int size() const;
    virtual int length() const;
    // The code unit at i, which must lie within the string.
    virtual char16_t at(int i) const;
    virtual UnicodeString substr(int start) const;
    // start is limited to 0..size(); count is cut at the end, a negative count is 0.
    virtual UnicodeString substr(int start, int count) const;
    // Deletes every code unit below 32 except tab, line feed and carriage return.
    virtual UnicodeString RemoveControlCharacters();
    // Writes every "/" as "\/".
    virtual UnicodeString EscapeSlashes();
    // Case mapped in the user's locale (ICU's default locale).
    virtual UnicodeString Lowercase() const;
    virtual UnicodeString Uppercase() const;
    // A new ICU string of the UTF-8 text, owned by the caller; null when it is not valid UTF-8.
    virtual std::unique_ptr<icu::UnicodeString> CreateCFString() const;
    // The ICU string, made on first use; null only when it cannot be made at all.
    virtual const icu::UnicodeString* CFString() const;
    virtual void clear();
    virtual bool IsValidUnicode() const;
    // Code-unit order, no locale.
    virtual bool Less(const UnicodeString& other) const;
    // Case-folded order, no locale.
    virtual bool LessCaseInsensitive(const UnicodeString& other) const;
    // Both strings exist and are equal case-folded.
    virtual bool EqualCaseInsensitive(const UnicodeString& other) const;
    // The text escaped for the inside of a JSON string literal (no quotes added); valid JSON.
    virtual std::string ToJSON() const;
    virtual const std::string& UTF8() const;
    // Characters Mac Roman lacks are written as "?".
    virtual const std::string& MacRoman() const;

    // Byte equality of the UTF-8 texts.
    bool operator==(const UnicodeString& other) const;

    iterator begin() { return iterator(*this, 0); }
    iterator end() { return iterator(*this, size()); }
    const_iterator begin() const { return const_iterator(*this, 0); }
    const_iterator end() const { return const_iterator(*this, size()); }

    // Sets the UTF-8 text from the ICU string (nothing happens when there is none).
    void UTF8fromCFString() const;

private:
    mutable bool utf8Valid_ = false;
    mutable bool macRomanValid_ = false;
    mutable std::string utf8_;
    mutable std::string macRoman_;
    mutable std::unique_ptr<icu::UnicodeString> string_;
};

// A UnicodeString made from Mac Roman bytes.
class UnicodeStringFromMacRoman : public UnicodeString {
public:
    explicit UnicodeStringFromMacRoman(const std::string& macRoman);
};

}  // namespace plx
