/*
 * Turns a short text that is wholly a date, a time or both into an STime, taking unwritten parts
 * from now. Find cuts the text into tokens and moves one Reader over them in a fixed order:
 * weekday, date, time, closing full stop; a token left over rejects the text. A form may fail
 * after taking tokens, so the code that tries it saves the position and restores it. ReadTime
 * checks the clock ranges itself, while a date is checked by Exists only after its year has been
 * filled in.
 */
#include "foundation/DateDetector.h"

#include "platform/core/Ascii.h"

#include <cstddef>
#include <vector>

namespace plx {

namespace {

// Longer texts are prose, not a date form; the limit also bounds the work done on outside text.
constexpr std::size_t kLongestText = 120;

enum class Kind { Number, Word, Mark };

// The text of a number keeps its digits as written, because Reader::Number tests how many there
// are: "07" has two digits and the value 7.
struct Token {
    Kind kind;
    std::string text;  // words in lower case
    long value = 0;    // numbers
};

// A token ends where digits or letters end, so "3rd" gives 3 and "rd". White space leaves no
// token, so "10:30" and "10 : 30" read alike. No value means that the text cannot be a date.
std::optional<std::vector<Token>> Tokens(const std::string& text) {
    std::vector<Token> tokens;
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n) {
        char c = text[i];
        if (ascii::IsSpace(c)) {
            ++i;
            continue;
        }
        std::size_t j = i + 1;
        if (ascii::IsDigit(c)) {
            while (j < n && ascii::IsDigit(text[j])) ++j;
            if (j - i > 4) return std::nullopt;  // no part of a date has more digits
            Token token{Kind::Number, text.substr(i, j - i)};
            for (char d : token.text) token.value = token.value * 10 + (d - '0');
            tokens.push_back(std::move(token));
        } else if (ascii::IsAlpha(c)) {
            while (j < n && ascii::IsAlpha(text[j])) ++j;
            Token token{Kind::Word, text.substr(i, j - i)};
            for (char& letter : token.text) letter = ascii::ToLower(letter);
            tokens.push_back(std::move(token));
        } else {
            tokens.push_back(Token{Kind::Mark, std::string(1, c)});
        }
        i = j;
    }
    return tokens;
}

// Reads tokens front to back; a failed form restores the position it saved.
class Reader {
public:
    explicit Reader(std::vector<Token> tokens) : tokens_(std::move(tokens)) {}

    bool AtEnd() const { return pos_ >= tokens_.size(); }
    std::size_t Position() const { return pos_; }
    void Restore(std::size_t pos) { pos_ = pos; }

