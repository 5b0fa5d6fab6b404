/*
 * Checks the bit questions and operators that apply to an enum once it has opted in through
 * IsFlagSet. A table of cases puts the same set and wanted bits to Has and HasAny, so each row
 * shows where the two answers agree or part, and a last test covers building a set up and masking
 * bits out.
 */
#include "platform/core/FlagSet.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>

namespace plx::platform {
namespace {

enum class TestBits : std::uint8_t { kNone = 0, kA = 1, kB = 2, kC = 4 };

}  // namespace

// A specialization must stand in a namespace that encloses the primary template, so the unnamed
// namespace closes before it and reopens after.
template <>
struct IsFlagSet<TestBits> : std::true_type {};

namespace {

// Has asks for every wanted bit, HasAny for one of them.
struct FlagCase {
    char const* name;
    TestBits set;
    TestBits wanted;
    bool has;
    bool hasAny;
};

std::ostream& operator<<(std::ostream& out, FlagCase const& c) { return out << c.name; }

class FlagSetQuestions : public ::testing::TestWithParam<FlagCase> {};

TEST_P(FlagSetQuestions, Answer) {
    FlagCase const& c = GetParam();
    EXPECT_EQ(Has(c.set, c.wanted), c.has);
    EXPECT_EQ(HasAny(c.set, c.wanted), c.hasAny);
}

// PartOfTheWanted holds bits 3 and wants 5: bit 1 is shared, so HasAny is true, but bit 4 is
// missing, so Has is false. With nothing wanted, Has is true because no bit is missing.
INSTANTIATE_TEST_SUITE_P(
    Cases, FlagSetQuestions,
    ::testing::Values(FlagCase{"OneOfTwo", TestBits::kA | TestBits::kB, TestBits::kA, true, true},
                      FlagCase{"PartOfTheWanted", TestBits::kA | TestBits::kB,
                               TestBits::kA | TestBits::kC, false, true},
                      FlagCase{"NoneOfTheWanted", TestBits::kA, TestBits::kC, false, false},
                      FlagCase{"NothingWanted", TestBits::kA, TestBits::kNone, true, false},
                      FlagCase{"EmptySet", TestBits::kNone, TestBits::kB, false, false}),
    [](::testing::TestParamInfo<FlagCase> const& info) { return info.param.name; });

TEST(FlagSetOperators, AccumulateAndMaskOut) {
    TestBits set = TestBits::kNone;
    set |= TestBits::kA;
    set |= TestBits::kC;
    EXPECT_EQ(set, TestBits::kA | TestBits::kC);
    EXPECT_EQ(set & ~TestBits::kA, TestBits::kC) << "the complement masks the one bit out";
    EXPECT_FALSE(HasAny(~TestBits::kB, TestBits::kB));
    EXPECT_TRUE(Has(~TestBits::kB, TestBits::kA | TestBits::kC));
}

}  // namespace
}  // namespace plx::platform
