/*
 * Checks that the locale expression answers the region code in force before the call and then puts
 * its argument in force, which shows in STime's long dates. The code is static state of STime,
 * shared by every caller, so each test first pins it with a DateSettings object. The calls go
 * through Action::Evaluate with a null node, since a locale needs no note to work on.
 */
#include "action/AALocale.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ExpressionTestSupport.h"
#include "foundation/DateSettings.h"
#include "foundation/STime.h"
#include "support/Stress.h"

namespace plx {
namespace {

std::string LocaleCall(std::string const& code) {
    MatchList context;
    return Action::Evaluate(static_cast<Node*>(nullptr), "locale(\"" + code + "\")", context,
                            false);
}

TEST(AALocaleTest, AnswersTheCodeInForceAndSetsTheNewOne) {
    test::DateSettings settings("America/New_York", "en_US");
    STime t(3, 5, 2024, 9, 7, 3);
    EXPECT_EQ(LocaleCall("de_DE"), "en_US");  // none set: the system's locale
    EXPECT_EQ(STime::GetRegionCode(), "de_DE");
    EXPECT_EQ(LocaleCall("fr_FR"), "de_DE");
    EXPECT_EQ(t.LongDateString(), "5 mars 2024");
    EXPECT_EQ(LocaleCall(""), "fr_FR");
    EXPECT_EQ(t.LongDateString(), "March 5, 2024");
}

TEST(AALocaleTest, WithoutAnArgumentChangesNothing) {
    test::DateSettings settings("America/New_York", "en_US");
    STime::SetRegionCode("de_DE");
    MatchList context;
    AALocale bare(nullptr);
    EXPECT_EQ(bare.Value(nullptr, context), "");
    EXPECT_EQ(STime::GetRegionCode(), "de_DE");
    EXPECT_EQ(bare.ResultType(nullptr, context), 0);
}

// Every code set is answered exactly once as the one before it: reading the old code and setting
// the new one cannot interleave with another call.
TEST(AALocaleTest, CallsOnSeveralThreadsHandTheCodeOnInOneChain) {
    test::DateSettings settings("America/New_York", "en_US");
    STime::SetRegionCode("start");
    constexpr int kThreads = 4;
    constexpr int kCalls = 50;
    // Sized before the threads start, so each thread appends to its own inner vector and the outer
    // one never moves.
    std::vector<std::vector<std::string>> answers(kThreads);
    test::OnThreads(kThreads, [&](int thread) {
        for (int i = 0; i < kCalls; ++i)
            answers[thread].push_back(
                LocaleCall("c" + std::to_string(thread) + "_" + std::to_string(i)));
    });
    // The code still in force at the end has been answered by no call, so it joins the answers
    // here, as "start" joins the codes set. Both lists then hold 4 * 50 + 1 = 201 entries, and
    // sorting removes the order in which the threads happened to run.
    std::vector<std::string> answered{STime::GetRegionCode()};
    std::vector<std::string> set{"start"};
    for (int thread = 0; thread < kThreads; ++thread) {
        answered.insert(answered.end(), answers[thread].begin(), answers[thread].end());
        for (int i = 0; i < kCalls; ++i)
            set.push_back("c" + std::to_string(thread) + "_" + std::to_string(i));
    }
    std::sort(answered.begin(), answered.end());
    std::sort(set.begin(), set.end());
    EXPECT_EQ(answered, set);
    STime::SetRegionCode("");
}

}  // namespace
}  // namespace plx
