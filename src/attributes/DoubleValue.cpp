#include "attributes/DoubleValue.h"

#include <charconv>
#include <cmath>

#include "attributes/ValueNumbers.h"

namespace plx {

DoubleValue::DoubleValue(std::string const& tagged)
    : number_(value_numbers::ReadDouble(value_numbers::AfterFirstWord(tagged))) {}

std::string DoubleValue::Format(double number) {
    if (std::isnan(number)) return "nan";
    if (std::isinf(number)) return number < 0 ? "-inf" : "inf";
    if (number == 0) return "0";  // also -0
    char buffer[64];
    auto result =
        std::to_chars(buffer, buffer + sizeof buffer, number, std::chars_format::general, 10);
    return std::string(buffer, result.ptr);
}

std::string DoubleValue::AsString() const {
    std::call_once(textOnce_, [this] { text_ = Format(number_); });
    return text_;
}

std::string DoubleValue::AsXML() const { return AsString(); }

// Rounded, not 0.5 added and truncated: that gives -1.0 as 0 and -3.0 as -2, so a number
// would answer differently once saved and read back as a whole number.
int32_t DoubleValue::AsLong() const { return value_numbers::ClampToLong(std::round(number_)); }

uint32_t DoubleValue::AsUnsignedLong() const {
    if (!(number_ > 0)) return 0;
    return value_numbers::ClampToUnsigned(std::round(number_));
}

int DoubleValue::compare(Value const* other) const {
    if (!other) return 1;
    return Order(number_, other->AsDouble());
}

}  // namespace plx
