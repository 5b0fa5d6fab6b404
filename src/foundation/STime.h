#pragma once

// A moment: one point in time, held as ICU's date (milliseconds since 1970-01-01 00:00:00 UTC,
// with fractions). One moment stands for "no date": never, the distant past (year 1).
//
// Calendar parts (year, month, hour ...) are local parts of the shared calendar of
// DateFormatterUtilities, in the system's time zone. Building from parts is lenient: a part
// beyond its range carries into the next larger unit (31 February is 2 or 3 March; 02:30 on a
// day whose clocks jump from 02:00 to 03:00 is 03:30). A local time that occurs twice, when
// clocks go back, is the later one, except that a moment rebuilt from its own parts with one
// part changed stays in the hour it was in.
//
// Threads: any thread may use moments. Every use of the shared calendar and of the four shared
// formatters runs synchronously on the serial queue "com.morlenby.plenthorn.time" (WorkQueue()).
// No moment operation may be called from a block that already runs on that queue; the blocks
// here call only DateFormatterUtilities, which never dispatches to it. Comparisons, SecondsSince,
// AddSeconds and the four weekday and month names do not use the queue.

#include <unicode/utypes.h>

#include <climits>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

U_NAMESPACE_BEGIN
class Calendar;
class DateFormat;
U_NAMESPACE_END

namespace plx {

namespace platform {
class DispatchQueue;
}

class Node;

class STime {
public:
    // Calendar parts of a moment. Fields not asked for stay kUndefined; building a moment from
    // parts ignores weekday and zoneOffset.
    struct Components {
        static constexpr long kUndefined = LONG_MAX;
        long era = kUndefined;    // 0 before the common era, 1 in it (Gregorian)
        long year = kUndefined;   // counted within its era
        long month = kUndefined;  // 1 for the first month
        long day = kUndefined;
        long hour = kUndefined;
        long minute = kUndefined;
        long second = kUndefined;
        long weekday = kUndefined;     // 1 for Sunday to 7 for Saturday
        long zoneOffset = kUndefined;  // local time minus GMT at the moment, in seconds
    };
    // Unit flags for GetComponents.
    enum Unit : unsigned long {
        kEra = 1ul << 1,
        kYear = 1ul << 2,
        kMonth = 1ul << 3,
        kDay = 1ul << 4,
        kHour = 1ul << 5,
        kMinute = 1ul << 6,
        kSecond = 1ul << 7,
        kWeekday = 1ul << 9,
        kTimeZone = 1ul << 21,
    };

    // Reads typed text as a moment for For, CanBeDate and IsDate. Answers nothing for text that
    // is no date. The standard reader is the date-word reader (DateTranslator); SetTextReader
    // replaces it, and an empty reader brings it back.
    using TextReader = std::function<std::optional<STime>(const std::string& text, Node* note)>;

