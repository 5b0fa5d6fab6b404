/*
 * Turns an attributed string into one RTF string, in two passes over it. The first pass gathers
 * the fonts and colours of the runs, because RTF refers to both by index and the tables have to
 * stand before the text. The second goes paragraph by paragraph and, inside each, run by run,
 * wrapping every piece in a brace group with its own formatting. The output string, both tables
 * and a view of the whole text are shared state of a writer object that serves a single call.
 * Attachments leave through a vector given by the caller, or are dropped when there is none.
 */
#include "platform/core/RtfWriter.h"

#include <algorithm>
#include <cmath>

#include "platform/core/NumberText.h"

namespace plx::platform {

namespace {

using number_text::FormatInt;

// Points as whole twips, kept within what every reader parses.
long long Twips(double points) {
    // NaN and infinity have no usable integer value, so they count as 0, which most callers then
    // leave out. A twip is a twentieth of a point: 12.5 points give 250.
    if (!std::isfinite(points)) return 0;
    return std::llround(std::clamp(points * 20.0, -1.0e8, 1.0e8));
}

// Holds the state of one conversion. The tables are filled once and then only looked up, so an
// index written into the text stays valid.
class Writer {
public:
    explicit Writer(std::vector<std::shared_ptr<const TextAttachment>>* attachments)
        : attachments_(attachments) {}

    std::string Write(const AttributedString& text) {
        // Must run before anything is written: the font and colour indexes used further down are
        // positions in the tables it fills.
        CollectTables(text);
        out_ = "{\\rtf1\\ansi\\ansicpg1252\\uc1";
        WriteFontTable();
        WriteColorTable();
        out_ += '\n';
        const std::u16string& chars = text.Utf16();
        // The view lets IsCrOfCrLf look past the end of the run being written. It is set after the
        // tables, so font names are written while it is still empty.
        full_ = chars;
        size_t position = 0;
        while (position < chars.size()) {
            TextRange paragraph = text.ParagraphRange(position);
            if (paragraph.length == 0) break;  // cannot happen inside the text; guards the loop
            WriteParagraphStyle(text.AttributesAt(paragraph.location).paragraph);
            size_t at = paragraph.location;
            while (at < paragraph.End()) {
                TextRange run;
                const TextAttributes& attributes = text.AttributesAt(at, &run);
                // A run may reach into the next paragraph, whose style has to be written first, so
                // it is cut at the paragraph's end and its rest is picked up in the next round.
                size_t end = std::min(run.End(), paragraph.End());
                WriteRun(chars, at, end, attributes);
                at = end;
            }
            // A bare line feed is not text in RTF; it only breaks up the output. The paragraph
            // break itself comes from the text's own terminator, written as \par by WriteText.
            out_ += '\n';
            position = paragraph.End();
        }
        out_ += "}";
        // A member is not moved implicitly on return. The writer is spent afterwards, hence a new
        // one for each call.
        return std::move(out_);
    }

private:
    void CollectTables(const AttributedString& text) {
        for (const AttributedString::Run& run : text.Runs()) {
            const TextAttributes& a = run.attributes;
            if (!a.fontName.empty() &&
                std::find(fonts_.begin(), fonts_.end(), a.fontName) == fonts_.end()) {
                fonts_.push_back(a.fontName);
            }
            if (a.hasForeground) AddColor(a.foreground);
            if (a.hasBackground) AddColor(a.background);
        }
    }

    void AddColor(const TextColor& color) {
        if (ColorIndex(color) == 0) colors_.push_back(color);
    }

    // Index in the colour table; entry 0 is the automatic colour, so 0 means "not listed".
    int ColorIndex(const TextColor& color) const {
        // Compares the eight-bit values that reach the file, so colours differing only in finer
        // steps or in alpha share one entry.
        for (size_t i = 0; i < colors_.size(); ++i) {
            if (TextColor::To8(colors_[i].red) == TextColor::To8(color.red) &&
                TextColor::To8(colors_[i].green) == TextColor::To8(color.green) &&
                TextColor::To8(colors_[i].blue) == TextColor::To8(color.blue)) {
                // The colour at position 0 is entry 1, because the table opens with an empty entry
                // for the automatic colour.
                return int(i) + 1;
            }
        }
        return 0;
    }

    // Relies on CollectTables having listed the name; a name not found would give an index one
    // past the table.
    int FontIndex(const std::string& name) const {
        return int(std::find(fonts_.begin(), fonts_.end(), name) - fonts_.begin());
    }

