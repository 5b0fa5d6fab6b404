/*
 * Holds a moment that is either known from the start or worked out from an expression on first
 * use. Readers of the time go through Time(), which calls Resolve first, while AsString and
 * AsFormattedString show an expression without resolving it. The resolved time and the saved file
 * text are each published through an atomic, so later reads take no lock.
 */
#include "attributes/DateValue.h"

#include <cmath>
#include <cstring>
#include <memory>

#include "attributes/ValueNumbers.h"
#include "foundation/DateFormatterUtilities.h"

namespace plx {

DateValue::DateValue(STime const& time) : resolved_(true), time_(time) {}

DateValue::DateValue(double secondsSince1970) : DateValue(STime(secondsSince1970)) {}

// The saved text is an atomic pointer filled on first use (lock-free).
DateValue::~DateValue() { delete saved_.load(std::memory_order_acquire); }

// The int is unused and only marks this private constructor. The time stays never until Resolve
// replaces it.
DateValue::DateValue(std::string expression, int)
    : expression_(std::move(expression)), time_(STime::Never()) {}

ValueRef DateValue::ForExpression(std::string expression) {
    return ValueRef::Adopt(new DateValue(std::move(expression), 0));
}

void DateValue::Resolve() const {
    if (IsResolved()) return;
    std::call_once(resolveOnce_, [this] {
        time_ = Value::ForDate(expression_)->AsTime();
        // Stored after time_ is written: a thread that sees true through the acquire load in
        // IsResolved also sees the finished time.
        resolved_.store(true, std::memory_order_release);
    });
}

STime const& DateValue::Time() const {
    Resolve();
    return time_;
}

std::string DateValue::AsString() const {
    if (!expression_.empty()) return '"' + expression_ + '"';
    return time_.AsString();
}

std::string DateValue::AsFormattedString(std::string const& format) const {
    if (!expression_.empty()) return AsString();
    return time_.AsExportString(format);
}

std::string DateValue::AsXML() const {
    STime const& time = Time();
    if (time.IsNever()) return STime::never;
    uint64_t const generation = DateFormatterUtilities::Generation();
    if (SavedText const* saved = saved_.load(std::memory_order_acquire))
        return saved->generation == generation ? saved->text : time.ISO8601DateString();
    auto made = std::make_unique<SavedText>(SavedText{generation, time.ISO8601DateString()});
    // Copied first, since made gives up its text when the exchange succeeds.
    std::string text = made->text;
    SavedText const* none = nullptr;
    // Another thread may have made it first: its text is the same.
    if (saved_.compare_exchange_strong(none, made.get(), std::memory_order_acq_rel)) made.release();
    return text;
}

std::string DateValue::AsShortString() const { return Time().AsShortString(); }

std::string DateValue::AsExportString(std::string const& format, Hypertext*) const {
    return Time().AsExportString(format);
}

STime DateValue::AsTime() const { return Time(); }

int32_t DateValue::AsLong() const {
    // Half a second before 1970, -0.5, gives 0, and times beyond the int32 range are clamped.
    return value_numbers::ClampToLong(std::trunc(Time().SecondsSince1970()));
}

double DateValue::AsDouble() const { return Time().SecondsSince1970(); }

// Orders by the exact moment, so two times on one day can differ here and still be equal() to each
// other. Null sorts before any date.
int DateValue::compare(Value const* other) const {
    if (!other) return 1;
    STime const& mine = Time();
    STime const theirs = other->AsTime();
    if (mine == theirs) return 0;
    if (theirs.IsNever()) return -1;
    if (mine.IsNever()) return 1;
    if (mine > theirs) return 1;
    if (mine < theirs) return -1;
    return 0;
}

bool DateValue::SameAs(Value const& other) const {
    if (!SameKind(other)) return false;
    auto const& date = static_cast<DateValue const&>(other);
    // Checked before time_ is read directly, because an expression's time may not be resolved yet.
    if (!expression_.empty() || !date.expression_.empty()) return false;
    UDate const mine = time_.GetDate();
    UDate const theirs = date.time_.GetDate();
    return std::memcmp(&mine, &theirs, sizeof mine) == 0;
}

bool DateValue::equal(Value const* other) const {
    if (!other) return false;
    return Time().SameDayAs(other->AsTime());
}

}  // namespace plx