    // The pointer stays valid while the position advances, since the tokens do not change after
    // construction; ReadMeridiem relies on this. Null past the end.
    const Token* Peek(std::size_t ahead = 0) const {
        return pos_ + ahead < tokens_.size() ? &tokens_[pos_ + ahead] : nullptr;
    }
    bool Mark(char c) {
        const Token* token = Peek();
        if (!token || token->kind != Kind::Mark || token->text[0] != c) return false;
        ++pos_;
        return true;
    }
    bool Word(const char* word) {
        const Token* token = Peek();
        if (!token || token->kind != Kind::Word || token->text != word) return false;
        ++pos_;
        return true;
    }
    // A number of minDigits to maxDigits digits.
    std::optional<long> Number(std::size_t minDigits, std::size_t maxDigits) {
        // The digit count tells a day from a year: Number(1, 2) refuses "2024" and Number(4, 4)
        // refuses "24".
        const Token* token = Peek();
        if (!token || token->kind != Kind::Number || token->text.size() < minDigits ||
            token->text.size() > maxDigits)
            return std::nullopt;
        ++pos_;
        return token->value;
    }
    // A word that the lookup knows (answers its non-zero number), followed by an optional ".".
    int Named(int (*lookup)(const std::string&)) {
        const Token* token = Peek();
        if (!token || token->kind != Kind::Word) return 0;
        int found = lookup(token->text);
        if (found == 0) return 0;
        ++pos_;
        Mark('.');
        return found;
    }

private:
    std::vector<Token> tokens_;
    std::size_t pos_ = 0;
};

// Marks a year that Find must take from now. Zero would not do, because "0000-01-02" writes the
// year 0, which Exists has to refuse.
constexpr long kUnwritten = -1;

struct Date {
    long year = kUnwritten;
    long month = 0;
    long day = 0;
};

struct TimeOfDay {
    long hour = 0;
    long minute = 0;
    long second = 0;
};

bool IsMeridiem(const Token* token) {
    return token && token->kind == Kind::Word &&
           (token->text == "am" || token->text == "pm" || token->text == "a" || token->text == "p");
}

// Takes at most one suffix and does not match it to the number, so "3th" passes as "3rd" does.
void SkipOrdinal(Reader& in) { in.Word("st") || in.Word("nd") || in.Word("rd") || in.Word("th"); }

// A four-digit year, unless the number is the hour of a following time ("March 3 1030 pm" is
// not written; "March 3 10:30" is).
std::optional<long> TrailingYear(Reader& in) {
    // In "March 3 1030 pm" the token after 1030 is a meridiem, so 1030 is not taken as a year.
    // ReadTime refuses it as well, since an hour has at most two digits, and the whole text is
    // rejected.
    const Token* after = in.Peek(1);
    if (after && ((after->kind == Kind::Mark && after->text == ":") || IsMeridiem(after)))
        return std::nullopt;
    return in.Number(4, 4);
}

// An optional "," and year after a day and month; the "," stays when no year follows (it may
// lead to the time).
void ReadYear(Reader& in, Date& date) {
    std::size_t start = in.Position();
    in.Mark(',');
    if (std::optional<long> year = TrailingYear(in))
        date.year = *year;
    else
        in.Restore(start);
}

std::optional<Date> MonthFirst(Reader& in) {
    Date date;
    date.month = in.Named(&DateDetector::EnglishMonth);
    if (date.month == 0) return std::nullopt;
    std::optional<long> day = in.Number(1, 2);
    if (!day) return std::nullopt;
    date.day = *day;
    SkipOrdinal(in);
    ReadYear(in, date);
    return date;
}

// "3rd of March, 2024" gives day 3, month 3 and year 2024; the suffix, the "of" and the year are
// optional.
std::optional<Date> DayFirst(Reader& in) {
    Date date;
    std::optional<long> day = in.Number(1, 2);
    if (!day) return std::nullopt;
    date.day = *day;
    SkipOrdinal(in);
    in.Word("of");
    date.month = in.Named(&DateDetector::EnglishMonth);
    if (date.month == 0) return std::nullopt;
    ReadYear(in, date);
    return date;
}

std::optional<Date> YearFirst(Reader& in) {
    std::optional<long> year = in.Number(4, 4);
    if (!year) return std::nullopt;
    // The first separator fixes the second, so "2024-03/05" is refused.
    char separator = in.Mark('-') ? '-' : in.Mark('/') ? '/' : 0;
    if (separator == 0) return std::nullopt;
    std::optional<long> month = in.Number(1, 2);
    if (!month || !in.Mark(separator)) return std::nullopt;
    std::optional<long> day = in.Number(1, 2);
    if (!day) return std::nullopt;
    return Date{*year, *month, *day};
}

// The month comes first: "3/4" is 4 March. "13/4" is not turned round but gives month 13, which
// Exists refuses.
std::optional<Date> MonthDayNumbers(Reader& in) {
    Date date;
    std::optional<long> month = in.Number(1, 2);
    if (!month || !in.Mark('/')) return std::nullopt;
    std::optional<long> day = in.Number(1, 2);
    if (!day) return std::nullopt;
    date.month = *month;
    date.day = *day;
    // A second slash requires a year of two or four digits; without that slash the year stays
    // unwritten.
    if (in.Mark('/')) {
        if (std::optional<long> shortYear = in.Number(2, 2))
            date.year = DateDetector::FixYear(static_cast<int>(*shortYear));
        else if (std::optional<long> year = in.Number(4, 4))
            date.year = *year;
        else
            return std::nullopt;
    }
    return date;
}

std::optional<Date> ReadDate(Reader& in) {
    // No text fits two forms: they differ in the first token or, for the two that start with a
    // short number, in whether a slash follows. The order therefore does not change the result,
    // but a failed form may have taken tokens, hence the restore.
    for (auto form : {&YearFirst, &MonthDayNumbers, &MonthFirst, &DayFirst}) {
        std::size_t start = in.Position();
        if (std::optional<Date> date = form(in)) return date;
        in.Restore(start);
    }
    return std::nullopt;
}

// "am", "pm", "a.m.", "p.m." (and "a", "p"): 1 for am, 2 for pm, 0 for none.
int ReadMeridiem(Reader& in) {
    const Token* token = in.Peek();
    if (!IsMeridiem(token)) return 0;
    int meridiem = token->text[0] == 'a' ? 1 : 2;
    in.Word(token->text.c_str());
    if (in.Mark('.')) {
        // "a.m." arrives as four tokens. When "m." does not follow the first dot, as in "10 pm.",
        // only that dot stays taken.
        std::size_t afterDot = in.Position();
        if (!(in.Word("m") && in.Mark('.'))) in.Restore(afterDot);
    }
    return meridiem;
}

std::optional<TimeOfDay> ReadTime(Reader& in) {
    if (in.Word("noon")) return TimeOfDay{12, 0, 0};
    // Midnight is the start of the named day: "March 3 midnight" is 00:00 on 3 March.
    if (in.Word("midnight")) return TimeOfDay{0, 0, 0};
    TimeOfDay time;
    std::optional<long> hour = in.Number(1, 2);
    if (!hour) return std::nullopt;
    time.hour = *hour;
    bool colon = in.Mark(':');
    if (colon) {
        // Minutes and seconds need two digits, so "10:5" is no time.
        std::optional<long> minute = in.Number(2, 2);
        if (!minute) return std::nullopt;
        time.minute = *minute;
        if (in.Mark(':')) {
            std::optional<long> second = in.Number(2, 2);
            if (!second) return std::nullopt;
            time.second = *second;
        }
    }
    int meridiem = ReadMeridiem(in);
    if (!colon && meridiem == 0) return std::nullopt;  // a bare number is no time
    if (time.minute > 59 || time.second > 59) return std::nullopt;
    if (meridiem != 0) {
        if (time.hour < 1 || time.hour > 12) return std::nullopt;
        // Hour 12 counts as 0 of its half day: 12 am gives 0, 12 pm gives 0 + 12 = 12, and 3 pm
        // gives 15.
        time.hour %= 12;
        if (meridiem == 2) time.hour += 12;
    } else if (time.hour > 23) {
        return std::nullopt;
    }
    return time;
}

// A time after "at", or nothing (the position stays).
std::optional<TimeOfDay> ReadTimeAfter(Reader& in, bool commaAllowed) {
    std::size_t start = in.Position();
    // The comma is taken here only after a date; after a weekday alone Find has already taken it.
    if (commaAllowed) in.Mark(',');
    in.Word("at");
    std::optional<TimeOfDay> time = ReadTime(in);
    if (!time) in.Restore(start);
    return time;
}

bool IsLeap(long year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// The month must be 1 to 12, as it indexes the table; Exists tests it before calling.
long DaysIn(long month, long year) {
    static constexpr long kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeap(year) ? 29 : kDays[month - 1];
}

bool Exists(const Date& date) {
    return date.year >= 1 && date.year <= 9999 && date.month >= 1 && date.month <= 12 &&
           date.day >= 1 && date.day <= DaysIn(date.month, date.year);
}

struct Name {
    const char* text;
    int number;
};

// Zero means an unknown word, so the tables number from 1; Reader::Named relies on this.
int Lookup(const std::string& word, const Name* names, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i)
        if (ascii::EqualsIgnoreCase(word, names[i].text)) return names[i].number;
    return 0;
}

}  // namespace

