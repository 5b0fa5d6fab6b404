/*
 * Turns a note's text, or part of it, into export output. The constructors settle count, plain
 * flag and indentation once; each export then finds the source note, measures the wanted beginning
 * in bytes, and either filters the cut text itself or passes the source and a length to the
 * template's conversion. The word scan is shared: paragraphs differ from words only in the
 * delimiter test that the scan calls.
 */
#include "export/MarkupText.h"

#include <vector>

#include "attributes/Props.h"
#include "attributes/ValueNumbers.h"
#include "export/ExportTemplate.h"
#include "foundation/ArgList.h"
#include "foundation/ThreadRandom.h"
#include "foundation/UnicodeString.h"
#include "model/Hypertext.h"
#include "model/Node.h"
#include "model/NodeActions.h"
#include "model/NodeText.h"
#include "platform/core/Ascii.h"

namespace plx {
namespace {

// A lone number is a count for the note itself: "text(25)" reads as "text(this,25)".
std::string WithNoteForALoneCount(std::string const& argumentText) {
    if (argumentText.empty()) return argumentText;
    ArgList const arguments(argumentText, ',', true);
    // Only the first character decides, and only for a single argument; the rewriting moves the
    // count to index 1, where the constructor reads it.
    if (arguments.size() == 1 && !arguments.at(0).empty() && ascii::IsDigit(arguments.at(0)[0]))
        return "this," + argumentText;
    return argumentText;
}

// The text is written as it stands: the note is a template, or its document declares
// HTMLMarkupText and the note's value is false.
bool ShownUnmarked(Node const* note) {
    if (note->IsTemplate()) return true;
    Hypertext const* document = note->GetHypertext();
    Props const* props = document ? document->GetProps() : nullptr;
    // The note's value counts only if the document declares the attribute; otherwise the text is
    // marked up.
    return props && props->Has("HTMLMarkupText") && !note->GetBoolean("HTMLMarkupText");
}

}  // namespace

MarkupText::MarkupText(std::string name, std::string argumentText)
    : MarkupNodeRelative(std::move(name), WithNoteForALoneCount(argumentText)) {
    if (Arguments().size() >= 2) count_ = value_numbers::ReadLong(Arguments().at(1));
    plain_ = Arguments().Has("plain");
}

bool MarkupText::Eval(Node const* note, ExportTemplate const* exportTemplate) const {
    Node const* source = GetNode(note, exportTemplate, false);
    return source && NodeText(source).HasText();
}

std::string MarkupText::ExportValue(Node const* note, ExportTemplate const* exportTemplate) const {
    if (!note) return exportTemplate ? exportTemplate->DoTextMarkup(nullptr, 0) : std::string();
    Node const* source = GetNode(note, exportTemplate, false);
    if (!source) return {};
    // A text that includes itself would be exported without end, so a visible message takes its
    // place. It names the current note and the template.
    if (exportTemplate && exportTemplate->ExportingTextFrom(source))
        return "<^text(" + note->Name() + "," + exportTemplate->GetName() +
               "):: text tries to include itself >";
    bool const unmarked = ShownUnmarked(source);
    std::string text = NodeText(source).GetText();
    if (plain_ || unmarked) {
        // The cut comes before the entity filter, so words are counted in the note's own text and
        // not in the filter's output.
        if (count_ != 0) text.resize(FindFirstWordsOf(text, count_));
        return exportTemplate ? exportTemplate->EntityFilter(text, unmarked) : text;
    }
    if (count_ != 0) {
        // The shortened copy serves to measure: with a template, only the source and a length are
        // passed on. For "café noir bleu" and a count of 2 the cut is at byte 10, which is 9
        // UTF-16 units because "é" takes two bytes.
        size_t const cut = FindFirstWordsOf(text, count_);
        text.resize(cut);
        if (!exportTemplate) return text;
        // The conversion to HTML counts UTF-16 units, the plain text of other exports bytes;
        // the cut lies at an ASCII delimiter or the end, so either count ends at the same word.
        int32_t const length = exportTemplate->ExportingHTML() ? UnicodeString(text).size()
                                                               : static_cast<int32_t>(cut);
        return exportTemplate->DoTextMarkup(source, length);
    }
    return exportTemplate ? exportTemplate->DoTextMarkup(source, 0) : std::string();
}

platform::AttributedString MarkupText::NSExportValue(Node const* note,
                                                     ExportTemplate const*) const {
    if (!note) return {};
    return NodeText(note).CreateAttributedString();
}

// A word is counted where a delimiter run ends. In "one two  three" a count of 1 returns 3,
// dropping the single space, while a count of 2 returns 9, keeping both spaces after "two".
size_t MarkupText::FindFirstWordsOf(std::string_view text, int32_t count) const {
    if (count < 1 || text.empty()) return 0;
    // The scan starts as if after a delimiter, so blanks that open a text are leading delimiters
    // for paragraphs too.
    bool inDelimiter = IsWordDelimiter(text[0], true);
    // A word at the very start counts like one after leading delimiters.
    int64_t wordsBegun = inDelimiter ? 0 : 1;
    size_t delimitersFrom = 0;
    for (size_t position = 0; position < text.size(); ++position) {
        bool const delimiter = IsWordDelimiter(text[position], inDelimiter);
        if (delimiter == inDelimiter) continue;
        inDelimiter = delimiter;
        if (inDelimiter) {
            delimitersFrom = position;
            continue;
        }
        if (++wordsBegun <= count) continue;
        // Word count+1 begins here: a single delimiter before it goes too, a longer run stays.
        return position - delimitersFrom == 1 ? delimitersFrom : position;
    }
    return text.size();
}

bool MarkupText::IsWordDelimiter(char c, bool) const { return ascii::IsSpace(c); }

bool MarkupFirstParagraphs::IsWordDelimiter(char c, bool inDelimiter) const {
    if (c == '\r' || c == '\n') return true;
    // The answer depends on the scan's state, so characters must be tested in order. In "A b\n  C"
    // the first blank belongs to the paragraph, but the two after the line end extend the
    // separator.
    return inDelimiter && ascii::IsSpace(c);
}

bool MarkupRandomLine::Eval(Node const* note, ExportTemplate const* exportTemplate) const {
    Node const* source = GetNode(note, exportTemplate, false);
    return source && NodeText(source).HasText();
}

std::string MarkupRandomLine::ExportValue(Node const* note,
                                          ExportTemplate const* exportTemplate) const {
    Node const* source = GetNode(note, exportTemplate, false);
    if (!source) return {};
    std::string const text = NodeText(source).GetText();
    std::vector<std::string_view> lines;
    std::string_view rest(text);
    while (!rest.empty()) {
        size_t const end = rest.find(kLineDelimiter);
        // The views point into text, which must outlive them. Empty lines can be drawn, but a
        // final delimiter adds none: "a\r\rb\r" gives "a", "" and "b".
        lines.push_back(rest.substr(0, end));
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
    if (lines.empty()) return {};
    return std::string(
        lines[static_cast<size_t>(ThreadRandom::Below(static_cast<int>(lines.size())))]);
}

MarkupIndent::MarkupIndent(std::string name, std::string argumentText)
    : MarkupExportElement(std::move(name), std::move(argumentText)) {
    if (Arguments().size() >= 1) indent_ = TrimQuotes(Arguments().at(0));
    if (Arguments().size() >= 2) depthExpression_ = TrimQuotes(Arguments().at(1));
}

std::string MarkupIndent::ExportValue(Node const* note,
                                      ExportTemplate const* exportTemplate) const {
    if (!note || !exportTemplate) return {};
    int32_t depth =
        value_numbers::ReadLong(NodeActions(note).Evaluate(depthExpression_, true));
    // A depth out of range is dropped, not clamped: 100 repeats the indent a hundred times, 101
    // gives nothing. By default an OutlineDepth of 3 gives two tabs.
    if (depth < 0 || depth > kMaxDepth) depth = 0;
    std::string result;
    for (int32_t i = 0; i < depth; ++i) result += indent_;
    return result;
}

}  // namespace plx
