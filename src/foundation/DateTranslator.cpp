/*
 * Turns a typed text into a moment by trying one form after another until one fits, from "never"
 * and cached readings over numeric dates, attribute references, words such as "today" and weekdays
 * to the locale's formats, the detector and hand-written readers. GetTime and IsValid go through
 * Translate, which runs DoTranslate on a serial queue; the outcome stays in time_ and valid_, so a
 * text is worked out once per translator. Changes such as "+2 days" after a date are applied by
 * CalculateDate. Weekday and month names come from the current locale, through a process-wide copy
 * that is renewed when the shared short formatter is replaced.
 */
#include "foundation/DateTranslator.h"

#include "foundation/DateDetector.h"
#include "foundation/DateFormatterUtilities.h"
#include "foundation/Parser.h"
#include "foundation/TextStream.h"
#include "platform/core/Ascii.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/NumberText.h"

#include <unicode/dtfmtsym.h>
#include <unicode/smpdtfmt.h>
#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <cmath>
#include <mutex>

namespace plx {

// The locale's names, read once from the shared short formatter and kept until it is replaced.
struct DateTranslator::Names {
    // Weekdays count from 0 for Sunday and months from 0 for January, in UTF-8. An entry the
    // locale does not supply stays empty.
    std::string longWeekdays[7];
    std::string weekdays[7];
    std::string shortWeekdays[7];
    std::string longMonths[12];
    std::string months[12];
};

namespace {

// Guards only the pointer; AttributeText copies it and calls the reader with the lock released.
std::mutex gAttributeReaderMutex;
std::shared_ptr<const DateTranslator::AttributeReader> gAttributeReader;

// Guards the formatter and the names together: the names are valid only for the formatter stored
// beside them.
std::mutex gNamesMutex;
std::shared_ptr<icu::DateFormat> gNamesFormatter;  // held, so that it is not mistaken for a new one
std::shared_ptr<const DateTranslator::Names> gNames;

// Beyond this many seconds from 1970 the calendar cannot place a moment.
constexpr double kLargestSeconds = 1e14;

void CopyNames(const icu::UnicodeString* symbols, int32_t count, int32_t first, std::string* out,
               int32_t wanted) {
    // Ends at the shorter side: a list of eight weekdays read from index 1 gives seven, and a
    // thirteenth month is left out, as the array holds twelve.
    for (int32_t i = 0; i < wanted && first + i < count; ++i) {
        // toUTF8String appends to its target, so the old content must go first.
        out[i].clear();
        symbols[first + i].toUTF8String(out[i]);
    }
}

std::shared_ptr<const DateTranslator::Names> ReadNames(
    const std::shared_ptr<icu::DateFormat>& formatter) {
    auto names = std::make_shared<DateTranslator::Names>();
    // Only SimpleDateFormat offers the symbols. A null formatter or one of another class gives
    // names that are all empty.
    auto* simple = dynamic_cast<icu::SimpleDateFormat*>(formatter.get());
    if (!simple) return names;
    // The shared formatters belong to the moment queue.
    STime::WorkQueue()->Sync([&] {
        const icu::DateFormatSymbols* symbols = simple->getDateFormatSymbols();
        if (!symbols) return;
        using Symbols = icu::DateFormatSymbols;
        int32_t count = 0;
        const icu::UnicodeString* list =
            symbols->getWeekdays(count, Symbols::FORMAT, Symbols::WIDE);
        CopyNames(list, count, 1, names->longWeekdays, 7);  // index 0 is unused
        list = symbols->getWeekdays(count, Symbols::FORMAT, Symbols::ABBREVIATED);
        CopyNames(list, count, 1, names->weekdays, 7);
        list = symbols->getWeekdays(count, Symbols::FORMAT, Symbols::NARROW);
        CopyNames(list, count, 1, names->shortWeekdays, 7);
        list = symbols->getMonths(count, Symbols::FORMAT, Symbols::WIDE);
        CopyNames(list, count, 0, names->longMonths, 12);
        list = symbols->getMonths(count, Symbols::FORMAT, Symbols::ABBREVIATED);
        CopyNames(list, count, 0, names->months, 12);
    });
    return names;
}

// An empty prefix counts as no match; otherwise a name the locale lacks would begin every text.
bool StartsWith(const std::string& text, const std::string& prefix) {
    return !prefix.empty() && text.compare(0, prefix.size(), prefix) == 0;
}

// The text with its first character in upper case.
std::string Capitalized(const std::string& text) {
    // U8_NEXT needs at least one byte to read; DayOfWeek turns empty text away before it calls
    // this.
    int32_t length = static_cast<int32_t>(text.size());
    int32_t end = 0;
    UChar32 first = 0;
    U8_NEXT(text.data(), end, length, first);
    if (first < 0) return text;
    std::string out;
    icu::UnicodeString(static_cast<UChar32>(u_toupper(first))).toUTF8String(out);
    // The rest is cut where the second character begins, so a first letter of several bytes is
    // replaced whole.
    return out + text.substr(static_cast<std::size_t>(end));
}

// Counts the bytes that do not continue a character (binary 10xxxxxx), so "é" with its two bytes
// counts once.
std::size_t CodePoints(const std::string& text) {
    std::size_t count = 0;
    for (char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
    return count;
}

bool BeginsWithLetter(const std::string& text) {
    int32_t end = 0;
    UChar32 first = 0;
    U8_NEXT(text.data(), end, static_cast<int32_t>(text.size()), first);
    return first >= 0 && u_isalpha(first);
}

// The text from its last "+" on, or from its last "-" when it has no "+"; empty without either.
std::string::size_type ChangeStart(const std::string& text) {
    // A "+" wins over any "-": "3 March -1 day +2 hours" gives the place of "+2 hours". A hyphen
    // inside a date is found as well, so callers pass only what follows the date or check for a
    // unit of time.
    std::string::size_type at = text.rfind('+');
    return at != std::string::npos ? at : text.rfind('-');
}

// Hour, minute and second, as a month-name date reads them after its year.
struct ClockTime {
    int hour = 0;
    int minute = 0;
    int second = 0;
    char separator = 0;
};

ClockTime ReadClockTime(TextStream& in) {
    ClockTime time;
    time.hour = in.ReadInt();
    time.separator = in.ReadChar();
    time.minute = in.ReadInt();
    // Seconds are read only after a second colon: "14:05:30" gives 14, 5 and 30, while "14:05"
    // leaves the seconds at 0.
    if (in.Peek() == ':') {
        in.ReadRawChar();
        time.second = in.ReadInt();
    }
    return time;
}

// A plain range check that does not look at the month's length, so it lets 30 February pass.
bool IsDayOfMonth(int month, int day) { return month >= 1 && month <= 12 && day >= 1 && day <= 31; }

// Whether a time of day comes next: a number followed by ":". Reads a copy of the stream.
bool ClockTimeFollows(TextStream in) {
    if (!ascii::IsDigit(in.ReadChar())) return false;
    // The digit was only a test; it goes back so that ReadInt sees the whole number and, for
    // "14:05", stops at the colon.
    in.PutBack();
    in.ReadInt();
    return in.Peek() == ':';
}

// Steps over a zone written right after a time ("Z", "+05:00", "-0800").
void SkipZone(TextStream& in) {
    if (in.Peek() == 'Z') {
        in.ReadRawChar();
        return;
    }
    if (in.Peek() != '+' && in.Peek() != '-') return;
    // The steps are tried on a copy, which replaces the stream only when a digit follows the sign.
    // Otherwise the sign stays unread for whoever looks for a change.
    TextStream zone = in;
    zone.ReadRawChar();
    if (!ascii::IsDigit(zone.Peek())) return;
    while (ascii::IsDigit(zone.Peek())) zone.ReadRawChar();
    if (zone.Peek() == ':') {
        zone.ReadRawChar();
        while (ascii::IsDigit(zone.Peek())) zone.ReadRawChar();
    }
    in = zone;
}

}  // namespace

DateTranslator::DateTranslator(const std::string& text) : text_(text) {}

DateTranslator::DateTranslator(const std::string& text, Node* note) : text_(text), note_(note) {}

DateTranslator::~DateTranslator() = default;

STime DateTranslator::GetTime() {
    Translate();
    return time_;
}

bool DateTranslator::IsValid() {
    Translate();
    return valid_;
}

// Runs on the calling thread and skips Translate's early reading of the note, so
// AttributeReference fetches the attribute itself on this path.
STime DateTranslator::GetTimeDirectly() {
    if (!DoTranslate()) time_ = STime::Never();
    return time_;
}

bool DateTranslator::Translate() {
    if (translated_) return valid_;
    // The note model is read here, before the queue is held: its lock may be held by a thread
    // that is waiting for this queue.
    std::string name, rest;
    if (note_ && !attributeText_ && IsAttributeReference(name, rest))
        attributeText_ = AttributeText(name);
    bool valid = false;
    WorkQueue()->Sync([&] {
        valid = DoTranslate();
        if (!valid) time_ = STime::Never();
    });
    return valid;
}

bool DateTranslator::DoTranslate() {
    // Tested here as well as in Translate, because GetTimeDirectly comes straight in.
    if (translated_) return valid_;
    // Set before the work, so that a text that cannot be read also counts as done and is not tried
    // again.
    translated_ = true;
    PreliminaryScan();
    if (IsNever()) return valid_;
    DateFormatterUtilities* formatters = DateFormatterUtilities::Get();
    bool found = false;
    STime cached = formatters->CachedString(text_, found);
    if (found) {
        time_ = cached;
        valid_ = true;
        return valid_;
    }
    if (ISO8601()) {
        // A numeric date means the same on every day, so the whole text is cached with its change
        // applied. Words such as "tomorrow" and weekdays count from today and are not cached.
        formatters->AddToCache(text_, time_);
        return valid_;
    }
    std::string name, word, rest = text_;
    if (IsAttributeReference(name, rest)) {
        AttributeReference(name, rest);
        return valid_;
    }
    if (IsToday(word, rest)) {
        TodaysDate(word, rest);
        return valid_;
    }
    if (int day = DayOfWeek(word, rest)) {
        // A weekday before a written date ("Tuesday, March 3, 2026") names that date, not the
        // next such weekday.
        std::string detectedWord, detectedRest = text_;
        // The detector also accepts "Tuesday at 10am", but without a calendar date; that case goes
        // on to Weekday, which counts the days from today.
        if (DetectorCanTranslate(detectedWord, detectedRest) && detectedHasDate_) {
            DetectorTranslate(detectedWord, detectedRest);
            return valid_;
        }
        Weekday(day, word, rest);
        return valid_;
    }
    if (TryStringToDate()) return valid_;
    // DetectorCanTranslate joins the two strings, so together they must make up the whole text.
    word.clear();
    rest = text_;
    if (DetectorCanTranslate(word, rest)) {
        DetectorTranslate(word, rest);
        return valid_;
    }
    if (IsNumber()) {
        NumericDate();
        return valid_;
    }
    if (HasSlash()) {
        AmericanDate();
        return valid_;
    }
    // One form needs a letter at the start and the other a digit, so at most one of them gets past
    // its first test.
    if (MonthDayYear() || DayMonthYear()) return valid_;
    valid_ = false;
    return valid_;
}

void DateTranslator::PreliminaryScan() {
    hasColon_ = text_.find(':') != std::string::npos;
    hasSlash_ = text_.find('/') != std::string::npos;
    // Holds until a character refuses it: digits, blanks, one full stop and a leading "-" pass, so
    // "-12.5" is a number and "1.2.3" is not. Text without any characters passes too.
    isNumber_ = true;
    bool fullStop = false;
    for (std::size_t i = 0; i < text_.size(); ++i) {
        char c = text_[i];
        if (ascii::IsSpace(c) || ascii::IsDigit(c)) continue;
        if (c == '.' && !fullStop) {
            fullStop = true;
            continue;
        }
        if (c == '-' && i == 0 && text_.size() > 1) continue;
        isNumber_ = false;
        return;
    }
}

bool DateTranslator::IsNever() {
    // Only the beginning is compared, so "never again" means never as well, while "NEVER" does
    // not.
    if (!StartsWith(text_, "never") && !StartsWith(text_, "Never")) return false;
    time_ = STime::Never();
    // Never is a proper answer here; a failed translation has the same time_ but leaves valid_
    // false.
    valid_ = true;
    return true;
}

bool DateTranslator::ISO8601() {
    TextStream in(text_);
    long sign = 1;
    if (in.Peek() == '-') {
        in.ReadRawChar();
        sign = -1;
    }
    // The third character must be a digit: "2024-03-05" passes, while "12-3-2024" is refused at
    // once because it has a hyphen there.
    if (!ascii::IsDigit(in.Peek()) || text_.size() < 5 || !ascii::IsDigit(text_[2])) return false;
    long year = static_cast<long>(in.ReadInt()) * sign;
    if (in.ReadChar() != '-') {
        valid_ = false;
        return false;
    }
    long month = in.ReadInt();
    if (in.ReadChar() != '-' || month < 1 || month > 12) {
        valid_ = false;
        return false;
    }
    long day = in.ReadInt();
    // A time only after "T" or where a number is followed by ":": in "2024-03-05 +2 days" the
    // "+2" is a change, not an hour.
    ClockTime at;
    if (in.Peek() == 'T' || ClockTimeFollows(in)) {
        if (in.Peek() == 'T') in.ReadRawChar();
        at = ReadClockTime(in);
        // A zone after the time is ignored: the numbers are local time.
        SkipZone(in);
    }
    valid_ = day >= 1 && day <= 31;
    if (!valid_) return false;
    time_ = STime(month, day, year, at.hour, at.minute, at.second);
    // A change after the date is applied as in the day-month-year form.
    std::string rest = text_.substr(std::min(in.Position(), text_.size()));
    // The search covers only what follows the date and time, as the date's own hyphens would look
    // like a change. From "2024-03-05 +2 days" it gets " +2 days", and the result is 7 March.
    std::string::size_type change = ChangeStart(rest);
    if (change != std::string::npos) time_ = CalculateDate(time_, rest.substr(change));
    return true;
}

bool DateTranslator::IsAttributeReference(std::string& name, std::string& rest) {
    // "$Due+3 days" splits into "$Due" and "+3 days". The name keeps its "$", which AttributeText
    // cuts off.
    if (text_.size() < 2 || text_[0] != '$' || !ascii::IsAlnum(text_[1])) return false;
    std::size_t end = 1;
    while (end < text_.size() && ascii::IsAlnum(text_[end])) ++end;
    name = text_.substr(0, end);
    rest = text_.substr(end);
    return true;
}

std::optional<std::string> DateTranslator::AttributeText(const std::string& name) {
    std::shared_ptr<const AttributeReader> reader;
    {
        std::lock_guard<std::mutex> lock(gAttributeReaderMutex);
        // The copy keeps the reader alive while it runs, even if SetAttributeReader replaces it
        // meanwhile.
        reader = gAttributeReader;
    }
    if (!reader || !*reader) return std::nullopt;
    // A reader that finds no value gives an empty text; nothing at all is answered only when no
    // reader is set, and AttributeReference treats that as a failure.
    return (*reader)(note_, name.substr(1)).value_or(std::string());
}

void DateTranslator::AttributeReference(const std::string& name, const std::string& rest) {
    // Without a note there is no attribute to look up, so the change counts from now.
    STime base = STime::Now();
    if (note_) {
        std::optional<std::string> value = attributeText_ ? *attributeText_ : AttributeText(name);
        if (!value) {
            // Nothing can read notes' attributes yet.
            valid_ = false;
            time_ = STime::Never();
            return;
        }
        // Already on the work queue (or translating directly): the nested translation must not
        // queue itself.
        DateTranslator nested(*value);
        // The nested translator has no note, so an attribute whose text is itself a reference
        // counts from now and two attributes naming each other cannot loop.
        base = nested.GetTimeDirectly();
    }
    time_ = base.Add(rest);
    valid_ = true;
}

bool DateTranslator::IsToday(std::string& word, std::string& rest) {
    static constexpr const char* kWords[] = {"today",     "Today",     "now",      "Now",
                                             "yesterday", "Yesterday", "tomorrow", "Tomorrow"};
    for (const char* candidate : kWords) {
        std::string prefix(candidate);
        if (!StartsWith(text_, prefix)) continue;
        // "nowhere" and "Todays" are words of their own.
        if (text_.size() > prefix.size() && ascii::IsAlpha(text_[prefix.size()])) continue;
        word = prefix;
        // TodaysDate compares with the lower-case words only.
        word[0] = ascii::ToLower(word[0]);
        rest = text_.substr(prefix.size());
        return true;
    }
    return false;
}

void DateTranslator::TodaysDate(const std::string& word, const std::string& rest) {
    STime::Components parts = STime::Now().GetComponents();
    // An undefined day is a marker, not a number, and must not be counted up. A defined one may
    // leave its month, as 31 + 1 = 32; placing it is left to FromComponents.
    if (parts.day != STime::Components::kUndefined) {
        if (word == "tomorrow") parts.day += 1;
        if (word == "yesterday") parts.day -= 1;
    }
    time_ = CalculateDate(parts, rest);
    valid_ = true;
}

STime DateTranslator::CalculateDate(const STime::Components& parts, const std::string& change) {
    return CalculateDate(STime::FromComponents(parts), change);
}

STime DateTranslator::CalculateDate(const STime& time, const std::string& change) {
    std::string trimmed = Parser::Trim(change);
    if (trimmed.empty()) return time;
    // For "+2 days 9:15 am" this moves the date by two days, the amount is then cut off, and "9:15
    // am" goes to SetTime.
    STime moved = time.Add(trimmed);
    // An amount moves the date and keeps the time of day ("3 days" is not 03:00); only what
    // follows it, or a change without one, sets a time ("5pm", "17:30", "+2 days 9:15 am").
    std::string_view timeOfDay =
        ascii::TrimBlanks(std::string_view(trimmed).substr(STime::AmountLength(trimmed)));
    // "at 10am" sets the time as "10am" does.
    if (timeOfDay.size() > 3 && ascii::EqualsIgnoreCase(timeOfDay.substr(0, 3), "at "))
        timeOfDay = ascii::TrimBlanks(timeOfDay.substr(3));
    if (timeOfDay.empty()) return moved;
    return moved.SetTime(std::string(timeOfDay));
}

int DateTranslator::DayOfWeek(std::string& word, std::string& rest) {
    if (text_.empty()) return 0;
    // Lets "tuesday" match a locale that writes "Tuesday".
    std::string copy = Capitalized(text_);
    std::string firstWord = text_.substr(0, text_.find_first_of(" \t\n\r\f\v"));
    // Short names must end at a blank, a full stop or the end of the text. Without this, "March 3"
    // would be Monday in English, whose narrowest name is "M".
    auto endsAt = [&](std::size_t at) {
        return at == copy.size() || ascii::IsSpace(copy[at]) || copy[at] == '.';
    };
    // The first day that fits wins, so in English a lone "T" is Tuesday, not Thursday, and "S" is
    // Sunday.
    for (int i = 0; i < 7; ++i) {
        std::string longName = LongWeekday(i);
        std::string hit;
        if (StartsWith(copy, longName)) {
            rest = copy.substr(longName.size());
            hit = longName;
        } else if (std::string shortName = Weekday(i);
                   StartsWith(copy, shortName) && endsAt(shortName.size())) {
            rest = copy.substr(shortName.size());
            hit = shortName;
        } else if (std::string veryShort = ShortWeekday(i);
                   StartsWith(copy, veryShort) && endsAt(veryShort.size())) {
            rest = copy.substr(veryShort.size());
            hit = veryShort;
        } else if (CodePoints(firstWord) > 3 && StartsWith(longName, firstWord)) {
            // A typed word of four or more characters may be just the beginning of the name, as
            // "Wedn" is. It is compared as typed, which also finds names that a locale writes in
            // lower case, such as "mardi".
            rest = text_.substr(firstWord.size());
            hit = firstWord;
        }
        if (!hit.empty()) {
            word = longName;
            return i + 1;
        }
    }
    return 0;
}

void DateTranslator::Weekday(int day, const std::string&, const std::string& rest) {
    STime::Components parts = STime::Now().GetComponents();
    // Both numbers count from 1 for Sunday. For Tuesday (3), a Monday (2) adds 1 day, a Friday (6)
    // adds 3 + 7 - 6 = 4, and a Tuesday adds 7.
    if (parts.weekday != STime::Components::kUndefined &&
        parts.day != STime::Components::kUndefined)
        parts.day += day > parts.weekday ? day - parts.weekday : day + 7 - parts.weekday;
    time_ = CalculateDate(parts, rest);
    valid_ = true;
}

bool DateTranslator::IsTimeModifier(const std::string& text) {
    // Case matters: "mon" finds "2 months" but not "Monday".
    for (const char* unit : {"min", "hour", "day", "week", "mon", "year"})
        if (text.find(unit) != std::string::npos) return true;
    return false;
}

bool DateTranslator::TryStringToDate() {
    std::string dateText = text_;
    std::string change;
    std::string::size_type at = ChangeStart(text_);
    if (at != std::string::npos) {
        dateText = text_.substr(0, at);
        change = text_.substr(at);
    }
    // A unit of time before the sign means an amount, not a date, so the text is left to the other
    // forms.
    if (IsTimeModifier(dateText)) return false;
    // Without a unit the sign belongs to the date: "3-5-2024" would lose "-2024", so the whole
    // text is read. "3/5/24 -2 days" stays split.
    if (!IsTimeModifier(change)) {
        dateText = text_;
        change.clear();
    }
    bool converted = false;
    // This enters the moment queue, so a translation must not run in a block on that queue. Only
    // the date part is cached; the change is applied anew each time.
    STime read = DateFormatterUtilities::Get()->TryToConvert(dateText, converted);
    if (!converted) {
        valid_ = false;
        time_ = STime::Never();
        return false;
    }
    time_ = CalculateDate(read, change);
    valid_ = true;
    return true;
}

const DateDetector& DateTranslator::GetDataDetector() {
    static const DateDetector detector;
    return detector;
}

bool DateTranslator::DetectorCanTranslate(std::string& word, std::string& rest) {
    std::optional<DateDetector::Match> match = GetDataDetector().Find(word + rest, STime::Now());
    if (!match) return false;
    // The match is kept in members for DetectorTranslate, which must follow a successful call;
    // word and rest are not changed.
    detected_ = match->time;
    detectedHasDate_ = match->hasDate;
    return true;
}

void DateTranslator::DetectorTranslate(const std::string&, const std::string&) {
    time_ = detected_.value_or(STime::Never());
    valid_ = true;
}

void DateTranslator::NumericDate() {
    // Zero means never. Values strictly between -2500 and 2500 are years, placed at 15 June:
    // "2024" is 15 June 2024. Larger ones are seconds from 1970, so "86400" is one day after its
    // start.
    double x = number_text::ParseDoublePrefix(text_);
    if (x == 0 || !std::isfinite(x) || std::fabs(x) > kLargestSeconds)
        time_ = STime::Never();
    else if (x > -2500 && x < 2500)
        time_ = STime(6, 15, static_cast<int>(x));
    else
        time_ = STime(x);
    valid_ = true;
}

int DateTranslator::FixYear(int year) { return DateDetector::FixYear(year); }

void DateTranslator::AmericanDate() {
    TextStream in(text_);
    int month = in.ReadInt();
    in.ReadChar();
    int day = in.ReadInt();
    in.ReadChar();
    int year = in.ReadInt();
    // A second number too large for a day is a year when no third one follows: "3/45" becomes 1
    // March and, through FixYear, 1945.
    if (day >= 32 && year == 0) {
        year = day;  // "3/2024"
        day = 1;
    } else if (year == 0) {
        year = STime::Now().Year();
    }
    valid_ = month >= 1 && month <= 12 && day >= 1 && day <= 31;
    time_ = valid_ ? STime(month, day, FixYear(year)) : STime::Never();
}

int DateTranslator::ReadAMorPM(TextStream& in, int hour) {
    if (in.Failed()) return hour;
    std::string word = in.ReadWord();
    bool pm = word.find("pm") != std::string::npos || word.find("PM") != std::string::npos;
    // "5 pm" gives 17, while 12 and later hours stay as they are, so "12 pm" is noon.
    return hour < 12 && pm ? hour + 12 : hour;
}

// The word must equal a name of the locale exactly, case included. The 0 for no match is refused
// by IsDayOfMonth.
int DateTranslator::GetMonth(const std::string& word) {
    for (int i = 0; i < 12; ++i)
        if (word == MonthName(i) || word == LongMonthName(i)) return i + 1;
    return 0;
}

bool DateTranslator::MonthDayYear() {
    if (!BeginsWithLetter(text_)) return false;
    TextStream in(text_);
    std::string word = in.ReadWord();
    int day = in.ReadInt();
    if (in.Peek() == ',') in.ReadRawChar();
    int year = in.ReadInt();
    ClockTime at = ReadClockTime(in);
    at.hour = ReadAMorPM(in, at.hour);
    // In "March 2024" the year was read as the day, so it is moved over and the first of the month
    // is taken.
    if (year == 0 && day >= 1001 && day <= 2099) {
        year = day;  // "March 2024"
        day = 1;
    }
    int month = GetMonth(word);
    valid_ = IsDayOfMonth(month, day);
    if (!valid_) return false;
    time_ = STime(month, day, FixYear(year), at.hour, at.minute, at.second);
    return true;
}

bool DateTranslator::DayMonthYear() {
    if (text_.empty() || !ascii::IsDigit(text_[0])) return false;
    TextStream in(text_);
    int day = in.ReadInt();
    std::string word = in.ReadWord();
    int year = in.ReadInt();
    ClockTime at = ReadClockTime(in);
    // Without a colon the number was no time of day; it may belong to a change such as "+2 days",
    // which is applied below.
    if (at.separator != ':') at.hour = at.minute = 0;
    at.hour = ReadAMorPM(in, at.hour);
    int month = GetMonth(word);
    valid_ = IsDayOfMonth(month, day);
    if (!valid_) return false;
    time_ = STime(month, day, FixYear(year), at.hour, at.minute, at.second);
    std::string::size_type change = ChangeStart(text_);
    if (change != std::string::npos) time_ = CalculateDate(time_, text_.substr(change));
    return true;
}

const DateTranslator::Names& DateTranslator::LocaleNames() {
    // Once set, the names stay with this translator, so a change of locale in mid-translation does
    // not mix two languages.
    if (names_) return *names_;
    std::shared_ptr<icu::DateFormat> formatter = DateFormatterUtilities::Get()->ShortFormatter();
    {
        std::lock_guard<std::mutex> lock(gNamesMutex);
        // A reset makes a new formatter, so a different pointer shows that the stored names are
        // out of date.
        if (gNames && gNamesFormatter == formatter) names_ = gNames;
    }
    if (names_) return *names_;
    names_ = ReadNames(formatter);  // no lock of ours is held while on the moment queue
    // Two threads may both have read the names; the later store wins, and each keeps a matching
    // set of its own.
    std::lock_guard<std::mutex> lock(gNamesMutex);
    gNamesFormatter = formatter;
    gNames = names_;
    return *names_;
}

std::string DateTranslator::LongWeekday(int day) {
    // In C++ the remainder of a negative number is negative, so 7 is added before the second step:
    // -1 gives 6, Saturday, and 7 gives 0, Sunday.
    return LocaleNames().longWeekdays[((day % 7) + 7) % 7];
}
std::string DateTranslator::Weekday(int day) { return LocaleNames().weekdays[((day % 7) + 7) % 7]; }
std::string DateTranslator::ShortWeekday(int day) {
    return LocaleNames().shortWeekdays[((day % 7) + 7) % 7];
}
std::string DateTranslator::LongMonthName(int month) {
    return LocaleNames().longMonths[((month % 12) + 12) % 12];
}
std::string DateTranslator::MonthName(int month) {
    return LocaleNames().months[((month % 12) + 12) % 12];
}

STime DateTranslator::For(const std::string& text) {
    DateTranslator translator(text);
    // Text that cannot be read becomes the present moment here; Read is the form that tells the
    // caller about it.
    return translator.IsValid() ? translator.GetTime() : STime::Now();
}

std::optional<STime> DateTranslator::Read(const std::string& text, Node* note) {
    DateTranslator translator(text, note);
    if (!translator.IsValid()) return std::nullopt;
    return translator.GetTime();
}

icu::Locale DateTranslator::CurrentLocale() {
    return DateFormatterUtilities::Get()->CurrentLocale();
}

std::string DateTranslator::GetRegionCode() { return DateFormatterUtilities::Get()->RegionCode(); }

void DateTranslator::SetRegionCode(const std::string& code) {
    // "0" stands for no region code, which brings back the system's locale.
    std::string wanted = code == "0" ? std::string() : code;
    DateFormatterUtilities* formatters = DateFormatterUtilities::Get();
    // Storing a code drops the cached formatters and readings, so an unchanged one is left alone.
    if (wanted == formatters->RegionCode()) return;
    formatters->RegionCode(wanted);
}

const std::shared_ptr<platform::DispatchQueue>& DateTranslator::CreateWorkQueue() {
    // Kept to the end of the process, like the moment queue.
    static auto* queue = new std::shared_ptr<platform::DispatchQueue>(
        platform::DispatchQueue::CreateSerial("com.morlenby.plenthorn.dateTranslator"));
    // Its blocks are short calendar work that callers wait for: they run on the caller.
    static bool const onCaller = ((*queue)->RunSyncOnCaller(true), true);
    (void)onCaller;
    // The holder is never deleted, so the reference stays usable, and later calls get the same
    // queue.
    return *queue;
}

// An empty reader may be set; AttributeText then answers as if there were none.
void DateTranslator::SetAttributeReader(AttributeReader reader) {
    auto shared = std::make_shared<const AttributeReader>(std::move(reader));
    std::lock_guard<std::mutex> lock(gAttributeReaderMutex);
    gAttributeReader = std::move(shared);
}

}  // namespace plx
