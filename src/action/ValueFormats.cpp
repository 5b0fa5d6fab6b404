/*
 * Turns values into the text that format calls write. FormatNumber and FormatList evaluate the
 * format arguments against the note and its context, then hand plain strings and numbers to
 * LocaleNumber, FixedNumber, JoinItems and WrapItems, which know nothing of either. For numbers
 * LocaleStyleOf makes the choice: a style it recognises goes through ICU, anything else is read as
 * a count of decimals. No state is kept between calls.
 */
#include "action/ValueFormats.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <memory>

#include <unicode/numfmt.h>
#include <unicode/unistr.h>

#include "action/AAValue.h"
#include "action/FunctionArguments.h"
#include "action/NumberWriting.h"
#include "foundation/ArgList.h"
#include "foundation/Parser.h"
#include "foundation/STimeInterval.h"
#include "model/HypertextFacade.h"

namespace plx::value_format {
namespace {

// No double has a non-zero digit past this decimal.
constexpr int kMaxDecimals = 1074;
// Widths come from format arguments, so without this cap a huge one would allocate a string of
// that length.
constexpr int kMaxWidth = 4096;

// Returns null when ICU cannot supply a formatter, which LocaleNumber has to handle. The rounding
// modes differ: 0.0625 in the decimal style becomes 0.062 (tie to even), while 3.5 in whole
// currency becomes 3.
std::unique_ptr<icu::NumberFormat> MakeFormatter(LocaleStyle style, icu::Locale const& locale) {
    UErrorCode status = U_ZERO_ERROR;
    UNumberFormatStyle const kind = style == LocaleStyle::kDecimal ? UNUM_DECIMAL : UNUM_CURRENCY;
    std::unique_ptr<icu::NumberFormat> formatter(
        icu::NumberFormat::createInstance(locale, kind, status));
    // U_FAILURE is true for errors only; a warning, such as ICU falling back to another locale's
    // data, still leaves a usable formatter.
    if (U_FAILURE(status) || !formatter) return nullptr;
    switch (style) {
        case LocaleStyle::kDecimal:
            formatter->setMaximumFractionDigits(3);
            formatter->setRoundingMode(icu::NumberFormat::kRoundHalfEven);
            break;
        case LocaleStyle::kCurrency:
            break;
        case LocaleStyle::kWholeCurrency:
            // Lowering the maximum also pulls down the currency's minimum of fraction digits, so
            // no zero cents remain.
            formatter->setMaximumFractionDigits(0);
            formatter->setRoundingMode(icu::NumberFormat::kRoundHalfDown);
            break;
    }
    return formatter;
}

}  // namespace

std::optional<LocaleStyle> LocaleStyleOf(std::string_view format) {
    if (format.empty() || format == "l" || format == "L") return LocaleStyle::kDecimal;
    if (format == "$") return LocaleStyle::kCurrency;
    if (format == "$0") return LocaleStyle::kWholeCurrency;
    return std::nullopt;
}

std::string LocaleNumber(double value, LocaleStyle style, icu::Locale const& locale) {
    // A new formatter each time: ICU's formatters are not to be shared between threads.
    std::unique_ptr<icu::NumberFormat> formatter = MakeFormatter(style, locale);
    // Without a formatter the number is still written, only without the locale's style.
    if (!formatter) return FunctionNumberText(value);
    icu::UnicodeString text;
    formatter->format(value, text);
    std::string out;
    return text.toUTF8String(out);
}

std::string FixedNumber(double value, int decimals, int width) {
    if (decimals < 0) decimals = 6;
    decimals = std::min(decimals, kMaxDecimals);
    std::string out;
    // These have no digits to write, so they skip the conversion, but they are padded below like
    // any number.
    if (std::isnan(value)) {
        out = "nan";
    } else if (std::isinf(value)) {
        out = value < 0 ? "-inf" : "inf";
    } else {
        // Sign, 309 integer digits, point and decimals.
        out.resize(static_cast<size_t>(decimals) + 320);
        auto res = std::to_chars(out.data(), out.data() + out.size(), value,
                                 std::chars_format::fixed, decimals);
        // to_chars writes no terminator, so the buffer is cut at the end it reports.
        out.resize(res.ec == std::errc() ? static_cast<size_t>(res.ptr - out.data()) : 0);
    }
    // A zero or negative width pads nothing, and text longer than the field is kept whole. For
    // example 3.14159 with 2 decimals and width 8 gives four spaces and "3.14".
    width = std::min(width, kMaxWidth);
    if (width > 0 && out.size() < static_cast<size_t>(width))
        out.insert(0, static_cast<size_t>(width) - out.size(), ' ');
    return out;
}

std::string JoinItems(std::string const& list, std::string const& separator) {
    return ArgList(list, ';').ToString(separator);
}

// The four wrapping texts are unescaped, the items are not. "a;b" with "[", "(", ")" and "]" gives
// "[(a)(b)]"; an empty list still gives "[]".
std::string WrapItems(std::string const& list, Wrapping const& wrapping) {
    std::string const before = Parser::EscapeCharacters(wrapping.before);
    std::string const after = Parser::EscapeCharacters(wrapping.after);
    std::string out = Parser::EscapeCharacters(wrapping.start);
    for (std::string const& item : ArgList(list, ';')) out += before + item + after;
    return out + Parser::EscapeCharacters(wrapping.end);
}

std::string DurationText(std::string const& duration) {
    STimeInterval const interval(duration);
    if (interval.Seconds() == 0) return {};
    return interval.ToString();
}

std::string ColorText(Node* note, std::string const& color) {
    return HypertextFacade(note).TranslateColor(color).AsString();
}

std::string FormatNumber(std::string const& value, AAValue* format, icu::Locale const& moneyLocale,
                         Node* note, MatchList& context) {
    if (!format) return value;
    double const number = AAValue::ReadDouble(value);
    // The first argument is read as text to look for a locale style; only if there is none is it
    // read again below, as a number.
    std::string const pattern = format->Value(note, context);
    if (auto style = LocaleStyleOf(pattern)) {
        bool const money = *style != LocaleStyle::kDecimal;
        return LocaleNumber(number, *style, money ? moneyLocale : icu::Locale::getDefault());
    }
    AAValue* width = format->GetNextArgument();
    return FixedNumber(number, format->GetNum(note, context),
                       width ? width->GetNum(note, context) : 0);
}

std::string FormatList(std::string const& list, AAValue* format, Node* note, MatchList& context) {
    if (!format) return AAValue::kFalse;
    // Positions count from zero, so an argument at 3 proves that 1 and 2 exist, and they are used
    // below without a null test. With two or three arguments only the first is evaluated.
    AAValue* end = function_arguments::At(format, 3);
    if (!end) return JoinItems(list, format->Value(note, context));
    Wrapping wrapping;
    wrapping.start = format->Value(note, context);
    wrapping.before = function_arguments::At(format, 1)->Value(note, context);
    wrapping.after = function_arguments::At(format, 2)->Value(note, context);
    wrapping.end = end->Value(note, context);
    return WrapItems(list, wrapping);
}

}  // namespace plx::value_format
