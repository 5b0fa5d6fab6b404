/*
 * Evaluates the yes-or-no tests of an export template. The negation reverses the answer of its own
 * parsed argument; the comparing tests evaluate their arguments anew for the note on each call, so
 * an argument holding codes can answer differently from note to note. Too few arguments make a
 * comparison false, not an error. What a test writes follows from its Eval.
 */
#include "export/MarkupPredicate.h"

#include <optional>

#include "attributes/AttributeInfo.h"
#include "foundation/PatternSearch.h"
#include "model/LinkBundle.h"
#include "model/Node.h"
#include "model/NodeFacade.h"
#include "model/NodeLinks.h"

namespace plx {

MarkupPredicate::MarkupPredicate(std::string name, std::string argumentText)
    : MarkupExportElement(std::move(name), std::move(argumentText)) {
    ParseArgument();
}

std::string MarkupPredicate::ExportValue(Node const* note,
                                         ExportTemplate const* exportTemplate) const {
    return Eval(note, exportTemplate) ? MarkupWithArgumentList::kTrue
                                      : MarkupWithArgumentList::kFalse;
}

MarkupNot::~MarkupNot() = default;

bool MarkupNot::Eval(Node const* note, ExportTemplate const* exportTemplate) const {
    return !ExportElement::Eval(note, exportTemplate);
}

MarkupEqual::~MarkupEqual() = default;

bool MarkupEqual::Eval(Node const* note, ExportTemplate const* exportTemplate) const {
    if (Count() < 2) return false;
    // Quotes are trimmed after evaluation, so a pair that came out of a code goes too.
    return TrimQuotes(ArgumentValue(0, note, exportTemplate)) ==
           TrimQuotes(ArgumentValue(1, note, exportTemplate));
}

MarkupIsInside::~MarkupIsInside() = default;

bool MarkupIsInside::Eval(Node const* note, ExportTemplate const* exportTemplate) const {
    if (Count() < 1) return false;
    Node const* container =
        GetNodeNamed(note, ArgumentValue(0, note, exportTemplate), exportTemplate, true);
    if (!container) return false;
    // Originals are compared on both sides, so an alias of the note among the children counts, and
    // so does the original when the note is itself an alias.
    Node const* original = note->GetOriginal();
    for (Node const* child = container->Son(); child; child = child->Brother()) {
        if (child->GetOriginal() == original) return true;
    }
    return false;
}

MarkupIsDescendedFrom::~MarkupIsDescendedFrom() = default;

bool MarkupIsDescendedFrom::Eval(Node const* note, ExportTemplate const* exportTemplate) const {
    if (Count() < 1 || !note) return false;
    Node const* ancestor =
        GetNodeNamed(note, ArgumentValue(0, note, exportTemplate), exportTemplate, true);
    if (!ancestor) return false;
    Node const* original = note->GetOriginal();
    Node const* ancestorOriginal = ancestor->GetOriginal();
    // An alias has a place of its own in the outline, so the note and its original are each tried
    // against the ancestor and its original; the first pair that holds settles it.
    return note->IsDescendedFrom(ancestor) || note->IsDescendedFrom(ancestorOriginal) ||
           original->IsDescendedFrom(ancestor) || original->IsDescendedFrom(ancestorOriginal);
}

MarkupContains::~MarkupContains() = default;

bool MarkupContains::Eval(Node const* note, ExportTemplate const* exportTemplate) const {
    if (Count() < 2) return false;
    std::optional<boost::regex> const pattern =
        pattern_search::Compile(ArgumentValue(1, note, exportTemplate));
    return pattern && pattern_search::Contains(*pattern, ArgumentValue(0, note, exportTemplate));
}

MarkupBeginsWith::~MarkupBeginsWith() = default;

bool MarkupBeginsWith::Eval(Node const* note, ExportTemplate const* exportTemplate) const {
    if (Count() < 2) return false;
    std::string const text = ArgumentValue(0, note, exportTemplate);
    std::string const prefix = ArgumentValue(1, note, exportTemplate);
    return prefix.size() <= text.size() && text.compare(0, prefix.size(), prefix) == 0;
}

MarkupEndsWith::~MarkupEndsWith() = default;

bool MarkupEndsWith::Eval(Node const* note, ExportTemplate const* exportTemplate) const {
    if (Count() < 2) return false;
    std::string const text = ArgumentValue(0, note, exportTemplate);
    std::string const suffix = ArgumentValue(1, note, exportTemplate);
    // The size test must come first: for a suffix longer than the text the subtraction would wrap,
    // and compare throws when its start lies past the end. An empty suffix fits every text.
    return suffix.size() <= text.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

MarkupExists::~MarkupExists() = default;

bool MarkupExists::Eval(Node const* note, ExportTemplate const* exportTemplate) const {
    if (Arguments().empty()) return false;
    // These three words are matched in any letter case and before the designator lookup, so they
    // win over a note of the same name.
    std::string const key = lowercase(Arguments().at(0));
    if (key == "childlinks") return note && NodeFacade(note).HasChildren();
    if (key == "basiclinks") return note && !NodeLinks(note).OutboundBasicLinks().empty();
    if (key == "inboundlinks") return note && !NodeLinks(note).InboundBasicLinks().empty();
    if (GetNode(note, exportTemplate, true)) return true;
    if (!note) return false;
    // Having the attribute is not enough: its boolean value must be true as well. The name is the
    // whole argument text in its own letter case, not the lowercased key.
    if (AttributeInfo(note).HasAttribute(ArgumentText())) return note->GetBoolean(ArgumentText());
    return false;
}

std::string MarkupExists::ExportValue(Node const* note,
                                      ExportTemplate const* exportTemplate) const {
    return note && Eval(note, exportTemplate) ? "true" : "";
}

}  // namespace plx
