#pragma once

// The date functions of the expression language: building a date from numbers, reading and
// replacing one part of a date, the weekday, the time of day, and the whole calendar units
// between two dates. Dates they build travel as STime's text form ("never" for the never date),
// so that a date attribute takes them and STime::For reads them back; counts and parts travel as
// decimal integers. None of them changes the document.

#include <cstdint>
#include <memory>
#include <string>

#include "action/AAUnaryOperator.h"

namespace plx {

// date(), date(text) or date(year, month[, day[, hour[, minute]]]); out-of-range numbers carry
// into the next unit (day 0 is the last day of the month before).
class AADate : public AAUnaryOperator {
public:
    explicit AADate(std::unique_ptr<AAValue> argument);
    std::string Value(Node* note, MatchList& context) override;
    int ResultType(Node* note, MatchList& context) const override;
};

// The part readers and setters share this behaviour: without a second argument the part of the
// date (the present moment without any argument) as a number; with one, the date with that part
// replaced.
class AAYear : public AAUnaryOperator {
public:
    explicit AAYear(std::unique_ptr<AAValue> argument);
    std::string Value(Node* note, MatchList& context) override;
    // A number when reading, a date when replacing.
    int ResultType(Node* note, MatchList& context) const override;
};

class AAMonth : public AAUnaryOperator {
public:
    explicit AAMonth(std::unique_ptr<AAValue> argument);
    std::string Value(Node* note, MatchList& context) override;
    int ResultType(Node* note, MatchList& context) const override;
};

// Also reads an interval as days.
class AADay : public AAUnaryOperator {
public:
    explicit AADay(std::unique_ptr<AAValue> argument);
    std::string Value(Node* note, MatchList& context) override;
    int ResultType(Node* note, MatchList& context) const override;
};

// Also reads an interval as hours.
class AAHour : public AAUnaryOperator {
public:
    explicit AAHour(std::unique_ptr<AAValue> argument);
    std::string Value(Node* note, MatchList& context) override;
    int ResultType(Node* note, MatchList& context) const override;
};

// Also reads an interval as minutes.
class AAMinute : public AAUnaryOperator {
public:
    explicit AAMinute(std::unique_ptr<AAValue> argument);
    std::string Value(Node* note, MatchList& context) override;
    int ResultType(Node* note, MatchList& context) const override;
};

// Also reads an interval as seconds.
class AASecond : public AAUnaryOperator {
public:
    explicit AASecond(std::unique_ptr<AAValue> argument);
    std::string Value(Node* note, MatchList& context) override;
    int ResultType(Node* note, MatchList& context) const override;
};

// Monday 1 to Sunday 7; "0" for the never date.
class AAWeekday : public AAUnaryOperator {
public:
    explicit AAWeekday(std::unique_ptr<AAValue> argument);
    std::string Value(Node* note, MatchList& context) override;
    int ResultType(Node* note, MatchList& context) const override;
};

// time(d) writes d's time of day ("9:05"); time(d, "14:30") and time(d, 14, 30) give d's day at
// that time, as a date.
class AATime : public AAUnaryOperator {
public:
    explicit AATime(std::unique_ptr<AAValue> argument);
    std::string Value(Node* note, MatchList& context) override;
};

// days(from, to): the whole days from one date to the other, negative when to is earlier; the
// false text without two arguments. The subclasses count other units.
class AADays : public AAUnaryOperator {
public:
    explicit AADays(std::unique_ptr<AAValue> argument);
    std::string Value(Node* note, MatchList& context) override;
    virtual std::int64_t Interval(STime const& from, STime const& to) const;

protected:
    AADays(std::string operatorText, std::unique_ptr<AAValue> argument, int code);
};

class AAHours : public AADays {
public:
    explicit AAHours(std::unique_ptr<AAValue> argument);
    std::int64_t Interval(STime const& from, STime const& to) const override;
};

class AAMinutes : public AADays {
public:
    explicit AAMinutes(std::unique_ptr<AAValue> argument);
    std::int64_t Interval(STime const& from, STime const& to) const override;
};

class AASeconds : public AADays {
public:
    explicit AASeconds(std::unique_ptr<AAValue> argument);
    std::int64_t Interval(STime const& from, STime const& to) const override;
};

class AAMonths : public AADays {
public:
    explicit AAMonths(std::unique_ptr<AAValue> argument);
    std::int64_t Interval(STime const& from, STime const& to) const override;
};

class AAYears : public AADays {
public:
    explicit AAYears(std::unique_ptr<AAValue> argument);
    std::int64_t Interval(STime const& from, STime const& to) const override;
};

}  // namespace plx
