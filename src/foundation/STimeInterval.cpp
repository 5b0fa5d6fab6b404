/*
 * Converts between a signed count of seconds and its text. FromString reads numbers from left to
 * right and lets the characters between them decide their units; the text constructor goes through
 * it. ToString splits the rounded absolute value into days, hours, minutes and seconds.
 */
#include "foundation/STimeInterval.h"

#include "foundation/TextStream.h"
#include "platform/core/Ascii.h"
#include "platform/core/NumberText.h"

#include <cmath>
#include <cstdint>

namespace plx {

namespace {

std::string TwoDigits(long long value) {
    std::string digits = number_text::FormatInt(value);
    return digits.size() < 2 ? "0" + digits : digits;
}

}  // namespace

STimeInterval::STimeInterval() : seconds_(0.0) {}
STimeInterval::STimeInterval(double seconds) : seconds_(seconds) {}
STimeInterval::STimeInterval(const std::string& text) : seconds_(FromString(text).seconds_) {}
STimeInterval::STimeInterval(const STimeInterval& other) = default;
STimeInterval& STimeInterval::operator=(const STimeInterval& other) = default;
STimeInterval::~STimeInterval() = default;

STimeInterval STimeInterval::FromString(const std::string& text) {
    // Products of typed numbers may leave the 64-bit range: count in doubles.
    double days = 0, hours = 0, minutes = 0, seconds = 0, sign = 1;
    TextStream in(text);
    // The sign is taken off first and applied to the whole total, so "-1:30" is -90 and not -60 +
    // 30.
    if (!text.empty() && text[0] == '-') {
        in.ReadRawChar();
        sign = -1;
    }
    // The first number waits in hours until the character after it settles its unit: "90" returns
    // as seconds, "3d" moves to days.
    hours = static_cast<double>(in.ReadInteger());
    char first = in.ReadChar();
    if (first == 'd') {
        days = hours;
        hours = 0;
        // Skip the rest of the unit word up to the next number.
        for (char c = in.ReadChar(); c != 0; c = in.ReadChar()) {
            if (ascii::IsDigit(c)) {
                // The digit belongs to the next number, so ReadInteger must see it again.
                in.PutBack();
                break;
            }
        }
        hours = static_cast<double>(in.ReadInteger());
        first = in.ReadChar();
        if (first == 0) return STimeInterval((days * 86400 + hours * 3600) * sign);
    }
    if (first == 0) return STimeInterval(hours * sign);
    if (first == 'h') {
        minutes = static_cast<double>(in.ReadInteger());
        // Without the "m" seconds stay 0: "2h30" is 9000.
        if (in.ReadChar() == 'm') seconds = static_cast<double>(in.ReadInteger());
    } else {
        minutes = static_cast<double>(in.ReadInteger());
        char second = in.ReadChar();
        seconds = static_cast<double>(in.ReadInteger());
        if (second == 0) {
            // Two numbers are minutes and seconds.
            seconds = minutes;
            // "1:30" was read as hours 1, minutes 30; shifted down it gives 90 seconds.
            minutes = hours;
            hours = 0;
        }
    }
    return STimeInterval((days * 86400 + seconds + minutes * 60 + hours * 3600) * sign);
}

std::string STimeInterval::ToString() const {
    // Beyond this the whole seconds no longer fit a 64-bit count.
    constexpr double kLimit = 9.0e18;
    // NaN becomes 0, because converting it to an integer is undefined.
    double rounded = std::isnan(seconds_) ? 0.0 : std::round(seconds_);
    if (rounded > kLimit) rounded = kLimit;
    if (rounded < -kLimit) rounded = -kLimit;
    long long value = static_cast<long long>(rounded);
    std::string sign;
    if (value < 0) {
        sign = "-";
        value = -value;
    }
    long long days = value / 86400;
    long long rest = value - days * 86400;
    long long hours = rest / 3600;
    long long minutes = rest % 3600 / 60;
    long long seconds = rest % 60;
    if (value < 86400) {
        // Two fields are safe to read back only as minutes and seconds, so 7507 needs three:
        // "02:05:07".
        if (hours == 0) return sign + TwoDigits(minutes) + ":" + TwoDigits(seconds);
        return sign + TwoDigits(hours) + ":" + TwoDigits(minutes) + ":" + TwoDigits(seconds);
    }
    // From a day on, zero hours are written too: 86401 is "1 day 00:00:01".
    return sign + number_text::FormatInt(days) + (value >= 172800 ? " days " : " day ") +
           TwoDigits(hours) + ":" + TwoDigits(minutes) + ":" + TwoDigits(seconds);
}

}  // namespace plx
