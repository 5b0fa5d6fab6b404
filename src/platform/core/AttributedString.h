#pragma once

// Styled text: one string of UTF-16 code units with runs of attributes over it. Note content, the
// document file, export, import, drawing and the text pane all share this one model; RTF and RTFD
// are read and written by RtfReader, RtfWriter and RtfdArchive.
//
// Text goes in and out as UTF-8 (invalid bytes become U+FFFD); positions and lengths are UTF-16
// code units, as ICU counts them. Ranges that reach past the end are clipped, never trusted.
// Runs are kept normal: no empty runs, and no two neighbours with equal attributes, so that two
// strings with the same text and the same attributes per character compare equal.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace plx::platform {

// A colour of styled text: 16-bit channels and alpha, independent of the drawing library.
struct TextColor {
    uint16_t red = 0;
    uint16_t green = 0;
    uint16_t blue = 0;
    uint16_t alpha = 0xFFFF;

    static TextColor FromRgb8(uint8_t red, uint8_t green, uint8_t blue);
    // Channels from 0.0 to 1.0; values outside are clamped, NaN is 0.
    static TextColor FromDoubles(double red, double green, double blue, double alpha = 1.0);
    double Red() const { return red / 65535.0; }
    double Green() const { return green / 65535.0; }
    double Blue() const { return blue / 65535.0; }
    double Alpha() const { return alpha / 65535.0; }
    // The channel rounded to eight bits, as RTF stores it.
    static uint8_t To8(uint16_t channel) { return uint8_t((channel + 128u) / 257u); }

    bool operator==(const TextColor&) const = default;
};

enum class TextAlignment { Natural, Left, Right, Center, Justified };

struct TabStop {
    enum class Kind { Left, Center, Right, Decimal };
    double location = 0;  // points from the leading margin
    Kind kind = Kind::Left;
    bool operator==(const TabStop&) const = default;
};

// Lengths are in points. tailIndent follows the platform's rule: zero or negative counts from the
// trailing margin (-20 ends lines 20 points before it), positive is the line length measured from
// the leading margin. Spacing values of 0 mean "none"; lineHeightMultiple 0 means "single".
struct ParagraphStyle {
    TextAlignment alignment = TextAlignment::Natural;
    double firstLineHeadIndent = 0;
    double headIndent = 0;
    double tailIndent = 0;
    double lineSpacing = 0;  // extra space between the lines of a paragraph
    double lineHeightMultiple = 0;
    double minimumLineHeight = 0;
    double paragraphSpacing = 0;  // after the paragraph
    double paragraphSpacingBefore = 0;
    std::vector<TabStop> tabStops;

    bool operator==(const ParagraphStyle&) const = default;
};

// A file carried inside the text (a picture, most often) at one attachment character, U+FFFC.
// The name comes from the data it was read from: callers that write it to disk must vet it.
struct TextAttachment {
    std::string fileName;
    std::string contents;
    bool operator==(const TextAttachment&) const = default;
};

enum class UnderlineStyle { None = 0, Single = 1, Thick = 2, Double = 9 };

// The attributes of one character. Empty font name and size 0 mean the reader's default font;
// absent colours mean the default (text black, no background).
struct TextAttributes {
    std::string fontName;
    double fontSize = 0;
    bool bold = false;
    bool italic = false;
    UnderlineStyle underline = UnderlineStyle::None;
    bool strikethrough = false;
    bool hasForeground = false;
    TextColor foreground;
    bool hasBackground = false;
    TextColor background;
    ParagraphStyle paragraph;
    std::string link;  // a URL; empty for none
    std::shared_ptr<const TextAttachment> attachment;

    void SetForeground(const TextColor& color) { hasForeground = true, foreground = color; }
    void SetBackground(const TextColor& color) { hasBackground = true, background = color; }
    bool operator==(const TextAttributes& other) const;
};

struct TextRange {
    size_t location = 0;
    size_t length = 0;
    size_t End() const { return location + length; }
    bool operator==(const TextRange&) const = default;
};

class AttributedString {
public:
    static constexpr char16_t kAttachmentCharacter = 0xFFFC;

    struct Run {
        TextRange range;
        TextAttributes attributes;
    };

    AttributedString() = default;
    explicit AttributedString(std::string_view utf8, const TextAttributes& attributes = {});
    static AttributedString FromUtf16(std::u16string text, const TextAttributes& attributes = {});
    // One attachment character carrying the file.
    static AttributedString WithAttachment(TextAttachment file, TextAttributes attributes = {});

    size_t Length() const { return text_.size(); }
    bool Empty() const { return text_.empty(); }
    std::string String() const;  // UTF-8; unpaired surrogates become U+FFFD
    const std::u16string& Utf16() const { return text_; }

    // The attributes at a position and, when asked, the whole run that carries them. A position at
    // or past the end answers default attributes and an empty range at the end.
    const TextAttributes& AttributesAt(size_t position, TextRange* effectiveRange = nullptr) const;
    const std::vector<Run>& Runs() const { return runs_; }

    void SetAttributes(TextRange range, const TextAttributes& attributes);
    // Changes the attributes of every run in the range, keeping what the change leaves alone.
    void ModifyAttributes(TextRange range, const std::function<void(TextAttributes&)>& change);
    void SetParagraphStyle(TextRange range, const ParagraphStyle& style);
    void SetLink(TextRange range, const std::string& url);
    void SetForeground(TextRange range, const TextColor& color);

    // Plain replacement text takes the attributes of the first replaced character, or of the
    // character before an insertion point, or the first character's at the start.
    void ReplaceCharacters(TextRange range, std::string_view utf8);
    void ReplaceCharacters(TextRange range, const AttributedString& replacement);
    void Append(const AttributedString& tail);
    // As above; the tail's attributes are moved rather than copied.
    void Append(AttributedString&& tail);
    // Room for this many runs in all, so that a text built by many appends is not moved as it
    // grows.
    void ReserveRuns(size_t runs) { runs_.reserve(runs); }
    void Append(std::string_view utf8, const TextAttributes& attributes);
    AttributedString Substring(TextRange range) const;

    // The paragraph around a position: from after the previous paragraph break to after the next
    // one (or the end). Breaks are line feed, carriage return, U+2029 and CR LF as one.
    TextRange ParagraphRange(size_t position) const;
    // Every attachment with the position of its character, in text order.
    std::vector<std::pair<size_t, std::shared_ptr<const TextAttachment>>> Attachments() const;

    bool operator==(const AttributedString& other) const;

    // Builds from text and runs that the caller made; runs are clipped, gaps get default
    // attributes, and the result is normalised. For readers.
    static AttributedString FromRuns(std::u16string text, std::vector<Run> runs);

private:
    TextRange Clip(TextRange range) const;
    // Splits runs so that a run starts at the position; answers the index of that run.
    size_t SplitAt(size_t position);
    void Normalize();
    // The runs of an appended tail (a vector of them to copy or to move from), shifted by offset.
    template <class TailRuns>
    void AppendRuns(TailRuns&& tail, size_t offset);

    std::u16string text_;
    std::vector<Run> runs_;  // cover the text exactly, in order
};

// UTF-8 to UTF-16 with U+FFFD for invalid bytes, and back with U+FFFD for unpaired surrogates.
std::u16string Utf8ToUtf16(std::string_view utf8);
std::string Utf16ToUtf8(std::u16string_view utf16);

}  // namespace plx::platform
