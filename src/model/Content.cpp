/*
 * Stores a note's plain text beside optional RTF and RTFD bytes and converts between them when
 * read. SetRTF and SetRTFD both go through StoreForm, which moves the bytes and the has-flags
 * together, and readers test the flags, since styled_ may exist with one form empty. The picture
 * queries build on GetAttributedString. Word counting works on the plain bytes, with one rule for
 * ASCII and another for decoded characters.
 */
#include "model/Content.h"

#include <algorithm>
#include <climits>
#include <limits>

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include "platform/core/Ascii.h"
#include "platform/core/Log.h"
#include "platform/core/RtfReader.h"
#include "platform/core/RtfWriter.h"
#include "platform/core/RtfdArchive.h"

namespace plx {

namespace {

// Empty data counts as unreadable, so a caller may pass a form that is not there and simply fall
// through to the next one.
bool ReadRtf(std::string_view data, platform::AttributedString& text) {
    return !data.empty() && bool(platform::RtfReader::Read(data, text));
}

bool ReadRtfd(std::string_view data, platform::AttributedString& text) {
    return !data.empty() && platform::RtfdArchive::Read(data, text);
}

}  // namespace

// The styled bytes are copied, not shared, and a source without them leaves styled_ null.
Content::Content(Content const& other)
    : text_(other.text_),
      styled_(other.styled_ ? std::make_unique<Styled>(*other.styled_) : nullptr),
      justification_(other.justification_),
      hasRTFD_(other.hasRTFD_),
      hasRTF_(other.hasRTF_) {}

Content& Content::operator=(Content const& other) {
    if (this == &other) return *this;
    text_ = other.text_;
    justification_ = other.justification_;
    styled_ = other.styled_ ? std::make_unique<Styled>(*other.styled_) : nullptr;
    hasRTFD_ = other.hasRTFD_;
    hasRTF_ = other.hasRTF_;
    return *this;
}

// The static empty string lets this answer a reference even when no styled form was ever stored. A
// reference into styled_ ends when SetText or an assignment drops it.
std::string const& Content::Form(std::string Styled::*which) const {
    static std::string const none;
    return styled_ ? (*styled_).*which : none;
}

// Stores a styled form whatever it holds: data we cannot read is still the note's, and goes back
// into the file as it came. Answers whether it reads as its form.
bool Content::StoreForm(std::string const& data, std::string Styled::*which, bool& hasForm,
                        bool (*read)(std::string_view, platform::AttributedString&),
                        char const* unread) {
    // Storage is made only for real data, so clearing a form on a plain note allocates nothing.
    if (!data.empty() && !styled_) styled_ = std::make_unique<Styled>();
    if (styled_) (*styled_).*which = data;
    // The flag records that data is present, not that it reads: unreadable bytes still answer true
    // from HasRTF or HasRTFD.
    hasForm = !data.empty();
    platform::AttributedString scratch;
    if (data.empty() || read(data, scratch)) return true;
    platform::Log::Write(platform::Log::Level::Warning, unread);
    return false;
}

void Content::SetText(std::string const& text) {
    // Flags and storage go together; a flag left set would announce a form that Form answers as
    // empty.
    styled_.reset();
    hasRTF_ = false;
    hasRTFD_ = false;
    DoSetText(text);
}

void Content::DoSetText(std::string const& text) { text_ = text; }

std::string Content::GetText() const {
    if (!text_.empty()) return text_;
    platform::AttributedString styled;
    // With both styled forms stored, GetRTF converts a readable RTFD, so the characters then come
    // from that form.
    if (hasRTF_ && ReadRtf(GetRTF(), styled)) return styled.String();
    if (hasRTFD_ && ReadRtfd(Form(&Styled::rtfd), styled)) return styled.String();
    return std::string();
}

uint32_t Content::TextSize() const {
    // Plain text wins when there is any: its size needs no copy of it.
    return uint32_t(text_.empty() ? GetText().size() : text_.size());
}

// The apostrophe is tested first because the punctuation rule below would break "don't" in two.
// Bytes from 128 up fail the range test whether char is signed or not: negative values lie below
// the blank, unsigned ones above 0x7F.
bool Content::IsWordBreak(char c) const {
    if (c == '\'') return false;
    if (ascii::IsSpace(c)) return true;
    // Printable ASCII that is neither letter nor digit.
    return c > ' ' && c < 0x7F && !ascii::IsAlnum(c);
}

bool Content::IsWordBreakCharacter(char32_t c) {
    if (c < 0x80) return false;  // bytes below 128 are judged by IsWordBreak
    UChar32 u = UChar32(c);
    if (u_isUWhiteSpace(u)) return true;
    // ICU counts only the punctuation categories here, so a symbol such as the euro sign stays
    // inside a word.
    if (!u_ispunct(u)) return false;
    // ICU's word rules keep these inside a word, as the apostrophe is kept.
    switch (u_getIntPropertyValue(u, UCHAR_WORD_BREAK)) {
        case U_WB_MIDLETTER:
        case U_WB_MIDNUMLET:
        case U_WB_SINGLE_QUOTE:
            return false;
        default:
            return true;
    }
}

int Content::WordCount() const {
    if (text_.empty()) return 0;
    const char* bytes = text_.data();
    // U8_NEXT indexes with int32_t, so bytes past INT32_MAX are left out of the count.
    const int32_t length = int32_t(std::min<size_t>(text_.size(), INT32_MAX));
    int words = 0;
    bool inWord = false;
    int32_t i = 0;
    while (i < length) {
        bool isBreak;
        if (static_cast<unsigned char>(bytes[i]) < 0x80) {
            isBreak = IsWordBreak(bytes[i]);
            ++i;
        } else {
            UChar32 c;
            // Moves i past the whole sequence by itself and gives a negative c for ill-formed
            // bytes.
            U8_NEXT(bytes, i, length, c);
            // Bytes that are not UTF-8 belong to words, as every byte from 128 up does.
            isBreak = c >= 0 && IsWordBreakCharacter(char32_t(c));
        }
        // A word is counted at its first character: "it's one" counts at "i" and, after the blank,
        // at "o", giving 2.
        if (!isBreak && !inWord) ++words;
        inWord = !isBreak;
    }
    return words;
}

bool Content::SetRTF(std::string const& data) {
    return StoreForm(data, &Styled::rtf, hasRTF_, ReadRtf,
                     "Content: keeps styled text it cannot read as RTF");
}

bool Content::SetRTFD(std::string const& data) {
    return StoreForm(data, &Styled::rtfd, hasRTFD_, ReadRtfd,
                     "Content: keeps styled text it cannot read as RTFD data");
}

std::string Content::GetRTF() const {
    if (hasRTFD_) {
        platform::AttributedString styled;
        if (ReadRtfd(Form(&Styled::rtfd), styled)) return platform::RtfWriter::Write(styled);
        // An RTFD form that does not read must not hide a stored RTF form.
    }
    return hasRTF_ ? Form(&Styled::rtf) : std::string();
}

std::string Content::GetRTFD() const { return hasRTFD_ ? Form(&Styled::rtfd) : std::string(); }

platform::AttributedString Content::GetAttributedString() const {
    platform::AttributedString styled;
    if (ReadRtfd(GetRTFD(), styled)) return styled;
    // Reached when there is no RTFD or it does not read; in both cases GetRTF answers the stored
    // RTF.
    if (ReadRtf(GetRTF(), styled)) return styled;
    return platform::AttributedString(GetText());
}

int16_t Content::CountPictures() const {
    size_t count = GetAttributedString().Attachments().size();
    // Clamped so that 40000 pictures answer 32767 instead of wrapping to a negative number.
    return int16_t(std::min<size_t>(count, std::numeric_limits<int16_t>::max()));
}

int32_t Content::GetPicturePosition(int n) const {
    auto pictures = GetAttributedString().Attachments();
    // 0 is also the position of a picture that opens the text; GetPicture's null tells the two
    // apart.
    if (n < 0 || size_t(n) >= pictures.size()) return 0;
    return int32_t(std::min<size_t>(pictures[size_t(n)].first, INT32_MAX));
}

std::shared_ptr<const platform::TextAttachment> Content::GetPicture(int n) const {
    auto pictures = GetAttributedString().Attachments();
    if (n < 0 || size_t(n) >= pictures.size()) return nullptr;
    return pictures[size_t(n)].second;
}

}  // namespace plx
