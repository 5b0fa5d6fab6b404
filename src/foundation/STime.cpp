/*
 * Keeps a moment as milliseconds since 1970 UTC in a double and turns it into calendar parts, text
 * and other moments. Changing a part follows one path: GetComponents splits the moment in the
 * calendar's time zone, the caller edits the parts, and FromComponents rebuilds a moment with a
 * lenient calendar that carries values out of range. Calendars and the shared formatters are used
 * in blocks on one serial queue, while the formatters of weekday and month names are cached per
 * thread and bypass it. A moment in the distant past stands for "no date" and is the answer when
 * parts or text give none. Reading text is left to a replaceable reader held under its own lock.
 */
#include "foundation/STime.h"

#include "foundation/DateFormatterUtilities.h"
#include "foundation/DateTranslator.h"
#include "foundation/Parser.h"
#include "foundation/TextStream.h"
#include "platform/core/Ascii.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/NumberText.h"

#include <unicode/calendar.h>
#include <unicode/datefmt.h>
#include <unicode/dtptngen.h>
#include <unicode/gregocal.h>
#include <unicode/smpdtfmt.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>

namespace plx {

namespace {

// 0001-01-01 00:00:00 UTC: the distant past that stands for "no date".
constexpr UDate kDistantPast = -62135596800000.0;
constexpr long kUndefined = STime::Components::kUndefined;
// Era and zone offset belong here because edits start from a full set of parts: without the era a
// year BC would be rebuilt as AD, and without the offset DateOf could not tell the two passes of a
// repeated hour apart.
constexpr unsigned long kAllUnits = STime::kEra | STime::kYear | STime::kMonth | STime::kDay |
                                    STime::kHour | STime::kMinute | STime::kSecond |
                                    STime::kWeekday | STime::kTimeZone;

// Guards the pointer gReader, not the reader's run: callers take a shared copy and call it after
// the lock is released, so a replacement cannot destroy a reader still at work.
std::mutex gReaderMutex;
std::shared_ptr<const STime::TextReader> gReader;

// The reader set by SetTextReader, or else the date-word reader.
std::shared_ptr<const STime::TextReader> CurrentReader() {
    {
        std::lock_guard<std::mutex> lock(gReaderMutex);
        // A reader that holds no function counts as none, so setting an empty one brings back the
        // date-word reader.
        if (gReader && *gReader) return gReader;
    }
    static const auto standard = std::make_shared<const STime::TextReader>(&DateTranslator::Read);
    return standard;
}

// NaN while now is the system clock's.
std::atomic<double> gFixedNow{std::nan("")};

// Runs the work synchronously on the moment queue and answers its result.
template <class Work>
auto OnWorkQueue(Work&& work) -> decltype(work()) {
    using Result = decltype(work());
    // The result type must be default constructible. The block writes to this local by reference,
    // which is sound because Sync returns after the work is done.
    Result result{};
    STime::WorkQueue()->Sync([&] { result = work(); });
    return result;
}

// ICU fields are 32 bits wide while parts are long. A huge typed number is pinned to the nearest
// limit instead of wrapping round to an unrelated value.
int32_t Clamp32(long value) {
    if (value > INT32_MAX) return INT32_MAX;
    if (value < INT32_MIN) return INT32_MIN;
    return static_cast<int32_t>(value);
}

// Only on the moment queue.
STime::Components PartsOf(icu::Calendar& calendar, UDate date, unsigned long units) {
    STime::Components parts;
    UErrorCode status = U_ZERO_ERROR;
    calendar.setTime(date, status);
    // The status is shared by all reads, so one check at the end covers them.
    auto get = [&](UCalendarDateFields field) {
        return static_cast<long>(calendar.get(field, status));
    };
    if (units & STime::kEra) parts.era = get(UCAL_ERA);
    if (units & STime::kYear) parts.year = get(UCAL_YEAR);
    // ICU counts months from 0 and the parts count from 1; DateOf takes the 1 off again.
    if (units & STime::kMonth) parts.month = get(UCAL_MONTH) + 1;
    if (units & STime::kDay) parts.day = get(UCAL_DATE);
    if (units & STime::kHour) parts.hour = get(UCAL_HOUR_OF_DAY);
    if (units & STime::kMinute) parts.minute = get(UCAL_MINUTE);
    if (units & STime::kSecond) parts.second = get(UCAL_SECOND);
    if (units & STime::kWeekday) parts.weekday = get(UCAL_DAY_OF_WEEK);
    // The offset is the zone's standard offset plus daylight saving, in seconds: 3600000 + 3600000
    // milliseconds give 7200.
    if (units & STime::kTimeZone)
        parts.zoneOffset = (get(UCAL_ZONE_OFFSET) + get(UCAL_DST_OFFSET)) / 1000;
    // A failure gives default parts rather than a half-filled set.
    if (U_FAILURE(status)) return {};
    return parts;
}

// Only on the moment queue.
std::optional<UDate> DateOf(icu::Calendar& calendar, const STime::Components& parts,
                            UCalendarWallTimeOption repeated) {
    // The calendar may still hold fields from earlier work, which would mix with the ones set
    // below. Fields that are left undefined then take the calendar's defaults.
    calendar.clear();
    // Lenient mode is what lets callers do arithmetic on parts: month 13 of 2024 becomes January
    // 2025, and day 0 the last day of the month before.
    calendar.setLenient(true);
    calendar.setRepeatedWallTimeOption(repeated);
    // Weekday and zone offset are not set: the date already fixes the weekday, and the offset is
    // just a hint for the overload that chooses between repeated hours.
    auto set = [&](UCalendarDateFields field, long value, long shift = 0) {
        if (value != kUndefined) calendar.set(field, Clamp32(value - shift));
    };
    set(UCAL_ERA, parts.era);
    set(UCAL_YEAR, parts.year);
    set(UCAL_MONTH, parts.month, 1);
    set(UCAL_DATE, parts.day);
    set(UCAL_HOUR_OF_DAY, parts.hour);
    set(UCAL_MINUTE, parts.minute);
    set(UCAL_SECOND, parts.second);
    UErrorCode status = U_ZERO_ERROR;
    UDate date = calendar.getTime(status);
    // Put back before the status check, so that the calendar keeps its usual choice for later
    // users even when this conversion fails.
    calendar.setRepeatedWallTimeOption(UCAL_WALLTIME_LAST);
    if (U_FAILURE(status)) return std::nullopt;
    return date;
}

// In seconds, like Components::zoneOffset, so the two can be compared directly. It moves the
// calendar to the date, so it too belongs on the moment queue.
long OffsetAt(icu::Calendar& calendar, UDate date) {
    UErrorCode status = U_ZERO_ERROR;
    calendar.setTime(date, status);
    long offset = calendar.get(UCAL_ZONE_OFFSET, status) + calendar.get(UCAL_DST_OFFSET, status);
    return U_SUCCESS(status) ? offset / 1000 : kUndefined;
}

// Only on the moment queue. A local time that occurs twice (the hour repeated when clocks go
// back) is the later one, unless the parts carry the offset of the earlier: parts taken from a
// moment in the first of the two hours then build a moment in that same hour.
std::optional<UDate> DateOf(icu::Calendar& calendar, const STime::Components& parts) {
    // Example: clocks go back from +02:00 to +01:00 and 02:30 occurs twice. Parts with offset 7200
    // first give the later 02:30, whose offset is 3600; the mismatch leads to the second try,
    // which finds 7200 and wins.
    std::optional<UDate> later = DateOf(calendar, parts, UCAL_WALLTIME_LAST);
    if (!later || parts.zoneOffset == kUndefined || OffsetAt(calendar, *later) == parts.zoneOffset)
        return later;
    std::optional<UDate> earlier = DateOf(calendar, parts, UCAL_WALLTIME_FIRST);
    if (earlier && OffsetAt(calendar, *earlier) == parts.zoneOffset) return earlier;
    // Neither reading has the carried offset, as when July parts are moved to January. The offset
    // is then ignored and the clock time kept: noon in July becomes noon in January, not 11:00.
    return later;
}

std::string ToUTF8(const icu::UnicodeString& text) {
    std::string out;
    text.toUTF8String(out);
    return out;
}

// A non-negative number with leading zeros up to the width; a negative one gets its sign first.
std::string Padded(long value, std::size_t width) {
    std::string digits = number_text::FormatInt(value < 0 ? -static_cast<long long>(value) : value);
    // The width counts digits without the sign: -44 at width 4 gives "-0044".
    if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
    return value < 0 ? "-" + digits : digits;
}

// "+05:30" (with a separator) or "+0530": the offset's real hours and minutes.
std::string ZoneOffsetText(long offsetSeconds, bool separator) {
    // Hours and minutes are split from the magnitude, since a remainder of a negative number would
    // bring its own sign into the text. -12600 gives 3 and 30, so "-03:30". Seconds beyond a whole
    // minute are dropped.
    long magnitude = offsetSeconds < 0 ? -offsetSeconds : offsetSeconds;
    std::string text(1, offsetSeconds < 0 ? '-' : '+');
    text += Padded(magnitude / 3600, 2);
    if (separator) text += ':';
    text += Padded(magnitude % 3600 / 60, 2);
    return text;
}

// Takes the moment apart, replaces one part and rebuilds it, so a value out of range carries: 31
// January 2023 with month 2 is 31 February, which becomes 3 March. The parts have no fraction of a
// second, so the result falls on a whole second.
STime WithPart(const STime& time, long STime::Components::*part, long value) {
    STime::Components parts = time.GetComponents();
    parts.*part = value;
    return STime::FromComponents(parts);
}

// Sets the three parts in one rebuild, so no half-changed time is resolved against a clock change
// on the way.
STime AtTimeOfDay(const STime& time, long hour, long minute, long second) {
    STime::Components parts = time.GetComponents();
    parts.hour = hour;
    parts.minute = minute;
    parts.second = second;
    return STime::FromComponents(parts);
}

// Undefined parts, as after a calendar failure, read as 0 in the int getters.
int AsInt(long value) { return value == kUndefined ? 0 : static_cast<int>(value); }

}  // namespace

// NaN marks "use the system clock" and has to be tested with isnan, because it equals nothing,
// itself included. Relaxed order is enough, as no other data is published with this value.
STime::STime() : date_(gFixedNow.load(std::memory_order_relaxed)) {
    if (std::isnan(date_))
        date_ = std::chrono::duration<double, std::milli>(
                    std::chrono::system_clock::now().time_since_epoch())
                    .count();
}

STime::STime(std::nullptr_t) : date_(kDistantPast) {}

STime::STime(double secondsSince1970) : date_(secondsSince1970 * 1000.0) {}

// The unused int sets this constructor apart from the one taking seconds: UDate is a double as
// well, so the two would otherwise have the same signature. Here the value is in milliseconds.
STime::STime(UDate date, int) : date_(date) {}

// Midnight at the start of the day in the calendar's time zone. Days out of range carry: (2, 30,
// 2023) is 2 March 2023.
STime::STime(int month, int day, int year) : date_(kDistantPast) {
    Components parts;
    parts.year = year;
    parts.month = month;
    parts.day = day;
    parts.hour = parts.minute = parts.second = 0;
    date_ = FromComponents(parts).date_;
}

STime::STime(long month, long day, long year, long hour, long minute, long second)
    : date_(kDistantPast) {
    Components parts;
    // Negative years are astronomical, with year 0 for 1 BC, while the calendar counts years BC
    // from 1 in era 0. So -1 becomes year 2 of era 0; ISO8601DateString turns it back with the
    // same formula.
    if (year < 0) {
        parts.era = 0;
        year = 1 - year;
    }
    parts.year = year;
    parts.month = month;
    parts.day = day;
    parts.hour = hour;
    parts.minute = minute;
    parts.second = second;
    date_ = FromComponents(parts).date_;
}

STime::STime(const STime& other) = default;
STime& STime::operator=(const STime& other) = default;
STime::~STime() = default;

// Moments less than 61 seconds apart count as equal, which makes equality non-transitive: 12:00:00
// equals 12:00:50, and that equals 12:01:40, but the first and last differ by 100 seconds.
bool STime::operator==(const STime& other) const {
    double seconds = SecondsSince(other);
    return seconds > -61.0 && seconds < 61.0;
}

bool STime::operator!=(const STime& other) const { return !(*this == other); }
// Ordering compares exact milliseconds, unlike equality, so two moments 30 seconds apart are equal
// and yet one is less than the other.
bool STime::operator>(const STime& other) const { return date_ > other.date_; }
bool STime::operator<(const STime& other) const { return date_ < other.date_; }

std::string STime::AsString() const { return IsNever() ? never : AsShortString(); }
std::string STime::AsShortString() const { return Formatted(&STime::ShortFormatter); }
std::string STime::TimeString() const { return Formatted(&STime::TimeFormatter); }
std::string STime::ShortDateString() const { return Formatted(&STime::ShortDateFormatter); }
std::string STime::LongDateString() const { return Formatted(&STime::LongDateFormatter); }

// Takes a function that fetches the formatter, not the formatter itself, so that both fetching and
// using it happen on the moment queue. Without a formatter the answer is "".
std::string STime::Formatted(std::shared_ptr<icu::DateFormat> (*formatter)()) const {
    if (IsNever()) return never;
    UDate date = date_;
    return OnWorkQueue([&] {
        std::shared_ptr<icu::DateFormat> format = formatter();
        if (!format) return std::string();
        icu::UnicodeString text;
        format->format(date, text);
        return ToUTF8(text);
    });
}

std::string STime::ISO8601DateString() const {
    Components parts = GetComponents();
    // Era 0 is BC in the Gregorian calendar: year 2 of it gives 1 - 2 = -1, written "-0001".
    long year = parts.era == 0 ? 1 - parts.year : parts.year;
    return Padded(year, 4) + "-" + Padded(parts.month, 2) + "-" + Padded(parts.day, 2) + "T" +
           Padded(parts.hour, 2) + ":" + Padded(parts.minute, 2) + ":" + Padded(parts.second, 2) +
           ZoneOffsetText(parts.zoneOffset, true);
}

std::string STime::RFC822DateString() const {
    Components parts = GetComponents();
    // Month and weekday index the name tables below, so both must be in range; undefined parts
    // after a calendar failure are caught here too.
    if (parts.month < 1 || parts.month > 12 || parts.weekday < 1 || parts.weekday > 7) {
        // A calendar with a thirteenth month has no name for it here: use Gregorian parts.
        UDate date = date_;
        parts = OnWorkQueue([&] {
            UErrorCode status = U_ZERO_ERROR;
            icu::GregorianCalendar gregorian(status);
            return U_SUCCESS(status) ? PartsOf(gregorian, date, kAllUnits) : Components{};
        });
        // Still out of range when the Gregorian calendar could not be made or read; "" is returned
        // instead of indexing past the tables.
        if (parts.month < 1 || parts.month > 12 || parts.weekday < 1 || parts.weekday > 7)
            return {};
    }
    // Weekdays run from 1 for Sunday and the tables from 0, hence the 1 taken off. The day of the
    // month has no leading zero.
    return std::string(kRFC822Days[parts.weekday - 1]) + ", " + number_text::FormatInt(parts.day) +
           " " + kRFC822Months[parts.month - 1] + " " + number_text::FormatInt(parts.year) + " " +
           Padded(parts.hour, 2) + ":" + Padded(parts.minute, 2) + ":" + Padded(parts.second, 2) +
           " " + ZoneOffsetText(parts.zoneOffset, false);
}

// Walks the format once, replacing code letters and copying other characters. For 5 March 2024,
// "y-M0-D" gives "2024-03-05": y is the year, M0 the padded month, D the padded day.
std::string STime::AsExportString(const std::string& format) const {
    if (IsNever()) return never;
    if (format.empty()) return AsString();
    Components parts = GetComponents();
    std::string out;
    for (std::size_t i = 0; i < format.size(); ++i) {
        char c = format[i];
        // A zero byte at the end matches none of the second letters, so the look-ahead needs no
        // length check.
        char next = i + 1 < format.size() ? format[i + 1] : '\0';
        switch (c) {
            case '*':
                out += RFC822DateString();
                break;
            case '=':
                out += ISO8601DateString();
                break;
            case 'D':
                out += Padded(parts.day, 2);
                break;
            case 'd':
                out += number_text::FormatInt(parts.day);
                break;
            case 'H': {
                // On a 12-hour clock hours 0 and 12 both leave 0 and are shown as 12; 13 gives 1.
                long hour = parts.hour % 12;
                out += number_text::FormatInt(hour == 0 ? 12 : hour);
                break;
            }
            case 'h':
                out += Padded(parts.hour, 2);
                break;
            case 'L':
                out += LongDateString();
                break;
            case 'l':
                out += ShortDateString();
                break;
            case 'M':
                // M looks one character ahead: "MM" is the long month name, "M0" the two-digit
                // number, and M alone the short name. The extra step over the second character
                // keeps it from being read as a code of its own.
                if (next == 'M') {
                    out += LocalMonthsLong();
                    ++i;
                } else if (next == '0') {
                    out += Padded(parts.month, 2);
                    ++i;
                } else {
                    out += LocalMonthsShort();
                }
                break;
            case 'm':
                // "mm" is minutes but a single m is the month number, so "h:mm" is a time and
                // "m/d" a date.
                if (next == 'm') {
                    out += Padded(parts.minute, 2);
                    ++i;
                } else {
                    out += number_text::FormatInt(parts.month);
                }
                break;
            case 'p':
                out += parts.hour < 12 ? "AM" : "PM";
                break;
            case 's':
                out += Padded(parts.second, 2);
                break;
            case 't':
                out += TimeString();
                break;
            case 'U':
                out += number_text::FormatInt(std::llround(SecondsSince1970()));
                break;
            case 'W':
                out += LocalWeekdayLong();
                break;
            case 'w':
                out += LocalWeekdayShort();
                break;
            case 'Y':
                // The last two digits: 2005 leaves 5, written "05".
                out += Padded(parts.year % 100, 2);
                break;
            case 'y':
                out += number_text::FormatInt(parts.year);
                break;
            case '\\':
                // The character after a backslash is copied as it stands, code letter or not. A
                // backslash at the very end has nothing to escape and is copied itself.
                if (i + 1 < format.size()) ++i;
                out += format[i];
                break;
            default:
                out += c;
                break;
        }
    }
    return out;
}

// Goes through the tolerant equality, so moments less than 61 seconds from the distant past are
// also never.
bool STime::IsNever() const { return *this == Never(); }

int STime::DayOfWeek() const { return AsInt(GetComponents(kWeekday).weekday); }
int STime::Month() const { return AsInt(GetComponents(kMonth).month); }
int STime::Day() const { return AsInt(GetComponents(kDay).day); }
int STime::Year() const { return AsInt(GetComponents(kYear).year); }
// The distant past is midnight in UTC, so its local time of day would depend on the time zone; the
// three time getters answer 0 for never instead.
int STime::Hour() const { return IsNever() ? 0 : AsInt(GetComponents(kHour).hour); }
int STime::Minute() const { return IsNever() ? 0 : AsInt(GetComponents(kMinute).minute); }
int STime::Second() const { return IsNever() ? 0 : AsInt(GetComponents(kSecond).second); }

// Compares local calendar days, not elapsed time: 23:59 and 00:01 two minutes later are different
// days.
bool STime::SameDayAs(const STime& other) const {
    Components mine = GetComponents(kYear | kMonth | kDay);
    Components theirs = other.GetComponents(kYear | kMonth | kDay);
    return mine.year == theirs.year && mine.month == theirs.month && mine.day == theirs.day;
}

// Counts whole units from other to this moment, negative when this one is earlier. From noon on 10
// January to 11:00 on 12 January is 1 day, because the second day is not complete. The unit must
// be exactly one of those in the switch; another value gives 0.
double STime::UnitsSince(const STime& other, unsigned long unit) const {
    Components difference = GetComponents(unit, other, *this);
    long value = kUndefined;
    switch (unit) {
        case kYear:
            value = difference.year;
            break;
        case kMonth:
            value = difference.month;
            break;
        case kDay:
            value = difference.day;
            break;
        case kHour:
            value = difference.hour;
            break;
        case kMinute:
            value = difference.minute;
            break;
        default:
            break;
    }
    return value == kUndefined ? 0.0 : static_cast<double>(value);
}

double STime::DaysSince(const STime& other) const { return UnitsSince(other, kDay); }
double STime::MinutesSince(const STime& other) const { return UnitsSince(other, kMinute); }
double STime::HoursSince(const STime& other) const { return UnitsSince(other, kHour); }
double STime::YearsSince(const STime& other) const { return UnitsSince(other, kYear); }
double STime::MonthsSince(const STime& other) const { return UnitsSince(other, kMonth); }
// Plain arithmetic with fractions, without the calendar, unlike the whole units counted above.
double STime::SecondsSince(const STime& other) const { return (date_ - other.date_) / 1000.0; }
double STime::SecondsAgo() const { return Now().SecondsSince(*this); }
// Never answers 0, the same as the start of 1970, so the number alone cannot tell them apart.
double STime::SecondsSince1970() const { return IsNever() ? 0.0 : date_ / 1000.0; }

STime STime::ForYear(int year) const { return WithPart(*this, &Components::year, year); }
STime STime::ForMonth(int month) const { return WithPart(*this, &Components::month, month); }
STime STime::ForDay(int day) const { return WithPart(*this, &Components::day, day); }
STime STime::ForHour(int hour) const { return WithPart(*this, &Components::hour, hour); }
STime STime::ForMinute(int minute) const { return WithPart(*this, &Components::minute, minute); }
STime STime::ForSecond(int second) const { return WithPart(*this, &Components::second, second); }

// Keeps the moment's seconds, whereas the text form below sets them to 0 when the text gives none.
STime STime::SetTime(int hour, int minute) const { return ForHour(hour).ForMinute(minute); }

STime STime::SetTime(int hour, int minute, int second) const {
    return ForHour(hour).ForMinute(minute).ForSecond(second);
}

namespace {

enum class AmountUnit { kNone, kDay, kWeek, kMonth, kYear, kHour, kMinute };

// A typed amount at the start of a text, as Add reads it.
struct Amount {
    bool begins = false;  // the text begins with a sign or a digit
    long count = 0;
    AmountUnit unit = AmountUnit::kNone;
    std::size_t length = 0;  // bytes read, the unit word included
};

Amount ReadAmount(std::string_view text) {
    Amount amount;
    TextStream in(text);
    char c = in.ReadChar();
    int sign = 1;
    bool isSigned = false;
    if (c == '+' || c == '-') {
        sign = c == '-' ? -1 : 1;
        isSigned = true;
    } else if (ascii::IsDigit(c)) {
        // The digit is part of the number, so it goes back for ReadInt to read whole; a sign stays
        // consumed.
        in.PutBack();
    } else {
        return amount;
    }
    amount.begins = true;
    amount.count = static_cast<long>(in.ReadInt()) * sign;
    std::string word = in.ReadWord();
    amount.length = in.Position();
    // A signed number without a word means days, so "+5" is five days, but a bare "5" has no unit
    // and is not an amount.
    if (word == "day" || word == "days" || (word.empty() && isSigned))
        amount.unit = AmountUnit::kDay;
    else if (word == "week" || word == "weeks")
        amount.unit = AmountUnit::kWeek;
    else if (word == "month" || word == "months")
        amount.unit = AmountUnit::kMonth;
    else if (word == "year" || word == "years")
        amount.unit = AmountUnit::kYear;
    else if (word == "hour" || word == "hours")
        amount.unit = AmountUnit::kHour;
    else if (word == "minute" || word == "minutes")
        amount.unit = AmountUnit::kMinute;
    return amount;
}

}  // namespace

STime STime::Add(const std::string& amount) const {
    if (amount.empty() || IsNever()) return *this;
    Components parts = GetComponents();
    // The calendar gave no parts, and adding to an undefined value would produce a meaningless
    // date.
    if (parts.day == kUndefined) return *this;
    Amount read = ReadAmount(amount);
    if (!read.begins) return *this;
    long n = read.count;
    // The count is added to one field and the lenient calendar carries the rest: 31 January 2023
    // plus a month is 31 February, so 3 March. Hours and minutes are added to the clock time, so
    // 24 hours after noon is noon the next day even across a clock change; AddSeconds counts
    // elapsed time instead.
    switch (read.unit) {
        case AmountUnit::kDay:
            parts.day += n;
            break;
        case AmountUnit::kWeek:
            parts.day += 7 * n;
            break;
        case AmountUnit::kMonth:
            parts.month += n;
            break;
        case AmountUnit::kYear:
            parts.year += n;
            break;
        case AmountUnit::kHour:
            parts.hour += n;
            break;
        case AmountUnit::kMinute:
            parts.minute += n;
            break;
        case AmountUnit::kNone:
            break;
    }
    return FromComponents(parts);
}

// How many bytes of the text form an amount, unit word included; 0 when the unit is missing or
// unknown, even if a number was read.
std::size_t STime::AmountLength(std::string_view text) {
    Amount read = ReadAmount(text);
    return read.unit == AmountUnit::kNone ? 0 : read.length;
}

STime STime::SetTime(const std::string& timeOfDay) const {
    if (timeOfDay.empty()) return *this;
    std::size_t colon = timeOfDay.find(':');
    // Without digits and a colon there is no "h:mm" to find, so short forms such as "930" or "9p"
    // are tried.
    if (colon == std::string::npos || colon == 0) return InformalTimeAbbreviation(timeOfDay);
    // Steps back from the first colon over the hour's digits, so that words before the time are
    // skipped: "at 9:30 pm" is read from the 9.
    std::size_t start = colon;
    while (start > 0 && ascii::IsDigit(timeOfDay[start - 1])) --start;
    TextStream in(std::string_view(timeOfDay).substr(start));
    int hour = in.ReadInt();
    in.ReadChar();
    int minute = in.ReadInt();
    int second = 0;
    if (in.Peek() == ':') {
        in.ReadRawChar();
        second = in.ReadInt();
    }
    std::string word = in.ReadWord();
    bool pm = word.find("pm") != std::string::npos || word.find("PM") != std::string::npos;
    bool am = word.find("am") != std::string::npos || word.find("AM") != std::string::npos;
    // 12 is the special hour: 12 pm stays 12 and 12 am becomes 0, while 9 pm becomes 21.
    if (hour < 12 && pm)
        hour += 12;
    else if (hour == 12 && am)
        hour -= 12;
    Components parts = GetComponents();
    // Hours are not checked here: "25:10" carries to 01:10 on the next day.
    parts.hour = hour;
    parts.minute = minute;
    parts.second = second;
    return FromComponents(parts);
}

STime STime::InformalTimeAbbreviation(const std::string& text) const {
    if (text.empty() || !ascii::IsDigit(text[0])) return *this;
    TextStream in(text);
    int n = in.ReadInt();
    char c = in.ReadChar();
    int hour = n;
    int minute = 0;
    // From 101 on, the last two digits are minutes: "930" gives 9 and 30, "1430" gives 14 and 30.
    // Minutes past 59 carry, so "975" is 10:15. Smaller numbers are whole hours.
    if (n >= 101) {
        hour = n / 100;
        minute = n % 100;
    }
    if ((c == 'p' || c == 'P') && hour < 12) hour += 12;
    // Tested after the pm shift. A number that is no hour of the day, such as 45 or 100, leaves
    // the moment unchanged.
    if (hour >= 24 || hour < 0) return *this;
    return AtTimeOfDay(*this, hour, minute, 0);
}

STime STime::AddSeconds(double seconds) const { return STime(date_ + seconds * 1000.0, 0); }

namespace {

// The formatters of Named, made once per thread and pattern (making one costs far more than
// using it; a formatter is not shared between threads) and made afresh after a reset of the date
// settings (locale, time zone, region code). Null when ICU cannot make one.
icu::SimpleDateFormat* NamedFormatter(const char* pattern, bool fromSkeleton) {
    struct Cache {
        uint64_t generation = 0;
        bool made = false;
        std::map<std::pair<std::string, bool>, std::unique_ptr<icu::SimpleDateFormat>> formats;
    };
    thread_local Cache cache;
    uint64_t const generation = DateFormatterUtilities::Generation();
    if (!cache.made || cache.generation != generation) {
        // Destroys this thread's formatters, so a pointer returned earlier must not be kept across
        // calls; Named uses it at once.
        cache.formats.clear();
        cache.generation = generation;
        cache.made = true;
    }
    // The flag is part of the key because the same letters can give different formats as a
    // skeleton and as a literal pattern.
    std::unique_ptr<icu::SimpleDateFormat>& slot = cache.formats[{pattern, fromSkeleton}];
    if (slot) return slot.get();
    UErrorCode status = U_ZERO_ERROR;
    icu::UnicodeString format(pattern, -1, US_INV);
    if (fromSkeleton) {
        std::unique_ptr<icu::DateTimePatternGenerator> generator(
            icu::DateTimePatternGenerator::createInstance(icu::Locale::getDefault(), status));
        if (U_SUCCESS(status)) {
            icu::UnicodeString best = generator->getBestPattern(format, status);
            if (U_SUCCESS(status)) format = best;
        }
        // Failing to find a best pattern is not fatal: the skeleton itself then serves as the
        // pattern. The status must be cleared first, because ICU calls do nothing when handed a
        // failed one.
        status = U_ZERO_ERROR;
    }
    auto formatter = std::make_unique<icu::SimpleDateFormat>(
        format, DateFormatterUtilities::Get()->CurrentLocale(), status);
    // The slot stays null, so the next call tries again.
    if (U_FAILURE(status)) return nullptr;
    slot = std::move(formatter);
    return slot.get();
}

}  // namespace

// Runs on the calling thread without the moment queue, since the formatter belongs to that thread.
// The answer is "" when there is none.
std::string STime::Named(const char* pattern, bool fromSkeleton) const {
    icu::SimpleDateFormat* formatter = NamedFormatter(pattern, fromSkeleton);
    if (!formatter) return {};
    icu::UnicodeString text;
    formatter->format(date_, text);
    return ToUTF8(text);
}

std::string STime::LocalWeekdayLong() const { return Named("EEEE", true); }
std::string STime::LocalWeekdayShort() const { return Named("EEE", false); }
std::string STime::LocalMonthsLong() const { return Named("MMMM", false); }
std::string STime::LocalMonthsShort() const { return Named("MMM", false); }

STime STime::Now() { return STime(); }

// Fixes what the default constructor, and so Now() and SecondsAgo(), take as the present; no value
// stores NaN, which returns to the system clock.
void STime::SetNowForTesting(std::optional<STime> now) {
    gFixedNow.store(now ? now->date_ : std::nan(""), std::memory_order_relaxed);
}
STime STime::Never() { return STime(nullptr); }
STime STime::FromUnixEpoch(double seconds) { return STime(seconds); }
STime STime::FromDate(UDate date) { return STime(date, 0); }

// The way back from parts to a moment, shared by the constructors, the setters and Add. Never is
// the answer when there is no calendar or it cannot resolve the parts.
STime STime::FromComponents(const Components& parts) {
    std::optional<UDate> date = OnWorkQueue([&]() -> std::optional<UDate> {
        std::shared_ptr<icu::Calendar> calendar = Calendar();
        if (!calendar) return std::nullopt;
        return DateOf(*calendar, parts);
    });
    return date ? STime(*date, 0) : Never();
}

STime STime::For(const std::string& text) { return For(text, nullptr); }

// Text the reader cannot read gives Never; CanBeDate runs the same reader, without a note, and
// reports whether it found anything.
STime STime::For(const std::string& text, Node* note) {
    std::optional<STime> time = (*CurrentReader())(text, note);
    return time ? *time : Never();
}

bool STime::CanBeDate(const std::string& text) {
    return (*CurrentReader())(text, nullptr).has_value();
}

// Rules out plain numbers before the costlier read. Spaces, digits, dots and a leading "-" decide
// nothing, so "-12.5" runs to the end and is no date. The first other character, such as the "/"
// in "3/4", hands the decision to the reader; a leading "#" refuses at once.
bool STime::IsDate(const std::string& text) {
    if (text.empty()) return false;
    std::string inner = Parser::TrimQuotes(text);
    for (std::size_t i = 0; i < inner.size(); ++i) {
        char c = inner[i];
        if (ascii::IsSpace(c) || ascii::IsDigit(c) || c == '.') continue;
        if (i == 0 && c == '-') continue;
        if (i == 0 && c == '#') return false;
        // The reader gets the original text, quotes included, not the trimmed one that was
        // scanned.
        return CanBeDate(text);
    }
    return false;
}

void STime::SetTextReader(TextReader reader) {
    // Built before the lock is taken, so the lock covers little more than the exchange of
    // pointers.
    auto shared = std::make_shared<const TextReader>(std::move(reader));
    std::lock_guard<std::mutex> lock(gReaderMutex);
    gReader = std::move(shared);
}

std::string STime::GetRegionCode() { return DateFormatterUtilities::Get()->RegionCode(); }

void STime::SetRegionCode(const std::string& code) {
    DateFormatterUtilities::Get()->RegionCode(code);
}

const std::shared_ptr<platform::DispatchQueue>& STime::WorkQueue() {
    // Kept to the end of the process, past the destruction of other statics that may use moments.
    static auto* queue = new std::shared_ptr<platform::DispatchQueue>(
        platform::DispatchQueue::CreateSerial("com.morlenby.plenthorn.time"));
    // Its blocks are short calendar work that callers wait for: they run on the caller.
    static bool const onCaller = ((*queue)->RunSyncOnCaller(true), true);
    (void)onCaller;
    return *queue;
}

STime::Components STime::GetComponents() const { return GetComponents(kAllUnits); }

STime::Components STime::GetComponents(unsigned long units) const {
    UDate date = date_;
    return OnWorkQueue([&] {
        std::shared_ptr<icu::Calendar> calendar = Calendar();
        return calendar ? PartsOf(*calendar, date, units) : Components{};
    });
}

// Splits the span from one moment to the other into the requested units, largest first. From 1
// January 2023 to 15 March 2024, asking for years, months and days gives 1, 2 and 14; asking for
// days alone gives 439.
STime::Components STime::GetComponents(unsigned long units, const STime& from, const STime& to) {
    return OnWorkQueue([&] {
        Components difference;
        std::shared_ptr<icu::Calendar> calendar = Calendar();
        if (!calendar) return difference;
        UErrorCode status = U_ZERO_ERROR;
        calendar->setLenient(true);
        calendar->setTime(from.date_, status);
        // Each difference moves the calendar on, so the smaller units count what is left.
        auto count = [&](unsigned long unit, UCalendarDateFields field, long& slot) {
            // A unit not asked for leaves the calendar where it is, so its share falls to the
            // smaller units. After a failure the remaining slots stay unset.
            if (!(units & unit) || U_FAILURE(status)) return;
            int32_t n = calendar->fieldDifference(to.date_, field, status);
            if (U_SUCCESS(status)) slot = n;
        };
        count(kYear, UCAL_YEAR, difference.year);
        count(kMonth, UCAL_MONTH, difference.month);
        count(kDay, UCAL_DATE, difference.day);
        count(kHour, UCAL_HOUR_OF_DAY, difference.hour);
        count(kMinute, UCAL_MINUTE, difference.minute);
        count(kSecond, UCAL_SECOND, difference.second);
        return difference;
    });
}

// Fetched inside each block and not kept by this class, as are the formatters below; the blocks
// test for null before use.
std::shared_ptr<icu::Calendar> STime::Calendar() {
    return DateFormatterUtilities::Get()->Calendar();
}

std::shared_ptr<icu::DateFormat> STime::ShortFormatter() {
    return DateFormatterUtilities::Get()->ShortFormatter();
}

std::shared_ptr<icu::DateFormat> STime::TimeFormatter() {
    return DateFormatterUtilities::Get()->TimeFormatter();
}

std::shared_ptr<icu::DateFormat> STime::ShortDateFormatter() {
    return DateFormatterUtilities::Get()->ShortDateFormatter();
}

std::shared_ptr<icu::DateFormat> STime::LongDateFormatter() {
    return DateFormatterUtilities::Get()->LongDateFormatter();
}

long long STime::operator-(const STime& other) const {
    double seconds = SecondsSince(other);
    // Converting an infinity or NaN to an integer is undefined, so a fixed large number stands in
    // for it.
    if (!std::isfinite(seconds)) return 100000000;
    // Whole seconds, cut toward zero: -1.9 gives -1.
    return static_cast<long long>(std::trunc(seconds));
}

}  // namespace plx
