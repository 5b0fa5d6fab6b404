/*
 * Checks the reference counting of ValueRef through the count of one value. The fixture holds a
 * reference of its own, so the expected count is one plus the handles alive at that moment, and it
 * stays readable after the last handle has gone. Copies raise the count, moves and swaps leave it
 * alone, and Adopt and Release pass a reference across the raw pointer border.
 */
#include "attributes/ValueRef.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "attributes/Value.h"

namespace plx {
namespace {

// A private value with the test's own reference, so that counts can be read after the handles go.
class ValueRefTest : public ::testing::Test {
protected:
    // Release() hands the handle's reference to the fixture uncounted, so tests start at 1;
    // Delete() in TearDown gives it back.
    void SetUp() override { value = Value::ForDouble(1.5).Release(); }
    void TearDown() override { value->Delete(); }
    Value const* value = nullptr;
};

TEST_F(ValueRefTest, CopiesRetainAndEachHandleGivesItsReferenceUp) {
    {
        ValueRef first = ValueRef::Share(value);
        EXPECT_EQ(value->RefCount(), 2);
        ValueRef second = first;
        EXPECT_EQ(value->RefCount(), 3);
        // Three copies on top of the fixture, first and second: 3 + 3 = 6.
        std::vector<ValueRef> kept(3, second);
        EXPECT_EQ(value->RefCount(), 6);
        EXPECT_EQ(kept[2].Get(), value);
        second = ValueRef();  // assigning gives up what the handle held
        EXPECT_EQ(value->RefCount(), 5);
    }
    EXPECT_EQ(value->RefCount(), 1);
}

TEST_F(ValueRefTest, MovesHandTheReferenceOnWithoutCounting) {
    ValueRef first = ValueRef::Share(value);
    ValueRef second = std::move(first);
    EXPECT_FALSE(first);
    EXPECT_EQ(second.Get(), value);
    EXPECT_EQ(value->RefCount(), 2);
    ValueRef third;
    third = std::move(second);
    EXPECT_EQ(value->RefCount(), 2);
    // first was emptied by the move above, so the swap fills it and empties third.
    third.Swap(first);
    EXPECT_EQ(first, value);
    EXPECT_FALSE(third);
    first.Reset();
    EXPECT_EQ(value->RefCount(), 1);
}

TEST_F(ValueRefTest, AdoptTakesOverAndReleaseHandsBack) {
    // Retain() adds the second reference and Adopt takes it over without adding a third.
    ValueRef adopted = ValueRef::Adopt(value->Retain());
    EXPECT_EQ(value->RefCount(), 2);
    Value const* handedBack = adopted.Release();
    EXPECT_FALSE(adopted);
    EXPECT_EQ(handedBack, value);
    EXPECT_EQ(value->RefCount(), 2);  // the caller now holds it
    // Release() left this reference with the caller, so it must be given up by hand or the value
    // would leak.
    handedBack->Delete();
    EXPECT_EQ(value->RefCount(), 1);
}

TEST_F(ValueRefTest, EmptyHandlesHoldNothing) {
    ValueRef none;
    ValueRef shared = ValueRef::Share(nullptr);
    ValueRef adopted = ValueRef::Adopt(nullptr);
    ValueRef copy = none;
    EXPECT_FALSE(none || shared || adopted || copy);
    EXPECT_EQ(none.Release(), nullptr);
    EXPECT_EQ(none, shared);
}

TEST(ValueRefSharedTest, TheLastHandleOfAPrivateValueFreesIt) {
    // Under AddressSanitizer a value freed twice or never would be reported.
    ValueRef only = Value::ForString("private");
    ValueRef again = only;
    only.Reset();
    EXPECT_EQ(again->AsString(), "private");
    EXPECT_EQ(again->RefCount(), 1);
}

}  // namespace
}  // namespace plx
