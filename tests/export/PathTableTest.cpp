#include "export/PathTable.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

namespace plx {
namespace {

// Paths of a few names, empty ones and doubled slashes among them, added and looked up in a
// random order: each path keeps one id, a path never added is not found, and every id answers
// its own path, wherever the last look left off. Long names make paths that share and differ
// past many blocks of the comparison, at every place in a block.
class PathTableRandom : public testing::TestWithParam<std::vector<std::string>> {};

TEST_P(PathTableRandom, PathsAddedAndLookedUpInAnyOrderKeepTheirIdsAndTexts) {
    std::vector<std::string> const& names = GetParam();
    std::mt19937 random(63);
    auto path = [&] {
        std::string made = random() % 4 == 0 ? "" : "/";
        size_t const count = random() % 7;
        for (size_t n = 0; n < count; ++n)
            made += (n == 0 ? "" : "/") + names[random() % names.size()];
        return made;
    };
    PathTable table;
    std::map<std::string, PathTable::Id> added;
    for (int step = 0; step < 20000; ++step) {
        std::string const asked = path();
        switch (random() % 3) {
            case 0: {
                PathTable::Id const id = table.Add(asked);
                auto const [at, fresh] = added.emplace(asked, id);
                ASSERT_EQ(at->second, id) << asked;
                break;
            }
            case 1: {
                // A path added with another as its folder may be found though not added itself:
                // only those added are checked here.
                PathTable::Id const id = table.Find(asked);
                auto const known = added.find(asked);
                if (known != added.end()) ASSERT_EQ(id, known->second) << asked;
                if (id != PathTable::kNone) ASSERT_EQ(table.PathOf(id), asked);
                break;
            }
            default: {
                if (added.empty()) break;
                auto it = added.begin();
                std::advance(it, static_cast<long>(random() % added.size()));
                ASSERT_EQ(table.PathOf(it->second), it->first);
                break;
            }
        }
    }
    // Ids differ as the paths do.
    std::map<PathTable::Id, std::string> texts;
    for (auto const& [text, id] : added) ASSERT_TRUE(texts.emplace(id, text).second) << text;
}

INSTANTIATE_TEST_SUITE_P(Names, PathTableRandom,
                         testing::Values(std::vector<std::string>{"", "a", "b", "ab", "a.b", "c"},
                                         std::vector<std::string>{
                                             "", std::string(61, 'a'), std::string(61, 'a') + "b",
                                             std::string(63, 'a'), std::string(64, 'a'),
                                             std::string(70, 'a') + "/" + std::string(5, 'b')}));

TEST(PathTableTest, APathNeverAddedIsNotFoundBesideOnesThatShareItsStart) {
    PathTable table;
    PathTable::Id const deep = table.Add("/x/ab/c");
    EXPECT_EQ(table.Find("/x/a"), PathTable::kNone);
    EXPECT_EQ(table.Find("/x/abc"), PathTable::kNone);
    EXPECT_EQ(table.Find("/x//ab/c"), PathTable::kNone);
    EXPECT_EQ(table.Find("/x/ab/c/"), PathTable::kNone);
    EXPECT_NE(table.Find("/x/ab"), PathTable::kNone) << "the folders above an added path";
    EXPECT_EQ(table.Find("/x/ab/c"), deep);
    table.Clear();
    EXPECT_EQ(table.Find("/x/ab/c"), PathTable::kNone);
}

TEST(PathTableTest, AWalksFoldersKeepTheFirstResolutionAndWhatItMade) {
    WalkFolders folders;
    EXPECT_FALSE(folders.Resolved("/out/a"));
    folders.Resolve("/out/a", "/real/out/a");
    folders.Resolve("/out/a", "/elsewhere");
    folders.Resolve("/out/a/b", "/real/out/a/b");
    EXPECT_EQ(folders.Resolved("/out/a"), "/real/out/a");
    EXPECT_EQ(folders.Resolved("/out/a/b"), "/real/out/a/b");
    EXPECT_FALSE(folders.Known("/out")) << "above a folder, but never resolved itself";
    EXPECT_TRUE(folders.Known("/out/a/b"));
    folders.MarkMade("/real/out/a/b");
    EXPECT_TRUE(folders.Made("/real/out/a/b"));
    EXPECT_FALSE(folders.Made("/real/out/a"));
    EXPECT_FALSE(folders.Made("/out/a/b"));
    folders.Clear();
    EXPECT_FALSE(folders.Known("/out/a/b"));
    EXPECT_FALSE(folders.Made("/real/out/a/b"));
}

}  // namespace
}  // namespace plx
