#pragma once

// A duration: a signed number of seconds. ToString writes a text that FromString reads back (to
// the whole second): "05:07", "02:05:07", "1 day 00:00:01", "-3 days 04:05:06".

#include <string>

namespace plx {

class STimeInterval {
public:
    STimeInterval();
    explicit STimeInterval(double seconds);
    // The seconds that FromString(text) reads.
    explicit STimeInterval(const std::string& text);
    STimeInterval(const STimeInterval& other);
    STimeInterval& operator=(const STimeInterval& other);
    virtual ~STimeInterval();

    // Reads "90" (seconds), "1:30", "1:02:03", "2h30m15", "2h30", "3d", "3 days", "3 days 4"
    // (hours), "2 days 03:04:05", each also with a leading "-". A text without a number is 0.
    static STimeInterval FromString(const std::string& text);

    double Seconds() const { return seconds_; }
    double AsDays() const { return seconds_ / 86400.0; }
    double AsHours() const { return seconds_ / 3600.0; }
    double AsMinutes() const { return seconds_ / 60.0; }

    bool operator==(const STimeInterval& other) const { return seconds_ == other.seconds_; }
    bool operator!=(const STimeInterval& other) const { return seconds_ != other.seconds_; }

    // Rounded to the whole second (halves away from zero).
    std::string ToString() const;

private:
    double seconds_;
};

}  // namespace plx
