/*
 * Gathers an agent's settings and applies them to a note. One constructor starts from a document's
 * attribute defaults, for an agent yet to be made; the other reads an existing note. Set then
 * writes the result in one change batch, leaving most settings unwritten where the note would
 * inherit the same value. Priorities pass through a clamping conversion, because the note holds
 * them as floating-point numbers while the spec keeps an int.
 */
#include "attributes/AgentSpec.h"

#include <cmath>
#include <limits>

#include "attributes/AttributeInfo.h"
#include "model/Node.h"
#include "model/NodeDefaults.h"
#include "model/NodeInheritance.h"
#include "model/StChanges.h"

namespace plx {
namespace {

// A stored priority as the inspector's integer: truncated toward zero, NaN as 0, clamped.
int PriorityOf(double number) {
    // NaN has to be caught first: it fails both comparisons below and would reach the cast, which
    // is undefined for it.
    if (std::isnan(number)) return 0;
    double const truncated = std::trunc(number);
    // Casting a double outside the int range is undefined, so the limits are answered directly:
    // 3e9 gives 2147483647, while -2.7 is truncated to -2 and passes through.
    if (truncated >= std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (truncated <= std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(truncated);
}

}  // namespace

AgentSpec::~AgentSpec() = default;

AgentSpec::AgentSpec(Hypertext* document) {
    // Name, colour and priority are not looked up here; they keep the values their members start
    // with.
    AttributeInfo info(document);
    query = info.GetDefaultValueOf("AgentQuery");
    action = info.GetDefaultValueOf("AgentAction");
    sort = info.GetDefaultValueOf("Sort");
    sortAlso = info.GetDefaultValueOf("SortAlso");
    rule = info.GetDefaultValueOf("Rule");
    sortTransform = info.GetDefaultValueOf("SortTransform");
    sortAlsoTransform = info.GetDefaultValueOf("SortAlsoTransform");
    displayExpression = info.GetDefaultValueOf("DisplayExpression");
    sortBackward = info.GetDefaultBooleanValueOf("SortBackward");
    sortBackwardAlso = info.GetDefaultBooleanValueOf("SortBackwardAlso");
    caseSensitive = info.GetDefaultBooleanValueOf("AgentCaseSensitive");
}

AgentSpec::AgentSpec(Node* source) : note(source) {
    // Without a note every member keeps its initial value, so the texts stay empty and the
    // priority stays 1.
    if (!source) return;
    name = source->Name();
    query = source->GetString("AgentQuery");
    action = source->GetString("AgentAction");
    sort = source->GetString("Sort");
    sortAlso = source->GetString("SortAlso");
    sortBackward = source->GetBoolean("SortBackward");
    sortBackwardAlso = source->GetBoolean("SortBackwardAlso");
    caseSensitive = source->GetBoolean("AgentCaseSensitive");
    rule = source->GetString("Rule");
    priority = PriorityOf(source->GetDouble("AgentPriority"));
    sortTransform = source->GetString("SortTransform");
    sortAlsoTransform = source->GetString("SortAlsoTransform");
    displayExpression = source->GetString("DisplayExpression");
    isPrototype = NodeInheritance(source).CanBePrototype();
    // An unset colour is recorded as "normal", not as the text its default resolves to.
    color = NodeDefaults(source).UsesDefault("Color") ? std::string(kNormalColor)
                                                      : source->GetString("Color");
}

void AgentSpec::Set(Node* target) const {
    if (!target) return;
    StChanges batch(target);
    target->SetName(name);
    // The pairs hold references to the members, so no text is copied while the loop runs.
    for (auto const& [attribute, text] :
         {std::pair<char const*, std::string const&>{"AgentQuery", query},
          {"AgentAction", action},
          {"Sort", sort},
          {"SortAlso", sortAlso},
          {"SortTransform", sortTransform},
          {"SortAlsoTransform", sortAlsoTransform}})
        SetIfNotInherited(target, attribute, text);
    SetIfNotInherited(target, "SortBackward", sortBackward);
    SetIfNotInherited(target, "SortBackwardAlso", sortBackwardAlso);
    SetIfNotInherited(target, "AgentCaseSensitive", caseSensitive);
    SetIfNotInherited(target, "Rule", rule);
    SetIfNotInheritedInt(target, "AgentPriority", priority);
    SetIfNotInherited(target, "DisplayExpression", displayExpression);
    // A colour the note already answers with is left alone, so an inherited one does not become
    // the note's own.
    if (target->GetString("Color") != color) target->SetColor("Color", color);
    target->SetBoolean("IsPrototype", isPrototype);
    // The prototype changes only after the helpers above have compared against what the note
    // inherited until now.
    SetPrototype(target, prototype);
}

}  // namespace plx
