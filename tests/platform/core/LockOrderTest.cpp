/*
 * Checks that taking locks against their rank order is reported, and that allowed orders are not.
 * The fixture swaps in RecordViolation, which collects reports in gViolations instead of aborting,
 * and puts the earlier handler back afterwards. A table of short lock scripts covers the rank
 * rules; the separate tests cover the report's contents, shared locks, threads and the abort that
 * happens with no handler.
 */
#include "platform/core/LockOrder.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/core/Mutex.h"
#include "platform/core/SharedMutex.h"
#include "support/Sanitizers.h"

namespace plx::platform {
namespace {

// What the installed handler was told, in place of aborting.
struct OrderViolation {
    LockRank held;
    std::string heldName;
    LockRank wanted;
    std::string wantedName;
};
// Shared by the handler and the tests, and without a lock of its own: a test that starts a thread
// must join it before reading this. SetUp empties it, so reports do not carry over between tests.
std::vector<OrderViolation> gViolations;

void RecordViolation(LockRank held, char const* heldName, LockRank wanted, char const* wantedName) {
    gViolations.push_back({held, heldName, wanted, wantedName});
}

class LockOrderTest : public ::testing::Test {
protected:
    // A skip leaves this function at once, so the recording handler is then not installed and the
    // test body does not run.
    void SetUp() override {
#ifdef NDEBUG
        GTEST_SKIP() << "the lock order is checked in debug builds only";
#endif
#if defined(PLX_TEST_UNDER_TSAN)
        // These cases take locks in the wrong order on purpose; ThreadSanitizer reports that on
        // its own and ends the program. The sanitizer build without it runs them.
        GTEST_SKIP() << "not under ThreadSanitizer";
#endif
        gViolations.clear();
        previous_ = LockOrder::SetViolationHandler(RecordViolation);
    }
    void TearDown() override { LockOrder::SetViolationHandler(previous_); }

private:
    // TearDown runs even after a skip. This is then still null, which selects the default of
    // aborting.
    LockOrder::ViolationHandler previous_ = nullptr;
};

// A script of lock operations on five mutexes, one token each: the mutex's letter, then "+"
// (lock), "?" (try_lock) or "-" (unlock). A and B rank as model locks, O outer, L and M leaf.
struct OrderCase {
    char const* name;
    char const* script;
    bool broken;  // the handler is told once, at the last lock of the script
};

class LockOrderScriptTest : public LockOrderTest,
                            public ::testing::WithParamInterface<OrderCase> {};

TEST_P(LockOrderScriptTest, TheHandlerIsToldOfEveryLockTakenBelowOneHeld) {
    Mutex a{LockRank::kModel, "A"}, b{LockRank::kModel, "B"}, o{LockRank::kOuter, "O"};
    Mutex l{LockRank::kLeaf, "L"}, m{LockRank::kLeaf, "M"};
    auto of = [&](char letter) -> Mutex& {
        switch (letter) {
            case 'A':
                return a;
            case 'B':
                return b;
            case 'O':
                return o;
            case 'L':
                return l;
            default:
                return m;
        }
    };
    std::string const script = GetParam().script;
    std::vector<Mutex*> held;
    // A token takes three characters with the space after it, and the last one has no space. "A+
    // O+ L+" has 8 characters, so tokens start at 0, 3 and 6.
    for (std::size_t i = 0; i + 1 < script.size(); i += 3) {
        Mutex& mutex = of(script[i]);
        switch (script[i + 1]) {
            case '+':
                mutex.lock();
                held.push_back(&mutex);
                break;
            case '?':
                ASSERT_TRUE(mutex.try_lock());
                held.push_back(&mutex);
                break;
            default:
                mutex.unlock();
                // Forgetting the mutex keeps the loop after the script from unlocking it a second
                // time.
                std::erase(held, &mutex);
        }
    }
    // Unlocks what the script left held, in the order taken rather than the reverse, so the record
    // must cope with that as well.
    for (Mutex* mutex : held) mutex->unlock();
    EXPECT_EQ(gViolations.size(), GetParam().broken ? 1u : 0u) << script;
    // A hold left in this thread's record would make a later test on the same thread report a
    // false violation.
    for (LockRank rank : {LockRank::kModel, LockRank::kOuter, LockRank::kLeaf})
        EXPECT_EQ(LockOrder::HeldCount(rank), 0) << "everything was released";
}

// Ranks rise from model over outer to leaf. Two model locks may be held together, but a second
// leaf is reported. A try_lock is not reported itself, since it does not wait, yet its hold counts
// for the next lock: "L+ A?" passes and "L? M+" does not. In "A+ L+ A- A+" the leaf is still held
// when A is taken again, so that last step is the one reported.
INSTANTIATE_TEST_SUITE_P(Scripts, LockOrderScriptTest,
                         ::testing::Values(OrderCase{"RisingRanks", "A+ O+ L+", false},
                                           OrderCase{"ModelThenLeaf", "A+ L+", false},
                                           OrderCase{"TwoDocumentsModelLocks", "A+ B+ L+", false},
                                           OrderCase{"LeafReleasedBeforeModel", "L+ L- A+", false},
                                           OrderCase{"ReleasedOutOfOrder", "A+ O+ A- L+", false},
                                           OrderCase{"TryBelowAHeldLockCannotDeadlock", "L+ A?",
                                                     false},
                                           OrderCase{"ModelUnderLeaf", "L+ A+", true},
                                           OrderCase{"ModelUnderOuter", "O+ A+", true},
                                           OrderCase{"OuterUnderLeaf", "L+ O+", true},
                                           OrderCase{"TwoLeaves", "L+ M+", true},
                                           OrderCase{"ModelRetakenUnderALeaf", "A+ L+ A- A+", true},
                                           OrderCase{"ATriedLeafStillCounts", "L? M+", true}),
                         [](auto const& info) { return std::string(info.param.name); });

TEST_F(LockOrderTest, TheHandlerIsToldWhichLocksMet) {
    Mutex leaf{LockRank::kLeaf, "the leaf"};
    Mutex outer{LockRank::kOuter, "the outer"};
    {
        // The recording handler returns, so the second lock is taken all the same, and both are
        // released at the end of the block.
        MutexLock holdLeaf(leaf);
        MutexLock holdOuter(outer);
    }
    ASSERT_EQ(gViolations.size(), 1u);
    EXPECT_EQ(gViolations[0].held, LockRank::kLeaf);
    EXPECT_EQ(gViolations[0].heldName, "the leaf");
    EXPECT_EQ(gViolations[0].wanted, LockRank::kOuter);
    EXPECT_EQ(gViolations[0].wantedName, "the outer");
}

TEST_F(LockOrderTest, SharedHoldsCountAsHolds) {
    SharedMutex table{LockRank::kLeaf, "table"};
    Mutex outer{LockRank::kOuter, "outer"};
    {
        // A read hold on a leaf counts like a full one, so the outer lock after it is reported.
        // The second block takes the same two in rising order and adds nothing.
        ReaderLock read(table);
        MutexLock hold(outer);
    }
    {
        MutexLock hold(outer);
        WriterLock write(table);
    }
    EXPECT_EQ(gViolations.size(), 1u) << "only the outer lock under a read hold is out of order";
    EXPECT_EQ(LockOrder::HeldCount(LockRank::kLeaf), 0);
}

TEST_F(LockOrderTest, TheRecordIsPerThread) {
    Mutex leaf{LockRank::kLeaf, "leaf"};
    Mutex model{LockRank::kModel, "model"};
    MutexLock hold(leaf);
    // Another thread holds nothing, whatever this one holds.
    std::thread([&] { MutexLock other(model); }).join();
    EXPECT_TRUE(gViolations.empty());
}

using LockOrderDeathTest = LockOrderTest;

TEST_F(LockOrderDeathTest, WithoutAHandlerAWrongOrderAborts) {
    // This style runs the test program afresh for the child, so the child does not inherit the
    // state of other threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // SetUp installed the recording handler, which would let the wrong order pass; null brings
    // back the abort. The locks in the statement are taken in the child process only.
    LockOrder::SetViolationHandler(nullptr);
    Mutex leaf{LockRank::kLeaf, "leaf mutex"};
    Mutex model{LockRank::kModel, "model mutex"};
    EXPECT_DEATH(
        {
            MutexLock holdLeaf(leaf);
            MutexLock holdModel(model);
        },
        "lock order: model mutex \\(model\\) taken while holding leaf mutex \\(leaf\\)");
}

}  // namespace
}  // namespace plx::platform
