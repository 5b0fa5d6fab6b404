/*
 * Keeps one text in up to three forms, UTF-8 bytes, Mac Roman bytes and an ICU string, and
 * converts between them when a form is asked for. The two flags tell which byte forms are current;
 * string_ is current whenever it is set. Methods that need characters go through CFString(), which
 * fills string_ and may reinterpret the bytes as Mac Roman, while UTF8() and MacRoman() fill the
 * byte caches. Code that changes string_ must drop both flags and refresh the UTF-8 text at once,
 * since empty() and assignment look only at the byte forms.
 */
#include "foundation/UnicodeString.h"

#include <algorithm>

#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/ucnv.h>
#include <unicode/ustring.h>

#include "foundation/Utf8.h"

namespace plx {

namespace {

// Every one of the 256 Mac Roman bytes has a character, so this reading never fails.
std::unique_ptr<icu::UnicodeString> FromMacRomanBytes(const std::string& bytes) {
    UErrorCode status = U_ZERO_ERROR;
    UConverter* conv = ucnv_open("macintosh", &status);
    if (U_FAILURE(status)) return nullptr;
    std::u16string units(bytes.size() * 2 + 1, u'\0');
    // ICU calls do nothing once status holds a failure, so the one check after closing the
    // converter covers the conversion, and the converter is released on either path.
    int32_t n = ucnv_toUChars(conv, units.data(), static_cast<int32_t>(units.size()), bytes.data(),
                              static_cast<int32_t>(bytes.size()), &status);
    ucnv_close(conv);
    if (U_FAILURE(status)) return nullptr;
    return std::make_unique<icu::UnicodeString>(units.data(), n);
}

std::string ToMacRomanBytes(const icu::UnicodeString& string) {
    UErrorCode status = U_ZERO_ERROR;
    UConverter* conv = ucnv_open("macintosh", &status);
    if (U_FAILURE(status)) return {};
    // Replaces the converter's own substitute, so a character without a Mac Roman byte comes out
    // as a question mark.
    ucnv_setSubstChars(conv, "?", 1, &status);
    // A UTF-16 code unit gives at most one byte here, as a surrogate pair becomes a single "?";
    // the extra byte is room for the terminator.
    std::string out(static_cast<size_t>(string.length()) + 1, '\0');
    int32_t n = ucnv_fromUChars(conv, out.data(), static_cast<int32_t>(out.size()),
                                string.getBuffer(), string.length(), &status);
    ucnv_close(conv);
    if (U_FAILURE(status)) return {};
    out.resize(static_cast<size_t>(n));
    return out;
}

std::unique_ptr<icu::UnicodeString> FromValidUtf8(const std::string& bytes) {
    if (!utf8::IsValid(bytes)) return nullptr;
    return std::make_unique<icu::UnicodeString>(icu::UnicodeString::fromUTF8(bytes));
}

// Joins byte pairs into code units after skipping the given number of bytes, and answers null for
// an odd byte count or a lone surrogate. Big-endian 00 41 and little-endian 41 00 both give
// 0x0041, "A". Empty input gives an empty string, not null.
std::unique_ptr<icu::UnicodeString> FromUtf16Units(const std::string& bytes, bool bigEndian,
                                                   size_t skip) {
    if (bytes.size() % 2 != 0) return nullptr;
    std::u16string units;
    units.reserve(bytes.size() / 2);
    for (size_t i = skip; i + 1 < bytes.size(); i += 2) {
        auto hi = static_cast<unsigned char>(bytes[i]);
        auto lo = static_cast<unsigned char>(bytes[i + 1]);
        if (!bigEndian) std::swap(hi, lo);
        units += static_cast<char16_t>((hi << 8) | lo);
    }
    // Lone surrogates make the text invalid UTF-16.
    for (size_t i = 0; i < units.size(); ++i) {
        char16_t u = units[i];
        if (u >= 0xD800 && u <= 0xDBFF) {
            if (i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
                // Steps over the low half too, which would otherwise be taken for a lone surrogate
                // on the next round.
                ++i;
                continue;
            }
            return nullptr;
        }
        if (u >= 0xDC00 && u <= 0xDFFF) return nullptr;
    }
    return std::make_unique<icu::UnicodeString>(units.data(), static_cast<int32_t>(units.size()));
}

// Turns the null of a failed conversion into an empty text, so callers of the UTF-16 factories
// cannot tell bad input from empty input.
UnicodeString FromUnits(std::unique_ptr<icu::UnicodeString> units) {
    if (!units) return UnicodeString(std::string());
    return UnicodeString(std::move(*units));
}

}  // namespace

UnicodeString::UnicodeString() = default;

// The bytes are stored unchecked; whether they are valid UTF-8 is first decided when characters
// are needed.
UnicodeString::UnicodeString(const std::string& utf8) : utf8Valid_(true), utf8_(utf8) {}

UnicodeString::UnicodeString(const std::string& text, bool isUTF8) {
    if (isUTF8) {
        utf8Valid_ = true;
        utf8_ = text;
    } else {
        macRomanValid_ = true;
        macRoman_ = text;
    }
}

UnicodeString::UnicodeString(icu::UnicodeString string)
    : string_(std::make_unique<icu::UnicodeString>(std::move(string))) {
    // Fills the UTF-8 form right away, because empty() and assignment do not look at string_.
    UTF8fromCFString();
}

// The length is the distance between the two offsets, so an end that lies before begin gives an
// empty text.
UnicodeString::UnicodeString(const iterator& begin, const iterator& end)
    : UnicodeString(begin._substr(end)) {}

UnicodeString::UnicodeString(const const_iterator& begin, const const_iterator& end)
    : UnicodeString(begin._substr(end)) {}

UnicodeString::UnicodeString(const UnicodeString& other)
    : utf8Valid_(other.utf8Valid_),
      macRomanValid_(other.macRomanValid_),
      utf8_(other.utf8_),
      macRoman_(other.macRoman_),
      string_(other.string_ ? std::make_unique<icu::UnicodeString>(*other.string_) : nullptr) {}

UnicodeString& UnicodeString::operator=(const UnicodeString& other) {
    if (this != &other) {
        // The ICU string is dropped, not copied: the byte forms and flags carry the whole text and
        // CFString() rebuilds it on demand. Left in place, it would go on answering the old text.
        string_.reset();
        utf8Valid_ = other.utf8Valid_;
        macRomanValid_ = other.macRomanValid_;
        utf8_ = other.utf8_;
        macRoman_ = other.macRoman_;
    }
    return *this;
}

UnicodeString::~UnicodeString() = default;

UnicodeString UnicodeString::FromUTF16(const std::string& bytes) {
    bool bigEndian = true;
    size_t skip = 0;
    // A mark needs two bytes: FE FF 00 41 is big-endian "A", FF FE 41 00 little-endian "A".
    // Without a mark nothing is skipped.
    if (bytes.size() >= 2) {
        auto b0 = static_cast<unsigned char>(bytes[0]);
        auto b1 = static_cast<unsigned char>(bytes[1]);
        if (b0 == 0xFE && b1 == 0xFF) {
            skip = 2;
        } else if (b0 == 0xFF && b1 == 0xFE) {
            bigEndian = false;
            skip = 2;
        }
    }
    return FromUnits(FromUtf16Units(bytes, bigEndian, skip));
}

// Looks for no byte-order mark, so a leading FF FE stays in the text as U+FEFF.
UnicodeString UnicodeString::FromUTF16LE(const std::string& bytes) {
    return FromUnits(FromUtf16Units(bytes, false, 0));
}

// Answers from the byte forms without converting; when the UTF-8 form is not current, the text is
// held as Mac Roman or is still the default empty one.
bool UnicodeString::empty() const { return utf8Valid_ ? utf8_.empty() : macRoman_.empty(); }

int UnicodeString::size() const {
    const icu::UnicodeString* s = CFString();
    return s ? s->length() : 0;
}

int UnicodeString::length() const { return size(); }

char16_t UnicodeString::at(int i) const {
    const icu::UnicodeString* s = CFString();
    return s ? s->charAt(i) : u'\0';
}

// Passes the full size as the count and relies on the two-argument form to cut it at the end.
UnicodeString UnicodeString::substr(int start) const { return substr(start, size()); }

UnicodeString UnicodeString::substr(int start, int count) const {
    int n = size();
    // With five code units, (3, 10) becomes (3, 2) and (-2, 4) becomes (0, 4): a negative start
    // does not shorten the count. The start is limited first because the bound for count depends
    // on it.
    start = std::clamp(start, 0, n);
    count = std::clamp(count, 0, n - start);
    const icu::UnicodeString* s = CFString();
    if (!s) return UnicodeString(std::string());
    return UnicodeString(icu::UnicodeString(*s, start, count));
}

// Changes this object and also returns a copy of the result, as EscapeSlashes() does.
UnicodeString UnicodeString::RemoveControlCharacters() {
    CFString();
    if (string_) {
        icu::UnicodeString kept;
        bool removed = false;
        for (int32_t i = 0; i < string_->length(); ++i) {
            char16_t u = string_->charAt(i);
            if (u < 32 && u != 9 && u != 10 && u != 13) {
                removed = true;
                continue;
            }
            kept.append(u);
        }
        // The flags are dropped only after a real change, so an unchanged text keeps its Mac Roman
        // cache.
        if (removed) {
            *string_ = kept;
            utf8Valid_ = false;
            macRomanValid_ = false;
        }
        // Runs even when nothing was removed, since CFString() may have just emptied the UTF-8
        // form while switching to Mac Roman.
        UTF8fromCFString();
    }
    return *this;
}

// Slashes already escaped are escaped again: a second call turns "a\/b" into "a\\/b".
UnicodeString UnicodeString::EscapeSlashes() {
    CFString();
    if (string_ && string_->indexOf(u'/') >= 0) {
        string_->findAndReplace(icu::UnicodeString(u"/"), icu::UnicodeString(u"\\/"));
        utf8Valid_ = false;
        macRomanValid_ = false;
        UTF8fromCFString();
    }
    return *this;
}

// Maps a copy and leaves this text alone. The result can differ between users, as a Turkish locale
// maps "I" to a dotless i.
UnicodeString UnicodeString::Lowercase() const {
    const icu::UnicodeString* s = CFString();
    if (!s) return *this;
    icu::UnicodeString mapped(*s);
    mapped.toLower(icu::Locale::getDefault());
    return UnicodeString(std::move(mapped));
}

// The result may be longer than the source, since "ß" becomes "SS"; offsets into the old text need
// not fit the new one.
UnicodeString UnicodeString::Uppercase() const {
    const icu::UnicodeString* s = CFString();
    if (!s) return *this;
    icu::UnicodeString mapped(*s);
    mapped.toUpper(icu::Locale::getDefault());
    return UnicodeString(std::move(mapped));
}

// Unlike CFString(), this has no Mac Roman fallback of its own. Bytes that are not UTF-8 give null
// here until CFString() has switched them over, after which UTF8() answers a valid text.
std::unique_ptr<icu::UnicodeString> UnicodeString::CreateCFString() const {
    return FromValidUtf8(UTF8());
}

// The returned pointer belongs to this object and ends with the next assignment, clear() or
// destruction. Despite being const, the first call can change which byte form is current.
const icu::UnicodeString* UnicodeString::CFString() const {
    if (string_) return string_.get();
    string_ = FromValidUtf8(UTF8());
    if (!string_) {
        // Not UTF-8: from now on these bytes are Mac Roman.
        macRoman_ = utf8_;
        macRomanValid_ = true;
        utf8_.clear();
        utf8Valid_ = false;
        string_ = FromMacRomanBytes(macRoman_);
    }
    return string_.get();
}

void UnicodeString::clear() {
    string_.reset();
    utf8_.clear();
    macRoman_.clear();
    // Both empty byte forms count as current, so no conversion runs on the next read.
    utf8Valid_ = true;
    macRomanValid_ = true;
}

// Also true for bytes that are not UTF-8 once their Mac Roman reading succeeds, and asking already
// makes that switch.
bool UnicodeString::IsValidUnicode() const { return CFString() != nullptr; }

// Compares UTF-16 code units, which differs from UTF-8 byte order beyond U+FFFF: U+1F600 starts
// with 0xD83D and so sorts before U+FF01.
bool UnicodeString::Less(const UnicodeString& other) const {
    const icu::UnicodeString* a = CFString();
    const icu::UnicodeString* b = other.CFString();
    if (!a || !b) return UTF8() < other.UTF8();
    return a->compare(*b) < 0;
}

bool UnicodeString::LessCaseInsensitive(const UnicodeString& other) const {
    const icu::UnicodeString* a = CFString();
    const icu::UnicodeString* b = other.CFString();
    if (!a || !b) return UTF8() < other.UTF8();
    return a->caseCompare(*b, U_FOLD_CASE_DEFAULT) < 0;
}

// A string that cannot be made equals nothing, not even itself.
bool UnicodeString::EqualCaseInsensitive(const UnicodeString& other) const {
    const icu::UnicodeString* a = CFString();
    const icu::UnicodeString* b = other.CFString();
    return a && b && a->caseCompare(*b, U_FOLD_CASE_DEFAULT) == 0;
}

std::string UnicodeString::ToJSON() const {
    // Reading the text as characters first turns bytes that are not UTF-8 into their Mac Roman
    // reading, so that the result is always valid UTF-8.
    CFString();
    static const char kHex[] = "0123456789abcdef";
    const std::string& text = UTF8();
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    for (char c : text) {
        switch (c) {
            case '\b':
                out += "\\b";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\r':
                out += "\\r";
                break;
            case '"':
            case '/':
            case '\\':
                out += '\\';
                out += c;
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    out += "\\u00";
                    out += kHex[(c >> 4) & 0xF];
                    out += kHex[c & 0xF];
                } else {
                    out += c;
                }
                break;
        }
    }
    return out;
}

