#pragma once

// Fixes "now" for the length of a test, so that relative dates ("today", "Friday") are exact.

#include "foundation/STime.h"

namespace plx::test {

class FixedNow {
public:
    explicit FixedNow(const STime& now) { STime::SetNowForTesting(now); }
    ~FixedNow() { STime::SetNowForTesting(std::nullopt); }
    FixedNow(const FixedNow&) = delete;
    FixedNow& operator=(const FixedNow&) = delete;
};

}  // namespace plx::test