    void WriteFontTable() {
        if (fonts_.empty()) return;
        out_ += "{\\fonttbl";
        for (size_t i = 0; i < fonts_.size(); ++i) {
            out_ += "\\f" + FormatInt(static_cast<long long>(i)) + "\\fnil\\fcharset0 ";
            // Goes through WriteText so that braces, backslashes and non-ASCII letters in a name
            // are escaped like body text.
            WriteText(Utf8ToUtf16(fonts_[i]));
            out_ += ';';
        }
        out_ += '}';
    }

    void WriteColorTable() {
        if (colors_.empty()) return;
        out_ += "\n{\\colortbl;";
        for (const TextColor& c : colors_) {
            out_ += "\\red" + FormatInt(TextColor::To8(c.red)) + "\\green" +
                    FormatInt(TextColor::To8(c.green)) + "\\blue" +
                    FormatInt(TextColor::To8(c.blue)) + ';';
        }
        out_ += '}';
    }

    void Word(const char* word, long long value) {
        out_ += '\\';
        out_ += word;
        out_ += FormatInt(value);
    }

    void WriteParagraphStyle(const ParagraphStyle& style) {
        // Resets the paragraph formatting, so the code below writes only what differs from the
        // defaults and nothing carries over from the paragraph before.
        out_ += "\\pard";
        switch (style.alignment) {
            case TextAlignment::Natural:
                break;
            case TextAlignment::Left:
                out_ += "\\ql";
                break;
            case TextAlignment::Right:
                out_ += "\\qr";
                break;
            case TextAlignment::Center:
                out_ += "\\qc";
                break;
            case TextAlignment::Justified:
                out_ += "\\qj";
                break;
        }
        long long head = Twips(style.headIndent);
        // RTF measures the first line from the left indent, not from the margin. A head indent of
        // 36 points with a first line at 0 gives \li720\fi-720, a hanging indent.
        long long first = Twips(style.firstLineHeadIndent) - head;
        if (head != 0) Word("li", head);
        if (first != 0) Word("fi", first);
        // A negative tail indent is a distance from the right margin and becomes a positive \ri:
        // -10 points give \ri200.
        if (style.tailIndent < 0 && Twips(-style.tailIndent) != 0) {
            Word("ri", Twips(-style.tailIndent));
        }
        if (Twips(style.paragraphSpacingBefore) != 0)
            Word("sb", Twips(style.paragraphSpacingBefore));
        if (Twips(style.paragraphSpacing) != 0) Word("sa", Twips(style.paragraphSpacing));
        // A multiple takes precedence over a minimum height, since both use \sl. With \slmult1 the
        // unit is 1/240 of a line, so 1.5 gives \sl360; with \slmult0 a positive value means "at
        // least" that many twips.
        if (style.lineHeightMultiple > 0 && std::isfinite(style.lineHeightMultiple)) {
            Word("sl", std::llround(std::min(style.lineHeightMultiple, 1.0e5) * 240.0));
            out_ += "\\slmult1";
        } else if (Twips(style.minimumLineHeight) > 0) {
            Word("sl", Twips(style.minimumLineHeight));
            out_ += "\\slmult0";
        }
        if (Twips(style.lineSpacing) != 0) Word("slleading", Twips(style.lineSpacing));
        for (const TabStop& tab : style.tabStops) {
            // The kind has to precede the \tx it applies to; a left tab is the default and needs
            // no word.
            switch (tab.kind) {
                case TabStop::Kind::Left:
                    break;
                case TabStop::Kind::Center:
                    out_ += "\\tqc";
                    break;
                case TabStop::Kind::Right:
                    out_ += "\\tqr";
                    break;
                case TabStop::Kind::Decimal:
                    out_ += "\\tqdec";
                    break;
            }
            Word("tx", Twips(tab.location));
        }
        out_ += ' ';
    }

    // Control words, then the blank that ends the last one; nothing when there are none, since a
    // blank after a brace would be text.
    void WriteCharacterFormat(const TextAttributes& a) {
        const size_t before = out_.size();
        if (!a.fontName.empty()) Word("f", FontIndex(a.fontName));
        if (a.fontSize > 0 && std::isfinite(a.fontSize)) {
            // \fs counts half points: 12.5 points become \fs25. A size of zero or less is left
            // out, so the reader's default applies.
            Word("fs", std::llround(std::min(a.fontSize, 1.0e5) * 2.0));
        }
        // Attributes are only switched on, never off; the closing brace of the group from
        // WriteGroup ends them.
        if (a.bold) out_ += "\\b";
        if (a.italic) out_ += "\\i";
        switch (a.underline) {
            case UnderlineStyle::None:
                break;
            case UnderlineStyle::Single:
                out_ += "\\ul";
                break;
            case UnderlineStyle::Thick:
                out_ += "\\ulth";
                break;
            case UnderlineStyle::Double:
                out_ += "\\uldb";
                break;
        }
        if (a.strikethrough) out_ += "\\strike";
        if (a.hasForeground) Word("cf", ColorIndex(a.foreground));
        if (a.hasBackground) {
            // Word processors read \highlight, others \cb: give both.
            Word("cb", ColorIndex(a.background));
            Word("highlight", ColorIndex(a.background));
        }
        if (out_.size() != before) out_ += ' ';
    }

