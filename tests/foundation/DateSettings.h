#pragma once

// Sets ICU's default time zone and locale for the length of a test and makes the shared date
// formatters read them; the old ones (and the system's region code) come back afterwards.

#include "foundation/DateFormatterUtilities.h"
#include "foundation/STime.h"

#include <unicode/locid.h>
#include <unicode/timezone.h>

#include <memory>
#include <string>

namespace plx::test {

class DateSettings {
public:
    DateSettings(const char* zone, const char* locale)
        : savedZone_(icu::TimeZone::createDefault()),
          savedLocale_(icu::Locale::getDefault()),
          savedRegionCode_(STime::GetRegionCode()) {
        Use(zone, locale);
    }
    ~DateSettings() {
        icu::TimeZone::adoptDefault(savedZone_.release());
        UErrorCode status = U_ZERO_ERROR;
        icu::Locale::setDefault(savedLocale_, status);
        STime::SetRegionCode(savedRegionCode_);
        DateFormatterUtilities::LocaleHasChanged();
    }
    DateSettings(const DateSettings&) = delete;
    DateSettings& operator=(const DateSettings&) = delete;

    static void Use(const char* zone, const char* locale) {
        icu::TimeZone::adoptDefault(
            icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(zone)));
        UErrorCode status = U_ZERO_ERROR;
        icu::Locale::setDefault(icu::Locale(locale), status);
        STime::SetRegionCode("");
        DateFormatterUtilities::LocaleHasChanged();
    }

private:
    std::unique_ptr<icu::TimeZone> savedZone_;
    icu::Locale savedLocale_;
    std::string savedRegionCode_;
};

}  // namespace plx::test
