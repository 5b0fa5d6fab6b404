/*
 * Reads, writes and orders whole numbers.
 */
#include "attributes/LongValue.h"

#include "attributes/ValueNumbers.h"
#include "platform/core/NumberText.h"

namespace plx {

LongValue::LongValue(std::string const& tagged)
    : number_(value_numbers::ReadLong(value_numbers::AfterFirstWord(tagged))) {}

std::string LongValue::AsString() const { return number_text::FormatInt(number_); }

// Comparing as doubles loses nothing on this side, since a double holds each 32-bit integer
// exactly. Null sorts first.
int LongValue::compare(Value const* other) const {
    if (!other) return 1;
    return Order(AsDouble(), other->AsDouble());
}

}  // namespace plx
