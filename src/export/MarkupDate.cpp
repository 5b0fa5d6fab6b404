/*
 * Writes a moment belonging to a note as formatted text or as a number, and tests how old a date
 * is. MarkupDate finds the target note and converts what the subclass's GetTime returns, so a new
 * kind of date needs only its own GetTime. MarkupDays stands apart and works from its two
 * evaluated arguments.
 */
#include "export/MarkupDate.h"

#include <cmath>

#include "attributes/ValueNumbers.h"
#include "foundation/STime.h"
#include "model/Node.h"
#include "model/NodeFacade.h"

namespace plx {

MarkupDate::MarkupDate(std::string name, std::string argumentText)
    : MarkupNodeRelative(std::move(name), std::move(argumentText)) {
    if (Arguments().size() >= 2) format_ = TrimQuotes(Arguments().at(1));
}

std::string MarkupDate::ExportValue(Node const* note, ExportTemplate const* exportTemplate) const {
    Node const* target = GetNode(note, exportTemplate, false);
    if (!target) return {};
    return STime(GetTime(target)).AsExportString(format_);
}

uint64_t MarkupDate::AsNumber(Node const* note, ExportTemplate const* exportTemplate) const {
    Node const* target = GetNode(note, exportTemplate, false);
    if (!target) return 0;
    double const seconds = std::trunc(GetTime(target));
    // Written as a negation so that NaN, which fails any such comparison, gives 0 too, as do
    // moments before 1970.
    if (!(seconds > 0)) return 0;
    // As a double this literal rounds up to 2 to the power of 64, the first value too large for
    // the result; casting it would be undefined behaviour.
    if (seconds >= 18446744073709551615.0) return UINT64_MAX;
    return static_cast<uint64_t>(seconds);
}

MarkupToday::MarkupToday(std::string name, std::string argumentText)
    : MarkupDate(std::move(name), std::move(argumentText)) {
    // One argument is the format (and, as the designator, only decides that there is a target).
    if (Arguments().size() == 1) SetFormat(TrimQuotes(Arguments().at(0)));
}

MarkupToday::~MarkupToday() = default;

double MarkupToday::GetTime(Node const*) const { return STime::Now().SecondsSince1970(); }

MarkupCreated::~MarkupCreated() = default;

double MarkupCreated::GetTime(Node const* note) const {
    NodeFacade const facade(note);
    if (facade.Invalid()) return 0;
    return facade.GetDate("Created").SecondsSince1970();
}

MarkupModified::~MarkupModified() = default;

double MarkupModified::GetTime(Node const* note) const {
    NodeFacade const facade(note);
    if (facade.Invalid()) return 0;
    return facade.Modified().SecondsSince1970();
}

MarkupDays::~MarkupDays() = default;

bool MarkupDays::Eval(Node const* note, ExportTemplate const* exportTemplate) const {
    if (Count() < 2) return false;
    STime const date = STime::For(TrimQuotes(ArgumentValue(0, note, exportTemplate)));
    double const days = STime::Now().DaysSince(date);
    double const limit = value_numbers::ReadLong(ArgumentValue(1, note, exportTemplate));
    // The limit itself is excluded: with a limit of 7, 6 days pass the test and 7 do not.
    return limit > days;
}

}  // namespace plx
