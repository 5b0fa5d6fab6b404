/*
 * Finds the caret codes in a styled text once, then swaps each for its value for a given note. The
 * constructor's Scan calls NextElement repeatedly, which builds on NextCode and NextCaret, and
 * stores the ranges. ApplyTo later walks those ranges backwards and asks SubstitutionFor for each
 * value, which it parses from the stored text and not from the text being changed.
 */
#include "export/QNWTextSubstitution.h"

#include <memory>
#include <utility>

#include "export/ExportElement.h"

namespace plx {

// string_ is read from text_, not from the moved-from parameter, so text_ has to stay declared
// before string_.
QNWTextSubstitution::QNWTextSubstitution(platform::AttributedString text)
    : text_(std::move(text)), string_(text_.Utf16()) {
    Scan();
}

std::optional<size_t> QNWTextSubstitution::NextCaret(size_t from) const {
    if (from >= string_.size()) return std::nullopt;
    size_t const at = string_.find(u'^', from);
    if (at == std::u16string::npos) return std::nullopt;
    return at;
}

std::optional<platform::TextRange> QNWTextSubstitution::NextCode(size_t from) const {
    std::optional<size_t> const caret = NextCaret(from);
    if (!caret) return std::nullopt;
    size_t const start = *caret;
    size_t at = start + 1;
    for (; at < string_.size(); ++at) {
        char16_t const c = string_[at];
        // White space ends a code without belonging to it, while a closing caret is included:
        // "^title^ x" gives start 0 and length 7.
        if (c == u'\t' || c == u'\n' || c == u'\r' || c == u' ') return {{start, at - start}};
        if (c == u'^') return {{start, at + 1 - start}};
        if (c != u'(') continue;
        // The argument list: everything up to the ")" closing this "(" belongs to the code.
        int depth = 0;
        // White space and carets inside the parentheses do not end the code. If they never balance
        // there is no code, and the scan stops there.
        for (; at < string_.size(); ++at) {
            if (string_[at] == u'(') ++depth;
            if (string_[at] == u')' && --depth == 0) return {{start, at + 1 - start}};
        }
        return std::nullopt;
    }
    return {{start, string_.size() - start}};
}

bool QNWTextSubstitution::CodeHolds(platform::TextRange code, std::u16string_view what) const {
    return std::u16string_view(string_).substr(code.location, code.length).find(what) !=
           std::u16string_view::npos;
}

// A code holding "^if" is widened to its own "^endif": "^if(a)x^endif^" is one element of 14
// units. Nested sections raise depth so that their "^endif" is not taken for the outer one.
// Without a match, only the opening code is returned.
std::optional<platform::TextRange> QNWTextSubstitution::NextElement(size_t from) const {
    std::optional<platform::TextRange> const code = NextCode(from);
    if (!code || !CodeHolds(*code, u"^if")) return code;
    int depth = 0;
    size_t at = code->End();
    while (std::optional<platform::TextRange> const next = NextCode(at)) {
        if (CodeHolds(*next, u"^if")) {
            ++depth;
        } else if (CodeHolds(*next, u"^endif")) {
            if (depth == 0) return {{code->location, next->End() - code->location}};
            --depth;
        }
        at = next->End() + 1;
    }
    return code;
}

void QNWTextSubstitution::Scan() {
    size_t at = 0;
    while (std::optional<platform::TextRange> const element = NextElement(at)) {
        ranges_.push_back(*element);
        // Steps over one unit after the element. In "^value($Name)^" the code ends at the ")",
        // unit 12, and this skips the caret at 13, which would otherwise open a new code.
        at = element->End() + 1;
    }
}

platform::AttributedString QNWTextSubstitution::SubstitutionFor(platform::TextRange range,
                                                                Node const* note) const {
    if (range.End() > string_.size()) return {};
    platform::AttributedString const code = text_.Substring(range);
    std::unique_ptr<ExportElement> const tree = ExportElement::FromNSString(code);
    if (!tree) return {};
    return tree->NSExportValue(note, nullptr);
}

void QNWTextSubstitution::ApplyTo(platform::AttributedString& text, Node const* note) const {
    static platform::TextAttributes const kNone;
    for (auto range = ranges_.rbegin(); range != ranges_.rend(); ++range) {
        if (range->End() > text.Length()) continue;
        // Copied before the replacement below, which removes the character it is read from.
        platform::TextAttributes const caret = text.AttributesAt(range->location);
        platform::AttributedString value = SubstitutionFor(*range, note);
        bool keep = false;
        std::string link;
        if (!value.Empty()) {
            platform::TextAttributes const& first = value.AttributesAt(0);
            platform::TextAttributes onlyLink;
            onlyLink.link = first.link;
            // Only the value's first character decides: it keeps its own styling if it has any
            // attribute besides a link. An empty value is never kept, and replacing with it simply
            // deletes the code.
            keep = !(first == kNone) && !(!first.link.empty() && first == onlyLink);
            link = first.link;
        }
        if (!keep) {
            // A plain value takes the code's style; a link keeps its link in the code's style.
            platform::TextAttributes style = caret;
            // A link already on the code wins over the value's link.
            if (style.link.empty()) style.link = link;
            style.attachment.reset();
            value = platform::AttributedString::FromUtf16(value.Utf16(), style);
        }
        text.ReplaceCharacters(*range, value);
    }
}

platform::AttributedString QNWTextSubstitution::Transform(platform::AttributedString const& text,
                                                          Node const* note) const {
    platform::AttributedString copy = text;
    ApplyTo(copy, note);
    return copy;
}

}  // namespace plx
