/*
 * Checks that a DirectoryList fills itself from a folder on disk, reads that folder's manifest.xml
 * and turns its names into menu items. The fixture creates the files and folders below a test
 * root, and expected paths are picked from a fresh listing of the same folder, because the file
 * system's order can't be written down in advance. A list takes in the folder when constructed and
 * again at each Scan, so a test that changes a setting or the disk has to scan before it looks for
 * the effect.
 */
#include "foundation/DirectoryList.h"

#include "document/XMLItem.h"
#include "foundation/FileListPaths.h"
#include "platform/core/Log.h"
#include "platform/core/SMenu.h"
#include "support/AppFoldersTest.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace plx {
namespace {

using test::operator<<;

namespace fs = std::filesystem;
using platform::Log;
using test::FilePaths;
using test::FolderPaths;

// Two children, so that a lookup by name can be tested: First("oversize") has to give the element
// whose text is "2".
constexpr char kManifest[] =
    "<badges><monochromatic>1</monochromatic><oversize>2</oversize>"
    "</badges>";

class DirectoryListTest : public test::AppFoldersTest {
protected:
    // The badge folder of the cases below: hidden names, a manifest, another XML file, pictures
    // and subfolders.
    void MakeBadgeFolder() {
        // b/d has no extension and is still listed; b/b.xml shows up only where XML files are
        // allowed.
        for (char const* name : {"b/.hidden", "b/.x.png", "b/a.png", "b/c.png", "b/d", "b/b.xml"})
            Make(name);
        // Expected in none of the file lists, even with XML files allowed, as it is reached
        // through Manifest() instead.
        Make("b/manifest.xml", kManifest);
        // b/more.xml is a folder with an XML name. It follows the XML setting like b/b.xml does,
        // so that setting goes by the name, not by the kind of entry.
        for (char const* name : {"b/sub", "b/.git", "b/more.xml"}) MakeFolder(name);
    }
    // The names of the folder below the root, in the order the file system lists them, that
    // are in `wanted`.
    std::vector<std::string> InListingOrder(std::string const& folder,
                                            std::set<std::string> const& wanted) const {
        std::vector<std::string> names;
        // The order comes from the listing and the choice from the set. A wanted name that isn't
        // on disk drops out without notice, so callers must name entries they have made.
        for (std::string const& name : Listing(folder))
            if (wanted.count(name)) names.push_back(Path(folder + "/" + name));
        return names;
    }
};

// ---- listing ---------------------------------------------------------------------------------

struct ScanCase {
    char const* name;
    bool skipHidden;
    bool allowXML;
    // Bare names inside "b"; their order in the set has no effect on the expected order.
    std::set<std::string> files;
    std::set<std::string> folders;
};

class DirectoryListScanTest : public DirectoryListTest,
                              public ::testing::WithParamInterface<ScanCase> {};

TEST_P(DirectoryListScanTest, ListsInFileSystemOrderWithoutManifestOrHiddenNames) {
    ScanCase const& c = GetParam();
    MakeBadgeFolder();
    DirectoryList list;
    // The list assigned here was already filled with the default settings, so the scan below has
    // to replace those entries, not add to them.
    list = DirectoryList(Path("b"));
    // Uses 7 instead of 1 so that another non-zero value has to count as "skip" too.
    list.SetSkipHiddenNames(c.skipHidden ? 7 : 0);
    list.AllowXMLFiles(c.allowXML);
    list.Scan();
    EXPECT_EQ(FilePaths(list), InListingOrder("b", c.files));
    EXPECT_EQ(FolderPaths(list), InListingOrder("b", c.folders));
    // The manifest is read even in the rows where XML files are left out of the listing.
    ASSERT_NE(list.Manifest(), nullptr);
    EXPECT_TRUE(list.Manifest()->Is("badges"));
    // Zero means no limit; with a limit, a large folder would lose entries while being listed.
    EXPECT_EQ(list.GetCapacity(), 0);
}

// The last row lets .hidden, .x.png and .git in while b.xml and more.xml stay out, so the two
// settings work independently of each other.
INSTANTIATE_TEST_SUITE_P(
    DirectoryList, DirectoryListScanTest,
    ::testing::Values(
        ScanCase{"Defaults", true, false, {"a.png", "c.png", "d"}, {"sub"}},
        ScanCase{
            "XMLFilesAllowed", true, true, {"a.png", "c.png", "d", "b.xml"}, {"sub", "more.xml"}},
        ScanCase{"HiddenNamesKept",
                 false,
                 false,
                 {".hidden", ".x.png", "a.png", "c.png", "d"},
                 {"sub", ".git"}}),
    test::CaseName());

TEST_F(DirectoryListTest, ManyEntriesKeepTheFileSystemsOrder) {
    std::set<std::string> names;
    for (int i = 0; i < 40; ++i) {
        // 17 and 40 share no factor, so the numbers 0 to 39 each come up once, but scrambled: 0,
        // 17, 34, 11 and so on. Files are thus not created in the order of their names.
        std::string name = "f" + std::to_string((i * 17) % 40) + ".png";
        Make("many/" + name);
        names.insert(name);
    }
    DirectoryList list(Path("many"));
    EXPECT_EQ(FilePaths(list), InListingOrder("many", names));
}

TEST_F(DirectoryListTest, AFileListsItsFolder) {
    MakeBadgeFolder();
    DirectoryList ofFile(SFile(Path("b/a.png")));
    EXPECT_EQ(ofFile.Path(), Path("b"));
    // The three are a.png, c.png and d: the siblings are listed too, not just the file that was
    // given.
    EXPECT_EQ(ofFile.GetCount(), 3);
    DirectoryList ofFolder(SFile(Path("b")));
    EXPECT_EQ(FilePaths(ofFolder), FilePaths(ofFile));
}

TEST_F(DirectoryListTest, NothingToListGivesAnEmptyList) {
    Make("plain.txt");
    // Covers a list without a folder, a missing folder, empty files and an empty path. The last
    // one differs from the test above: a file given as a path string does not stand for its
    // folder, while one given as an SFile does.
    for (DirectoryList const& list :
         {DirectoryList(), DirectoryList(Path("missing")), DirectoryList(SFile()),
          DirectoryList(SFile::NoFile()), DirectoryList(std::string()),
          DirectoryList(Path("plain.txt"))}) {
        EXPECT_TRUE(list.empty());
        EXPECT_EQ(list.GetDirectoryCount(), 0);
        EXPECT_EQ(list.Manifest(), nullptr);
    }
}

TEST_F(DirectoryListTest, TheHomeFolderStaysWrittenAsTilde) {
    // The test relies on "~" leading to the "home" folder below the test root.
    Make("home/badges/a.png");
    DirectoryList list("~/badges/");
    // The path is kept unexpanded, and the slash at the end of the folder is not doubled.
    EXPECT_EQ(FilePaths(list), std::vector<std::string>{"~/badges/a.png"});
    // The tilde has to be resolved when the file is used, since the stored path still contains it.
    EXPECT_TRUE(list.GetFile(0).Exists());
}

TEST_F(DirectoryListTest, ScanningAgainDescribesTheFolderAsItIsNow) {
    MakeBadgeFolder();
    DirectoryList list(Path("b"));
    // From here the disk differs from what the constructor saw: a manifest and a file are gone and
    // a folder is new. The old entries have to go as well as the new one come in.
    fs::remove(Path("b/manifest.xml"));
    fs::remove(Path("b/a.png"));
    MakeFolder("b/new");
    list.Scan();
    EXPECT_EQ(FilePaths(list), InListingOrder("b", {"c.png", "d"}));
    EXPECT_EQ(FolderPaths(list), InListingOrder("b", {"sub", "new"}));
    EXPECT_EQ(list.Manifest(), nullptr);
}

// ---- the manifest ----------------------------------------------------------------------------

TEST_F(DirectoryListTest, ManifestIsReadAndCopiesHaveTheirOwn) {
    MakeBadgeFolder();
    auto list = std::make_unique<DirectoryList>(Path("b"));
    // Set after the listing and without another scan, so .hidden and .x.png stay out and the count
    // below is still 3. The copies have to carry the setting along with the entries.
    list->SetSkipHiddenNames(0);
    DirectoryList copy(*list);
    DirectoryList assigned;
    assigned = *list;
    // The original goes before the copies are read, so a copy that only pointed at its manifest
    // would fail here.
    list.reset();
    for (DirectoryList const* each : {&copy, &assigned}) {
        ASSERT_NE(each->Manifest(), nullptr);
        XMLItem const* oversize = each->Manifest()->First("oversize");
        ASSERT_NE(oversize, nullptr);
        EXPECT_EQ(oversize->Text(), "2");
        EXPECT_FALSE(each->SkipHiddenNames());
        EXPECT_EQ(each->Path(), Path("b"));
        EXPECT_EQ(each->GetCount(), 3);
    }
}

struct ManifestCase {
    char const* name;
    std::string text;
    char const* root;  // nullptr: no manifest
    // Independent of root: a damaged manifest can be logged and still leave the part that was
    // read.
    bool logged;
};

class DirectoryListManifestTest : public DirectoryListTest,
                                  public ::testing::WithParamInterface<ManifestCase> {};

// Whatever the manifest contains, a.png has to be listed; only Manifest() and the log may differ.
TEST_P(DirectoryListManifestTest, AnOutsideManifestNeverStopsTheListing) {
    ManifestCase const& c = GetParam();
    Make("f/a.png");
    Make("f/manifest.xml", c.text);
    // Must exist before the list does, because the constructor already reads the manifest.
    Log::Capture log;
    DirectoryList list(Path("f"));
    EXPECT_EQ(list.GetCount(), 1);
    if (c.root) {
        ASSERT_NE(list.Manifest(), nullptr);
        EXPECT_EQ(list.Manifest()->Kind(), c.root);
    } else {
        EXPECT_EQ(list.Manifest(), nullptr);
    }
    EXPECT_EQ(log.Contains("DirectoryList: manifest of " + Path("f")), c.logged);
}

// The root's name is not checked, so "fills" is accepted. Text without any element gives no
// manifest, while damage after the root has opened keeps that root and logs. In the last row "a"
// has 16 characters and each entity from "b" to "h" repeats the one before 8 times; the root uses
// "h" 8 times, which would come to 16 * 8^8 = 268,435,456 characters if expanded.
INSTANTIATE_TEST_SUITE_P(
    DirectoryList, DirectoryListManifestTest,
    ::testing::Values(
        ManifestCase{"Good", kManifest, "badges", false},
        ManifestCase{"OtherRoot", "<fills/>", "fills", false},
        ManifestCase{"Empty", "", nullptr, true},
        ManifestCase{"NotXML", "oversize = 2", nullptr, true},
        ManifestCase{"CutShort", "<badges><oversize>2</over", "badges", true},
        ManifestCase{"ExternalEntity",
                     "<!DOCTYPE badges [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><badges>&e;"
                     "</badges>",
                     "badges", true},
        ManifestCase{"EntityExpansion",
                     "<!DOCTYPE b [<!ENTITY a \"aaaaaaaaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;"
                     "&a;&a;\"><!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;\"><!ENTITY d \"&c;&c;&c;&c;"
                     "&c;&c;&c;&c;\"><!ENTITY e \"&d;&d;&d;&d;&d;&d;&d;&d;\"><!ENTITY f \"&e;&e;"
                     "&e;&e;&e;&e;&e;&e;\"><!ENTITY g \"&f;&f;&f;&f;&f;&f;&f;&f;\"><!ENTITY h "
                     "\"&g;&g;&g;&g;&g;&g;&g;&g;\">]><b>&h;&h;&h;&h;&h;&h;&h;&h;</b>",
                     "b", true}),
    test::CaseName());

TEST_F(DirectoryListTest, ReadingAManifestReplacesTheOneHeld) {
    DirectoryList list;
    // A string is taken as the XML text itself, whereas an SFile below is opened and read.
    list.ReadManifest(std::string(kManifest));
    ASSERT_NE(list.Manifest(), nullptr);
    list.ReadManifest(SFile(Make("other.xml", "<templates/>")));
    ASSERT_NE(list.Manifest(), nullptr);
    EXPECT_TRUE(list.Manifest()->Is("templates"));
    // A file that can't be read also clears the manifest held, so no stale one is left behind.
    list.ReadManifest(SFile(Path("missing.xml")));
    EXPECT_EQ(list.Manifest(), nullptr);
}

// ---- menus -----------------------------------------------------------------------------------

TEST_F(DirectoryListTest, MenuNamesRepeatsDisabledAndTheCurrentOneMarked) {
    Make("user/a.html");
    Make("user/b.html");
    Make("built-in/b.html");
    Make("built-in/c.html");
    DirectoryList user(Path("user")), builtIn(Path("built-in"));
    ContextualMenu menu;
    // Both lists write into the same menu, so the second call has to notice the b.html that the
    // first one put there.
    user.BuildMenu(&menu, "");
    builtIn.BuildMenu(&menu, "c.html");
    ASSERT_EQ(menu.GetCount(), 4);
    std::vector<std::string> titles;
    for (MenuItem const& item : menu.Items()) titles.push_back(item.title);
    EXPECT_EQ(titles.size(), 4u);
    EXPECT_EQ(std::count(titles.begin(), titles.end(), "b.html"), 2);
    for (int i = 0; i < menu.GetCount(); ++i) {
        // user has 2 entries, so positions 0 and 1 are its own and a b.html at 2 or 3 is the
        // repeat. Positions inside each half depend on the file system, hence the search by name.
        bool secondB = menu.GetString(i) == "b.html" && i >= user.GetCount();
        EXPECT_EQ(menu.Items()[size_t(i)].enabled, !secondB) << menu.GetString(i);
        EXPECT_EQ(menu.Items()[size_t(i)].checked, menu.GetString(i) == "c.html");
    }
}

TEST_F(DirectoryListTest, MenuLeavesOutHiddenNamesWhileTheyAreSkipped) {
    Make("f/.hidden");
    Make("f/a.png");
    DirectoryList list;
    list.SetSkipHiddenNames(0);
    list.Add(Path("f/.hidden"), true);
    list.Add(Path("f/a.png"), true);
    SMenu shown;
    list.BuildMenu(&shown, "a.png");
    EXPECT_EQ(shown.GetCount(), 2);
    // The list is neither scanned nor changed after this; the setting has to act while the menu is
    // built.
    list.SetSkipHiddenNames(1);
    SMenu hidden;
    list.BuildMenu(&hidden, "a.png");
    ASSERT_EQ(hidden.GetCount(), 1);
    EXPECT_EQ(hidden.GetString(0), "a.png");
    // Counted in menu positions: a.png is entry 1 of the list but item 0 once .hidden is left out.
    EXPECT_EQ(hidden.GetCurrentItem(), 0);
    // A null menu has to be tolerated.
    list.BuildMenu(nullptr, "");
}

}  // namespace
}  // namespace plx
