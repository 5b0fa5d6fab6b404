#pragma once

// A double. Its text is the shortest that reads back as the same number ("0.1", "1",
// "12345678901", "1e+21"), made once on first use; "nan" for not-a-number. Shorter texts, such as
// the ten significant digits older files hold, read as written. AsLong rounds to the nearest
// whole number, halves away from zero. The text is kept apart, made when first asked for, so that
// a number that is never written stays small.

#include <atomic>
#include <string>

#include "attributes/Value.h"

namespace plx {

class DoubleValue : public Value {
public:
    explicit DoubleValue(double number) : number_(number) {}
    // A tagged form ("Double[ 2.5 ]"): the first word is skipped and a number read.
    explicit DoubleValue(std::string const& tagged);
    ~DoubleValue() override;

    ValueRef Clone() const override { return ValueRef::Adopt(new DoubleValue(number_)); }
    std::string AsString() const override;
    std::string AsXML() const override;
    int32_t AsLong() const override;
    uint32_t AsUnsignedLong() const override;
    double AsDouble() const override { return number_; }
    bool AsExactNumber(double& number) const override;
    int compare(Value const* other) const override;
    using Value::compare;
    bool SameAs(Value const& other) const override;

private:
    double const number_;
    // Made on first use; another thread racing it uses the one made first.
    mutable std::atomic<std::string const*> text_{nullptr};
};

// A double shared by its holders: a clone is a further reference.
class CountedDoubleValue : public DoubleValue {
public:
    explicit CountedDoubleValue(double number) : DoubleValue(number) {}
    ValueRef Clone() const override { return ValueRef::Share(this); }
};

}  // namespace plx