// Years 0 to 39 become 2000 to 2039, 40 to 99 become 1940 to 1999, and larger ones stay as they
// are.
int DateDetector::FixYear(int year) {
    if (year < 40) return year + 2000;
    if (year < 100) return year + 1900;
    return year;
}

int DateDetector::EnglishMonth(const std::string& word) {
    static constexpr Name kMonths[] = {
        {"january", 1},   {"jan", 1},   {"february", 2},  {"feb", 2},      {"march", 3},
        {"mar", 3},       {"april", 4}, {"apr", 4},       {"may", 5},      {"june", 6},
        {"jun", 6},       {"july", 7},  {"jul", 7},       {"august", 8},   {"aug", 8},
        {"september", 9}, {"sept", 9},  {"sep", 9},       {"october", 10}, {"oct", 10},
        {"november", 11}, {"nov", 11},  {"december", 12}, {"dec", 12},
    };
    return Lookup(word, kMonths, std::size(kMonths));
}

// Sunday is 1; Find subtracts now's weekday from this number, so both must count alike.
int DateDetector::EnglishWeekday(const std::string& word) {
    static constexpr Name kWeekdays[] = {
        {"sunday", 1},   {"sun", 1},  {"monday", 2},    {"mon", 2},    {"tuesday", 3},
        {"tues", 3},     {"tue", 3},  {"wednesday", 4}, {"wed", 4},    {"thursday", 5},
        {"thurs", 5},    {"thur", 5}, {"thu", 5},       {"friday", 6}, {"fri", 6},
        {"saturday", 7}, {"sat", 7},
    };
    return Lookup(word, kWeekdays, std::size(kWeekdays));
}

