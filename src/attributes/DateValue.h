#pragma once

// A moment, or a date expression ("today", "next friday") worked out once, on first use: a value
// made from an expression keeps it (AsString shows it quoted) and resolves it before it answers a
// time, a number, its file text or an ordering. The time it gave then stays (an expression such as
// today stays the day of that first use). The never date sorts after every real date; two dates
// on the same day are equal. Date values are counted: Clone answers the same object.

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>

#include "attributes/Value.h"
#include "foundation/STime.h"

namespace plx {

class DateValue : public Value {
public:
    // A resolved date.
    explicit DateValue(STime const& time);
    // The moment that many seconds after 1970-01-01 00:00 UTC.
    explicit DateValue(double secondsSince1970);
    ~DateValue() override;
    // An unresolved date expression (the text between the quotes or parentheses).
    static ValueRef ForExpression(std::string expression);

    ValueRef Clone() const override { return ValueRef::Share(this); }
    // Works the expression out unless that was done (any thread; once).
    virtual void Resolve() const;
    bool IsResolved() const { return resolved_.load(std::memory_order_acquire); }
    std::string const& Expression() const { return expression_; }

    // The quoted expression, else STime::AsString ("never" for never).
    std::string AsString() const override;
    // The quoted expression, else the time in the export format.
    std::string AsFormattedString(std::string const& format) const override;
    // "never", else the ISO 8601 text of the resolved time.
    std::string AsXML() const override;
    std::string AsShortString() const override;
    std::string AsExportString(std::string const& format, Hypertext* document) const override;
    STime AsTime() const override;
    // Seconds since 1970 of the resolved time, truncated toward zero.
    int32_t AsLong() const override;
    double AsDouble() const override;
    int compare(Value const* other) const override;
    using Value::compare;
    // On the same day.
    bool equal(Value const* other) const override;
    using Value::equal;
    // Times alike to the bit; an expression is never the same, as it is resolved when first used.
    bool SameAs(Value const& other) const override;

private:
    DateValue(std::string expression, int);
    STime const& Time() const;

    std::string const expression_;
    mutable std::once_flag resolveOnce_;
    mutable std::atomic<bool> resolved_{false};
    mutable STime time_;
    // The file's text of the time, made on the first save and kept while the time zone stays
    // what it was then (autosave writes every date of a document each time). Made once, and
    // only then allocated (owned here, freed with the value): most dates of a document just
    // opened are never saved again.
    struct SavedText {
        uint64_t generation;
        std::string text;
    };
    mutable std::atomic<SavedText const*> saved_{nullptr};
};

}  // namespace plx
