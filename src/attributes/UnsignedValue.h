#pragma once

// An unsigned 32-bit whole number. It orders against the other value's AsLong read as unsigned,
// so a negative number of the other counts as a large one.

#include <string>

#include "attributes/Value.h"

namespace plx {

class UnsignedValue : public Value {
public:
    explicit UnsignedValue(uint32_t number) : number_(number) {}
    // A tagged form: the first word is skipped and an unsigned number read.
    explicit UnsignedValue(std::string const& tagged);

    ValueRef Clone() const override { return ValueRef::Adopt(new UnsignedValue(number_)); }
    std::string AsString() const override;
    std::string AsXML() const override { return AsString(); }
    int32_t AsLong() const override { return static_cast<int32_t>(number_); }
    uint32_t AsUnsignedLong() const override { return number_; }
    bool AsBoolean() const override { return number_ != 0; }
    double AsDouble() const override { return number_; }
    bool AsExactNumber(double& number) const override {
        number = number_;
        return true;
    }
    int compare(Value const* other) const override;
    using Value::compare;
    bool SameAs(Value const& other) const override {
        return SameKind(other) && static_cast<UnsignedValue const&>(other).number_ == number_;
    }

private:
    uint32_t const number_;
};

}  // namespace plx
