/*
 * Gives a plain container its behaviour by passing each question to its children and combining the
 * answers: text is joined, Export and AsNumber stop at the first non-zero result, and Eval asks
 * the first child alone. The tree comes from the From functions, which all end in FromStream and
 * its parser. Elements that write text go through WriteValue, so the view and the stream receive
 * the same pieces in the same order.
 */
#include "export/ExportElement.h"

#include <sstream>
#include <stdexcept>

#include "action/MatchList.h"
#include "export/AbstractHTMLView.h"
#include "export/ExportElementParser.h"
#include "export/ExportTemplate.h"
#include "foundation/Parser.h"

#include <unicode/uchar.h>

namespace plx {
namespace {

// Looks at single UTF-16 units, which is enough because no white-space character lies outside the
// basic plane.
bool IsWhiteOrNewline(char16_t c) { return u_isUWhiteSpace(c) || c == u'\n' || c == u'\r'; }

}  // namespace

ExportElement::~ExportElement() {
    // In order, first to last.
    for (auto& child : children_) child.reset();
}

void ExportElement::Apply(std::function<void(ExportElement*)> const& block) {
    for (auto& child : children_) block(child.get());
}

void ExportElement::Add(std::unique_ptr<ExportElement> element) {
    if (element) children_.push_back(std::move(element));
}

// The last child is enough to look at, because IfParser ends a clause right after the else or
// endif it meets.
bool ExportElement::HasElse() const { return !children_.empty() && children_.back()->IsElse(); }

bool ExportElement::Eval(Node const* note, ExportTemplate const* exportTemplate) const {
    if (children_.empty()) return true;
    return children_.front()->Eval(note, exportTemplate);
}

int16_t ExportElement::Export(std::ostream& out, Node const* note,
                              ExportTemplate const* exportTemplate, AbstractHTMLView* view) const {
    for (auto const& child : children_) {
        // What earlier children wrote stays in the stream when a later one fails.
        if (int16_t const status = child->Export(out, note, exportTemplate, view)) return status;
    }
    return 0;
}

std::string ExportElement::ExportValue(Node const* note,
                                       ExportTemplate const* exportTemplate) const {
    std::string value;
    for (auto const& child : children_) value += child->ExportValue(note, exportTemplate);
    return value;
}

platform::AttributedString ExportElement::NSExportValue(
    Node const* note, ExportTemplate const* exportTemplate) const {
    platform::AttributedString value;
    for (auto const& child : children_) value.Append(child->NSExportValue(note, exportTemplate));
    return Trim(value);
}

uint64_t ExportElement::AsNumber(Node const* note, ExportTemplate const* exportTemplate) const {
    for (auto const& child : children_) {
        // Zero means "no number here", so a child that is truly 0 is passed over: children giving
        // 0 and 7 answer 7.
        if (uint64_t const number = child->AsNumber(note, exportTemplate)) return number;
    }
    return 0;
}

ExportElement* ExportElement::at(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= children_.size())
        throw std::out_of_range("ExportElement::at");
    return children_[static_cast<size_t>(index)].get();
}

MatchList ExportElement::GetMatchList(ExportTemplate const* exportTemplate) const {
    MatchList matches;
    if (exportTemplate) matches.CurrentExport(const_cast<Node*>(exportTemplate->Exporting()));
    return matches;
}

platform::AttributedString& ExportElement::Trim(platform::AttributedString& text) {
    std::u16string const& units = text.Utf16();
    size_t begin = 0;
    while (begin < units.size() && IsWhiteOrNewline(units[begin])) ++begin;
    size_t end = units.size();
    while (end > begin && IsWhiteOrNewline(units[end - 1])) --end;
    // The tail goes first, while both offsets still fit the text. For " ab " begin is 1 and end is
    // 3; cutting the front first would move the trailing blank from 3 to 2.
    if (end < units.size()) text.ReplaceCharacters({end, units.size() - end}, std::string_view());
    if (begin > 0) text.ReplaceCharacters({0, begin}, std::string_view());
    return text;
}

std::string ExportElement::Trim(std::string const& text) { return Parser::Trim(text); }

int16_t ExportElement::WriteValue(std::ostream& out, std::string const& text,
                                  AbstractHTMLView* view) const {
    if (view) view->Add(this, text);
    out << text;
    return 0;
}

std::unique_ptr<ExportElement> ExportElement::FromStream(std::istream& stream) {
    ExportElementParser parser(stream);
    return parser.Parse();
}

std::unique_ptr<ExportElement> ExportElement::FromString(std::string const& text) {
    // The stream lives only for this call, so elements must take what they need from it while
    // parsing and keep no reference to it.
    std::istringstream stream(text);
    return FromStream(stream);
}

std::unique_ptr<ExportElement> ExportElement::FromNSString(platform::AttributedString const& text) {
    // Only the characters are parsed; styling in the template does not reach the tree.
    return FromString(text.String());
}

}  // namespace plx
