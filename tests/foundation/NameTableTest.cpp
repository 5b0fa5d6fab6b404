#include "foundation/NameTable.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace plx {
namespace {

using Names = std::vector<std::string>;

// Every name of every length up to 40 bytes, and every name one byte away from it (each place in
// turn): the hash and the compare read whole words and overlapping tails, so a byte either of them
// skips shows here as a name found under another's.
Names NearNames() {
    Names names;
    for (std::size_t length = 0; length <= 40; ++length) {
        std::string base;
        for (std::size_t i = 0; i < length; ++i) base += char('a' + i % 26);
        names.push_back(base);
        for (std::size_t i = 0; i < length; ++i) {
            std::string other = base;
            other[i] = 'Z';
            names.push_back(other);
        }
    }
    return names;
}

TEST(NameTableHashTest, ReadsEveryByteOfTheName) {
    Names const names = NearNames();
    std::set<std::uint64_t> hashes;
    for (std::string const& name : names) hashes.insert(name_table::Hash(name));
    EXPECT_EQ(hashes.size(), names.size());
}

TEST(NameTableHashTest, SameNameComparesEveryByteAndTheLength) {
    Names const names = NearNames();
    for (std::string const& x : names) {
        std::string const copy = x;  // another buffer
        EXPECT_TRUE(name_table::SameName(x, copy)) << x;
        EXPECT_EQ(name_table::Hash(x), name_table::Hash(copy)) << x;
    }
    for (std::size_t i = 0; i < names.size(); ++i)
        for (std::size_t j = i + 1; j < names.size(); ++j)
            ASSERT_FALSE(name_table::SameName(names[i], names[j])) << names[i] << " " << names[j];
}

TEST(NameTableHashTest, EmbeddedNulIsPartOfTheName) {
    using namespace std::string_view_literals;
    std::vector<std::string_view> const names = {"a"sv,
                                                 "a\0"sv,
                                                 "a\0b"sv,
                                                 "a\0c"sv,
                                                 "\0\0\0\0"sv,
                                                 "\0\0\0\0\0"sv,
                                                 "\0"sv,
                                                 ""sv,
                                                 "abcd\0efgh"sv,
                                                 "abcd\0efgi"sv,
                                                 "abcdefgh\0ijklmnopq"sv,
                                                 "abcdefgh\0ijklmnopr"sv};
    std::set<std::uint64_t> hashes;
    for (std::string_view name : names) hashes.insert(name_table::Hash(name));
    EXPECT_EQ(hashes.size(), names.size());
    for (std::size_t i = 0; i < names.size(); ++i)
        for (std::size_t j = 0; j < names.size(); ++j)
            EXPECT_EQ(name_table::SameName(names[i], names[j]), i == j) << i << " " << j;
}

// A table whose entries are places in a list of names.
constexpr std::uint32_t kFree = UINT32_MAX;
struct NameAt {
    Names const* names;
    std::string_view operator()(std::uint32_t i) const { return (*names)[i]; }
};
using Table = NameTable<std::uint32_t, kFree, NameAt>;

struct NameFamily {
    char const* name;
    Names (*make)();
};

Names Numbered() {
    // The shape an import's user names take: a stem and a number, many alike.
    Names names;
    for (int i = 0; i < 100000; ++i) names.push_back("Attribute" + std::to_string(i));
    return names;
}

Names Long() {
    // Long names alike but for one byte at the start, middle or end.
    Names names;
    std::string const base(1000, 'x');
    for (std::size_t at :
         {std::size_t(0), std::size_t(7), std::size_t(499), std::size_t(992), std::size_t(999)}) {
        for (char c : {'a', 'b', 'c'}) {
            std::string name = base;
            name[at] = c;
            names.push_back(name);
        }
    }
    names.push_back(base);
    names.push_back(base + 'x');
    names.push_back(base.substr(1));
    return names;
}

class NameTableFamilyTest : public ::testing::TestWithParam<NameFamily> {};

TEST_P(NameTableFamilyTest, FindsEachNameAndOnlyIt) {
    Names const names = GetParam().make();
    Table table{NameAt{&names}};
    for (std::uint32_t i = 0; i < names.size(); ++i) ASSERT_TRUE(table.Insert(i)) << names[i];
    EXPECT_EQ(table.Size(), names.size());
    for (std::uint32_t i = 0; i < names.size(); ++i) {
        std::string const copy = names[i];
        ASSERT_EQ(table.Find(copy), i) << copy;
        ASSERT_FALSE(table.Insert(i));
        ASSERT_EQ(table.Find(copy + '!'), kFree) << copy;
    }
    // Every other name taken out: the rest are still found, the taken ones no more.
    for (std::uint32_t i = 0; i < names.size(); i += 2) ASSERT_TRUE(table.Erase(i));
    for (std::uint32_t i = 0; i < names.size(); ++i)
        ASSERT_EQ(table.Find(names[i]), i % 2 ? i : kFree) << names[i];
}

INSTANTIATE_TEST_SUITE_P(Families, NameTableFamilyTest,
                         ::testing::Values(NameFamily{"Near", &NearNames},
                                           NameFamily{"Numbered", &Numbered},
                                           NameFamily{"Long", &Long}),
                         [](auto const& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace plx
