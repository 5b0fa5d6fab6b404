/*
 * Exports date codes from a small document whose clock and note times are fixed, so the expected
 * text can be written out literally. A table row names a note and a template text; the fixture
 * turns the name into a note pointer, and the test compares the whole exported string. A second
 * suite reuses the same notes but asks parsed elements for their numeric value. The fixed clock is
 * not held in the fixture, so set-up and tear-down must stay paired.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ExportTestSupport.h"
#include "export/ExportElement.h"
#include "foundation/DateSettings.h"
#include "foundation/STime.h"
#include "support/CaseName.h"

namespace plx::test::codesb {

struct DateCase {
    char const* label;
    char const* note;  // "" for no note
    char const* text;
    char const* expected;
};

// The clock stands at Sunday 10 March 2024, 12:00 UTC; a page created on 5 January 2020 08:30
// and last modified on 6 February 2021 09:15, a child whose creation date was never set.
class CodesDate : public ExportDocument, public ::testing::WithParamInterface<DateCase> {
protected:
    void SetUp() override {
        ExportDocument::SetUp();
        // The arguments run month, day, year, hour, minute, second: this one exports as 3/10/24.
        STime::SetNowForTesting(STime(3L, 10L, 2024L, 12L, 0L, 0L));
        page = Make("Page");
        child = Make("Child", page);
        Node* other = Make("Other");
        page->SetTime("Created", STime(1L, 5L, 2020L, 8L, 30L, 0L));
        child->SetTime("Created", STime::Never());
        other->SetTime("Created", STime(7L, 4L, 1999L, 0L, 0L, 0L));
        other->SetTime("Modified", STime(7L, 4L, 1999L, 0L, 0L, 0L));
        page->SetTime("Modified", STime(2L, 6L, 2021L, 9L, 15L, 0L));
    }
    void TearDown() override {
        ExportDocument::TearDown();
        // The fixed time was set through a static call and would outlast this test, so it is
        // cleared here.
        STime::SetNowForTesting(std::nullopt);
    }
    Node const* Note(std::string const& name) const {
        if (name.empty()) return nullptr;
        // Any name other than "Child" gives the page, so a row for a further note needs its own
        // branch here.
        return name == "Child" ? child : page;
    }

    DateSettings settings{"UTC", "en_US"};
    Node* page = nullptr;
    Node* child = nullptr;
};

TEST_P(CodesDate, Exports) {
    EXPECT_EQ(Export(GetParam().text, Note(GetParam().note)), GetParam().expected);
}

// The days rows compare elapsed hours, not calendar days, with the limit. From 7 March 11:00 to
// the fixed noon is 73 hours: within 7 days, but past 3 days (72 hours). A future date has a
// negative age, so it passes even the limit x, which counts as 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, CodesDate,
    ::testing::Values(
        DateCase{"today_short_date", "Page", "^today^", "3/10/24"},
        DateCase{"today_one_argument_is_the_format", "Page", "^today(y)^|^today(\"D/M0/y\")^",
                 "2024|10/03/2024"},
        DateCase{"today_second_argument_is_the_format", "Page", "^today(parent, M0-D)^", "03-10"},
        DateCase{"created_default_format", "Page", "^created^", "1/5/20"},
        DateCase{"created_one_argument_is_a_designator", "Page", "^created(y)^", "1/5/20"},
        DateCase{"created_with_format", "Page", "^created(, d M y)^", "5 Jan 2020"},
        DateCase{"created_of_another_note", "Page", "^created(/Other, y)^", "1999"},
        DateCase{"designator_naming_nothing_is_the_note", "Page",
                 "^created(/nowhere, y)^|^modified(/nowhere, y)^", "2020|2021"},
        DateCase{"created_never_is_1970", "Child", "^created^|^created(,y-M0-D h:mm)^",
                 "1/1/70|1970-01-01 00:00"},
        DateCase{"modified_and_lastmodified", "Page", "^modified(,y-M0-D h:mm)^|^lastmodified(,y)^",
                 "2021-02-06 09:15|2021"},
        DateCase{"without_a_note_nothing", "", "[^today^^created^^modified^^lastmodified(,y)^]",
                 "[]"},
        DateCase{"days_three_days_ago", "Page",
                 "^days(2024-03-07 11:00, 7)^|^days(2024-03-07 11:00, 3)^", " true | false "},
        DateCase{"days_twenty_hours_ago", "Page", "^days(2024-03-09 16:00, 1)^", " true "},
        DateCase{"days_thirty_hours_ago", "Page", "^days(2024-03-09 06:00, 1)^", " false "},
        DateCase{"days_future_any_positive_limit", "Page", "^days(2024-03-20, 1)^", " true "},
        DateCase{"days_limit_not_a_number_is_zero", "Page",
                 "^days(2024-03-09 16:00, x)^|^days(2024-03-12 13:00, x)^", " false | true "},
        DateCase{"days_date_from_a_code", "Page", "^days(^created^, 10000)^|^days(^created^,30)^",
                 " true | false "},
        DateCase{"days_needs_two_arguments", "Page", "^days(2024-03-09)^", " false "},
        DateCase{"days_as_a_test", "Page", "^if(^days(2024-03-09 16:00,1)^)Y^else^N^endif^", "Y"}),
    CaseName());

// A suite of its own for TEST_F, which supplies no parameter: GetParam() must not be called here.
class CodesDateNumbers : public CodesDate {};

TEST_F(CodesDateNumbers, AsNumberIsWholeSecondsAndZeroWithoutADate) {
    auto number = [](std::string const& text, Node const* note) {
        return ExportElement::FromString(text)->AsNumber(note, nullptr);
    };
    // Seconds since 1970 in UTC: 5 January 2020 is day 18266, and 18266 * 86400 + 30600 (08:30) =
    // 1578213000.
    EXPECT_EQ(number("^created^", page), 1578213000u);
    EXPECT_EQ(number("^modified^", page), 1612602900u);
    EXPECT_EQ(number("^today^", page), 1710072000u);
    EXPECT_EQ(number("^created^", child), 0u);
    EXPECT_EQ(number("^created^", nullptr), 0u);
}

}  // namespace plx::test::codesb
