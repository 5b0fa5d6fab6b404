#pragma once

// A double. Its text has at most ten significant digits ("0.1", "1", "0.3333333333", "1e+10"),
// made once on first use; "nan" for not-a-number. AsLong rounds to the nearest whole
// number, halves away from zero.

#include <mutex>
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

    // The number with at most ten significant digits, in the "C" locale's %g form.
    static std::string Format(double number);

private:
    double const number_;
    mutable std::once_flag textOnce_;
    mutable std::string text_;
};

}  // namespace plx
