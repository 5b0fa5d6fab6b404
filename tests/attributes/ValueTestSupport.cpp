/*
 * Names the class of a test value by trying one dynamic_cast after another and returning at the
 * first that succeeds, so the order of the tests decides the answer.
 */
#include "ValueTestSupport.h"

#include "attributes/ColorValue.h"
#include "attributes/DateValue.h"
#include "attributes/DoubleValue.h"
#include "attributes/FileValue.h"
#include "attributes/IntervalValue.h"
#include "attributes/LongValue.h"
#include "attributes/RectValue.h"
#include "attributes/StringValue.h"
#include "attributes/UnsignedValue.h"

namespace plx::test {

std::string ClassOf(Value const* value) {
    // Without this a null pointer would fail every cast below and be reported as "Value".
    if (!value) return "null";
    // Most derived first.
    if (dynamic_cast<CountedBooleanValue const*>(value)) return "CountedBooleanValue";
    if (dynamic_cast<CountedLongValue const*>(value)) return "CountedLongValue";
    // Must stay below the counted class: a cast to a base class succeeds for derived objects too,
    // so the counted name would be lost.
    if (dynamic_cast<LongValue const*>(value)) return "LongValue";
    if (dynamic_cast<CountedStringValue const*>(value)) return "CountedStringValue";
    if (dynamic_cast<StringValue const*>(value)) return "StringValue";
    if (dynamic_cast<UnsignedValue const*>(value)) return "UnsignedValue";
    if (dynamic_cast<DoubleValue const*>(value)) return "DoubleValue";
    if (dynamic_cast<ColorValue const*>(value)) return "ColorValue";
    if (dynamic_cast<RectValue const*>(value)) return "RectValue";
    if (dynamic_cast<FileValue const*>(value)) return "FileValue";
    if (dynamic_cast<DateValue const*>(value)) return "DateValue";
    if (dynamic_cast<IntervalValue const*>(value)) return "IntervalValue";
    return "Value";
}

}  // namespace plx::test
