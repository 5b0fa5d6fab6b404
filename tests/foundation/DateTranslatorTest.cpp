/*
 * Feeds texts to DateTranslator and compares the outcome, reduced to one string, with an ISO 8601
 * time, "never" or "invalid". Zone, locale and the current moment are fixed, so relative forms
 * such as "tomorrow 9:00" have one right answer. Further tests run single translation steps
 * through a subclass, look at the shared cache and region code, and supply note attributes through
 * an installed reader. The zone, locale, cache and reader are shared by the whole process, so
 * fixtures restore them. The last test translates on several threads while the locale is being
 * reset.
 */
#include "foundation/DateTranslator.h"

#include "foundation/DateFormatterUtilities.h"
#include "foundation/DateSettings.h"
#include "foundation/FixedNow.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace plx {
namespace {

using testing::DateSettings;
using testing::FixedNow;

// Two different outcomes: an invalid text is no date at all, while a "never" text is valid and its
// time is the never value.
constexpr const char* kInvalid = "invalid";
constexpr const char* kNever = "never";

struct TranslationCase {
    const char* text;
    const char* expected;  // ISO 8601 in New York, kNever (valid, never) or kInvalid
};

std::ostream& operator<<(std::ostream& out, const TranslationCase& c) {
    return out << '"' << c.text << "\" -> " << c.expected;
}

// Now is Wednesday 6 March 2024, 10:20:30 in New York; clocks go forward on 10 March.
class DateTranslatorTest : public ::testing::Test {
protected:
    // The order of these two matters: the zone must be in place before the local time given to
    // now_ is turned into a moment, and members are destroyed in reverse, so the settings are put
    // back last.
    DateSettings settings_{"America/New_York", "en_US"};
    FixedNow now_{STime(3, 6, 2024, 10, 20, 30)};

