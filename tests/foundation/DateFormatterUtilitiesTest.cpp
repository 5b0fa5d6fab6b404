/*
 * Exercises the shared store of date formatters, its calendar and its cache of translated texts.
 * The fixture fixes zone and locale, and tests then change the locale or region code and look at
 * what the store hands out or still remembers. Reading text is checked for success, for failure
 * and for the effect of the cache on a second reading. The last test does all this work on several
 * threads while another keeps resetting the store.
 */
#include "foundation/DateFormatterUtilities.h"

#include "foundation/DateSettings.h"
#include "foundation/STime.h"
#include "support/Stress.h"

#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <string>
#include <thread>

namespace plx {
namespace {

using test::DateSettings;

class DateFormatterUtilitiesTest : public ::testing::Test {
protected:
    DateSettings settings_{"America/New_York", "en_US"};
    // Bound once and used across locale changes: the store stays the same object while its
    // contents are replaced. Building settings_ first has already reset it.
    DateFormatterUtilities& cache_ = *DateFormatterUtilities::Get();
};

TEST_F(DateFormatterUtilitiesTest, LocaleChangeMakesEverythingAfresh) {
    auto formatter = cache_.ShortFormatter();
    auto calendar = cache_.Calendar();
    ASSERT_TRUE(formatter && calendar);
    EXPECT_EQ(cache_.ShortFormatter(), formatter);
    EXPECT_EQ(cache_.GetFormatter(1, 0), cache_.GetFormatter(1, 0));
    cache_.AddToCache("someday", STime(3, 5, 2024));
    DateFormatterUtilities::LocaleHasChanged();
    EXPECT_NE(cache_.ShortFormatter(), formatter);
    EXPECT_NE(cache_.Calendar(), calendar);
    EXPECT_FALSE(cache_.IsCached("someday"));
    EXPECT_EQ(DateFormatterUtilities::PartCode(3, 2), 302);
}

TEST_F(DateFormatterUtilitiesTest, TranslationCacheIsEmptiedWholeWhenFull) {
    STime first(3, 5, 2024);
    STime second(4, 6, 2025);
    cache_.AddToCache("again", first);
    cache_.AddToCache("again", second);
    EXPECT_EQ(cache_.CachedValue("again").GetDate(), second.GetDate());
    // The loop watches the size rather than i because "again" already takes one place. At the
    // limit nothing has been dropped yet; the next new text empties the cache and is then its
    // single entry.
    for (int i = 0; cache_.CacheSize() < DateFormatterUtilities::DateTranslatorCache::kLimit; ++i)
        cache_.AddToCache("text " + std::to_string(i), first);
    EXPECT_TRUE(cache_.IsCached("again"));
    cache_.AddToCache("one more", second);
    EXPECT_EQ(cache_.CacheSize(), 1u);
    EXPECT_TRUE(cache_.IsCached("one more"));
    EXPECT_FALSE(cache_.IsCached("again"));

    // Starts as true so that the false expected below must have been written by CachedString.
    bool found = true;
    EXPECT_TRUE(cache_.CachedString("unknown", found).IsNever());
    EXPECT_FALSE(found);
    EXPECT_EQ(cache_.CachedString("one more", found).GetDate(), second.GetDate());
    EXPECT_TRUE(found);
}

TEST_F(DateFormatterUtilitiesTest, ReadsTextWithTheFormatters) {
    bool converted = false;
    STime read = cache_.TryToConvert("March 5, 2024 at 9:07 PM", converted);
    EXPECT_TRUE(converted);
    EXPECT_EQ(read.ISO8601DateString(), "2024-03-05T21:07:00-05:00");

    // A failed reading answers with the current moment, so callers must look at converted and not
    // at the time. The failure is not cached either.
    STime nothing = cache_.TryToConvert("not a date", converted);
    EXPECT_FALSE(converted);
    EXPECT_LT(std::abs(nothing.SecondsAgo()), 60.0);  // now
    EXPECT_FALSE(cache_.IsCached("not a date"));

    cache_.TryToConvert("2/31/24", converted);
    EXPECT_FALSE(converted) << "no 31 February";
    cache_.TryToConvert("3/5/24 tomorrow", converted);
    EXPECT_FALSE(converted) << "the whole text must be the date";
}

TEST_F(DateFormatterUtilitiesTest, DateOnlyTextKeepsTheTimeOfDayOfItsFirstReading) {
    bool converted = false;
    STime before;
    STime read = cache_.TryToConvert("3/5/24", converted);
    ASSERT_TRUE(converted);
    EXPECT_EQ(read.ISO8601DateString().substr(0, 10), "2024-03-05");
    // The date has no time of its own, so the reading takes the current one. As before was made
    // earlier, its seconds since midnight are a lower bound; the added 1 is slack for rounding.
    EXPECT_GE(read.Hour() * 3600 + read.Minute() * 60 + read.Second() + 1,
              before.Hour() * 3600 + before.Minute() * 60 + before.Second());
    EXPECT_TRUE(cache_.IsCached("3/5/24"));
    // A fresh reading would take a later time of day; an equal moment shows that the cache
    // answered.
    STime again = cache_.TryToConvert("3/5/24", converted);
    EXPECT_TRUE(converted);
    EXPECT_EQ(again.GetDate(), read.GetDate());
}

TEST_F(DateFormatterUtilitiesTest, RegionCodeChoosesTheLocale) {
    cache_.RegionCode("fr_FR");
    EXPECT_EQ(std::string(cache_.CurrentLocale().getName()), "fr_FR");
    EXPECT_EQ(STime(3, 5, 2024, 9, 7, 3).AsShortString(), "05/03/2024 09:07");
    // The code is kept and reported as given even though it names no locale; the locale in use
    // falls back to the default en_US set by the fixture.
    cache_.RegionCode("zz_ZZ");  // names no locale: the system's
    EXPECT_EQ(std::string(cache_.CurrentLocale().getName()), "en_US");
    EXPECT_EQ(cache_.RegionCode(), "zz_ZZ");
    cache_.RegionCode("");
    EXPECT_EQ(std::string(cache_.CurrentLocale().getName()), "en_US");
}

// Formatting, reading and calendar work from several threads while the locale keeps changing:
// nothing may deadlock, race or hand out a formatter that is freed under its user.
TEST_F(DateFormatterUtilitiesTest, FormatsAndReadsFromManyThreadsWhileTheLocaleChanges) {
    constexpr int kWorkers = 4;
    constexpr int kRounds = 40;
    // Workers count failures here, and the total is judged once at the end on the main thread.
    std::atomic<int> failures{0};
    test::Background changer(1, [](int) {
        DateFormatterUtilities::LocaleHasChanged();
        std::this_thread::yield();
    });
    test::OnThreads(kWorkers, [&](int w) {
        STime t(3, 5, 2024, 9, 7, 3);
        for (int i = 0; i < kRounds; ++i) {
            if (t.ISO8601DateString() != "2024-03-05T09:07:03-05:00") ++failures;
            if (t.AsShortString().empty() || t.LocalWeekdayLong().empty()) ++failures;
            if (t.Add("+1").Day() != 6) ++failures;
            bool converted = false;
            std::string text = w % 2 ? "3/5/24" : "March 5, 2024 at 9:07 PM";
            STime read = DateFormatterUtilities::Get()->TryToConvert(text, converted);
            // Only the month is compared, since "3/5/24" takes its time of day from the moment it
            // is read.
            if (!converted || read.Month() != 3) ++failures;
        }
    });
    // The locale must stop changing before the fixture puts the old zone and locale back.
    changer.Stop();
    EXPECT_EQ(failures, 0);
}

}  // namespace
}  // namespace plx
