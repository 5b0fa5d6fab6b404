#include "action/AALocale.h"

#include "foundation/DateSettings.h"
#include "foundation/STime.h"

#include <gtest/gtest.h>

namespace plx {
namespace {

TEST(AALocaleTest, AnswersTheCodeInForceAndSetsTheNewOne) {
    test::DateSettings settings("America/New_York", "en_US");
    STime t(3, 5, 2024, 9, 7, 3);
    EXPECT_EQ(AALocale::RegionCodeInForce(), "en_US");
    EXPECT_EQ(AALocale::Apply("fr_FR"), "en_US");
    EXPECT_EQ(STime::GetRegionCode(), "fr_FR");
    EXPECT_EQ(t.LongDateString(), "5 mars 2024");
    EXPECT_EQ(AALocale::Apply(""), "fr_FR");
    EXPECT_EQ(t.LongDateString(), "March 5, 2024");
}

}  // namespace
}  // namespace plx
