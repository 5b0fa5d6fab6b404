/*
 * Builds dates, reads and replaces their parts, and counts the units between two of them. The six
 * part functions go through PartValue, which reads with one argument and replaces with two;
 * PartResultType makes the same distinction for the result type, so the two must change together.
 * The unit counters share AADays::Value and override Interval. Dates are obtained from arguments
 * with GetDate and leave as text, and nothing is stored between evaluations. Reading a part or the
 * time without an argument uses the present moment.
 */
#include "action/AADateFunctions.h"

#include "action/AABinaryOperator.h"
#include "action/ActionCatalogue.h"
#include "action/FunctionArguments.h"
#include "action/NodeCode.h"
#include "action/NumberWriting.h"
#include "attributes/AttributeType.h"
#include "foundation/STimeInterval.h"
#include "foundation/TextStream.h"
#include "platform/core/NumberText.h"

namespace plx {
namespace {

using function_arguments::First;

// The order matters: PartValue compares these values with kDay to tell calendar parts from the
// parts an interval can give. kDay belongs to both groups.
enum class DatePart { kYear, kMonth, kDay, kHour, kMinute, kSecond };

// A count typed as text: the leading decimal integer, 0 when there is none.
int CountOf(AAValue* argument, Node* note, MatchList& context) {
    // The argument is dereferenced untested, so callers pass one they have already found.
    std::string const text = argument->Value(note, context);
    return TextStream(text).ReadInt();
}

// The argument read as a date; without one, what the empty text reads as (never).
STime DateOf(AAValue* argument, Node* note, MatchList& context) {
    // weekday uses this fallback; the part functions and time take the present moment instead.
    return argument ? argument->GetDate(note, context) : STime::For(std::string());
}

// Reading a part gives a number; replacing one gives a date. year() without an argument reads
// the present year, so it is a number too.
int PartResultType(AAValue const& function) {
    // Index 1 is the second argument: year(d) has none and is a number, while year(d, 2020) is a
    // date.
    bool const replaces = function_arguments::At(function.GetArgument(), 1) != nullptr;
    return replaces ? AttributeType::kDate : AttributeType::kNumber;
}

// Gives the whole length in one unit, not a clock field: for ninety minutes, minute() answers 90
// and not 30, and second() answers 5400. Seconds are the starting value, so kSecond needs no case
// of its own.
std::string IntervalPart(DatePart part, STimeInterval const& duration) {
    double amount = duration.Seconds();
    switch (part) {
        case DatePart::kDay:
            amount = duration.AsDays();
            break;
        case DatePart::kHour:
            amount = duration.AsHours();
            break;
        case DatePart::kMinute:
            amount = duration.AsMinutes();
            break;
        default:
            break;
    }
    return FunctionNumberText(amount);
}

// The parts are read as STime reports them; PartValue deals with a never date before it asks for a
// calendar part.
int ReadPart(DatePart part, STime const& date) {
    switch (part) {
        case DatePart::kYear:
            return date.Year();
        case DatePart::kMonth:
            return date.Month();
        case DatePart::kDay:
            return date.Day();
        case DatePart::kHour:
            return date.Hour();
        case DatePart::kMinute:
            return date.Minute();
        case DatePart::kSecond:
            return date.Second();
    }
    return 0;
}

// The date rebuilt from its day with one part replaced; seconds are kept only by the seconds
// setter, as the day-and-time constructors drop them.
STime ReplacePart(DatePart part, STime const& d, int n) {
    switch (part) {
        case DatePart::kYear:
            // The constructor takes month, day and year in that order. Setting the year of 5 March
            // 2021, 14:30:45 to 2022 calls STime(3, 5, 2022) and then SetTime(14, 30), so the 45
            // seconds are gone.
            return STime(d.Month(), d.Day(), n).SetTime(d.Hour(), d.Minute());
        case DatePart::kMonth:
            // n is not checked against a range here; a month of 13 goes to STime as it is.
            return STime(n, d.Day(), d.Year()).SetTime(d.Hour(), d.Minute());
        case DatePart::kDay:
            return STime(d.Month(), n, d.Year()).SetTime(d.Hour(), d.Minute());
        case DatePart::kHour:
            return STime(d.Month(), d.Day(), d.Year()).SetTime(n, d.Minute());
        case DatePart::kMinute:
            return STime(d.Month(), d.Day(), d.Year()).SetTime(d.Hour(), n);
        case DatePart::kSecond:
            // The one case that gives SetTime a third value.
            return STime(d.Month(), d.Day(), d.Year()).SetTime(d.Hour(), d.Minute(), n);
    }
    return d;
}

std::string PartValue(DatePart part, AAValue const& function, Node* note, MatchList& context) {
    AAValue* first = First(function.GetArgument());
    // True for day, hour, minute and second. Year and month have no fixed length as an interval,
    // so for them the argument is read as a date whatever its type.
    bool const readsIntervals = part >= DatePart::kDay;
    if (readsIntervals && first && first->ResultType(note, context) == AttributeType::kInterval)
        return IntervalPart(part, STimeInterval(first->Value(note, context)));
    // Reached with no argument as well, where second stays null below, so year() reads the present
    // year and replaces nothing.
    STime const date = first ? first->GetDate(note, context) : STime::Now();
    bool const calendarPart = part <= DatePart::kDay;
    AAValue* second = first ? first->GetNextArgument() : nullptr;
    if (!second) {
        // Year, month and day of a never date are written as 0 without asking STime; the clock
        // parts are still read from it.
        if (calendarPart && date.IsNever()) return "0";
        return number_text::FormatInt(ReadPart(part, date));
    }
    // Evaluated before the test for never, so the second argument is worked out even when the
    // answer will be kFalse.
    int const n = CountOf(second, note, context);
    if (part == DatePart::kDay && date.IsNever()) return AAValue::kFalse;
    return ReplacePart(part, date, n).AsString();
}

}  // namespace

// --- date ---

AADate::AADate(std::unique_ptr<AAValue> argument)
    : AAUnaryOperator("date", std::move(argument), catalogue::PriorityOf(node::kDate)) {}

std::string AADate::Value(Node* note, MatchList& context) {
    AAValue* first = First(GetArgument());
    if (!first) return STime(0, 0, 0).AsString();
    // A single argument is converted as a whole date. From two arguments on, they are taken as
    // separate numbers.
    if (!first->GetNextArgument()) return first->GetDate(note, context).AsString();
    // Filled in the order year, month, day, hour, minute; what is not given stays 0, and arguments
    // after the fifth are not evaluated.
    int numbers[5] = {0, 0, 0, 0, 0};
    int count = 0;
    for (AAValue* item = first; item && count < 5; item = item->GetNextArgument())
        numbers[count++] = item->GetNum(note, context);
    // Reorders the numbers for the constructor: date(2024, 3, 15) becomes STime(3, 15, 2024).
    STime date(numbers[1], numbers[2], numbers[0]);
    // An hour alone is enough: date(2024, 3, 15, 14) sets 14:00, as the minute is still 0. With
    // fewer than four numbers SetTime is not called.
    if (count >= 4) date = date.SetTime(numbers[3], numbers[4]);
    return date.AsString();
}

int AADate::ResultType(Node*, MatchList&) const { return AttributeType::kDate; }

// --- part readers and setters ---

AAYear::AAYear(std::unique_ptr<AAValue> argument)
    : AAUnaryOperator("year", std::move(argument), catalogue::PriorityOf(node::kYear)) {}

std::string AAYear::Value(Node* note, MatchList& context) {
    return PartValue(DatePart::kYear, *this, note, context);
}

// Decided by the number of arguments alone, so no argument is evaluated to learn the type. The
// other five part functions answer the same way.
int AAYear::ResultType(Node*, MatchList&) const { return PartResultType(*this); }

AAMonth::AAMonth(std::unique_ptr<AAValue> argument)
    : AAUnaryOperator("month", std::move(argument), catalogue::PriorityOf(node::kMonth)) {}

std::string AAMonth::Value(Node* note, MatchList& context) {
    return PartValue(DatePart::kMonth, *this, note, context);
}

int AAMonth::ResultType(Node*, MatchList&) const { return PartResultType(*this); }

AADay::AADay(std::unique_ptr<AAValue> argument)
    : AAUnaryOperator("day", std::move(argument), catalogue::PriorityOf(node::kDay)) {}

// For a date this is the day of the month, for an interval its length in days.
std::string AADay::Value(Node* note, MatchList& context) {
    return PartValue(DatePart::kDay, *this, note, context);
}

int AADay::ResultType(Node*, MatchList&) const { return PartResultType(*this); }

AAHour::AAHour(std::unique_ptr<AAValue> argument)
    : AAUnaryOperator("hour", std::move(argument), catalogue::PriorityOf(node::kHour)) {}

// An hour argument is the clock hour for a date and the total in hours for an interval, chosen by
// the argument's result type.
std::string AAHour::Value(Node* note, MatchList& context) {
    return PartValue(DatePart::kHour, *this, note, context);
}

int AAHour::ResultType(Node*, MatchList&) const { return PartResultType(*this); }

AAMinute::AAMinute(std::unique_ptr<AAValue> argument)
    : AAUnaryOperator("minute", std::move(argument), catalogue::PriorityOf(node::kMinute)) {}

std::string AAMinute::Value(Node* note, MatchList& context) {
    return PartValue(DatePart::kMinute, *this, note, context);
}

int AAMinute::ResultType(Node*, MatchList&) const { return PartResultType(*this); }

AASecond::AASecond(std::unique_ptr<AAValue> argument)
    : AAUnaryOperator("second", std::move(argument), catalogue::PriorityOf(node::kSecond)) {}

std::string AASecond::Value(Node* note, MatchList& context) {
    return PartValue(DatePart::kSecond, *this, note, context);
}

int AASecond::ResultType(Node*, MatchList&) const { return PartResultType(*this); }

// --- weekday ---

AAWeekday::AAWeekday(std::unique_ptr<AAValue> argument)
    : AAUnaryOperator("weekday", std::move(argument), catalogue::PriorityOf(node::kWeekday)) {}

std::string AAWeekday::Value(Node* note, MatchList& context) {
    STime const date = DateOf(First(GetArgument()), note, context);
    // 0 lies outside the 1 to 7 of real weekdays, so a caller can tell a never date apart.
    if (date.IsNever()) return "0";
    int const sundayFirst = date.DayOfWeek();
    // DayOfWeek counts from Sunday as 1, the answer from Monday as 1: Monday goes from 2 to 1,
    // Saturday from 7 to 6, and Sunday from 1 to 7.
    return number_text::FormatInt(sundayFirst == 1 ? 7 : sundayFirst - 1);
}

int AAWeekday::ResultType(Node*, MatchList&) const { return AttributeType::kNumber; }

// --- time ---

AATime::AATime(std::unique_ptr<AAValue> argument)
    : AAUnaryOperator("time", std::move(argument), catalogue::PriorityOf(node::kTime)) {}

// With at most one argument the answer is a clock text; with more it is the full date with its
// time replaced.
std::string AATime::Value(Node* note, MatchList& context) {
    AAValue* first = First(GetArgument());
    STime const date = first ? first->GetDate(note, context) : STime::Now();
    AAValue* second = first ? first->GetNextArgument() : nullptr;
    if (!second) {
        int const minute = date.Minute();
        // Only the minute is padded to two digits: five past nine is written 9:05.
        return number_text::FormatInt(date.Hour()) + (minute < 10 ? ":0" : ":") +
               number_text::FormatInt(minute);
    }
    int hour = 0;
    int minute = 0;
    // Three arguments give hour and minute separately, each read as a leading integer.
    if (AAValue* third = second->GetNextArgument()) {
        hour = CountOf(second, note, context);
        minute = CountOf(third, note, context);
    } else {
        // "14:30" or "14.30": a number, any one character, a number.
        std::string const text = second->Value(note, context);
        TextStream in(text);
        hour = in.ReadInt();
        // Skips the separator, whatever it is. For "14:30" the calls read 14, then the colon, then
        // 30.
        in.ReadChar();
        minute = in.ReadInt();
    }
    // The day comes from the first argument; its seconds are not passed on.
    return date.SetTime(hour, minute).AsString();
}

// --- units between dates ---

AADays::AADays(std::unique_ptr<AAValue> argument) : AADays("days", std::move(argument), 105) {}

// Lets the derived counters set their own operator text and catalogue code while they keep Value.
AADays::AADays(std::string operatorText, std::unique_ptr<AAValue> argument, int code)
    : AAUnaryOperator(std::move(operatorText), std::move(argument), catalogue::PriorityOf(code)) {}

// Counts from the first argument to the second; with fewer than two there is nothing to count and
// the answer is kFalse. Further arguments are ignored. The unit comes from the virtual Interval.
std::string AADays::Value(Node* note, MatchList& context) {
    AAValue* first = First(GetArgument());
    AAValue* second = first ? first->GetNextArgument() : nullptr;
    if (!second) return kFalse;
    STime const from = first->GetDate(note, context);
    STime const to = second->GetDate(note, context);
    return number_text::FormatInt(Interval(from, to));
}

// Cuts toward zero in both directions: 2.9 days count as 2 and -2.9 as -2. The count is negative
// when the second date is the earlier one.
std::int64_t AADays::Interval(STime const& from, STime const& to) const {
    return AABinaryOperator::CutToInt64(to.DaysSince(from));
}

AAHours::AAHours(std::unique_ptr<AAValue> argument) : AADays("hours", std::move(argument), 107) {}

// Taken from the two dates directly and not from the day count, which has lost its fraction: 36
// hours give 36 here, where one whole day would give 24.
std::int64_t AAHours::Interval(STime const& from, STime const& to) const {
    return AABinaryOperator::CutToInt64(to.HoursSince(from));
}

AAMinutes::AAMinutes(std::unique_ptr<AAValue> argument)
    : AADays("minutes", std::move(argument), 106) {}

std::int64_t AAMinutes::Interval(STime const& from, STime const& to) const {
    return AABinaryOperator::CutToInt64(to.MinutesSince(from));
}

// The codes of the counters do not follow the size of the units, so a new counter needs its own
// catalogue row and not the next number in line.
AASeconds::AASeconds(std::unique_ptr<AAValue> argument)
    : AADays("seconds", std::move(argument), 109) {}

std::int64_t AASeconds::Interval(STime const& from, STime const& to) const {
    return AABinaryOperator::CutToInt64(to.SecondsSince(from));
}

AAMonths::AAMonths(std::unique_ptr<AAValue> argument)
    : AADays("months", std::move(argument), 110) {}

// STime decides how months of different lengths are counted; what is done here is to drop the
// fraction.
std::int64_t AAMonths::Interval(STime const& from, STime const& to) const {
    return AABinaryOperator::CutToInt64(to.MonthsSince(from));
}

AAYears::AAYears(std::unique_ptr<AAValue> argument) : AADays("years", std::move(argument), 108) {}

// As with months, the calendar rules are left to STime and an unfinished year is cut off.
std::int64_t AAYears::Interval(STime const& from, STime const& to) const {
    return AABinaryOperator::CutToInt64(to.YearsSince(from));
}

}  // namespace plx
