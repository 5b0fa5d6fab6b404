#pragma once

// The date codes: "today", "created" and "modified" ("lastmodified") write a moment of the
// designated note through a date format (default "l", the short date of the user's settings);
// "days(date, limit)" tests whether a date lies fewer than limit whole days in the past.

#include <string>

#include "export/MarkupNodeRelative.h"
#include "export/MarkupWithArgumentList.h"

namespace plx {

class MarkupDate : public MarkupNodeRelative {
public:
    static constexpr char const* kDefaultFormat = "l";

    // Argument 0 designates the note; argument 1, quotes trimmed, is the format.
    MarkupDate(std::string name, std::string argumentText);

    // Nothing without a target; otherwise GetTime of it through the format.
    std::string ExportValue(Node const* note, ExportTemplate const* exportTemplate) const override;
    // The moment in whole seconds since 1970; 0 without a target.
    uint64_t AsNumber(Node const* note, ExportTemplate const* exportTemplate) const override;
    // Seconds since 1 January 1970 (UTC); a missing date is 0.
    virtual double GetTime(Node const* note) const = 0;

    std::string const& Format() const { return format_; }

protected:
    void SetFormat(std::string format) { format_ = std::move(format); }

private:
    std::string format_ = kDefaultFormat;
};

// "today([format])" or "today(designator, format)": the moment of the export.
class MarkupToday : public MarkupDate {
public:
    MarkupToday(std::string name, std::string argumentText);
    ~MarkupToday() override;
    double GetTime(Node const* note) const override;
};

// "created([designator[, format]])".
class MarkupCreated : public MarkupDate {
public:
    using MarkupDate::MarkupDate;
    ~MarkupCreated() override;
    double GetTime(Node const* note) const override;
};

// "modified([designator[, format]])".
class MarkupModified : public MarkupDate {
public:
    using MarkupDate::MarkupDate;
    ~MarkupModified() override;
    double GetTime(Node const* note) const override;
};

// "days(date, limit)": true when fewer than limit whole days have passed since the date.
class MarkupDays : public MarkupWithArgumentList {
public:
    using MarkupWithArgumentList::MarkupWithArgumentList;
    ~MarkupDays() override;
    bool Eval(Node const* note, ExportTemplate const* exportTemplate) const override;
};

}  // namespace plx
