#include "foundation/AddressTable.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <random>
#include <vector>

namespace plx {
namespace {

struct Thing;

// Addresses only, never read: crowded together, so runs of probes meet and wrap.
Thing const* Address(std::uintptr_t n) { return reinterpret_cast<Thing const*>(16 * (n + 1)); }

// Many keys added and taken out in every order, across the table's growth: every look-up finds
// exactly what an ordered table holds.
TEST(AddressTableTest, FindsWhatAnOrderedTableHolds) {
    std::mt19937 random(61);
    auto pick = [&](std::size_t n) {
        return std::uniform_int_distribution<std::size_t>(0, n - 1)(random);
    };
    AddressTable<Thing, std::uintptr_t> table;
    std::map<Thing const*, std::uintptr_t> ordered;
    for (int step = 0; step < 20000; ++step) {
        std::uintptr_t const n = pick(step < 10000 ? 3000 : 300);
        if (pick(3) == 0) {
            EXPECT_EQ(table.Erase(Address(n)), ordered.erase(Address(n)) == 1);
        } else {
            table.Insert(Address(n), n + step);
            ordered[Address(n)] = n + step;
        }
        if (step % 97 == 0) {
            ASSERT_EQ(table.size(), ordered.size());
            for (std::uintptr_t m = 0; m < 3000; ++m) {
                auto found = ordered.find(Address(m));
                std::uintptr_t const* value = table.Find(Address(m));
                ASSERT_EQ(value != nullptr, found != ordered.end()) << "step " << step << ", key " << m;
                if (value) ASSERT_EQ(*value, found->second) << "step " << step << ", key " << m;
            }
        }
    }
    EXPECT_EQ(table.Find(nullptr), nullptr);
    table.Insert(nullptr, 1);
    EXPECT_EQ(table.Find(nullptr), nullptr);
    table.Clear();
    EXPECT_EQ(table.Find(Address(1)), nullptr);
    EXPECT_EQ(table.size(), 0u);
}

// Values that own something move with their slots as the table grows and closes its holes.
TEST(AddressTableTest, OwnedValuesStayWithTheirKeys) {
    AddressTable<Thing, std::shared_ptr<int>> table;
    std::vector<std::weak_ptr<int>> watched;
    for (int n = 0; n < 500; ++n) {
        auto value = std::make_shared<int>(n);
        watched.push_back(value);
        table.Insert(Address(std::uintptr_t(n)), std::move(value));
    }
    for (int n = 0; n < 500; n += 2) EXPECT_TRUE(table.Erase(Address(std::uintptr_t(n))));
    for (int n = 0; n < 500; ++n) {
        std::shared_ptr<int> const* value = table.Find(Address(std::uintptr_t(n)));
        if (n % 2 == 0) {
            EXPECT_EQ(value, nullptr);
            EXPECT_TRUE(watched[std::size_t(n)].expired()) << n;
        } else {
            ASSERT_NE(value, nullptr);
            EXPECT_EQ(**value, n);
        }
    }
}

}  // namespace
}  // namespace plx
