/*
 * Evaluates the operators that work over a group of notes. The collecting, summing, averaging and
 * testing ones share one path: the designator argument is evaluated for the calling note, Choose
 * turns its text into a group, Included filters the members, and the value or condition is
 * evaluated for each member in the caller's context. Derived operators change that path by
 * overriding Included, ValueExpression or Test instead of writing a new group lookup. Each of
 * their loops asks a LoopBudget before every member and ends once it refuses. AAValues and AALinks
 * stand outside this family and resolve their paths themselves.
 */
#include "action/AAAggregates.h"

#include "action/ActionCatalogue.h"
#include "action/AttributeToken.h"
#include "action/LogicalResult.h"
#include "action/LoopBudget.h"
#include "action/MatchList.h"
#include "action/NumberWriting.h"
#include "attributes/AttributeType.h"
#include "foundation/ArgList.h"
#include "foundation/Parser.h"
#include "foundation/STimeInterval.h"
#include "model/HTPath.h"
#include "model/Link.h"
#include "model/Node.h"
#include "model/NodeLinks.h"

namespace plx {
namespace {

// The condition's value for a note of the group, read as truth.
bool Holds(AAValue* condition, Node* groupNote, MatchList& context) {
    // A missing condition counts as false, so a conditional form without one admits no note
    // instead of admitting them all.
    return condition && LogicalResult(condition->Value(groupNote, context)).IsTrue();
}

}  // namespace

// --- collect ---

AACollect::AACollect(std::unique_ptr<AAValue> argument) : AACollect(kCode, std::move(argument)) {}

// Derived operators pass their own code here, and it serves to look up their priority in the
// catalogue.
AACollect::AACollect(int code, std::unique_ptr<AAValue> argument)
    : AAUnaryOperator("collect", std::move(argument), catalogue::PriorityOf(code)) {}

// A null note or a designator without a target gives an empty group, which callers handle like any
// group without members.
NodeVector AACollect::Choose(Node* note, std::string const& designatorText, MatchList& context) {
    if (!note) return {};
    AttributeToken const token(designatorText);
    Node* start = note;
    // A find(...) designator is resolved from the calling note itself; for other designators the
    // token first decides which note the path starts from.
    if (token.Name() != "find") {
        start = token.TargetFor(note, context);
        if (!start) return {};
    }
    return HTPath::All(start, designatorText, context);
}

// The text is kept in designatorText_, so without a designator argument the text already stored
// there is returned.
std::string AACollect::DesignatorFor(Node* note, MatchList& context) {
    if (AAValue* const designator = Designator())
        designatorText_ = designator->Value(note, context);
    return designatorText_;
}

bool AACollect::Included(Node*, MatchList&) const { return true; }

// An empty designator gives an empty result before any path is resolved. A missing value
// expression gives an empty list, not the syntax error that sum reports.
std::string AACollect::Value(Node* note, MatchList& context) {
    if (DesignatorFor(note, context).empty()) return {};
    AAValue* const value = ValueExpression();
    ArgList result;
    LoopBudget budget;
    // Choose runs once, before the first member is visited, so the group stays fixed even if
    // evaluating a member changes designatorText_.
    for (Node* member : Choose(note, designatorText_, context)) {
        // When the budget runs out, the values gathered so far are still returned.
        if (!budget.Step()) break;
        if (!Included(member, context) || !value) continue;
        result.Add(value->Value(member, context), ';');
    }
    return result.ToString();
}

int AACollect::ResultType(Node*, MatchList&) const { return AttributeType::kList; }

// kCode here is this class's own constant, which hides the one in AACollect, so the priority is
// that of collect_if.
AACollectIf::AACollectIf(std::unique_ptr<AAValue> argument)
    : AACollect(kCode, std::move(argument)) {}

// Adornments are turned away before the condition is evaluated, so it never runs for them.
bool AACollectIf::Included(Node* groupNote, MatchList& context) const {
    if (!groupNote || groupNote->IsAdornment()) return false;
    return Holds(Argument(1), groupNote, context);
}

// --- sum and avg ---

AASum::AASum(std::unique_ptr<AAValue> argument) : AASum(kCode, std::move(argument)) {}

AASum::AASum(int code, std::unique_ptr<AAValue> argument) : AACollect(code, std::move(argument)) {}

// The type is asked for the calling note, not for the members, so one answer governs the whole
// group.
bool AASum::IsInterval(Node* note, MatchList& context) const {
    AAValue* const value = ValueExpression();
    return value && value->ResultType(note, context) == AttributeType::kInterval;
}

int AASum::ResultType(Node* note, MatchList& context) const {
    return IsInterval(note, context) ? AttributeType::kInterval : AttributeType::kNumber;
}

// The outputs are reset before the argument check, so they are zero when this returns false.
// groupSize counts the whole group and admitted only the members that passed Included, which lets
// a caller choose its divisor.
bool AASum::Total(Node* note, MatchList& context, double& total, size_t& groupSize,
                  size_t& admitted) {
    total = 0.0;
    groupSize = admitted = 0;
    AAValue* const value = ValueExpression();
    if (!Designator() || !value) return false;
    bool const interval = IsInterval(note, context);
    NodeVector const group = Choose(note, DesignatorFor(note, context), context);
    groupSize = group.size();
    LoopBudget budget;
    for (Node* member : group) {
        if (!budget.Step()) break;
        if (!Included(member, context)) continue;
        ++admitted;
        std::string const text = value->Value(member, context);
        // Interval texts become seconds and other texts plain numbers, so the total must be
        // written in the same mode, which Written looks up again.
        total += interval ? STimeInterval(text).Seconds() : ReadDouble(text);
    }
    return true;
}

std::string AASum::Written(double total, Node* note, MatchList& context) const {
    if (IsInterval(note, context)) return STimeInterval(total).ToString();
    return FunctionNumberText(total);
}

std::string AASum::Value(Node* note, MatchList& context) {
    double total = 0.0;
    size_t groupSize = 0, admitted = 0;
    if (!Total(note, context, total, groupSize, admitted)) return "sum: syntax error";
    return Written(total, note, context);
}

AAAvg::AAAvg(std::unique_ptr<AAValue> argument) : AASum(kCode, std::move(argument)) {}

std::string AAAvg::Value(Node* note, MatchList& context) {
    double total = 0.0;
    size_t groupSize = 0, admitted = 0;
    if (!Total(note, context, total, groupSize, admitted)) return "avg: syntax error";
    // Divides by the size of the group, with 1 standing in for an empty group so that the result
    // is 0 and not a division by zero. Values 2, 4 and 6 give 12 / 3 = 4.
    return Written(total / static_cast<double>(groupSize ? groupSize : 1), note, context);
}

int AAAvg::ResultType(Node*, MatchList&) const { return AttributeType::kNumber; }

AASumIf::AASumIf(std::unique_ptr<AAValue> argument) : AASumIf(kCode, std::move(argument)) {}

AASumIf::AASumIf(int code, std::unique_ptr<AAValue> argument) : AASum(code, std::move(argument)) {}

bool AASumIf::Included(Node* groupNote, MatchList& context) const {
    return groupNote && Holds(Argument(1), groupNote, context);
}

AAAvgIf::AAAvgIf(std::unique_ptr<AAValue> argument) : AASumIf(kCode, std::move(argument)) {}

// Keeps its own loop instead of calling Total, because it reads each value as a plain number and
// never as a duration.
std::string AAAvgIf::Value(Node* note, MatchList& context) {
    AAValue* const value = ValueExpression();
    if (!Designator() || !value) return "avg_if: syntax error";
    double total = 0.0;
    size_t count = 0;
    LoopBudget budget;
    for (Node* member : Choose(note, DesignatorFor(note, context), context)) {
        if (!budget.Step()) break;
        if (!Included(member, context)) continue;
        total += ReadDouble(value->Value(member, context));
        ++count;
    }
    // The divisor is the number of admitted notes: if two of five pass with 3 and 5, the result is
    // 8 / 2 = 4. With none admitted the total, still 0, is written.
    return FunctionNumberText(count ? total / static_cast<double>(count) : total);
}

// --- every and any ---

AAEvery::AAEvery(std::unique_ptr<AAValue> argument) : AAEvery(kCode, std::move(argument)) {}

AAEvery::AAEvery(int code, std::unique_ptr<AAValue> argument)
    : AACollect(code, std::move(argument)) {}

// The condition is the second argument, which ValueExpression returns in the two-argument forms.
bool AAEvery::Test(Node* groupNote, MatchList& context) const {
    return groupNote && Holds(ValueExpression(), groupNote, context);
}

// Both arguments are checked before the designator is evaluated; on failure the group is left
// untouched.
bool AAEvery::Group(Node* note, MatchList& context, NodeVector& group) {
    if (!Designator() || !ValueExpression()) return false;
    group = Choose(note, DesignatorFor(note, context), context);
    return true;
}

// Stops at the first note that fails, so later conditions are not evaluated. An empty group gives
// true, and an exhausted budget gives false because the remaining notes were not tested.
std::string AAEvery::Value(Node* note, MatchList& context) {
    NodeVector group;
    if (!Group(note, context, group)) return "every: syntax error";
    LoopBudget budget;
    for (Node* member : group)
        if (!budget.Step() || !Test(member, context)) return kFalse;
    return kTrue;
}

AAAny::AAAny(std::unique_ptr<AAValue> argument) : AAEvery(kCode, std::move(argument)) {}

// Stops at the first note that passes. An empty group, or a budget that ends before a match, gives
// false.
std::string AAAny::Value(Node* note, MatchList& context) {
    NodeVector group;
    if (!Group(note, context, group)) return "any: syntax error";
    LoopBudget budget;
    for (Node* member : group) {
        if (!budget.Step()) break;
        if (Test(member, context)) return kTrue;
    }
    return kFalse;
}

// --- values ---

AAValues::AAValues(std::unique_ptr<AAValue> argument)
    : AAUnaryOperator("values", std::move(argument), catalogue::PriorityOf(kCode)) {}

std::string AAValues::Value(Node* note, MatchList& context) {
    AAValue* const designator = Argument(0);
    AAValue* const attribute = Argument(1);
    if (!designator || !attribute) return {};
    std::string name = Parser::TrimQuotes(attribute->Value(note, context));
    // The quotes must go first, since only then is a leading dollar sign at position 0: a quoted
    // "$Color" becomes Color. A name that ends up empty yields no values.
    if (!name.empty() && name[0] == '$') name.erase(0, 1);
    if (name.empty()) return {};
    std::string const designatorText = designator->Value(note, context);
    AttributeToken const token(designatorText);
    NodeVector group;
    if (token.Name() != "find") {
        if (Node* const start = token.TargetFor(note, context))
            group = HTPath::All(start, token.Name(), context);
    } else if (note) {
        // The whole text is passed on, because the name alone would drop what find has in its
        // brackets.
        group = HTPath::All(note, designatorText, context);
    }
    std::string result;
    for (std::string const& value : group.Values(name))
        if (!value.empty()) result += value + ";";
    return result;
}

int AAValues::ResultType(Node*, MatchList&) const { return AttributeType::kSet; }

// --- links ---

AALinks::AALinks(std::unique_ptr<AAValue> argument)
    : AAUnaryOperator("links", std::move(argument), catalogue::PriorityOf(kCode)) {}

// Without an argument expression, Value works from the path and spec stored here.
AALinks::AALinks(std::string const& pathText, std::string const& spec) : AALinks(nullptr) {
    pathText_ = pathText;
    spec_ = spec;
}

// A kind other than the three leaves the bundle empty, which leads to an empty list and not an
// error. An empty type skips the path filter.
LinkBundle AALinks::ChooseLinks(Node const*, Node const* pathNote, std::string const& kind,
                                std::string const& type) const {
    LinkBundle links;
    NodeLinks const of(pathNote);
    if (kind == "inbound")
        links = of.InboundLinks().OmitPrototypes().OmitHidden();
    else if (kind == "outbound")
        links = of.OutboundLinks().OmitWebLinks().OmitPrototypes().OmitHidden();
    else if (kind == "web")
        // The web links whose source is the path note (the note the links are read from).
        links = of.OutboundLinks().ListWebLinksFrom(pathNote, false).OmitHidden();
    if (!type.empty()) links = links.OnPath(type);
    return links.sort();
}

std::string AALinks::Value(Node* note, MatchList& context) {
    if (!note) return {};
    // Evaluated arguments overwrite the stored texts on each call; if only the path is given, the
    // stored spec stays in force.
    if (AAValue* const path = Argument(0)) {
        pathText_ = path->Value(note, context);
        if (AAValue* const spec = Argument(1)) spec_ = spec->Value(note, context);
    }
    // Kind, type and attribute are pieces 1 to 3. Piece 0, whatever precedes the first dot, is not
    // read, but it counts toward the four that are required.
    ArgList const pieces(spec_, '.', true);
    if (pieces.size() < 4) return "links: syntax error";
    std::string const kind = pieces.at(1);
    std::string const type = Parser::TrimQuotes(pieces.at(2));
    std::string const attribute = pieces.at(3);
    NodeVector const pathNotes =
        pathText_.empty() ? NodeVector() : HTPath::All(note, pathText_, context);
    ArgList result;
    for (Node* pathNote : pathNotes)
        for (Link* link : ChooseLinks(note, pathNote, kind, type)) {
            // The far end is the source for inbound links and the destination for the others; a
            // link with no note there is skipped.
            Node* const far = kind == "inbound" ? link->SourceNode() : link->DestNode();
            if (far) result.Add(far->GetString(attribute), ';');
        }
    return result.ToString();
}

int AALinks::ResultType(Node*, MatchList&) const { return AttributeType::kList; }

}  // namespace plx
