#pragma once

// A duration in seconds, written "05:07", "02:05:07" or "1 day 00:00:01". Intervals order by
// their seconds against the other value's AsDouble.

#include <string>

#include "attributes/Value.h"
#include "foundation/STimeInterval.h"

namespace plx {

class IntervalValue : public Value {
public:
    explicit IntervalValue(double seconds) : interval_(seconds) {}
    // A duration text, as STimeInterval reads it.
    explicit IntervalValue(std::string const& text) : interval_(text) {}

    ValueRef Clone() const override {
        return ValueRef::Adopt(new IntervalValue(interval_.Seconds()));
    }
    STimeInterval const& Interval() const { return interval_; }
    std::string AsString() const override { return interval_.ToString(); }
    std::string AsFormattedString(std::string const&) const override { return AsString(); }
    std::string AsXML() const override { return AsString(); }
    std::string AsShortString() const override { return AsString(); }
    std::string AsExportString(std::string const&, Hypertext*) const override { return AsString(); }
    // The seconds rounded to the nearest whole number, halves away from zero.
    int32_t AsLong() const override;
    double AsDouble() const override { return interval_.Seconds(); }
    int compare(Value const* other) const override;
    using Value::compare;

private:
    STimeInterval const interval_;
};

}  // namespace plx
