#pragma once

// Sets the system's time zone ($TZ) and ICU's default locale for the length of a test and makes
// the shared date formatters read them, as a change of the system settings does; the old ones
// (and the system's region code) come back afterwards. The zone is never handed to ICU here:
// LocaleHasChanged reads it from $TZ, so later calls keep it.

#include "foundation/DateFormatterUtilities.h"
#include "foundation/STime.h"

#include <unicode/locid.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace plx::testing {

class DateSettings {
public:
    DateSettings(const char* zone, const char* locale)
        : savedZone_(Zone()),
          savedLocale_(icu::Locale::getDefault()),
          savedRegionCode_(STime::GetRegionCode()) {
        Use(zone, locale);
    }
    ~DateSettings() {
        SetZone(savedZone_);
        UErrorCode status = U_ZERO_ERROR;
        icu::Locale::setDefault(savedLocale_, status);
        STime::SetRegionCode(savedRegionCode_);
        DateFormatterUtilities::LocaleHasChanged();
    }
    DateSettings(const DateSettings&) = delete;
    DateSettings& operator=(const DateSettings&) = delete;

    static void Use(const char* zone, const char* locale) {
        SetZone(std::string(zone));
        UErrorCode status = U_ZERO_ERROR;
        icu::Locale::setDefault(icu::Locale(locale), status);
        STime::SetRegionCode("");
        DateFormatterUtilities::LocaleHasChanged();
    }

    // $TZ, or nothing when it is not set.
    static std::optional<std::string> Zone() {
        const char* zone = std::getenv("TZ");
        return zone ? std::optional<std::string>(zone) : std::nullopt;
    }
    static void SetZone(const std::optional<std::string>& zone) {
        if (zone)
            setenv("TZ", zone->c_str(), 1);
        else
            unsetenv("TZ");
    }

private:
    std::optional<std::string> savedZone_;
    icu::Locale savedLocale_;
    std::string savedRegionCode_;
};

}  // namespace plx::testing
