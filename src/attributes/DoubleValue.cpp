#include "attributes/DoubleValue.h"

#include <cmath>
#include <mutex>

#include "attributes/ValueNumbers.h"
#include "platform/core/NumberText.h"

namespace plx {

DoubleValue::DoubleValue(std::string const& tagged)
    : number_(value_numbers::ReadDouble(value_numbers::AfterFirstWord(tagged))) {}

std::string DoubleValue::AsString() const {
    // Not std::call_once: its first call on each flag makes a system call, which every number
    // of a document just opened paid when it was first saved.
    if (!textMade_.load(std::memory_order_acquire)) {
        static std::mutex making;
        std::lock_guard<std::mutex> hold(making);
        if (!textMade_.load(std::memory_order_relaxed)) {
            text_ = number_text::FormatDouble(number_);
            textMade_.store(true, std::memory_order_release);
        }
    }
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
