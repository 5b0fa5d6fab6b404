#pragma once

// Recognises common typed forms of a date and a time of day, the last resort of typed-date
// reading. The whole text must be one date form (blanks around it and a final full stop are
// allowed), so that prose that merely mentions a date ("call Bob on March 3") stays text.
//
// Accepted, with English month and weekday names (full or three letters, "Sept", "Tues",
// "Thur" and "Thurs"; any case; a full stop after an abbreviation):
//   dates    "March 3, 2026", "Mar 3rd 2026", "March 3"     month name, day, optional year
//            "3 March 2026", "3rd of March", "3 Mar, 2026"  day, month name, optional year
//            "2026-03-03", "2026/3/3"                       year, month, day
//            "3/3/26", "03/03/2026", "3/3"                  month, day, optional year
//            any of them after a weekday: "Tuesday, March 3, 2026"
//   times    "14:05", "14:05:30", "5pm", "5 p.m.", "10:30 am", "noon", "midnight"
//   together a date, then optionally "," or "at", then a time: "2026-03-03 14:05",
//            "3/3/26 5pm", "March 3, 2026 at 10:30 am";
//            a weekday, optionally "at", and a time: "Tuesday at 10am" (the next such day,
//            a week ahead when it is today's weekday);
//            a time alone: "5pm" is today at 17:00.
// A missing year is the current year; two-digit years are completed as FixYear says; a date
// without a time is at midnight. Days must exist in their month ("February 30" is no date);
// hours run 0 to 23, or 1 to 12 with am or pm. Plain numbers are never dates here.
//
// Threads: stateless; any thread. The moment is built through STime, so it must not be used
// from a block on the moment queue.

#include "foundation/STime.h"

#include <optional>
#include <string>

namespace plx {

class DateDetector {
public:
    struct Match {
        STime time;
        bool hasDate = false;  // a calendar date was written (not only a weekday or a time)
        bool hasTime = false;  // a time of day was written
    };

    // The date the text names, counting relative forms from now; nothing when it names none.
    std::optional<Match> Find(const std::string& text, const STime& now) const;

    // Completes a two-digit year: below 40 is 20xx, 40 to 99 is 19xx; 100 and above stay.
    static int FixYear(int year);
    // Month number 1 to 12 of an English month name or abbreviation (any case), or 0.
    static int EnglishMonth(const std::string& word);
    // Weekday 1 (Sunday) to 7 of an English weekday name or abbreviation (any case), or 0.
    static int EnglishWeekday(const std::string& word);
};

}  // namespace plx
