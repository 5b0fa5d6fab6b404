/*
 * Evaluates numeric expressions of the language and compares the answers as text, so the way a
 * number is written is checked along with its value. Most rows run through one parameterized
 * fixture, which places two notes on a map and evaluates the row's expression for note A. The
 * remaining tests cover what rows cannot show: the root, hidden notes, no note, a missing
 * argument, and random draws, where range and variety are tested instead of exact values.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "ExpressionTestSupport.h"
#include "action/AANumFun.h"
#include "foundation/DateSettings.h"
#include "support/Stress.h"

namespace plx {
namespace {

struct MeasureCase {
    std::string expression;
    std::string value;
};

// GoogleTest finds this through the namespace of MeasureCase and prints the expression when a row
// fails.
void PrintTo(MeasureCase const& c, std::ostream* out) { *out << c.expression; }

// Two notes on the map of a container: A of 4 by 2 at (0, 0) and B of 4 by 2 at (3, 4).
class NumberFunctionValue : public test::ExpressionDocument,
                            public ::testing::WithParamInterface<MeasureCase> {
protected:
    void SetUp() override {
        ExpressionDocument::SetUp();
        map = Make("Map");
        a = Place("A", 0, 0);
        b = Place("B", 3, 4);
    }
    // Both notes have the same size, so their corners and their centres are the same (3, 4) apart,
    // and the distance rows hold whichever of the two is measured.
    Node* Place(std::string const& name, int x, int y) {
        Node* note = Make(name, map);
        note->Set("Xpos", std::to_string(x));
        note->Set("Ypos", std::to_string(y));
        note->Set("Width", "4");
        note->Set("Height", "2");
        return note;
    }
    // Built with the fixture, before SetUp runs, so notes are created and dates read under these
    // settings. The interval rows depend on the month coming first: 3/2 to 3/1 is one day.
    test::DateSettings settings{"UTC", "en_US"};
    Node* map = nullptr;
    Node* a = nullptr;
    Node* b = nullptr;
};

TEST_P(NumberFunctionValue, Is) { EXPECT_EQ(Evaluate(GetParam().expression, a), GetParam().value); }

// Six significant digits are written, so exp(20), 485165195.4, becomes 4.85165e+08. Halves round
// away from zero: 2.5 to 3 and -2.5 to -3. Text gives its leading number, "9 apples" being 9, and
// ceil of -0.5 keeps its sign as "-0".
INSTANTIATE_TEST_SUITE_P(
    OneArgument, NumberFunctionValue,
    ::testing::Values(MeasureCase{"abs(\"-3.5\")", "3.5"}, MeasureCase{"log(0)", "-inf"},
                      MeasureCase{"log(\"-1\")", "nan"}, MeasureCase{"log(1)", "0"},
                      MeasureCase{"sqrt(2)", "1.41421"}, MeasureCase{"sqrt(true)", "0"},
                      MeasureCase{"sqrt(\"9 apples\")", "3"}, MeasureCase{"sin(0)", "0"},
                      MeasureCase{"cos(0)", "1"}, MeasureCase{"tan(1)", "1.55741"},
                      MeasureCase{"atan(1)", "0.785398"}, MeasureCase{"exp(1)", "2.71828"},
                      MeasureCase{"exp(20)", "4.85165e+08"}, MeasureCase{"radians(180)", "3.14159"},
                      MeasureCase{"degrees(1)", "57.2958"}, MeasureCase{"round(2.5)", "3"},
                      MeasureCase{"round(\"-2.5\")", "-3"}, MeasureCase{"round(2.4999)", "2"},
                      MeasureCase{"floor(\"-0.5\")", "-1"}, MeasureCase{"floor(2.7)", "2"},
                      MeasureCase{"ceil(0.1)", "1"}, MeasureCase{"ceil(\"-0.5\")", "-0"},
                      MeasureCase{"abs(0.00001234)", "1.234e-05"}, MeasureCase{"abs(x)", "0"}));

// As an exponent true counts as 1, while sqrt(true) reads it as 0. A missing exponent answers 0,
// not the 1 that an exponent of zero would give.
INSTANTIATE_TEST_SUITE_P(Power, NumberFunctionValue,
                         ::testing::Values(MeasureCase{"pow(2, 10)", "1024"},
                                           MeasureCase{"pow(2, 0.5)", "1.41421"},
                                           MeasureCase{"pow(10, 7)", "1e+07"},
                                           MeasureCase{"pow(2, true)", "2"},
                                           MeasureCase{"pow(2)", "0"}));

INSTANTIATE_TEST_SUITE_P(Distance, NumberFunctionValue,
                         ::testing::Values(MeasureCase{"distance(A, B)", "5"},
                                           MeasureCase{"distance(B, A)", "5"},
                                           MeasureCase{"distance(A, A)", "0"},
                                           MeasureCase{"distance(A, Nowhere)", "0"},
                                           MeasureCase{"distance(A)", "0"}));

// The answer is the second date minus the first, with a single sign in front: 10:00 on 3/2 back to
// 09:59 on 3/1 is one day and one minute.
INSTANTIATE_TEST_SUITE_P(
    Interval, NumberFunctionValue,
    ::testing::Values(MeasureCase{"interval(\"3/1/2024 10:00\", \"3/1/2024 10:00\")", "00:00"},
                      MeasureCase{"interval(\"3/1/2024 10:00\", \"3/1/2024 12:05\")", "02:05:00"},
                      MeasureCase{"interval(\"3/2/2024 10:00\", \"3/1/2024 09:59\")",
                                  "-1 day 00:01:00"},
                      MeasureCase{"interval(\"3/1/2024 10:00\")", ""}));

// The lower bound belongs to the range and the upper does not, for numbers and texts. Fractions
// are dropped first: 12.7 and 12.9 both become 12, and 12 is not below 12. Equal dates still
// answer true.
INSTANTIATE_TEST_SUITE_P(
    Between, NumberFunctionValue,
    ::testing::Values(MeasureCase{"between(5, 1, 5)", ""}, MeasureCase{"between(1, 1, 5)", "true"},
                      MeasureCase{"between(12.7, 1, 12.9)", ""},
                      MeasureCase{"between(b, a, c)", "true"}, MeasureCase{"between(c, a, c)", ""},
                      MeasureCase{"between(a, a, c)", "true"},
                      MeasureCase{"between($Created, $Created, $Created)", "true"},
                      MeasureCase{"between(1, 2)", ""}));

// For the root, pow gives "0"; for a hidden note or none it gives the empty text.
TEST_F(NumberFunctionValue, PowAndBetweenAreNeutralForTheRootAndHiddenNotes) {
    EXPECT_EQ(Evaluate("pow(2, 10)", root), "0");
    EXPECT_EQ(Evaluate("between(b, a, c)", root), "");
    b->Hide(true);
    EXPECT_EQ(Evaluate("pow(2, 10)", b), "");
    EXPECT_EQ(Evaluate("between(b, a, c)", b), "");
    EXPECT_EQ(Evaluate("pow(2, 10)", nullptr), "");
}

TEST(NumberFunctionTest, AMissingArgumentGivesTheEmptyText) {
    MatchList context;
    EXPECT_EQ(AASqrt(nullptr).Value(nullptr, context), "");
    EXPECT_EQ(AARand(nullptr).Value(nullptr, context), "");
}

// 80 draws must give more than 40 different texts, which leaves room for chance repeats.
TEST(NumberFunctionTest, RandDrawsFromZeroToOneWhateverItsArgument) {
    std::set<std::string> seen;
    for (char const* text : {"rand(0)", "rand(100)", "rand(x)", "rand()"}) {
        for (int i = 0; i < 20; ++i) {
            std::string const value = Action::Evaluate(static_cast<Node*>(nullptr), text);
            double const x = AAValue::ReadDouble(value);
            EXPECT_GE(x, 0.0) << value;
            EXPECT_LE(x, 1.0) << value;
            seen.insert(value);
        }
    }
    EXPECT_GT(seen.size(), 40u);
}

// One generator for the process, drawn under a lock: draws on several threads at once.
TEST(NumberFunctionTest, RandMayBeDrawnOnSeveralThreads) {
    std::vector<std::set<double>> draws(4);
    // Each thread inserts into its own set in a vector sized beforehand, so the generator is the
    // one thing shared.
    test::OnThreads(4, [&](int thread) {
        for (int i = 0; i < 200; ++i) draws[thread].insert(AARand::Draw());
    });
    for (auto const& d : draws) {
        EXPECT_GT(d.size(), 190u);
        EXPECT_GE(*d.begin(), 0.0);
        EXPECT_LE(*d.rbegin(), 1.0);
    }
}

}  // namespace
}  // namespace plx
