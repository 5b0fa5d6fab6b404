// Arbitrary text made into a value of each attribute type (the first byte picks the type code),
// then asked for every conversion, compared, cloned and given up. What a value writes as AsXML
// must make a value of the same type again, which writes the same text.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSettings.h"
#include "attributes/Value.h"
#include "foundation/STime.h"

namespace {

void Exercise(plx::Value const* value, plx::Value const* other) {
    (void)value->AsString();
    (void)value->AsShortString();
    (void)value->AsDouble();
    (void)value->AsLong();
    (void)value->AsUnsignedLong();
    (void)value->AsBoolean();
    (void)value->AsColor();
    (void)value->AsRect();
    (void)value->AsTime();
    // Classes order against each other in their own ways (colours in reverse, dates by day), so
    // only a value against itself has one answer.
    (void)value->compare(other);
    (void)value->equal(other);
    (void)value->compare(static_cast<plx::Value const*>(nullptr));
    if (value->compare(value) != 0) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    plx::fuzz::UseFixedDates("Europe/Berlin");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    int type = data[0] % 14;  // 13 stands for any code outside the table
    std::string text(reinterpret_cast<const char*>(data + 1), size - 1);

    plx::ValueRef const value = plx::Value::Create(type, text);
    if (!value) __builtin_trap();
    plx::ValueRef const generic = plx::Value::Create(text);
    if (!generic) __builtin_trap();
    Exercise(value.Get(), generic.Get());
    Exercise(generic.Get(), value.Get());
    // The text's start as an export format as well (dates hand it to the date formatter).
    std::string format = text.substr(0, 16);
    (void)value->AsFormattedString(format);
    (void)value->AsExportString(format, nullptr);

    std::string xml = value->AsXML();
    plx::ValueRef const clone = value->Clone();
    if (clone->compare(value.Get()) != 0 || !clone->equal(value.Get())) __builtin_trap();
    if (clone->AsXML() != xml) __builtin_trap();

    // The document file holds AsXML: it must make the same value again. Not so for sets: an
    // item read with its quotes is written between quotes once more, so such items grow on each
    // pass (the list format's own rule, left as it is).
    plx::ValueRef const reread = plx::Value::Create(type, xml);
    if (!reread) __builtin_trap();
    // Durations beyond 2^53 seconds no longer count single seconds exactly.
    bool exact = type != 8 && !(type == 12 && std::fabs(value->AsDouble()) >= 9e15);
    if (exact && reread->AsXML() != xml) __builtin_trap();
    (void)reread->compare(value.Get());

    return 0;
}