// Prefers string_ as the source, then the Mac Roman bytes. The reference points at the cache,
// which later changes to this object, and even a first CFString() call, can rewrite.
const std::string& UnicodeString::UTF8() const {
    if (!utf8Valid_) {
        if (string_) {
            UTF8fromCFString();
        } else {
            if (auto s = FromMacRomanBytes(macRoman_)) {
                utf8_.clear();
                s->toUTF8String(utf8_);
            }
            // Set even if the conversion failed, so the attempt is not repeated.
            utf8Valid_ = true;
        }
    }
    return utf8_;
}

const std::string& UnicodeString::MacRoman() const {
    if (!macRomanValid_) {
        if (string_) {
            macRoman_ = ToMacRomanBytes(*string_);
            macRomanValid_ = true;
        } else if (auto s = FromValidUtf8(UTF8())) {
            macRoman_ = ToMacRomanBytes(*s);
            macRomanValid_ = true;
        }
    }
    return macRoman_;
}

bool UnicodeString::operator==(const UnicodeString& other) const { return UTF8() == other.UTF8(); }

// Clears first because toUTF8String() appends to its target.
void UnicodeString::UTF8fromCFString() const {
    if (!string_) return;
    utf8_.clear();
    string_->toUTF8String(utf8_);
    utf8Valid_ = true;
}

UnicodeStringFromMacRoman::UnicodeStringFromMacRoman(const std::string& macRoman)
    : UnicodeString(macRoman, false) {}

}  // namespace plx