    // Validity is asked first because an invalid translator may still hand out a time, which would
    // otherwise pass for a result.
    static std::string Outcome(DateTranslator& translator) {
        if (!translator.IsValid()) return kInvalid;
        STime time = translator.GetTime();
        return time.IsNever() ? kNever : time.ISO8601DateString();
    }
};

// Takes the parameter through WithParamInterface because the fixture already derives from Test;
// TestWithParam would bring in a second Test base.
class TranslationTest : public DateTranslatorTest,
                        public ::testing::WithParamInterface<TranslationCase> {};

TEST_P(TranslationTest, ReadsTheText) {
    DateTranslator translator(GetParam().text);
    EXPECT_EQ(Outcome(translator), GetParam().expected);
    // Asking again gives the same answer without translating again.
    EXPECT_EQ(Outcome(translator), GetParam().expected);
}

// A small number is a year and stands for its middle, 15 June; a large one counts seconds since
// 1970, so 1700000000 is 22:13:20 UTC, or 17:13:20 in New York. Twenty nines fit neither and give
// never, which is still valid. Text that merely begins with "never" counts as never too.
INSTANTIATE_TEST_SUITE_P(
    NeverAndNumbers, TranslationTest,
    ::testing::Values(TranslationCase{"never", kNever}, TranslationCase{"Never mind", kNever},
                      TranslationCase{"", kNever}, TranslationCase{"0", kNever},
                      TranslationCase{"2024", "2024-06-15T00:00:00-04:00"},
                      TranslationCase{"1700000000", "2023-11-14T17:13:20-05:00"},
                      TranslationCase{"99999999999999999999", kNever}));

// A date alone is midnight. A change moves the day and keeps the written time: 5 March 10:30 less
// one day is 4 March 10:30. Month 13 makes the whole text invalid.
INSTANTIATE_TEST_SUITE_P(
    Iso8601, TranslationTest,
    ::testing::Values(TranslationCase{"2024-03-05", "2024-03-05T00:00:00-05:00"},
                      // The zone is ignored: the numbers are local time.
                      TranslationCase{"2024-03-05T10:30:15Z", "2024-03-05T10:30:15-05:00"},
                      TranslationCase{"2024-03-05 10:30", "2024-03-05T10:30:00-05:00"},
                      TranslationCase{"2024-03-05T10:30:15+05:00", "2024-03-05T10:30:15-05:00"},
                      // A change after the date moves it; its number is no hour.
                      TranslationCase{"2024-03-05 +2 days", "2024-03-07T00:00:00-05:00"},
                      TranslationCase{"2024-03-05T10:30 -1 day", "2024-03-04T10:30:00-05:00"},
                      TranslationCase{"2024-13-05", kInvalid}));

// Days are counted on the calendar, not in spans of 24 hours: "today+1 week" is again 10:20:30,
// though the clocks go forward in between and the offset becomes -04:00. In "tomorrow 3 days" the
// amount needs no plus sign: the 7th and three days make the 10th.
INSTANTIATE_TEST_SUITE_P(
    TodayAndNeighbours, TranslationTest,
    ::testing::Values(TranslationCase{"today", "2024-03-06T10:20:30-05:00"},
                      TranslationCase{"Now", "2024-03-06T10:20:30-05:00"},
                      TranslationCase{"today +3 days", "2024-03-09T10:20:30-05:00"},
                      TranslationCase{"tomorrow 9:00", "2024-03-07T09:00:00-05:00"},
                      TranslationCase{"yesterday 5pm", "2024-03-05T17:00:00-05:00"},
                      TranslationCase{"Tomorrow at 10am", "2024-03-07T10:00:00-05:00"},
                      TranslationCase{"today+1 week", "2024-03-13T10:20:30-04:00"},
                      // An amount keeps the time of day; a time after it sets one.
                      TranslationCase{"tomorrow 3 days", "2024-03-10T10:20:30-04:00"},
                      TranslationCase{"today +2 days 9:15 am", "2024-03-08T09:15:00-05:00"},
                      // Longer words that begin like these are words of their own.
                      TranslationCase{"nowhere", kInvalid}, TranslationCase{"Todays", kInvalid}));

// A weekday alone keeps the current time of day, unlike a written date, which starts at midnight;
// a time after it replaces that. Thursday is one day ahead and Wednesday, being today, seven. Not
// every shortening is taken: "Thur" is read but "tues" is not.
INSTANTIATE_TEST_SUITE_P(
    Weekdays, TranslationTest,
    ::testing::Values(TranslationCase{"Friday", "2024-03-08T10:20:30-05:00"},
                      // Today's weekday is a week ahead.
                      TranslationCase{"Wednesday", "2024-03-13T10:20:30-04:00"},
                      TranslationCase{"Fri 5pm", "2024-03-08T17:00:00-05:00"},
                      TranslationCase{"mon", "2024-03-11T10:20:30-04:00"},
                      TranslationCase{"Mon.", "2024-03-11T10:20:30-04:00"},
                      TranslationCase{"M 9am", "2024-03-11T09:00:00-04:00"},
                      TranslationCase{"Thur", "2024-03-07T10:20:30-05:00"},
                      TranslationCase{"Tuesday at 10am", "2024-03-12T10:00:00-04:00"},
                      // A weekday before a written date names that date.
                      TranslationCase{"Tuesday, March 5, 2024", "2024-03-05T00:00:00-05:00"},
                      TranslationCase{"tues", kInvalid}));

// The size of the second number decides the form: "3/15" is a day of the current year, "3/2024"
// the first of a month. In this locale the month comes first, so "13/1/2024" has no valid month.
INSTANTIATE_TEST_SUITE_P(
    WrittenDates, TranslationTest,
    ::testing::Values(TranslationCase{"3/15", "2024-03-15T00:00:00-04:00"},
                      TranslationCase{"3/2024", "2024-03-01T00:00:00-05:00"},
                      TranslationCase{"13/1/2024", kInvalid},
                      TranslationCase{"March 2024", "2024-03-01T00:00:00-05:00"},
                      TranslationCase{"5 March 2024 10:30 pm", "2024-03-05T22:30:00-05:00"},
                      TranslationCase{"5 March 2024 +1 day", "2024-03-06T00:00:00-05:00"},
                      TranslationCase{"3/3/26 5pm", "2026-03-03T17:00:00-05:00"},
                      TranslationCase{"3rd of March", "2024-03-03T00:00:00-05:00"},
                      TranslationCase{"Dec 25", "2024-12-25T00:00:00-05:00"},
                      TranslationCase{"10:30", "2024-03-06T10:30:00-05:00"}));

// What the locale's formatters read keeps the time of day; a change after it still applies.
INSTANTIATE_TEST_SUITE_P(
    FormatterDates, TranslationTest,
    ::testing::Values(TranslationCase{"March 3, 2026", "2026-03-03T10:20:30-05:00"},
                      TranslationCase{"3/15/24", "2024-03-15T10:20:30-04:00"},
                      TranslationCase{"12/25/2024 +2 days", "2024-12-27T10:20:30-05:00"}));

// "3 days" is an amount with nothing to count from, and "May" a month without day or year. Numbers
// at the limit of a 32-bit int must be refused rather than wrap round into a plausible date.
INSTANTIATE_TEST_SUITE_P(
    NotDates, TranslationTest,
    ::testing::Values(TranslationCase{"hello", kInvalid}, TranslationCase{"#ff0000", kInvalid},
                      TranslationCase{"1,234.5", kInvalid}, TranslationCase{"May", kInvalid},
                      TranslationCase{"3 days", kInvalid}, TranslationCase{"a/b", kInvalid},
                      TranslationCase{"$", kInvalid}, TranslationCase{"-", kInvalid},
                      TranslationCase{"2147483647/2147483647/2147483647", kInvalid},
                      TranslationCase{"\xFF\xFE", kInvalid}));

// Outside text never crashes or hangs the translator; what it answers does not matter here.
TEST_F(DateTranslatorTest, HostileTextIsReadSafely) {
    // The texts press on different limits: digit runs no integer can hold, years at both ends of a
    // 32-bit int, amounts that overflow when added, very long names and runs of signs. The one
    // with leading zero bytes is built with its length, 9, because a plain literal would end at
    // the first of them.
    const std::string texts[] = {
        std::string(10000, '9'),
        "9999999999-12-31T99:99:99",
        "-2147483648-01-01",
        "2147483647 March 2147483647 23:59",
        "March 2147483647, 2147483647 99:99:99 pm",
        "99/99/99999999999",
        "today +2147483647 years",
        "Friday 99:99",
        "$Due" + std::string(5000, 'x') + "+999999999 weeks",
        std::string(5000, '+') + "1 day",
        std::string("\0\0March 3", 9),
        "\xF0\x9F\x98\x80 2024",
    };
    // The time is asked for and formatted even when the text is invalid, since that path must also
    // return. The test passes if the loop ends.
    for (const std::string& text : texts) {
        DateTranslator translator(text);
        translator.IsValid();
        translator.GetTime().ISO8601DateString();
    }
}

// Single steps, run on their own.
class OneStep : public DateTranslator {
public:
    // The step receives the OneStep itself, so a lambda can call one reading method on the
    // translator whose answer is then examined.
    OneStep(const std::string& text, std::function<void(OneStep&)> step)
        : DateTranslator(text), step_(std::move(step)) {}
    // Replaces the usual sequence of steps by a single one, after the scan whose flags the steps
    // may consult. translated_ is set before the step, so a further call returns valid_ at once
    // and the step runs a single time. What the step returns is dropped; its result shows in
    // valid_ and the time.
    bool DoTranslate() override {
        if (translated_) return valid_;
        translated_ = true;
        PreliminaryScan();
        step_(*this);
        return valid_;
    }

private:
    std::function<void(OneStep&)> step_;
};

TEST_F(DateTranslatorTest, StepsReadTheirFormsAsDescribed) {
    auto american = [](OneStep& t) { t.AmericanDate(); };
    auto monthFirst = [](OneStep& t) { t.MonthDayYear(); };
    auto numeric = [](OneStep& t) { t.NumericDate(); };
    // Midnight here, whereas the full translation of the same text keeps 10:20:30: there the
    // locale's formatters read it, and this step is not what answers.
    OneStep fullDate("3/15/24", american);
    EXPECT_EQ(Outcome(fullDate), "2024-03-15T00:00:00-04:00");
    OneStep thisYear("3/15", american);
    EXPECT_EQ(Outcome(thisYear), "2024-03-15T00:00:00-04:00");
    OneStep noMonth("13/1/2024", american);
    EXPECT_EQ(Outcome(noMonth), kInvalid);
    // Without a year the month-name reader takes 2000.
    OneStep march5("March 5", monthFirst);
    // The full translation puts "Dec 25" in the current year, so the 2000 seen here belongs to
    // this step alone.
    EXPECT_EQ(Outcome(march5), "2000-03-05T00:00:00-05:00");
    OneStep evening("March 5, 2024 10:30 pm", monthFirst);
    EXPECT_EQ(Outcome(evening), "2024-03-05T22:30:00-05:00");
    OneStep year("2024", numeric);
    EXPECT_EQ(Outcome(year), "2024-06-15T00:00:00-04:00");
    OneStep seconds("1700000000", numeric);
    EXPECT_EQ(Outcome(seconds), "2023-11-14T17:13:20-05:00");
}

// ISO years have a year 0, which is 1 BC, so -43 is 44 BC: 1 + 43 = 44, with era 0 for the years
// before the common era.
TEST_F(DateTranslatorTest, IsoYearsBeforeTheCommonEra) {
    DateTranslator translator("-0043-03-15");
    ASSERT_TRUE(translator.IsValid());
    STime::Components parts = translator.GetTime().GetComponents();
    EXPECT_EQ(parts.era, 0);
    EXPECT_EQ(parts.year, 44);
    EXPECT_EQ(parts.month, 3);
    EXPECT_EQ(parts.day, 15);
    DateTranslator shortYear("24-03-05");
    EXPECT_FALSE(shortYear.ISO8601());  // the third character is no digit
}

// The flags are set by PreliminaryScan, so it has to run before they are read.
TEST_F(DateTranslatorTest, ScanFlags) {
    DateTranslator colon("10:30 a/b");
    colon.PreliminaryScan();
    EXPECT_TRUE(colon.HasColon());
    EXPECT_TRUE(colon.HasSlash());
    EXPECT_FALSE(colon.IsNumber());
    // Empty text counts as a number, which fits its translation to never, as for "0". One leading
    // minus, one point and surrounding blanks are allowed.
    for (const char* number : {"", "-12.5", " 42 ", "1."}) {
        DateTranslator translator(number);
        translator.PreliminaryScan();
        EXPECT_TRUE(translator.IsNumber()) << number;
    }
    // A sign without digits, a second point, a minus inside and an exponent each make the text
    // something other than a number.
    for (const char* text : {"-", "1.2.3", "1-2", "1e5"}) {
        DateTranslator translator(text);
        translator.PreliminaryScan();
        EXPECT_FALSE(translator.IsNumber()) << text;
    }
}

// Weekdays and months are looked up from 0 and wrap round: weekday 7 is Sunday again, and month 14
// is 14 - 12 = 2, March. GetMonth answers from 1 instead, keeping 0 for a name it does not know,
// so its result must not be passed straight to MonthName.
TEST_F(DateTranslatorTest, LocaleNames) {
    DateTranslator translator("x");
    EXPECT_EQ(translator.LongWeekday(0), "Sunday");
    EXPECT_EQ(translator.LongWeekday(7), "Sunday");
    EXPECT_EQ(translator.Weekday(1), "Mon");
    EXPECT_EQ(translator.ShortWeekday(6), "S");
    EXPECT_EQ(translator.LongMonthName(0), "January");
    EXPECT_EQ(translator.MonthName(14), "Mar");
    EXPECT_EQ(translator.GetMonth("Mar"), 3);
    EXPECT_EQ(translator.GetMonth("December"), 12);
    EXPECT_EQ(translator.GetMonth("march"), 0);  // names compare exactly
    // Switches the locale in mid-test; the fixture's settings_ still holds the values saved at the
    // start and restores those. A new translator is made to read the German names.
    DateSettings::Use("America/New_York", "de_DE");
    DateTranslator german("x");
    EXPECT_EQ(german.LongWeekday(2), "Dienstag");
    DateTranslator dienstag("Dienstag");
    EXPECT_EQ(Outcome(dienstag), "2024-03-12T10:20:30-04:00");
}

// The two For functions differ on text that is no date: the translator's gives the current moment,
// STime's gives never. The moments can be compared exactly because the fixture holds the current
// time still.
TEST_F(DateTranslatorTest, ForGivesNowForNoDate) {
    EXPECT_EQ(DateTranslator::For("hello").GetDate(), STime().GetDate());
    EXPECT_EQ(DateTranslator::For("2024-03-05").GetDate(), STime(3, 5, 2024).GetDate());
    EXPECT_TRUE(STime::For("hello").IsNever());
    EXPECT_TRUE(STime::IsDate("Friday"));
    EXPECT_FALSE(STime::IsDate("2024"));  // plain numbers are values, not dates
    EXPECT_TRUE(STime::CanBeDate("2024"));
}

TEST_F(DateTranslatorTest, RegionCodeChoosesTheFormats) {
    DateTranslator::SetRegionCode("en_GB");
    EXPECT_EQ(DateTranslator::GetRegionCode(), "en_GB");
    EXPECT_EQ(std::string(DateTranslator::CurrentLocale().getName()), "en_GB");
    // Day first: the formatters read it, keeping the time of day.
    DateTranslator dayFirst("13/1/2024");
    EXPECT_EQ(Outcome(dayFirst), "2024-01-13T10:20:30-05:00");
    // A marker entry: whether it survives shows if setting the region code emptied the cache.
    DateFormatterUtilities::Get()->AddToCache("kept", STime(1, 1, 2020));
    DateTranslator::SetRegionCode("en_GB");  // unchanged: the cache stays
    EXPECT_TRUE(DateFormatterUtilities::Get()->IsCached("kept"));
    DateTranslator::SetRegionCode("0");  // the empty code
    EXPECT_EQ(DateTranslator::GetRegionCode(), "");
    EXPECT_FALSE(DateFormatterUtilities::Get()->IsCached("kept"));
    // The same text was a valid date under en_GB. An answer left over in the cache would be
    // returned here, which is why a change of region has to empty it.
    DateTranslator monthFirst("13/1/2024");
    EXPECT_EQ(Outcome(monthFirst), kInvalid);
}

TEST_F(DateTranslatorTest, FixedFormsAreCachedRelativeOnesAreNot) {
    // Empties the cache so that the size checked below counts this test's entries alone.
    DateFormatterUtilities::LocaleHasChanged();
    DateTranslator iso("2024-03-05T10:30");
    ASSERT_TRUE(iso.IsValid());
    EXPECT_TRUE(DateFormatterUtilities::Get()->IsCached("2024-03-05T10:30"));
    DateTranslator today("today");
    ASSERT_TRUE(today.IsValid());
    // Still one entry, the ISO text: "today" means another moment tomorrow, so its answer must not
    // be stored.
    EXPECT_EQ(DateFormatterUtilities::Get()->CacheSize(), 1u);
    // A cached text is answered from the cache.
    DateFormatterUtilities::Get()->AddToCache("2024-03-05T10:30", STime(1, 1, 2020));
    // The cached value was replaced by a date the text does not say, so getting 2020 back proves
    // that the text was not read again.
    DateTranslator again("2024-03-05T10:30");
    EXPECT_EQ(again.GetTime().GetDate(), STime(1, 1, 2020).GetDate());
}

// The note side: a reader of notes' attributes stands in for the note model.
class AttributeReferenceTest : public DateTranslatorTest {
protected:
    // The reader is set for the whole process and refers to locals of the test body, so it must be
    // gone before another test translates a reference.
    ~AttributeReferenceTest() override { DateTranslator::SetAttributeReader(nullptr); }
    // Only an address to compare: the storage is an int, so nothing may ever read a Node through
    // this pointer.
    Node* note_ = reinterpret_cast<Node*>(&noteStorage_);
    int noteStorage_ = 0;
};

TEST_F(AttributeReferenceTest, ReadsTheNotesDateAndMovesIt) {
    std::vector<std::string> asked;
    // Answering nothing for an unknown attribute gives a valid "never", as "$Start" shows below;
    // having no reader at all makes the text invalid instead.
    DateTranslator::SetAttributeReader(
        [&](Node* note, const std::string& name) -> std::optional<std::string> {
            EXPECT_EQ(note, note_);
            asked.push_back(name);
            if (name == "Due") return "2024-03-01";
            return std::nullopt;
        });
    DateTranslator due("$Due+1 week", note_);
    EXPECT_EQ(Outcome(due), "2024-03-08T00:00:00-05:00");
    DateTranslator spaced("$Due + 1 week", note_);
    EXPECT_EQ(Outcome(spaced), "2024-03-08T00:00:00-05:00");
    DateTranslator missing("$Start+1 day", note_);
    EXPECT_EQ(Outcome(missing), kNever);
    // Each translator asked once, although Outcome calls both IsValid and GetTime. The list is
    // checked before STime::For below, which asks for "Due" again.
    EXPECT_EQ(asked, (std::vector<std::string>{"Due", "Due", "Start"}));
    EXPECT_EQ(STime::For("$Due", note_).GetDate(), STime(3, 1, 2024).GetDate());
}

// No reader is installed and none is needed: without a note the reference stands for now, so 6
// March and a week give the 13th at the same time of day.
TEST_F(AttributeReferenceTest, WithoutANoteCountsFromNow) {
    DateTranslator due("$Due+1 week");
    EXPECT_EQ(Outcome(due), "2024-03-13T10:20:30-04:00");
}

TEST_F(AttributeReferenceTest, WithoutAReaderANotesReferenceIsNoDate) {
    DateTranslator due("$Due+1 week", note_);
    EXPECT_EQ(Outcome(due), kInvalid);
    EXPECT_TRUE(STime::For("$Due", note_).IsNever());
}

// Translations from several threads while the locale changes under them.
TEST(DateTranslatorThreads, TranslateWhileTheLocaleChanges) {
    DateSettings settings{"America/New_York", "en_US"};
    // The expected moments are worked out before any thread starts, while the locale is still
    // steady. The 0 marks a text whose time of day depends on when it is read, as the current time
    // is not fixed in this test.
    const std::map<std::string, double> fixed = {
        {"2024-03-05", STime(3, 5, 2024).GetDate()},
        {"5 March 2024 10:30 pm", STime(3, 5, 2024, 22, 30, 0).GetDate()},
        {"3/2024", STime(3, 1, 2024).GetDate()},
        {"March 3, 2026", 0},  // the formatters keep the time of day: only the day is checked
    };
    std::atomic<bool> stop{false};
    std::atomic<int> wrong{0};
    std::vector<std::thread> readers;
    for (int t = 0; t < 4; ++t) {
        // The lambda captures the map and the counter by reference, so the threads must be joined
        // before this scope ends.
        readers.emplace_back([&] {
            for (int i = 0; i < 40; ++i) {
                for (const auto& [text, date] : fixed) {
                    DateTranslator translator(text);
                    if (!translator.IsValid()) ++wrong;
                    STime time = translator.GetTime();
                    if (date != 0 && time.GetDate() != date) ++wrong;
                    if (date == 0 && !time.SameDayAs(STime(3, 3, 2026))) ++wrong;
                }
                DateTranslator today("tomorrow 5pm");
                // The hour is compared but not the day, which depends on when the test runs.
                if (!today.IsValid() || today.GetTime().Hour() != 17) ++wrong;
                if (STime::IsDate("hello")) ++wrong;
            }
        });
    }
    std::thread changer([&] {
        while (!stop) DateFormatterUtilities::LocaleHasChanged();
    });
    // The readers are joined first, so the locale keeps changing for as long as they work; then
    // the changer is told to stop and joined before settings puts the old zone and locale back.
    for (std::thread& reader : readers) reader.join();
    stop = true;
    changer.join();
    EXPECT_EQ(wrong, 0);
}

}  // namespace
}  // namespace plx
