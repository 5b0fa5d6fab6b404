#pragma once

// The text forms that format(value, ...) and value.format(...) write: numbers in a locale's
// decimal or currency style (through ICU) or in fixed notation, lists between separators or
// wrappers, durations and colours. Locale-free apart from the locale styles, which take the
// locale they are given.

#include <optional>
#include <string>
#include <string_view>

#include <unicode/locid.h>

#include "attributes/AttributeType.h"

namespace plx {

class AAValue;
class MatchList;
class Node;

namespace value_format {

enum class LocaleStyle {
    kDecimal,        // grouped, at most 3 fraction digits, ties to even
    kCurrency,       // the locale's currency with its usual fraction digits
    kWholeCurrency,  // the locale's currency in whole units, ties toward zero
};

// "l", "L" and the empty format ask for the decimal style, "$" for currency, "$0" for whole
// currency units; any other format asks for none.
std::optional<LocaleStyle> LocaleStyleOf(std::string_view format);

// The number as the locale writes it in that style.
std::string LocaleNumber(double value, LocaleStyle style, icu::Locale const& locale);

// Fixed notation with that many decimals (a negative count means 6, as streams take it),
// right-aligned with spaces in a field of width characters. Past any non-zero digit a double can
// have (1074 decimals) and past 4096 characters of padding nothing more is written.
std::string FixedNumber(double value, int decimals, int width);

// The items of a ";"-separated list (empty items dropped) joined by the separator as given.
std::string JoinItems(std::string const& list, std::string const& separator);

// The items each between before and after, all between start and end; "\n" and "\t" written in
// the four texts become a line feed and a tab.
struct Wrapping {
    std::string start;
    std::string before;
    std::string after;
    std::string end;
};
std::string WrapItems(std::string const& list, Wrapping const& wrapping);

// A duration's standard text; the empty text for a duration of zero seconds.
std::string DurationText(std::string const& duration);

// The colour the note's document reads in the text, as "#" and six hexadecimal digits.
std::string ColorText(Node* note, std::string const& color);

// What both forms of format do with a value and its format arguments (format is the first, the
// others follow it on its argument chain; null when there is none).

// Without a format, the value's text as it is; a locale style writes decimals in the user's
// locale and money in moneyLocale; any other format is a count of decimals, the argument after
// it a field width.
std::string FormatNumber(std::string const& value, AAValue* format, icu::Locale const& moneyLocale,
                         Node* note, MatchList& context);
// Without a format, the false text; one to three arguments join the items with the first; four
// wrap them.
std::string FormatList(std::string const& list, AAValue* format, Node* note, MatchList& context);

// Calls the formatter's operation for the kind of value a result type names; nothing for the
// types that have none.
template <class Formatter>
std::optional<std::string> FormatByType(Formatter& formatter, int type, Node* note,
                                        MatchList& context) {
    switch (type) {
        case AttributeType::kColor:
            return formatter.FormatColor(note, context);
        case AttributeType::kNumber:
        case AttributeType::kUnsigned:
            return formatter.FormatNumber(note, context);
        case AttributeType::kDate:
            return formatter.FormatDate(note, context);
        case AttributeType::kSet:
        case AttributeType::kList:
            return formatter.FormatSet(note, context);
        case AttributeType::kInterval:
            return formatter.FormatInterval(note, context);
        default:
            return std::nullopt;
    }
}

}  // namespace value_format
}  // namespace plx