std::optional<DateDetector::Match> DateDetector::Find(const std::string& text,
                                                      const STime& now) const {
    // Without a valid now there is nothing to fill an unwritten year or day from.
    if (text.size() > kLongestText || now.IsNever()) return std::nullopt;
    std::optional<std::vector<Token>> tokens = Tokens(text);
    if (!tokens || tokens->empty()) return std::nullopt;
    Reader in(std::move(*tokens));

    // The weekday affects the result only when no date is written; beside a date it is read and
    // not compared with it.
    int weekday = in.Named(&EnglishWeekday);
    if (weekday != 0) in.Mark(',');
    std::optional<Date> date = ReadDate(in);
    std::optional<TimeOfDay> time = ReadTimeAfter(in, date.has_value());
    in.Mark('.');
    // A weekday alone, such as "Monday", is no match either: it sets neither date nor time.
    if (!in.AtEnd() || (!date && !time)) return std::nullopt;

    Match match;
    match.hasDate = date.has_value();
    match.hasTime = time.has_value();
    // A date without a time gets 00:00:00, which hasTime tells apart from a written midnight.
    TimeOfDay at = time.value_or(TimeOfDay{});
    if (date) {
        // The year must be filled in before Exists runs, since "Feb 29" without a year depends on
        // whether now's year is a leap year.
        if (date->year == kUnwritten) date->year = now.Year();
        if (!Exists(*date)) return std::nullopt;
        match.time = STime(date->month, date->day, date->year, at.hour, at.minute, at.second);
    } else {
        // A time alone falls on now's day, even when that hour has already passed.
        STime::Components parts = now.GetComponents();
        if (weekday != 0 && parts.weekday != STime::Components::kUndefined) {
            // The weekday meant is the next one after today, 1 to 7 days ahead. With now on a
            // Wednesday (4), Friday gives 6 - 4 = 2 days, Monday 2 - 4 + 7 = 5, and Wednesday
            // itself 0 + 7 = 7.
            long ahead = weekday - parts.weekday;
            parts.day += ahead > 0 ? ahead : ahead + 7;
        }
        parts.hour = at.hour;
        parts.minute = at.minute;
        parts.second = at.second;
        match.time = STime::FromComponents(parts);
    }
    if (match.time.IsNever()) return std::nullopt;
    return match;
}

}  // namespace plx
