#include "attributes/ValueRecyclingPool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

#include "ValueTestSupport.h"
#include "action/AAValue.h"
#include "action/Action.h"
#include "attributes/ActionPool.h"
#include "attributes/StValue.h"
#include "attributes/Value.h"
#include "model/Hypertext.h"
#include "platform/core/MainQueue.h"
#include "support/Stress.h"

namespace plx {
namespace {

void RunMainQueue() { platform::MainQueue::Get().RunUntilIdle(); }

class ValueRecyclingPoolTest : public ::testing::Test {
protected:
    void SetUp() override { RunMainQueue(); }
    void TearDown() override { RunMainQueue(); }
};

TEST_F(ValueRecyclingPoolTest, AddNeverFreesAtOnceButTheMainQueueDoes) {
    ValueRecyclingPool pool;
    ValueRef const value = Value::ForDouble(2.5);  // the test's own look at it
    pool.Add(value);
    EXPECT_EQ(pool.PoolSize(), 1u);
    EXPECT_EQ(value->RefCount(), 2);
    pool.Drain();
    EXPECT_EQ(pool.PoolSize(), 0u);
    EXPECT_EQ(value->RefCount(), 2);  // queued, not yet given up
    RunMainQueue();
    EXPECT_EQ(value->RefCount(), 1);
}

TEST_F(ValueRecyclingPoolTest, DrainIfNeededWaitsForABatch) {
    ValueRecyclingPool pool;
    for (size_t i = 0; i + 1 < ValueRecyclingPool::kBatchSize; ++i) pool.Add(Value::ForInt(7));
    pool.DrainIfNeeded();
    EXPECT_EQ(pool.PoolSize(), ValueRecyclingPool::kBatchSize - 1);
    pool.Add(Value::ForInt(7));  // the batch is full: queued for the main thread
    EXPECT_EQ(pool.PoolSize(), 0u);
}

TEST_F(ValueRecyclingPoolTest, GivingUpASharedValueDropsOnlyOneReference) {
    Value* yes = Value::True();
    int const before = yes->RefCount();
    {
        ValueRecyclingPool pool;
        pool.Add(Value::ForBoolean(true));
        pool.Add(nullptr);
        EXPECT_EQ(yes->RefCount(), before + 1);
    }  // the destructor drains
    RunMainQueue();
    EXPECT_EQ(yes->RefCount(), before);
    EXPECT_TRUE(yes->AsBoolean());
}

TEST_F(ValueRecyclingPoolTest, ScopeHolderGivesItsCopyToTheNotesDocument) {
    auto original = Value::Create("held");
    {
        auto document = std::make_unique<Hypertext>(/*propertiesLater=*/true);
        ValueRecyclingPool& pool = document->GetValuePool();
        std::size_t const before = pool.PoolSize();
        {
            StValue held(original.Get(), document->GetRoot());
            ASSERT_NE(held.Get(), nullptr);
            EXPECT_NE(held.Get(), original.Get());
            EXPECT_EQ(held.Get()->AsString(), "held");
            EXPECT_EQ(held.compare(original.Get()), 0);
            EXPECT_EQ(pool.PoolSize(), before);
        }
        EXPECT_EQ(pool.PoolSize(), before + 1);
    }
    RunMainQueue();  // the closed document's pool is freed there
}

TEST_F(ValueRecyclingPoolTest, ScopeHolderOfNullHoldsNothingAndEqualsEverything) {
    auto other = Value::ForInt(3);
    StValue held(nullptr, nullptr);
    EXPECT_EQ(held.Get(), nullptr);
    EXPECT_EQ(held.compare(other.Get()), 0);
    EXPECT_EQ(held.compare(other.Get(), nullptr), 0);
}

// One thread reads the value of a slot while another replaces it many times, as a worker reads a
// note's value while the main thread edits it. The reader retains what it reads before it lets
// the slot's lock go; replaced values go to the pool and are freed on the main thread.
TEST_F(ValueRecyclingPoolTest, AReaderKeepsWhatItReadsWhileAnotherThreadReplacesIt) {
    ValueRecyclingPool pool;
    std::mutex slotLock;
    ValueRef slot = Value::Create("first");
    test::Background reader(1, [&](int) {
        ValueRef mine;
        {
            std::lock_guard lock(slotLock);
            mine = slot;
        }
        // Outside the lock: the slot may have moved on and the pool may be freeing.
        std::string const text = mine->AsString();
        double const number = mine->AsDouble();
        bool const same = mine->Clone()->compare(mine.Get()) == 0;
        mine.Reset();
        if (text.empty() || !same || number < 0) ADD_FAILURE() << "bad read " << text;
        Value::ForInt(1).Reset();  // shared values are counted from both threads
    });

    for (int i = 0; i < 20000; ++i) {
        ValueRef next;
        switch (i % 4) {
            case 0:
                next = Value::Create("text " + std::to_string(i));
                break;
            case 1:
                next = Value::ForDouble(i + 0.5);
                break;
            case 2:
                next = Value::ForColor("#00ff00");
                break;
            default:
                next = Value::ForInt(i % 3);
                break;
        }
        {
            std::lock_guard lock(slotLock);
            slot.Swap(next);
        }
        pool.Add(std::move(next));         // the slot's old value
        if (i % 500 == 0) RunMainQueue();  // frees batches while the reader runs
    }
    // Let the reader see the last values too.
    reader.Stop(1000);
    pool.Add(std::move(slot));
    pool.Drain();
    RunMainQueue();
    EXPECT_EQ(pool.PoolSize(), 0u);
}

// --- The pool of compiled actions ---

class CountedAction : public Action {
public:
    explicit CountedAction(std::atomic<int>& live) : live_(live) { ++live_; }
    ~CountedAction() override { --live_; }

private:
    std::atomic<int>& live_;
};

TEST(ActionPoolTest, FreesOnlyFullBatchesAndAllOfThem) {
    std::atomic<int> live{0};
    ActionPool pool;
    for (size_t i = 0; i + 1 < ActionPool::kBatchSize; ++i)
        pool.Add(std::make_shared<CountedAction>(live));
    pool.Cleanup();
    EXPECT_EQ(live, int(ActionPool::kBatchSize) - 1);
    pool.Add(std::make_shared<CountedAction>(live));
    pool.Cleanup();
    EXPECT_EQ(live, 0);
    EXPECT_EQ(pool.Size(), 0u);
}

TEST(ActionPoolTest, IgnoresNullAndActionsAlreadyHeld) {
    std::atomic<int> live{0};
    ActionPool pool;
    auto action = std::make_shared<CountedAction>(live);
    pool.Add(action);
    pool.Add(action);
    pool.Add(nullptr);
    EXPECT_EQ(pool.Size(), 1u);
}

TEST(ActionPoolTest, ABatchLeavesAnActionThatIsStillHeldElsewhere) {
    std::atomic<int> live{0};
    ActionPool pool;
    auto kept = std::make_shared<CountedAction>(live);
    pool.Add(kept);
    for (size_t i = 1; i < ActionPool::kBatchSize; ++i)
        pool.Add(std::make_shared<CountedAction>(live));
    pool.Cleanup();
    EXPECT_EQ(live, 1);
    kept.reset();
    EXPECT_EQ(live, 0);
}

TEST(ActionPoolTest, RecycleActionsEmptiesTheProcessPoolOnceABatchIsFull) {
    Action::InstallLanguage(
        [](std::string const&) -> std::unique_ptr<Action> { return std::make_unique<Action>(); },
        nullptr);
    Value::RecycleActions();
    size_t const start = Value::TheActionPool().Size();
    ASSERT_LT(start, ActionPool::kBatchSize);
    for (size_t i = start; i + 1 < ActionPool::kBatchSize; ++i) {
        Value::ForAction("x")->AsAgentAction(nullptr);
    }
    Value::RecycleActions();
    EXPECT_EQ(Value::TheActionPool().Size(), ActionPool::kBatchSize - 1);
    Value::ForAction("x")->AsAgentAction(nullptr);
    Value::RecycleActions();
    EXPECT_EQ(Value::TheActionPool().Size(), 0u);
    Action::InstallLanguage(nullptr, nullptr);
}

}  // namespace
}  // namespace plx