    static constexpr const char* never = "never";
    static constexpr const char* kRFC822Months[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                      "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    static constexpr const char* kRFC822Days[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

    // Now.
    STime();
    // Never (a missing date).
    STime(std::nullptr_t);
    // That many seconds after 1970-01-01 00:00:00 UTC.
    explicit STime(double secondsSince1970);
    // Midnight at the start of that local day.
    STime(int month, int day, int year);
    // That local date and time. A negative year is a year before the common era: -43 is 44 BC
    // (year 0 is taken as given).
    STime(long month, long day, long year, long hour, long minute, long second);
    STime(const STime& other);
    STime& operator=(const STime& other);
    virtual ~STime();

    // Moments less than 61 seconds apart are the same moment.
    virtual bool operator==(const STime& other) const;
    virtual bool operator!=(const STime& other) const;
    // Exact order: a moment 30 seconds after another is equal to it and later at once.
    virtual bool operator>(const STime& other) const;
    virtual bool operator<(const STime& other) const;

    // Text forms. The four formatted forms and AsString write never as "never".
    virtual std::string AsString() const;         // "never", or AsShortString()
    virtual std::string AsShortString() const;    // short date and short time
    virtual std::string TimeString() const;       // short time
    virtual std::string ShortDateString() const;  // short date
    virtual std::string LongDateString() const;   // long date
    // "2024-03-05T09:07:03-05:00"; the offset carries its real minutes ("+05:30").
    virtual std::string ISO8601DateString() const;
    // "Tue, 5 Mar 2024 09:07:03 -0500"; the offset carries its real minutes ("+0530").
    virtual std::string RFC822DateString() const;
    // The moment written by a format of letter codes ("D/M0/y", "W, MM d", "H:mm p" ...); never
    // gives "never" whatever the format, an empty format gives AsString().
    virtual std::string AsExportString(const std::string& format) const;

    // Within a minute of the distant past.
    virtual bool IsNever() const;
    virtual int DayOfWeek() const;  // 1 for Sunday to 7 for Saturday
    virtual int Month() const;
    virtual int Day() const;
    virtual int Year() const;    // within its era
    virtual int Hour() const;    // 0 to 23; 0 for never
    virtual int Minute() const;  // 0 for never
    virtual int Second() const;  // 0 for never
    virtual bool SameDayAs(const STime& other) const;

    // Whole units from the other moment to this one, as the calendar counts them: positive when
    // this one is later, truncated toward zero.
    virtual double DaysSince(const STime& other) const;
    virtual double MinutesSince(const STime& other) const;
    virtual double HoursSince(const STime& other) const;
    virtual double YearsSince(const STime& other) const;
    // Exact seconds from the other moment to this one, fractions included.
    virtual double SecondsSince(const STime& other) const;
    virtual double MonthsSince(const STime& other) const;
    virtual double SecondsAgo() const;
    virtual double SecondsSince1970() const;  // 0 for never

    // The moment with one local part replaced; out-of-range values carry over (ForDay(32) in
    // January is 1 February). Results built from parts carry whole seconds.
    virtual STime ForYear(int year) const;
    virtual STime ForMonth(int month) const;
    virtual STime ForDay(int day) const;
    virtual STime ForHour(int hour) const;
    virtual STime ForMinute(int minute) const;
    virtual STime ForSecond(int second) const;
    // The same day at that time (the two-argument form keeps the seconds).
    virtual STime SetTime(int hour, int minute) const;
    virtual STime SetTime(int hour, int minute, int second) const;
    // Moved by a typed amount: "+3" (days), "-2 weeks", "3 months", "1 year", "+4 hours",
    // "30 minutes". An unknown word changes nothing; an unreadable text gives this moment.
    virtual STime Add(const std::string& amount) const;
    // How many bytes of the text's start are an amount that Add moves by ("+2", "3 days",
    // "-1 month"); 0 when it does not begin with one ("5pm", "17:30").
    static std::size_t AmountLength(std::string_view text);
    // The same day at a typed time of day: "3:15 pm", "12:30 am", "at 7:45:10", "1130p", "5".
    virtual STime SetTime(const std::string& timeOfDay) const;
    // The same day at a time typed as digits with an optional "p": "930", "1130p", "5p".
    virtual STime InformalTimeAbbreviation(const std::string& text) const;
    virtual STime AddSeconds(double seconds) const;

    // Names in the current locale; made on the caller's thread.
    virtual std::string LocalWeekdayLong() const;
    virtual std::string LocalWeekdayShort() const;
    virtual std::string LocalMonthsLong() const;
    virtual std::string LocalMonthsShort() const;

    static STime Now();
    // For tests: every "now" (Now() and STime()) is this moment until a call without one.
    static void SetNowForTesting(std::optional<STime> now);
    static STime Never();
    static STime FromUnixEpoch(double seconds);
    // ICU's date (milliseconds since 1970).
    static STime FromDate(UDate date);
    // The moment the calendar makes of the parts; never when it makes none.
    static STime FromComponents(const Components& parts);

    // Typed text as a moment (through the installed TextReader); never when it cannot be read.
    static STime For(const std::string& text);
    // The same, for text that may refer to the note's attributes.
    static STime For(const std::string& text, Node* note);
    static bool CanBeDate(const std::string& text);
    // A quick test for values typed by the user: a plain number (possibly negative or with a
    // decimal point), an empty text or one starting with "#" is no date; otherwise CanBeDate.
    static bool IsDate(const std::string& text);
    static void SetTextReader(TextReader reader);

    // The locale identifier that chooses date formats ("" for the system's locale). Setting it
    // resets the shared formatters.
    static std::string GetRegionCode();
    static void SetRegionCode(const std::string& code);

    // The serial queue "com.morlenby.plenthorn.time", made on first use.
    static const std::shared_ptr<platform::DispatchQueue>& WorkQueue();

    UDate GetDate() const { return date_; }
    // era, year, month, day, hour, minute, second, weekday and time zone.
    Components GetComponents() const;
    Components GetComponents(unsigned long units) const;
    // The difference from one moment to another in the given units, largest unit first.
    static Components GetComponents(unsigned long units, const STime& from, const STime& to);

    // The shared calendar and formatters; use them only in a block on WorkQueue().
    static std::shared_ptr<icu::Calendar> Calendar();
    static std::shared_ptr<icu::DateFormat> ShortFormatter();
    static std::shared_ptr<icu::DateFormat> TimeFormatter();
    static std::shared_ptr<icu::DateFormat> ShortDateFormatter();
    static std::shared_ptr<icu::DateFormat> LongDateFormatter();

    // Whole seconds from the other moment to this one.
    long long operator-(const STime& other) const;

private:
    explicit STime(UDate date, int);
    std::string Formatted(std::shared_ptr<icu::DateFormat> (*formatter)()) const;
    std::string Named(const char* pattern, bool fromSkeleton) const;
    double UnitsSince(const STime& other, unsigned long unit) const;

    UDate date_;
};

}  // namespace plx
