#pragma once

// A signed 32-bit whole number, and its counted kin: CountedLongValue (the shared 0 and 1) and
// CountedBooleanValue (the shared true and false, written "true" and "false"). Numbers order by
// AsDouble against any other value.

#include <string>

#include "attributes/Value.h"

namespace plx {

class LongValue : public Value {
public:
    explicit LongValue(int32_t number) : number_(number) {}
    // A tagged form ("Long[ 7 ]"): the first word is skipped and a whole number read.
    explicit LongValue(std::string const& tagged);

    ValueRef Clone() const override { return ValueRef::Adopt(new LongValue(number_)); }
    std::string AsString() const override;
    std::string AsXML() const override { return AsString(); }
    int32_t AsLong() const override { return number_; }
    uint32_t AsUnsignedLong() const override { return static_cast<uint32_t>(number_); }
    bool AsBoolean() const override { return number_ != 0; }
    double AsDouble() const override { return number_; }
    bool AsExactNumber(double& number) const override {
        number = number_;
        return true;
    }
    int compare(Value const* other) const override;
    using Value::compare;
    bool SameAs(Value const& other) const override {
        return SameKind(other) && static_cast<LongValue const&>(other).number_ == number_;
    }

private:
    int32_t const number_;
};

class CountedLongValue : public LongValue {
public:
    explicit CountedLongValue(int32_t number) : LongValue(number) {}
    ValueRef Clone() const override { return ValueRef::Share(this); }
};

class CountedBooleanValue : public CountedLongValue {
public:
    explicit CountedBooleanValue(bool flag) : CountedLongValue(flag ? 1 : 0) {}
    // "true" gives true, any other text false.
    explicit CountedBooleanValue(std::string const& text) : CountedBooleanValue(text == "true") {}
    std::string AsString() const override { return AsLong() ? "true" : "false"; }
    // Written as a word, not a number.
    bool AsExactNumber(double&) const override { return false; }
    bool BorrowText(std::string_view& text) const override {
        text = AsLong() ? "true" : "false";
        return true;
    }
};

}  // namespace plx
