/*
 * Makes ICU formatters, a calendar and a locale on first use, keeps them under one lock, and reads
 * typed text as moments with them. The getters for these objects take mutex_, fill an empty slot
 * from CurrentLocaleLocked and hand out a shared pointer, while ResetLocked empties the slots
 * together. TryToConvert asks the translation cache first, then lets Try read the text with one
 * style pair after another, and caches the outcome. Try holds mutex_ (through GetFormatter) and
 * readMutex_ one after the other and makes its moment only when both are free again.
 */
#include "foundation/DateFormatterUtilities.h"

#include <atomic>

#include "platform/core/Ascii.h"
#include "platform/core/HostTimeZone.h"

#include <unicode/calendar.h>
#include <unicode/datefmt.h>
#include <unicode/parsepos.h>

#include <cstring>

namespace plx {

namespace {

// The two enumerations number their styles differently, so a cast would not do: kShort is 1 here,
// which is ICU's number for its long style. kNone and unknown values leave the part out.
icu::DateFormat::EStyle IcuStyle(unsigned long style) {
    switch (style) {
        case DateFormatterUtilities::kShort:
            return icu::DateFormat::kShort;
        case DateFormatterUtilities::kMedium:
            return icu::DateFormat::kMedium;
        case DateFormatterUtilities::kLong:
            return icu::DateFormat::kLong;
        default:
            return icu::DateFormat::kNone;
    }
}

std::shared_ptr<icu::DateFormat> MakeFormatter(unsigned long dateStyle, unsigned long timeStyle,
                                               const icu::Locale& locale) {
    // With neither part wanted there is nothing to format, so the pair gives null, which Try tests
    // for.
    if (dateStyle == DateFormatterUtilities::kNone && timeStyle == DateFormatterUtilities::kNone)
        return nullptr;
    return std::shared_ptr<icu::DateFormat>(
        icu::DateFormat::createDateTimeInstance(IcuStyle(dateStyle), IcuStyle(timeStyle), locale));
}

// Whether ICU has data for the locale's language, so that formats made for it are its own.
bool HasLocaleData(const icu::Locale& locale) {
    if (locale.isBogus() || std::strlen(locale.getLanguage()) == 0) return false;
    int32_t count = 0;
    const icu::Locale* available = icu::Locale::getAvailableLocales(count);
    for (int32_t i = 0; i < count; ++i) {
        // Only the language is compared, so a region that ICU does not list still passes: "de_US"
        // is accepted because German has data.
        if (std::strcmp(available[i].getLanguage(), locale.getLanguage()) == 0) return true;
    }
    return false;
}

}  // namespace

DateFormatterUtilities::DateTranslatorCache::~DateTranslatorCache() = default;

void DateFormatterUtilities::DateTranslatorCache::Add(const std::string& text, const STime& time) {
    // The size is tested before the insert: with 1001 entries held, the next Add leaves just its
    // own, even when its text was already among them.
    if (map_.size() >= kLimit) map_.clear();
    map_.insert_or_assign(text, time);
}

bool DateFormatterUtilities::DateTranslatorCache::Has(const std::string& text) const {
    return map_.count(text) != 0;
}

// A stored never and a missing text give the same answer here, which is why CachedString asks Has
// as well.
STime DateFormatterUtilities::DateTranslatorCache::Get(const std::string& text) const {
    auto found = map_.find(text);
    return found == map_.end() ? STime::Never() : found->second;
}

void DateFormatterUtilities::DateTranslatorCache::Clear() { map_.clear(); }

DateFormatterUtilities* DateFormatterUtilities::Get() {
    // Kept to the end of the process: moments may be formatted while statics are destroyed.
    static auto* instance = new DateFormatterUtilities();
    return instance;
}

// adoptDefault takes ownership of the zone, hence the release. The zone must be in place before
// the reset: a calendar made between the two would otherwise keep the old zone until the next
// reset.
void DateFormatterUtilities::LocaleHasChanged() {
    // ICU keeps the host's zone from its first use; the system's zone is read again here.
    icu::TimeZone::adoptDefault(platform::DetectHostTimeZone().release());
    Get()->Reset();
}

DateFormatterUtilities::DateFormatterUtilities() = default;
DateFormatterUtilities::~DateFormatterUtilities() = default;

void DateFormatterUtilities::Reset() {
    platform::MutexLock lock(mutex_);
    ResetLocked();
}

namespace {
// Atomic, so that Generation can read it without taking mutex_.
std::atomic<uint64_t> gGeneration{0};
}  // namespace

uint64_t DateFormatterUtilities::Generation() { return gGeneration.load(); }

void DateFormatterUtilities::ResetLocked() {
    // Whoever still holds an object keeps it alive; the next use makes new ones.
    ++gGeneration;
    shortFormatter_.reset();
    timeFormatter_.reset();
    shortDateFormatter_.reset();
    longDateFormatter_.reset();
    calendar_.reset();
    locale_.reset();
    formatters_.clear();
    // Readings depend on the locale and zone they were made with: "3/4/24" is 4 March in one
    // locale and 3 April in another, so they must go together with the formatters.
    translations_.Clear();
}

std::shared_ptr<icu::DateFormat> DateFormatterUtilities::Shared(Slot slot, unsigned long dateStyle,
                                                                unsigned long timeStyle) {
    platform::MutexLock lock(mutex_);
    std::shared_ptr<icu::DateFormat>& formatter = this->*slot;
    // Empty means not made since the last reset. If ICU makes none, the slot stays empty and the
    // next call tries again.
    if (!formatter) formatter = MakeFormatter(dateStyle, timeStyle, CurrentLocaleLocked());
    return formatter;
}

std::shared_ptr<icu::DateFormat> DateFormatterUtilities::ShortFormatter() {
    return Shared(&DateFormatterUtilities::shortFormatter_, kShort, kShort);
}

std::shared_ptr<icu::DateFormat> DateFormatterUtilities::TimeFormatter() {
    return Shared(&DateFormatterUtilities::timeFormatter_, kNone, kShort);
}

std::shared_ptr<icu::DateFormat> DateFormatterUtilities::ShortDateFormatter() {
    return Shared(&DateFormatterUtilities::shortDateFormatter_, kShort, kNone);
}

std::shared_ptr<icu::DateFormat> DateFormatterUtilities::LongDateFormatter() {
    return Shared(&DateFormatterUtilities::longDateFormatter_, kLong, kNone);
}

std::shared_ptr<icu::Calendar> DateFormatterUtilities::Calendar() {
    platform::MutexLock lock(mutex_);
    if (!calendar_) {
        UErrorCode status = U_ZERO_ERROR;
        // Made in the time zone that is the default now: Reset follows a change of zone.
        std::unique_ptr<icu::Calendar> calendar(
            icu::Calendar::createInstance(CurrentLocaleLocked(), status));
        // On failure calendar_ stays empty: the caller gets null, and the next call tries again.
        if (U_SUCCESS(status)) calendar_ = std::move(calendar);
    }
    return calendar_;
}

icu::Locale DateFormatterUtilities::CurrentLocale() {
    platform::MutexLock lock(mutex_);
    return CurrentLocaleLocked();
}

// The getters call this form because they already hold mutex_. The choice is kept until the next
// reset, also when the region code had no data and the system's locale stood in.
icu::Locale DateFormatterUtilities::CurrentLocaleLocked() {
    if (!locale_) {
        if (!regionCode_.empty()) {
            icu::Locale chosen(regionCode_.c_str());
            if (HasLocaleData(chosen)) locale_ = chosen;
        }
        if (!locale_) locale_ = icu::Locale::getDefault();
    }
    return *locale_;
}

std::string DateFormatterUtilities::RegionCode() {
    platform::MutexLock lock(mutex_);
    return regionCode_;
}

void DateFormatterUtilities::RegionCode(const std::string& code) {
    platform::MutexLock lock(mutex_);
    regionCode_ = code;
    // Done under the same lock as the store, so that no other thread can get a formatter of the
    // old locale once it can see the new code.
    ResetLocked();
}

std::string DateFormatterUtilities::ExchangeRegionCode(const std::string& code) {
    platform::MutexLock lock(mutex_);
    // Taken before the code is replaced. With none set, the answer is the system locale's name, so
    // handing it back later stores that name rather than an empty code.
    std::string before =
        regionCode_.empty() ? std::string(icu::Locale::getDefault().getName()) : regionCode_;
    regionCode_ = code;
    ResetLocked();
    return before;
}

std::shared_ptr<icu::DateFormat> DateFormatterUtilities::GetFormatter(unsigned long dateStyle,
                                                                      unsigned long timeStyle) {
    platform::MutexLock lock(mutex_);
    // The pair becomes one key: long date with short time is 3 * 100 + 1 = 301.
    long code = PartCode(static_cast<long>(dateStyle), static_cast<long>(timeStyle));
    std::shared_ptr<icu::DateFormat>& slot = formatters_[code];
    if (!slot) {
        slot = MakeFormatter(dateStyle, timeStyle, CurrentLocaleLocked());
    }
    return slot;
}

bool DateFormatterUtilities::IsCached(const std::string& text) {
    platform::MutexLock lock(mutex_);
    return translations_.Has(text);
}

STime DateFormatterUtilities::CachedValue(const std::string& text) {
    platform::MutexLock lock(mutex_);
    return translations_.Get(text);
}

void DateFormatterUtilities::AddToCache(const std::string& text, const STime& time) {
    platform::MutexLock lock(mutex_);
    translations_.Add(text, time);
}

// One lock covers both steps; with IsCached followed by CachedValue, a reset could empty the cache
// in between.
STime DateFormatterUtilities::CachedString(const std::string& text, bool& found) {
    platform::MutexLock lock(mutex_);
    found = translations_.Has(text);
    return found ? translations_.Get(text) : STime::Never();
}

std::size_t DateFormatterUtilities::CacheSize() {
    platform::MutexLock lock(mutex_);
    return translations_.Size();
}

STime DateFormatterUtilities::TryToConvert(const std::string& text, bool& converted) {
    STime cached = CachedString(text, converted);
    if (converted) return cached;
    // The order matters: the loop goes on after a hit, and a later pair overwrites the result of
    // an earlier one, so the medium date without a time has the last word.
    static constexpr unsigned long kPairs[][2] = {
        {kShort, kShort}, {kShort, kNone}, {kLong, kLong},     {kLong, kMedium},
        {kLong, kShort},  {kLong, kNone},  {kMedium, kMedium}, {kMedium, kNone},
    };
    STime result;
    for (const auto& pair : kPairs) {
        if (std::optional<STime> read = Try(text, pair[0], pair[1])) {
            converted = true;
            result = *read;
        }
    }
    if (converted) AddToCache(text, result);
    return result;
}

std::optional<STime> DateFormatterUtilities::Try(const std::string& text, unsigned long dateStyle,
                                                 unsigned long timeStyle) {
    std::shared_ptr<icu::DateFormat> formatter = GetFormatter(dateStyle, timeStyle);
    if (!formatter) return std::nullopt;
    icu::UnicodeString input = icu::UnicodeString::fromUTF8(text);
    std::optional<UDate> date;
    {
        platform::MutexLock lock(readMutex_);
        // Read into a strict copy of the formatter's calendar: out-of-range parts ("2/31/24")
        // are no date, while spacing and case stay forgiving.
        std::unique_ptr<icu::Calendar> calendar(formatter->getCalendar()->clone());
        if (!calendar) return std::nullopt;
        // Drops the fields the copied calendar brought along, so that parts the text does not give
        // are not filled from them.
        calendar->clear();
        calendar->setLenient(false);
        icu::ParsePosition position(0);
        formatter->parse(input, *calendar, position);
        UErrorCode status = U_ZERO_ERROR;
        // A strict calendar checks its fields only when the time is computed: "2/31/24" gets
        // through the parse and fails here.
        UDate read = calendar->getTime(status);
        if (U_SUCCESS(status) && position.getErrorIndex() < 0 && position.getIndex() > 0) {
            // The whole text must be the date; blanks may follow it.
            int32_t end = position.getIndex();
            // The range is tested before the cast, since cutting a character to one byte could
            // turn it into a blank: U+0120 would become 0x20.
            while (end < input.length() && input.charAt(end) < 0x80 &&
                   ascii::IsSpace(static_cast<char>(input.charAt(end))))
                ++end;
            if (end == input.length()) date = read;
        }
    }
    if (!date) return std::nullopt;
    STime time = STime::FromDate(*date);
    if (timeStyle != kNone) return time;
    // A date alone keeps the time of day at which it was read. The moment queue is entered here,
    // with no lock of ours held.
    STime now;
    // In a month-first locale, "3/3/24" read at 14:05:30 becomes 3 March 2024, 14:05:30.
    return time.SetTime(now.Hour(), now.Minute(), now.Second());
}

}  // namespace plx