    void WriteRun(const std::u16string& chars, size_t start, size_t end, const TextAttributes& a) {
        if (a.attachment) {
            // Only attachment characters carry the file; anything else in the run is text.
            for (size_t i = start; i < end; ++i) {
                if (chars[i] != AttributedString::kAttachmentCharacter) {
                    WriteGroup(std::u16string_view(chars).substr(i, 1), a);
                } else if (attachments_) {
                    // The number is taken before the push, so it equals the index the file gets in
                    // the vector. An attachment found on two characters is listed twice, under two
                    // numbers.
                    std::string placeholder =
                        "{\\*\\plxattachment " +
                        FormatInt(static_cast<long long>(attachments_->size())) + "}";
                    attachments_->push_back(a.attachment);
                    WriteGroup(a, [&] { out_ += placeholder; });
                }
            }
            return;
        }
        WriteGroup(std::u16string_view(chars).substr(start, end - start), a);
    }

    void WriteGroup(std::u16string_view chars, const TextAttributes& a) {
        WriteGroup(a, [&] { WriteText(chars); });
    }

    // A link nests the formatted group in a field: {\field{\*\fldinst{HYPERLINK
    // "url"}}{\fldrslt{...}}}. The two braces at the end close the result and the field, so both
    // link tests must agree.
    template <typename Body>
    void WriteGroup(const TextAttributes& a, const Body& body) {
        if (!a.link.empty()) {
            out_ += "{\\field{\\*\\fldinst{HYPERLINK \"";
            WriteText(Utf8ToUtf16(EscapeUrl(a.link)));
            out_ += "\"}}{\\fldrslt";
        }
        out_ += '{';
        WriteCharacterFormat(a);
        body();
        out_ += '}';
        if (!a.link.empty()) out_ += "}}";
    }

    // A double quote would end the field's argument.
    static std::string EscapeUrl(const std::string& url) {
        std::string out;
        for (char c : url) {
            if (c == '"') {
                out += "%22";
            } else {
                out += c;
            }
        }
        return out;
    }

    // Whether the character is the CR of a CR LF pair in the text being written.
    bool IsCrOfCrLf(const char16_t* c) const {
        // The range test comes before the look at the next character: font names and link
        // addresses live in other buffers, and a CR that ends the text has no successor.
        return *c == u'\r' && c >= full_.data() && c + 1 < full_.data() + full_.size() &&
               c[1] == u'\n';
    }

    void WriteText(std::u16string_view chars) {
        // Iterates by reference because IsCrOfCrLf needs the character's address in the text; a
        // copy would never be recognised as part of a pair.
        for (const char16_t& c : chars) {
            // One paragraph break, not two: CR LF reads back as a line feed.
            if (IsCrOfCrLf(&c)) continue;
            switch (c) {
                case u'\\':
                    out_ += "\\\\";
                    continue;
                case u'{':
                    out_ += "\\{";
                    continue;
                case u'}':
                    out_ += "\\}";
                    continue;
                case u'\t':
                    out_ += "\\tab ";
                    continue;
                case u'\n':
                case u'\r':
                case 0x2029:
                    out_ += "\\par\n";
                    continue;
                case 0x2028:
                    out_ += "\\line ";
                    continue;
                default:
                    break;
            }
            if (c >= 0x20 && c < 0x7F) {
                out_ += char(c);
                continue;
            }
            // Signed 16 bits, as RTF wants; the fallback byte for readers without Unicode.
            Word("u", c > 0x7FFF ? static_cast<long long>(c) - 0x10000 : static_cast<long long>(c));
            if (c >= 0xA0 && c <= 0xFF) {
                static const char kHex[] = "0123456789abcdef";
                out_ += "\\'";
                out_ += kHex[c >> 4];
                out_ += kHex[c & 15];
            } else {
                out_ += '?';
            }
        }
    }

    std::vector<std::shared_ptr<const TextAttachment>>* attachments_;
    std::u16string_view full_;
    std::vector<std::string> fonts_;
    std::vector<TextColor> colors_;
    std::string out_;
};

}  // namespace

std::string RtfWriter::Write(const AttributedString& text) { return Writer(nullptr).Write(text); }

std::string RtfWriter::WriteWithAttachments(
    const AttributedString& text, std::vector<std::shared_ptr<const TextAttachment>>* attachments) {
    return Writer(attachments).Write(text);
}

}  // namespace plx::platform
