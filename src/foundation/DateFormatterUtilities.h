#pragma once

// The process-wide cache of date formatters, the calendar, the locale and the region code, and
// of typed texts already read as moments. Everything cached is made on first use and dropped by
// Reset (LocaleHasChanged when the system's locale or time zone changed; a new region code), to
// be made afresh, with the locale and time zone then in force, on next use.
//
// Threads: every member may be called from any thread. One lock guards the members; it is held
// only for short work on them and never while dispatching to the moment queue
// (STime::WorkQueue()), so moment operations may use this cache from that queue. The objects
// handed out stay alive while their user holds them, also across a Reset. ICU formatters and
// calendars are not safe to share between threads: the four shared formatters and Calendar()
// are for blocks on the moment queue only; the reading formatters of GetFormatter are used by
// Try, one reading at a time.

#include "foundation/STime.h"
#include "platform/core/Mutex.h"

#include <unicode/locid.h>

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace plx {

class DateFormatterUtilities {
public:
    // Formatter styles.
    enum Style : unsigned long { kNone = 0, kShort = 1, kMedium = 2, kLong = 3 };

    // Texts already read as moments; emptied whole when it would grow past 1001 entries.
    class DateTranslatorCache {
    public:
        static constexpr std::size_t kLimit = 1001;
        virtual ~DateTranslatorCache();
        virtual void Add(const std::string& text, const STime& time);
        virtual bool Has(const std::string& text) const;
        virtual STime Get(const std::string& text) const;  // never when missing
        virtual void Clear();
        std::size_t Size() const { return map_.size(); }

    private:
        std::map<std::string, STime> map_;
    };

    // The single instance, made on first use and kept until the process ends.
    static DateFormatterUtilities* Get();
    // Called by the application when the system's locale or time zone changed: makes the
    // system's zone, read afresh, ICU's default zone and resets.
    static void LocaleHasChanged();

    virtual ~DateFormatterUtilities();
    // Drops the formatters, the calendar, the locale and the translation cache; the region code
    // stays.
    virtual void Reset();
    // Rises with every Reset: formatters kept elsewhere (per thread) are made afresh when it has
    // changed since they were made.
    static uint64_t Generation();

    std::shared_ptr<icu::DateFormat> ShortFormatter();      // short date, short time
    std::shared_ptr<icu::DateFormat> TimeFormatter();       // short time
    std::shared_ptr<icu::DateFormat> ShortDateFormatter();  // short date
    std::shared_ptr<icu::DateFormat> LongDateFormatter();   // long date
    // The calendar of the current locale in the system's time zone.
    std::shared_ptr<icu::Calendar> Calendar();
    // The locale named by the region code, or the system's locale when the code is empty or
    // names no locale.
    icu::Locale CurrentLocale();

    std::string RegionCode();
    // Stores the code and resets.
    void RegionCode(const std::string& code);
    // Answers the code in force (the system locale's identifier when none is set) and stores the
    // given one, as one step: two callers cannot both read the same old code.
    std::string ExchangeRegionCode(const std::string& code);

    static long PartCode(long dateStyle, long timeStyle) { return dateStyle * 100 + timeStyle; }
    // The reading formatter for the style pair, made on first use.
    std::shared_ptr<icu::DateFormat> GetFormatter(unsigned long dateStyle, unsigned long timeStyle);

    bool IsCached(const std::string& text);
    STime CachedValue(const std::string& text);
    void AddToCache(const std::string& text, const STime& time);
    // The cached moment, found true; or never, found false.
    STime CachedString(const std::string& text, bool& found);
    std::size_t CacheSize();

    // Reads the text with the reading formatters of several style pairs (the last that reads it
    // decides) and caches what was read; now, converted false, when none reads it. Must not be
    // called from a block on the moment queue.
    STime TryToConvert(const std::string& text, bool& converted);
    // One reading formatter's moment of the whole text; a date-only reading keeps the current
    // time of day. Must not be called from a block on the moment queue.
    std::optional<STime> Try(const std::string& text, unsigned long dateStyle,
                             unsigned long timeStyle);

private:
    DateFormatterUtilities();
    // The slot is named, not passed by reference, so that it is only touched under the lock.
    using Slot = std::shared_ptr<icu::DateFormat> DateFormatterUtilities::*;
    std::shared_ptr<icu::DateFormat> Shared(Slot slot, unsigned long dateStyle,
                                            unsigned long timeStyle);
    icu::Locale CurrentLocaleLocked() PLX_REQUIRES(mutex_);
    void ResetLocked() PLX_REQUIRES(mutex_);

    // Both are leaves of the lock order: each is held around its own work only, calling no code
    // that takes another of the program's locks.
    platform::Mutex mutex_{platform::LockRank::kLeaf, "DateFormatterUtilities"};
    // Held while a reading formatter reads; never together with mutex_.
    platform::Mutex readMutex_{platform::LockRank::kLeaf, "DateFormatterUtilities reading"};
    DateTranslatorCache translations_ PLX_GUARDED_BY(mutex_);
    std::shared_ptr<icu::DateFormat> shortFormatter_ PLX_GUARDED_BY(mutex_);
    std::shared_ptr<icu::DateFormat> timeFormatter_ PLX_GUARDED_BY(mutex_);
    std::shared_ptr<icu::DateFormat> shortDateFormatter_ PLX_GUARDED_BY(mutex_);
    std::shared_ptr<icu::DateFormat> longDateFormatter_ PLX_GUARDED_BY(mutex_);
    std::shared_ptr<icu::Calendar> calendar_ PLX_GUARDED_BY(mutex_);
    std::optional<icu::Locale> locale_ PLX_GUARDED_BY(mutex_);
    std::string regionCode_ PLX_GUARDED_BY(mutex_);
    std::map<long, std::shared_ptr<icu::DateFormat>> formatters_ PLX_GUARDED_BY(mutex_);
};

}  // namespace plx
