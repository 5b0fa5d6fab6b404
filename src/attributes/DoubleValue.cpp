#include "attributes/DoubleValue.h"

#include <cmath>

#include "attributes/ValueNumbers.h"
#include "platform/core/NumberText.h"

namespace plx {

DoubleValue::DoubleValue(std::string const& tagged)
    : number_(value_numbers::ReadDouble(value_numbers::AfterFirstWord(tagged))) {}

std::string DoubleValue::AsString() const {
    std::call_once(textOnce_, [this] { text_ = number_text::FormatDouble(number_); });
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
