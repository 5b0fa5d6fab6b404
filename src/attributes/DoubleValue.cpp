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

int32_t DoubleValue::AsLong() const { return value_numbers::ClampToLong(number_ + 0.5); }

uint32_t DoubleValue::AsUnsignedLong() const {
    if (!(number_ > 0)) return 0;
    return value_numbers::ClampToUnsigned(number_ + 0.5);
}

int DoubleValue::compare(Value const* other) const {
    if (!other) return 1;
    return Order(number_, other->AsDouble());
}

}  // namespace plx
