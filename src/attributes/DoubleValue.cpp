#include "attributes/DoubleValue.h"

#include <cmath>
#include <cstring>
#include <memory>

#include "attributes/ValueNumbers.h"
#include "platform/core/NumberText.h"

namespace plx {

DoubleValue::DoubleValue(std::string const& tagged)
    : number_(value_numbers::ReadDouble(value_numbers::AfterFirstWord(tagged))) {}

// The cached text is an atomic pointer filled once on first use (lock-free).
DoubleValue::~DoubleValue() { delete text_.load(std::memory_order_acquire); }

std::string DoubleValue::AsString() const {
    // Not std::call_once: its first call on each flag makes a system call, which every number
    // of a document just opened paid when it was first saved.
    if (std::string const* text = text_.load(std::memory_order_acquire)) return *text;
    auto made = std::make_unique<std::string const>(number_text::FormatDouble(number_));
    std::string const* none = nullptr;
    // Another thread may have made it first: its text is the same.
    if (text_.compare_exchange_strong(none, made.get(), std::memory_order_acq_rel))
        return *made.release();
    return *none;
}

std::string DoubleValue::AsXML() const { return AsString(); }

bool DoubleValue::AsExactNumber(double& number) const {
    // The shortest text is written without an exponent at least between a thousandth and ten
    // thousand (and for zero, written "0"), and always reads back as the same number.
    double const size = std::fabs(number_);
    if (number_ != 0 && !(size >= 0.001 && size < 10000)) return false;
    number = number_ == 0 ? 0.0 : number_;
    return true;
}

// Rounded, not 0.5 added and truncated: that gives -1.0 as 0 and -3.0 as -2, so a number
// would answer differently once saved and read back as a whole number.
int32_t DoubleValue::AsLong() const { return value_numbers::ClampToLong(std::round(number_)); }

uint32_t DoubleValue::AsUnsignedLong() const {
    if (!(number_ > 0)) return 0;
    return value_numbers::ClampToUnsigned(std::round(number_));
}

bool DoubleValue::SameAs(Value const& other) const {
    if (!SameKind(other)) return false;
    // Bit for bit: -0 and 0 write differently, and every NaN answers "nan" alike.
    double const theirs = static_cast<DoubleValue const&>(other).number_;
    return std::memcmp(&theirs, &number_, sizeof number_) == 0;
}

int DoubleValue::compare(Value const* other) const {
    if (!other) return 1;
    return Order(number_, other->AsDouble());
}

}  // namespace plx
