/*
 * Evaluates a test or a number over a group of notes. The first argument is a path expression that
 * Choose resolves from the current note, and the second names the attribute read from each member.
 * Tests combine Matches over the group; numeric codes implement Compute, which leaves its answer
 * in result_ for ExportValue to format. Except for the count, an empty group falls back to the
 * note's own attribute.
 */
#include "export/MarkupGroup.h"

#include <algorithm>

#include "action/MatchList.h"
#include "attributes/AttributeInfo.h"
#include "attributes/ValueNumbers.h"
#include "export/MarkupWithArgumentList.h"
#include "model/HTPath.h"
#include "model/Node.h"
#include "model/NodeActions.h"
#include "platform/core/NumberText.h"

namespace plx {

MarkupGroup::MarkupGroup(std::string name, std::string argumentText)
    : MarkupExportElement(std::move(name), std::move(argumentText)),
      group_(Arguments().at(0)),
      attribute_(Arguments().at(1)) {}

// The path is used as written, with no codes expanded. The note's current context goes into the
// match list before the lookup, which reads it from there.
NodeVector MarkupGroup::Choose(Node const* note) const {
    if (!note) return {};
    MatchList matches;
    matches.CurrentContext(NodeActions(note).CurrentContext());
    return HTExportPath(group_).All(note, matches);
}

NodeVector MarkupGroup::ChooseChildren(Node const* note) const {
    NodeVector result;
    for (Node* child = note ? note->Son() : nullptr; child; child = child->Brother())
        result.push_back(child);
    return result;
}

// Next walks on past the subtree, so the descent test is what ends the loop.
NodeVector MarkupGroup::ChooseDescendants(Node const* note) const {
    NodeVector result;
    if (!note) return result;
    for (Node* each = note->Son(); each && each->IsDescendedFrom(note); each = each->Next())
        result.push_back(each);
    return result;
}

// Nearest ancestor first; the root is left out.
NodeVector MarkupGroup::ChooseAncestors(Node const* note) const {
    NodeVector result;
    for (Node* each = note ? note->Father() : nullptr; each && !each->IsRoot();
         each = each->Father())
        result.push_back(each);
    return result;
}

// The note itself is part of the result.
NodeVector MarkupGroup::ChooseSiblings(Node const* note) const {
    if (!note || !note->Father()) return {};
    return ChooseChildren(note->Father());
}

NodeVector MarkupGroup::ChooseAll(Node const* note) const {
    NodeVector result;
    Node const* root = note ? note->Root() : nullptr;
    for (Node* each = root ? root->Son() : nullptr; each; each = each->Next())
        result.push_back(each);
    return result;
}

// Two arguments test the attribute as a boolean; a third makes it an exact string comparison.
// "children,Status,done" asks whether each child's Status equals "done".
MarkupEvery::MarkupEvery(std::string name, std::string argumentText)
    : MarkupGroup(std::move(name), std::move(argumentText)),
      value_(Arguments().at(2)),
      booleanTest_(Arguments().size() < 3) {}

MarkupEvery::~MarkupEvery() = default;

bool MarkupEvery::Matches(Node const* member) const {
    if (booleanTest_) return member->GetBoolean(Attribute());
    return member->GetString(Attribute()) == value_;
}

bool MarkupEvery::Eval(Node const* note, ExportTemplate const*) const {
    NodeVector const group = Choose(note);
    // all_of is true for an empty range, so this case is decided beforehand from the note's own
    // boolean. With no note the answer is true, while MarkupAny gives false.
    if (group.empty()) return note ? note->GetBoolean(Attribute()) : true;
    return std::all_of(group.begin(), group.end(),
                       [this](Node const* member) { return Matches(member); });
}

std::string MarkupEvery::ExportValue(Node const* note, ExportTemplate const* exportTemplate) const {
    return Eval(note, exportTemplate) ? MarkupWithArgumentList::kTrue
                                      : MarkupWithArgumentList::kFalse;
}

MarkupAny::~MarkupAny() = default;

bool MarkupAny::Eval(Node const* note, ExportTemplate const*) const {
    NodeVector const group = Choose(note);
    if (group.empty()) return note && note->GetBoolean(Attribute());
    return std::any_of(group.begin(), group.end(),
                       [this](Node const* member) { return Matches(member); });
}

MarkupGroupNumeric::MarkupGroupNumeric(std::string name, std::string argumentText)
    : MarkupGroup(std::move(name), std::move(argumentText)), places_(Arguments().at(2)) {}

// Zero is false and any other number, negative ones included, is true.
bool MarkupGroupNumeric::Eval(Node const* note, ExportTemplate const* exportTemplate) const {
    SetResult(0);
    return Compute(note, exportTemplate) != 0;
}

// Compute's return value is ignored here and result_ is formatted, so each Compute must store its
// answer with SetResult. The places argument may hold codes and is expanded on each export; a
// negative count such as -1 is formatted with 0 places.
std::string MarkupGroupNumeric::ExportValue(Node const* note,
                                            ExportTemplate const* exportTemplate) const {
    if (!places_.empty())
        precision_ = value_numbers::ReadLong(EvaluateArgument(places_, note, exportTemplate));
    SetResult(0);
    Compute(note, exportTemplate);
    return number_text::FormatFixed(result_, std::max(precision_, 0));
}

double MarkupGroupNumeric::OwnValue(Node const* note) const {
    return note ? note->GetDouble(Attribute()) : 0;
}

MarkupCount::~MarkupCount() = default;

// An empty group simply counts 0, with no fallback to the note.
double MarkupCount::Compute(Node const* note, ExportTemplate const*) const {
    return SetResult(static_cast<double>(Choose(note).size()));
}

MarkupSum::~MarkupSum() = default;

double MarkupSum::Compute(Node const* note, ExportTemplate const*) const {
    NodeVector const group = Choose(note);
    if (group.empty()) return SetResult(OwnValue(note));
    double sum = 0;
    for (Node const* member : group) sum += member->GetDouble(Attribute());
    return SetResult(sum);
}

MarkupMin::~MarkupMin() = default;

double MarkupMin::Compute(Node const* note, ExportTemplate const*) const {
    // Returns before AttributeInfo is built from the note.
    if (!note) return SetResult(0);
    NodeVector const group = Choose(note);
    if (group.empty()) return SetResult(OwnValue(note));
    // A date never set reads as 0 and would always be the least.
    bool const skipZeros = AttributeInfo(note).IsDateAttribute(Attribute());
    // Separates "nothing yet" from a real 0. Dates 0, 500, 300 give 300; the same values in a
    // plain number attribute give 0. If every date is unset, least stays 0.
    bool found = false;
    double least = 0;
    for (Node const* member : group) {
        double const value = member->GetDouble(Attribute());
        if (skipZeros && value == 0) continue;
        if (!found || value < least) least = value;
        found = true;
    }
    return SetResult(least);
}

MarkupMax::~MarkupMax() = default;

double MarkupMax::Compute(Node const* note, ExportTemplate const*) const {
    NodeVector const group = Choose(note);
    if (group.empty()) return SetResult(OwnValue(note));
    // Starts from a real member, not 0, so that -5 and -2 give -2.
    double greatest = group.front()->GetDouble(Attribute());
    for (Node const* member : group) greatest = std::max(greatest, member->GetDouble(Attribute()));
    return SetResult(greatest);
}

MarkupMean::~MarkupMean() = default;

double MarkupMean::Compute(Node const* note, ExportTemplate const*) const {
    NodeVector const group = Choose(note);
    if (group.empty()) return SetResult(OwnValue(note));
    double sum = 0;
    for (Node const* member : group) sum += member->GetDouble(Attribute());
    // The early return keeps the divisor above zero. Members reading 0 still count: 0 and 4 give
    // 2.
    return SetResult(sum / static_cast<double>(group.size()));
}

}  // namespace plx
