// Random sequences of every kind of undoable edit on a small document: undoing every step gives
// back the document file of each earlier state, byte for byte, and redoing every step the file
// after it, twice over. A failing sequence is shrunk to the steps it needs and printed.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "support/EditSequences.h"
#include "support/HangAlarm.h"

namespace plx::test {
namespace {

constexpr uint32_t kSeedsPerBlock = 25;
constexpr std::size_t kStepsPerSequence = 18;

std::string Failure(std::vector<EditStep> const& steps, std::vector<std::string>* log) {
    EditSequence sequence;
    return sequence.Run(steps, log);
}

// Each row runs a block of seeds.
class UndoSequenceTest : public ::testing::TestWithParam<uint32_t> {};

TEST_P(UndoSequenceTest, UndoAndRedoGiveBackEveryStatesFile) {
    for (uint32_t seed = GetParam() * kSeedsPerBlock + 1; seed <= (GetParam() + 1) * kSeedsPerBlock;
         ++seed) {
        // A block of sequences takes minutes on a loaded machine without being hung: each
        // sequence gets the alarm, as the search by hand below gives it.
        TakesUpTo(std::chrono::seconds(300));
        std::vector<EditStep> const steps = StepsFromSeed(seed, kStepsPerSequence);
        if (Failure(steps, nullptr).empty()) continue;
        std::vector<EditStep> const fewest = Shrink(steps, [](std::vector<EditStep> const& some) {
            return !Failure(some, nullptr).empty();
        });
        std::vector<std::string> log;
        std::string const failure = Failure(fewest, &log);
        ADD_FAILURE() << "seed " << seed << ": " << failure << "after the steps\n"
                      << Describe(fewest, log);
        return;
    }
}

// Seeds beyond the fixed blocks, for a search by hand: PLX_UNDO_SEEDS="first:count" runs that
// many sequences from the first seed on, and reports every one that fails, shrunk.
TEST(UndoFreshSeedsTest, UndoAndRedoGiveBackEveryStatesFile) {
    char const* range = std::getenv("PLX_UNDO_SEEDS");
    if (!range) GTEST_SKIP() << "set PLX_UNDO_SEEDS=first:count";
    std::string const text = range;
    std::size_t const colon = text.find(':');
    uint32_t const first = uint32_t(std::strtoul(text.c_str(), nullptr, 10));
    uint32_t const count = colon == std::string::npos
                               ? 1
                               : uint32_t(std::strtoul(text.c_str() + colon + 1, nullptr, 10));
    uint32_t failed = 0;
    for (uint32_t seed = first; seed < first + count; ++seed) {
        // The run as a whole takes as long as it was asked to: each sequence gets the alarm.
        TakesUpTo(std::chrono::seconds(300));
        std::vector<EditStep> const steps = StepsFromSeed(seed, kStepsPerSequence);
        if (Failure(steps, nullptr).empty()) continue;
        ++failed;
        std::vector<EditStep> const fewest = Shrink(steps, [](std::vector<EditStep> const& some) {
            return !Failure(some, nullptr).empty();
        });
        std::vector<std::string> log;
        std::string const failure = Failure(fewest, &log);
        ADD_FAILURE() << "seed " << seed << ": " << failure << "after the steps\n"
                      << Describe(fewest, log);
    }
    RecordProperty("failed", int(failed));
    std::printf("%u of %u sequences failed\n", failed, count);
}

INSTANTIATE_TEST_SUITE_P(Seeds, UndoSequenceTest, ::testing::Range(0u, 12u), [](auto const& info) {
    return "Seeds" + std::to_string(info.param * kSeedsPerBlock + 1);
});

}  // namespace
}  // namespace plx::test
