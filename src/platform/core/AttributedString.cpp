/*
 * Keeps styled text as one UTF-16 string and a list of runs that cover it from 0 without gap or
 * overlap; empty text has no runs. Positions count UTF-16 units, though much of the text comes in
 * as UTF-8. Editing clips the range, cuts the runs at its two ends with SplitAt, works on the
 * whole runs between and ends in Normalize, which merges equal neighbours. Appending skips the
 * cutting and merges only at the seam. Lookup by bisection and comparison run by run rest on this
 * form.
 */
#include "platform/core/AttributedString.h"

#include <unicode/unistr.h>

#include <algorithm>
#include <cmath>
#include <type_traits>
#include <utility>

namespace plx::platform {

namespace {

// Clamps to 0..1 and rounds to the nearest of 65536 steps: 0.5 gives 32767.5, which becomes 32768.
uint16_t ChannelFromDouble(double value) {
    if (!(value > 0)) return 0;  // also NaN
    if (value >= 1) return 0xFFFF;
    return uint16_t(std::lround(value * 65535.0));
}

// Ends of paragraphs only: the line separator U+2028 is not among them and stays inside its
// paragraph.
bool IsBreak(char16_t c) { return c == u'\n' || c == u'\r' || c == 0x2029; }

}  // namespace

TextColor TextColor::FromRgb8(uint8_t red, uint8_t green, uint8_t blue) {
    // 257 is 65535 / 255, so the 8-bit range fills the 16-bit one exactly: 0x80 becomes 0x8080 and
    // 0xFF becomes 0xFFFF.
    return TextColor{uint16_t(red * 257u), uint16_t(green * 257u), uint16_t(blue * 257u), 0xFFFF};
}

TextColor TextColor::FromDoubles(double red, double green, double blue, double alpha) {
    return TextColor{ChannelFromDouble(red), ChannelFromDouble(green), ChannelFromDouble(blue),
                     ChannelFromDouble(alpha)};
}

bool TextAttributes::operator==(const TextAttributes& other) const {
    // The same shared file is equal without a look at its contents; two separate copies are
    // compared by value, and a file never equals none.
    if (attachment != other.attachment) {
        if (!attachment || !other.attachment || !(*attachment == *other.attachment)) return false;
    }
    // A colour counts only while its flag is set, so a leftover value behind a cleared flag does
    // not keep two runs from merging.
    return fontName == other.fontName && fontSize == other.fontSize && bold == other.bold &&
           italic == other.italic && underline == other.underline &&
           strikethrough == other.strikethrough && hasForeground == other.hasForeground &&
           (!hasForeground || foreground == other.foreground) &&
           hasBackground == other.hasBackground &&
           (!hasBackground || background == other.background) && paragraph == other.paragraph &&
           link == other.link;
}

std::u16string Utf8ToUtf16(std::string_view utf8) {
    // ICU lengths are int32_t, hence the cap: input beyond INT32_MAX bytes is cut off there.
    // Malformed bytes become U+FFFD.
    icu::UnicodeString u = icu::UnicodeString::fromUTF8(
        icu::StringPiece(utf8.data(), int32_t(std::min<size_t>(utf8.size(), INT32_MAX))));
    return std::u16string(u.getBuffer(), u.getBuffer() + u.length());
}

std::string Utf16ToUtf8(std::u16string_view utf16) {
    // The false says the text need not end in a NUL. Nothing is copied, so the view's characters
    // must stay in place while u is used.
    icu::UnicodeString u(false, utf16.data(),
                         int32_t(std::min<size_t>(utf16.size(), INT32_MAX)));  // read-only alias
    std::string out;
    u.toUTF8String(out);
    return out;
}

AttributedString::AttributedString(std::string_view utf8, const TextAttributes& attributes)
    : text_(Utf8ToUtf16(utf8)) {
    // Empty text gets no run at all; a run of length 0 would break the rule that each run covers
    // something.
    if (!text_.empty()) runs_.push_back(Run{TextRange{0, text_.size()}, attributes});
}

AttributedString AttributedString::FromUtf16(std::u16string text,
                                             const TextAttributes& attributes) {
    AttributedString s;
    s.text_ = std::move(text);
    if (!s.text_.empty()) s.runs_.push_back(Run{TextRange{0, s.text_.size()}, attributes});
    return s;
}

AttributedString AttributedString::WithAttachment(TextAttachment file, TextAttributes attributes) {
    attributes.attachment = std::make_shared<const TextAttachment>(std::move(file));
    return FromUtf16(std::u16string(1, kAttachmentCharacter), attributes);
}

// Takes runs in text order and repairs them: overlaps go to the earlier run, gaps get default
// attributes. With 10 characters and runs {2,3} and {4,4}, the result is {0,2} default, {2,3},
// {5,3} from the second run, and {8,2} default.
AttributedString AttributedString::FromRuns(std::u16string text, std::vector<Run> runs) {
    AttributedString s;
    s.text_ = std::move(text);
    size_t at = 0;
    for (Run& run : runs) {
        size_t start = std::max(run.range.location, at);
        size_t end = std::min(run.range.End(), s.text_.size());
        if (run.range.location > s.text_.size() || end <= start) continue;
        if (start > at) s.runs_.push_back(Run{TextRange{at, start - at}, {}});
        s.runs_.push_back(Run{TextRange{start, end - start}, std::move(run.attributes)});
        at = end;
    }
    if (at < s.text_.size()) s.runs_.push_back(Run{TextRange{at, s.text_.size() - at}, {}});
    s.Normalize();
    return s;
}

std::string AttributedString::String() const { return Utf16ToUtf8(text_); }

const TextAttributes& AttributedString::AttributesAt(size_t position,
                                                     TextRange* effectiveRange) const {
    static const TextAttributes kDefault;
    if (position >= text_.size()) {
        // A position at or past the end answers the default attributes with an empty range at the
        // end. Otherwise the reference returned points into the runs and lasts only until they
        // change.
        if (effectiveRange) *effectiveRange = TextRange{text_.size(), 0};
        return kDefault;
    }
    auto it = std::upper_bound(runs_.begin(), runs_.end(), position,
                               [](size_t p, const Run& r) { return p < r.range.location; });
    --it;  // the first run starts at 0, so there is always one before
    if (effectiveRange) *effectiveRange = it->range;
    return it->attributes;
}

TextRange AttributedString::Clip(TextRange range) const {
    size_t start = std::min(range.location, text_.size());
    // Measured against what is left after start, so a huge length cannot overflow: {8, SIZE_MAX}
    // in a text of 10 becomes {8, 2}.
    size_t length = std::min(range.length, text_.size() - start);
    return TextRange{start, length};
}

// Makes a run begin at the position and answers its index; at or past the end it answers the
// number of runs. A single run {0,10} split at 4 becomes {0,4} and {4,6}, and the answer is 1. The
// split leaves equal neighbours, so callers must Normalize afterwards.
size_t AttributedString::SplitAt(size_t position) {
    if (position >= text_.size()) return runs_.size();
    auto it = std::upper_bound(runs_.begin(), runs_.end(), position,
                               [](size_t p, const Run& r) { return p < r.range.location; });
    size_t index = size_t(it - runs_.begin()) - 1;
    Run& run = runs_[index];
    if (run.range.location == position) return index;
    // Built before the run is shortened, because its length comes from the old end. The insert
    // below may move the whole vector, so `run` must not be used after it.
    Run tail{TextRange{position, run.range.End() - position}, run.attributes};
    run.range.length = position - run.range.location;
    runs_.insert(runs_.begin() + ptrdiff_t(index) + 1, std::move(tail));
    return index + 1;
}

void AttributedString::Normalize() {
    std::vector<Run> merged;
    merged.reserve(runs_.size());
    for (Run& run : runs_) {
        if (run.range.length == 0) continue;
        if (!merged.empty() && merged.back().attributes == run.attributes) {
            // Adding lengths is enough only because the runs are already in order and touch each
            // other.
            merged.back().range.length += run.range.length;
        } else {
            merged.push_back(std::move(run));
        }
    }
    runs_ = std::move(merged);
}

void AttributedString::ModifyAttributes(TextRange range,
                                        const std::function<void(TextAttributes&)>& change) {
    range = Clip(range);
    if (range.length == 0) return;
    size_t first = SplitAt(range.location);
    // The start must be split first: this second split inserts only behind `first`, which
    // therefore stays a valid index. In the other order, splitting the start would shift `last`.
    size_t last = SplitAt(range.End());
    // Called once per run, not per character, so the change should depend only on the attributes
    // it is given.
    for (size_t i = first; i < last; ++i) change(runs_[i].attributes);
    Normalize();
}

void AttributedString::SetAttributes(TextRange range, const TextAttributes& attributes) {
    // Replaces the whole set, so a link, paragraph style or attachment in the range goes too
    // unless the new attributes carry it.
    ModifyAttributes(range, [&](TextAttributes& a) { a = attributes; });
}

void AttributedString::SetParagraphStyle(TextRange range, const ParagraphStyle& style) {
    ModifyAttributes(range, [&](TextAttributes& a) { a.paragraph = style; });
}

void AttributedString::SetLink(TextRange range, const std::string& url) {
    ModifyAttributes(range, [&](TextAttributes& a) { a.link = url; });
}

void AttributedString::SetForeground(TextRange range, const TextColor& color) {
    ModifyAttributes(range, [&](TextAttributes& a) { a.SetForeground(color); });
}

void AttributedString::ReplaceCharacters(TextRange range, std::string_view utf8) {
    range = Clip(range);
    TextAttributes attributes;
    if (range.length > 0) {
        // New text looks like the first character it replaces; an insertion looks like the
        // character before it, or at the very start like the one after. The attributes are copied,
        // since the edit below moves the runs they come from.
        attributes = AttributesAt(range.location);
    } else if (range.location > 0) {
        attributes = AttributesAt(range.location - 1);
    } else if (!text_.empty()) {
        attributes = AttributesAt(0);
    }
    // A plain insertion does not take over the attachment of its neighbour.
    attributes.attachment.reset();
    ReplaceCharacters(range, AttributedString(utf8, attributes));
}

void AttributedString::ReplaceCharacters(TextRange range, const AttributedString& replacement) {
    range = Clip(range);
    // For an insertion both splits fall on the same position and give the same index, so no run is
    // dropped between them.
    size_t first = SplitAt(range.location);
    size_t last = SplitAt(range.End());
    std::vector<Run> runs;
    runs.reserve(runs_.size() + replacement.runs_.size());
    for (size_t i = 0; i < first; ++i) runs.push_back(std::move(runs_[i]));
    for (const Run& r : replacement.runs_) {
        runs.push_back(
            Run{TextRange{r.range.location + range.location, r.range.length}, r.attributes});
    }
    const size_t added = replacement.Length();
    for (size_t i = last; i < runs_.size(); ++i) {
        Run& r = runs_[i];
        // Subtracting first cannot wrap below zero, since these runs start at or after the end of
        // the range. Replacing {2,3} with 5 characters moves a run at 5 to 5 - 3 + 5 = 7.
        r.range.location = r.range.location - range.length + added;
        runs.push_back(std::move(r));
    }
    // The text changes only after the splits, which measure positions against its old length.
    text_.replace(range.location, range.length, replacement.text_);
    runs_ = std::move(runs);
    Normalize();
}

void AttributedString::Append(const AttributedString& tail) {
    // Its own runs would move under the loop.
    if (&tail == this) return Append(AttributedString(tail));
    // The offset is the length before the tail's text is added, so the runs go first.
    AppendRuns(tail.runs_, text_.size());
    text_ += tail.text_;
}

void AttributedString::Append(AttributedString&& tail) {
    AppendRuns(std::move(tail.runs_), text_.size());
    text_ += tail.text_;
    // Attributes may have been moved out of the tail's runs, so text and runs are emptied together
    // and the tail is left a valid empty string.
    tail.text_.clear();
    tail.runs_.clear();
}

template <class TailRuns>
void AttributedString::AppendRuns(TailRuns&& tail, size_t offset) {
    // Nothing before the end is split or moved: the tail's runs follow, merged at the seam as
    // Normalize would. A text built by many appends (an export of every note) then costs what is
    // appended, not what is held each time again. A tail going away gives up its attributes.
    using Attributes = std::conditional_t<std::is_const_v<std::remove_reference_t<TailRuns>>,
                                          const TextAttributes&, TextAttributes&&>;
    for (auto& r : tail) {
        if (r.range.length == 0) continue;
        if (!runs_.empty() && runs_.back().attributes == r.attributes) {
            runs_.back().range.length += r.range.length;
        } else {
            runs_.push_back(Run{TextRange{r.range.location + offset, r.range.length},
                                static_cast<Attributes>(r.attributes)});
        }
    }
}

void AttributedString::Append(std::string_view utf8, const TextAttributes& attributes) {
    Append(AttributedString(utf8, attributes));
}

AttributedString AttributedString::Substring(TextRange range) const {
    range = Clip(range);
    AttributedString s;
    s.text_ = text_.substr(range.location, range.length);
    for (const Run& r : runs_) {
        size_t start = std::max(r.range.location, range.location);
        size_t end = std::min(r.range.End(), range.End());
        if (end <= start) continue;
        // Positions become relative to the piece: a run {3,5} cut by the range {4,2} gives {0,2}.
        // No Normalize is needed, as neighbours that differed before still differ.
        s.runs_.push_back(Run{TextRange{start - range.location, end - start}, r.attributes});
    }
    return s;
}

// The paragraph includes its break, with CR LF taken as one. In "ab\r\ncd" positions 0 to 3 give
// {0,4} and 4 to 6 give {4,2}. At the end of a text that closes with a break, the answer is an
// empty range there.
TextRange AttributedString::ParagraphRange(size_t position) const {
    position = std::min(position, text_.size());
    size_t start = position;
    while (start > 0 && !IsBreak(text_[start - 1])) --start;
    // A position just after CR of CR LF is still inside that break.
    if (start > 0 && start == position && start < text_.size() && text_[start - 1] == u'\r' &&
        text_[start] == u'\n') {
        // Steps back over the CR, then on to the paragraph's start; otherwise the LF alone would
        // pass for a paragraph.
        --start;
        while (start > 0 && !IsBreak(text_[start - 1])) --start;
    }
    size_t end = start;
    while (end < text_.size() && !IsBreak(text_[end])) ++end;
    if (end < text_.size()) {
        if (text_[end] == u'\r' && end + 1 < text_.size() && text_[end + 1] == u'\n') ++end;
        ++end;
    }
    return TextRange{start, end - start};
}

std::vector<std::pair<size_t, std::shared_ptr<const TextAttachment>>>
AttributedString::Attachments() const {
    std::vector<std::pair<size_t, std::shared_ptr<const TextAttachment>>> found;
    for (const Run& r : runs_) {
        if (!r.attributes.attachment) continue;
        // A run of several attachment characters holds the same file at each of them.
        for (size_t i = r.range.location; i < r.range.End(); ++i) {
            // The attribute can also lie on ordinary characters, which are passed over; only the
            // placeholder character stands for a file.
            if (text_[i] == kAttachmentCharacter) found.emplace_back(i, r.attributes.attachment);
        }
    }
    return found;
}

bool AttributedString::operator==(const AttributedString& other) const {
    // Comparing runs pair by pair works because equal neighbours are kept merged: equally styled
    // texts then have the same runs, however they were built.
    if (text_ != other.text_ || runs_.size() != other.runs_.size()) return false;
    for (size_t i = 0; i < runs_.size(); ++i) {
        if (runs_[i].range != other.runs_[i].range ||
            !(runs_[i].attributes == other.runs_[i].attributes)) {
            return false;
        }
    }
    return true;
}

}  // namespace plx::platform
