// Arbitrary text read as a moment (STime::For, IsDate, CanBeDate, the translator's steps) and as
// a duration (STimeInterval), with a fixed time zone, locale and "now" so that runs repeat. A
// duration's text form must read back to the same number of seconds.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSettings.h"
#include "foundation/DateTranslator.h"
#include "foundation/STime.h"
#include "foundation/STimeInterval.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    plx::fuzz::UseFixedDates("America/New_York");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);

    plx::STime time = plx::STime::For(text);
    (void)time.AsString();
    // Documents store moments in the ISO form; it must read back to the same second, as far as
    // moments count whole milliseconds exactly (2^53 ms, some 285,000 years from 1970).
    std::string iso = time.ISO8601DateString();
    if (!time.IsNever() && std::fabs(time.SecondsSince1970()) < 9e12) {
        plx::STime back = plx::STime::For(iso);
        if (back.ISO8601DateString() != iso) __builtin_trap();
    }
    (void)time.RFC822DateString();
    (void)plx::STime::IsDate(text);
    (void)plx::STime::CanBeDate(text);

    // The translator's own steps, directly on this thread.
    plx::DateTranslator translator(text);
    (void)translator.GetTimeDirectly();

    plx::STimeInterval interval(text);
    double seconds = interval.Seconds();
    std::string written = interval.ToString();
    if (std::isfinite(seconds) && std::fabs(seconds) < 1e15) {
        plx::STimeInterval again(written);
        if (std::fabs(again.Seconds() - std::round(seconds)) > 0.5) __builtin_trap();
    }
    return 0;
}
