/*
 * Turns one note, and what a code's argument asks for, into a piece of page text. Title and
 * creator find their note through GetNode, the lookup that the base class offers to derived codes,
 * while getfor has a strict lookup of its own in Target. Eval gives a code's truth value,
 * ExportValue its text and AsNumber a date in seconds; a designated note that is not found yields
 * false, empty text or zero. Macro expansions are evaluated again for codes, and a value
 * expression is parsed once and shared between exports.
 */
#include "export/MarkupNodeRelative.h"

#include <cmath>

#include "action/AAValue.h"
#include "action/Action.h"
#include "action/LogicalResult.h"
#include "action/MatchList.h"
#include "document/Macro.h"
#include "document/MacroList.h"
#include "export/ExportTemplate.h"
#include "foundation/HTMLEscape.h"
#include "foundation/Version.h"
#include "foundation/VersionResource.h"
#include "model/HypertextFacade.h"
#include "model/Node.h"
#include "model/NodeActions.h"
#include "platform/core/NumberText.h"

namespace plx {
namespace {

// Clamps a date to whole seconds: 12.9 gives 12, while 0.9 and dates before 1970 give 0. The
// negated test also sends NaN to 0, since NaN > 0 is false.
uint64_t SecondsOf(STime const& date) {
    double const seconds = std::trunc(date.SecondsSince1970());
    if (!(seconds > 0)) return 0;
    // As a double the literal rounds to 2 to the power 64, the first value that does not fit.
    // Converting it would be undefined, so the limit is tested before the cast.
    if (seconds >= 18446744073709551615.0) return UINT64_MAX;
    return static_cast<uint64_t>(seconds);
}

}  // namespace

bool MarkupNodeRelative::Eval(Node const* note, ExportTemplate const* exportTemplate) const {
    // A lenient lookup falls back to the note itself, which would make this true for a designator
    // that matches nothing.
    return GetNode(note, exportTemplate, true) != nullptr;
}

Node const* MarkupNodeRelative::GetNode(Node const* note, ExportTemplate const* exportTemplate,
                                        bool strict) const {
    if (!note) return nullptr;
    if (Arguments().empty()) return note;
    return GetNodeNamed(note, Arguments().at(0), exportTemplate, strict);
}

bool MarkupTitle::Eval(Node const* note, ExportTemplate const* exportTemplate) const {
    Node const* target = GetNode(note, exportTemplate, false);
    return target && !target->Name().empty();
}

std::string MarkupTitle::ExportValue(Node const* note, ExportTemplate const* exportTemplate) const {
    std::string result;
    if (Node const* target = GetNode(note, exportTemplate, false)) result = target->Name();
    // EncodeEntities is asked about the current note, not the designated one. Ampersands go first,
    // because encoding them after the filter would also change those of any entity it had written.
    if (EncodeEntities(note) && UsingEntities(exportTemplate))
        result = HTMLEscape::EncodeAmpersands(result);
    return EntityFilter(result, note, exportTemplate);
}

bool MarkupValue::Eval(Node const* note, ExportTemplate const*) const {
    if (ArgumentText().empty() || !note) return false;
    return LogicalResult(NodeActions(note).Evaluate(ArgumentText(), true)).IsTrue();
}

AAValue* MarkupValue::Expression() const {
    // The lock covers the parse and the flag together, so threads sharing a template do not parse
    // twice. Once parsed_ is true expression_ is not assigned again, so the raw pointer stays good
    // after the lock is released, for as long as this object lives.
    std::lock_guard<std::mutex> guard(expressionMutex_);
    if (!parsed_) {
        // A parse that throws is not kept: the exception goes to the caller, as it would from
        // an evaluation of the text.
        expression_ = Action::ParseExpression(ArgumentText(), true);
        // The flag is separate because null is a valid outcome: testing the pointer instead would
        // parse unparsable text again at each use.
        parsed_ = true;
    }
    return expression_.get();
}

std::string MarkupValue::ExportValue(Node const* note, ExportTemplate const* exportTemplate) const {
    if (ArgumentText().empty() || !note) return {};
    MatchList matches = GetMatchList(exportTemplate);
    return Action::Evaluate(const_cast<Node*>(note), Expression(), ArgumentText(), matches);
}

std::string MarkupAction::ExportValue(Node const* note,
                                      ExportTemplate const* exportTemplate) const {
    if (ArgumentText().empty() || !note) return {};
    MatchList matches = GetMatchList(exportTemplate);
    // An action can change the note it runs on, hence the cast; const on this method does not mean
    // that the document stays as it was.
    Action::Do(const_cast<Node*>(note), matches, ArgumentText());
    return {};
}

std::string MarkupDo::ExportValue(Node const* note, ExportTemplate const* exportTemplate) const {
    if (Arguments().empty() || !note) return {};
    MacroList const* macros = HypertextFacade(note).GetMacros();
    if (!macros) return {};
    // The arguments are passed whole, so the macro's name sits at index 0 and its first real
    // argument at index 1.
    std::string const expansion = Macro(macros->Get(Arguments().at(0))).Do(Arguments());
    return EvaluateArgument(expansion, note, exportTemplate);
}

MarkupGetAttribute::MarkupGetAttribute(std::string name, std::string argumentText)
    : MarkupExportElement(std::move(name), std::move(argumentText)) {
    // With fewer than two arguments the whole text names the attribute and format_ keeps its
    // default. With two, they become the name and, without enclosing quotes, the format; a third
    // is not read.
    if (Arguments().size() < 2) {
        attribute_ = ArgumentText();
    } else {
        attribute_ = Arguments().at(0);
        format_ = TrimQuotes(Arguments().at(1));
    }
}

bool MarkupGetAttribute::Eval(Node const* note, ExportTemplate const*) const {
    return note && note->GetBoolean(attribute_);
}

std::string MarkupGetAttribute::ExportValue(Node const* note,
                                            ExportTemplate const* exportTemplate) const {
    if (!note) return {};
    return EntityFilter(note->GetExportString(attribute_, format_), note, exportTemplate);
}

uint64_t MarkupGetAttribute::AsNumber(Node const* note, ExportTemplate const*) const {
    return note ? SecondsOf(note->GetDate(attribute_)) : 0;
}

MarkupGetAttributeFrom::MarkupGetAttributeFrom(std::string name, std::string argumentText)
    : MarkupNodeRelative(std::move(name), std::move(argumentText)) {
    if (Arguments().empty()) return;
    designator_ = TrimQuotes(Arguments().at(0));
    attribute_ = Arguments().at(1);
    if (Arguments().size() >= 3) format_ = TrimQuotes(Arguments().at(2));
}

Node const* MarkupGetAttributeFrom::Target(Node const* note,
                                           ExportTemplate const* exportTemplate) const {
    // Strict, so that a designator that matches nothing gives no value instead of the current
    // note's own attribute.
    return GetNodeNamed(note, designator_, exportTemplate, true);
}

bool MarkupGetAttributeFrom::Eval(Node const* note, ExportTemplate const* exportTemplate) const {
    Node const* target = Target(note, exportTemplate);
    return target && target->GetBoolean(attribute_);
}

std::string MarkupGetAttributeFrom::ExportValue(Node const* note,
                                                ExportTemplate const* exportTemplate) const {
    Node const* target = Target(note, exportTemplate);
    if (!target) return {};
    return EntityFilter(target->GetExportString(attribute_, format_), target, exportTemplate);
}

uint64_t MarkupGetAttributeFrom::AsNumber(Node const* note,
                                          ExportTemplate const* exportTemplate) const {
    Node const* target = Target(note, exportTemplate);
    return target ? SecondsOf(target->GetDate(attribute_)) : 0;
}

std::string MarkupVersion::ExportValue(Node const*, ExportTemplate const*) const {
    VersionResource const version;
    if (Arguments().empty()) return version.ShortString();
    std::string const which = Arguments().at(0);
    // The words must match exactly; any other argument gives the same short string as none.
    if (which == "major") return number_text::FormatInt(version.AsVersion().Major());
    if (which == "minor") return number_text::FormatInt(version.AsVersion().Minor());
    return version.ShortString();
}

std::string MarkupComment::ExportValue(Node const*, ExportTemplate const*) const {
    return "<!-- " + ArgumentText() + " -->";
}

bool MarkupCreator::Eval(Node const* note, ExportTemplate const* exportTemplate) const {
    Node const* target = GetNode(note, exportTemplate, false);
    return target && !target->Creator().empty();
}

std::string MarkupCreator::ExportValue(Node const* note,
                                       ExportTemplate const* exportTemplate) const {
    Node const* target = GetNode(note, exportTemplate, false);
    return target ? target->Creator() : std::string();
}

}  // namespace plx
