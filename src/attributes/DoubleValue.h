#pragma once

// A double. Its text is the shortest that reads back as the same number ("0.1", "1",
// "12345678901", "1e+21"), made once on first use; "nan" for not-a-number. Shorter texts, such as
// the ten significant digits older files hold, read as written. AsLong rounds to the nearest
// whole number, halves away from zero.

#include <atomic>
#include <string>

#include "attributes/Value.h"

namespace plx {

class DoubleValue : public Value {
public:
    explicit DoubleValue(double number) : number_(number) {}
    // A tagged form ("Double[ 2.5 ]"): the first word is skipped and a number read.
    explicit DoubleValue(std::string const& tagged);

    Value* Clone() const override { return new DoubleValue(number_); }
    std::string AsString() const override;
    std::string AsXML() const override;
    int32_t AsLong() const override;
    uint32_t AsUnsignedLong() const override;
    double AsDouble() const override { return number_; }
    int compare(Value const* other) const override;
    using Value::compare;

private:
    double const number_;
    // Set once text_ is made; text_ is written only before, under a lock shared by all values.
    mutable std::atomic<bool> textMade_{false};
    mutable std::string text_;
};

}  // namespace plx
