/*
 * Parses, prints and orders an unsigned number by way of the shared number helpers.
 */
#include "attributes/UnsignedValue.h"

#include "attributes/ValueNumbers.h"
#include "platform/core/NumberText.h"

namespace plx {

UnsignedValue::UnsignedValue(std::string const& tagged)
    : number_(value_numbers::ReadUnsigned(value_numbers::AfterFirstWord(tagged))) {}

std::string UnsignedValue::AsString() const { return number_text::FormatUnsigned(number_); }

// The cast undoes AsLong's wrap: another 3000000000 answers -1294967296, which turns back into
// 3000000000 and compares equal.
int UnsignedValue::compare(Value const* other) const {
    if (!other) return 1;
    return Order(number_, static_cast<uint32_t>(other->AsLong()));
}

}  // namespace plx
