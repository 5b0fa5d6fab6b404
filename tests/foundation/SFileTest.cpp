/*
 * Checks SFile and NotAFile against real files laid out below a test root. Most tests build their
 * own small tree with Make(), ask SFile for a path or an action, and then compare both the answer
 * and what is left on disk. The look-up tables come first, then refused names, the search order
 * for badges and fills, name and URL handling, reading and writing, and last the no-file state.
 * Tests that expect a message start a Log::Capture before the call that should log it. Cases in a
 * table share no files with each other, but within one test the order of the steps matters, since
 * later checks rely on files made earlier.
 */
#include "foundation/SFile.h"

#include "platform/core/Log.h"
#include "support/AppFoldersTest.h"
#include "support/CaseName.h"
#include "support/SpecialFiles.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace plx {
namespace {

using test::operator<<;

namespace fs = std::filesystem;
using platform::Log;

// Adds nothing of its own; root_, Path(), Make() and Listing() used below come from the base
// fixture.
class SFileTest : public test::AppFoldersTest {};

// ---- the application's folders ---------------------------------------------------------------

struct LookUpCase {
    char const* name;
    // Held as a function and called in the test body, so the look-up runs after the fixture is set
    // up and not while the table is being built.
    std::function<SFile()> lookUp;
    // Compared as exact text after the root and a "/", so a trailing or doubled slash is part of
    // the expectation.
    char const* expected;  // below the test root
    // Speaks of the folder that holds the path, not of the path itself: for "resources/cursor.png"
    // it is "resources".
    bool folderExists;
};

// WithParamInterface is used rather than TestWithParam because the fixture already brings in
// ::testing::Test, and a second copy of that base would be ambiguous.
class SFileLookUpTest : public SFileTest, public ::testing::WithParamInterface<LookUpCase> {};

TEST_P(SFileLookUpTest, LiesWhereTheFolderMapSays) {
    LookUpCase const& c = GetParam();
    SFile file = c.lookUp();
    EXPECT_TRUE(file.IsValid());
    EXPECT_EQ(file.UnixPath(), root_.string() + "/" + c.expected);
    // Cuts at the last slash: ".../support/badges/" gives ".../support/badges", and
    // ".../support/templates//t.html" gives ".../support/templates/", which still names the
    // folder.
    std::string folder = file.UnixPath().substr(0, file.UnixPath().rfind('/'));
    // Asked after the look-up, so a folder that the look-up itself makes counts as existing.
    EXPECT_EQ(fs::is_directory(folder), c.folderExists) << folder;
}

// Folders on the user's side are expected to exist once looked up, except those of BackupFolder
// and NoFile. Below "resources" no subfolder exists, yet the look-ups still give a valid path:
// they name a place without checking it. The doubled slash in "support/templates//t.html" comes
// from a folder path that ends in "/" being joined to a name with another "/".
INSTANTIATE_TEST_SUITE_P(
    SFile, SFileLookUpTest,
    ::testing::Values(
        LookUpCase{"BackupFolder", [] { return SFile::BackupFolder(); }, "support/backups/", false},
        LookUpCase{"UserFolder", [] { return SFile::UserFolder("a/b"); }, "support/a/b/", true},
        LookUpCase{"UserBadgeFolder", [] { return SFile::UserBadgeFolder(); }, "support/badges/",
                   true},
        LookUpCase{"UserFillFolder", [] { return SFile::UserFillFolder(); }, "support/fill/", true},
        LookUpCase{"UserTemplateFolder", [] { return SFile::UserTemplateFolder(); },
                   "support/templates/", true},
        LookUpCase{"FavoriteFilesFolder", [] { return SFile::FavoriteFilesFolder(); },
                   "support/favorites/", true},
        LookUpCase{"UserColorSchemeFolder", [] { return SFile::UserColorSchemeFolder(); },
                   "support/color schemes/", true},
        LookUpCase{"UserTemplateFile", [] { return SFile::UserTemplateFile("t.html"); },
                   "support/templates//t.html", true},
        LookUpCase{"FavoriteFile", [] { return SFile::FavoriteFile("f.plx"); },
                   "support/favorites//f.plx", true},
        LookUpCase{"NoFile", [] { return SFile::NoFile(); }, "support/no such file/", false},
        LookUpCase{"BadgeFolder", [] { return SFile::BadgeFolder(); }, "resources/badges/", false},
        LookUpCase{"BadgeFolderName", [] { return SFile::BadgeFolder("set"); },
                   "resources/badges/set", false},
        LookUpCase{"FillFolder", [] { return SFile::FillFolder(); }, "resources/fill/", false},
        LookUpCase{"ColorSchemeFolder", [] { return SFile::ColorSchemeFolder(); },
                   "resources/color schemes/", false},
        LookUpCase{"ColorSchemeFolderName", [] { return SFile::ColorSchemeFolder("dark/x.xml"); },
                   "resources/color schemes/dark/x.xml", false},
        LookUpCase{"BuiltInTemplateFile", [] { return SFile::BuiltInTemplateFile("t"); },
                   "resources/templates/built-in/t", false},
        LookUpCase{"StandardHTMLTemplateFile", [] { return SFile::StandardHTMLTemplateFile("t"); },
                   "resources/templates/html/t", false},
        LookUpCase{"StandardTextTemplateFile", [] { return SFile::StandardTextTemplateFile("t"); },
                   "resources/templates/text/t", false},
        LookUpCase{"BuiltInConfigFile", [] { return SFile::BuiltInConfigFile("c.xml"); },
                   "resources/config/c.xml", false},
        LookUpCase{"DocFile", [] { return SFile::DocFile("d.txt"); }, "resources/doc/d.txt", false},
        LookUpCase{"HelpFolder", [] { return SFile::HelpFolder("index.html"); },
                   "resources/Plenthorn Help/index.html", false},
        LookUpCase{"ResourceFile", [] { return SFile::ResourceFile("cursor.png"); },
                   "resources/cursor.png", true},
        LookUpCase{"PreferenceFile",
                   [] { return SFile::PreferenceFile("Plenthorn\u2122 Preferences"); },
                   "config/Plenthorn\u2122 Preferences", true},
        LookUpCase{"TempFile", [] { return SFile::TempFile("scratch"); }, "tmp/scratch", true}),
    test::CaseName());

TEST_F(SFileTest, ApplicationNamesAndTheSupportFolder) {
    EXPECT_EQ(SFile::ApplicationName(), "Plenthorn");
    EXPECT_EQ(SFile::ApplicationSupportPath(), Path("support"));
    // Follows the two calls above, so the folder must be there by the time its path has been
    // handed out.
    EXPECT_TRUE(fs::is_directory(Path("support")));
}

// Names from documents never climb out of the folder they are joined to.
struct RefusedCase {
    char const* name;
    // The exact pointer type selects the form taking one string where a name is also called
    // without arguments, as BadgeFolder is. A look-up with another signature has to be wrapped in
    // a lambda without captures, as the "Child" case does.
    SFile (*lookUp)(std::string const&);
};

class SFileRefusedNameTest : public SFileTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(SFileRefusedNameTest, AbsoluteAndClimbingNamesGiveNoFile) {
    // Gives "../secret" something real to reach: joined to "support/" it would resolve to this
    // file, and Exists() and Read() would then show it.
    Make("secret", "do not touch");
    // "a/../../b" goes down one level and up two, so it ends above the folder. "x/.." would end in
    // the folder itself and is refused all the same, because the rule looks at the components and
    // not at where they lead.
    for (std::string name :
         {"..", "/etc/passwd", "a/../../b", "../secret", "x/..", "../../../../../../etc/passwd"}) {
        // A fresh capture for each name, so a message logged for an earlier name cannot satisfy
        // the check for this one.
        Log::Capture log;
        SFile file = GetParam().lookUp(name);
        EXPECT_FALSE(file.IsValid()) << name;
        EXPECT_EQ(file.UnixPath(), "") << name;
        EXPECT_FALSE(file.Exists()) << name;
        EXPECT_EQ(file.Read(), "") << name;
        EXPECT_TRUE(log.Contains("refused")) << name;
    }
    // Nothing was made outside the support folder either.
    EXPECT_FALSE(fs::exists(Path("b")));
    EXPECT_FALSE(fs::exists(Path("x")));
}

// PNGBadge and Fill add an extension to the name, and ".." with ".png" added would be the harmless
// "...png". Refusal is expected even so, which means the name has to be checked as it was given,
// before anything is appended.
INSTANTIATE_TEST_SUITE_P(
    SFile, SFileRefusedNameTest,
    ::testing::Values(RefusedCase{"UserFolder", &SFile::UserFolder},
                      RefusedCase{"UserTemplateFile", &SFile::UserTemplateFile},
                      RefusedCase{"FavoriteFile", &SFile::FavoriteFile},
                      RefusedCase{"ConfigFile", &SFile::ConfigFile},
                      RefusedCase{"BadgeFolder", &SFile::BadgeFolder},
                      RefusedCase{"ColorSchemeFolder", &SFile::ColorSchemeFolder},
                      RefusedCase{"BuiltInTemplateFile", &SFile::BuiltInTemplateFile},
                      RefusedCase{"StandardHTMLTemplateFile", &SFile::StandardHTMLTemplateFile},
                      RefusedCase{"StandardTextTemplateFile", &SFile::StandardTextTemplateFile},
                      RefusedCase{"BuiltInConfigFile", &SFile::BuiltInConfigFile},
                      RefusedCase{"DocFile", &SFile::DocFile},
                      RefusedCase{"HelpFolder", &SFile::HelpFolder},
                      RefusedCase{"ResourceFile", &SFile::ResourceFile},
                      RefusedCase{"PreferenceFile", &SFile::PreferenceFile},
                      RefusedCase{"TempFile", &SFile::TempFile},
                      RefusedCase{"PNGBadge", &SFile::PNGBadge}, RefusedCase{"Fill", &SFile::Fill},
                      RefusedCase{
                          "Child",
                          [](std::string const& n) { return SFile::UserBadgeFolder().Child(n); }}),
    test::CaseName());

// A name is unsafe when it starts with "/" or has a component that is exactly "..". Dots inside a
// longer component ("a..b", "...", "..a/b") are harmless, and so is the empty name. "a//../b"
// makes sure that an empty component does not hide the ".." after it.
TEST(SFileNameTest, OnlyAbsoluteNamesAndDotDotComponentsAreUnsafe) {
    for (char const* name :
         {"", "star", "sub/star", "a..b", "...", "..a/b", ".hidden", "~/x", "a/./b"})
        EXPECT_TRUE(SFile::IsSafeName(name)) << name;
    for (char const* name : {"..", "/", "/etc/passwd", "a/../../b", "a/..", "../", "a//../b"})
        EXPECT_FALSE(SFile::IsSafeName(name)) << name;
}

// ---- badges, fills, configuration: the user's copy first -------------------------------------

struct BadgeCase {
    // Becomes part of the test's name through the lambda at the end of the suite, so it must be
    // unique and hold nothing but letters, digits and underscores.
    char const* what;
    std::vector<char const*> present;  // below the test root
    // Given even when no badge exists; it is then the last path the search tried.
    char const* expected;
    bool exists;
    friend std::ostream& operator<<(std::ostream& out, BadgeCase const& c) { return out << c.what; }
};

class SFileBadgeTest : public SFileTest, public ::testing::WithParamInterface<BadgeCase> {};

TEST_P(SFileBadgeTest, UserBeforeBuiltInAndEachFolderBeforeItsSubfolders) {
    for (char const* file : GetParam().present) Make(file);
    SFile badge = SFile::PNGBadge("star");
    EXPECT_TRUE(badge.IsValid());
    EXPECT_EQ(badge.Exists(), GetParam().exists);
    // Compares SFile objects and not their text, so a doubled slash left by joining folder and
    // name makes no difference.
    EXPECT_TRUE(SFile(Path(GetParam().expected)) == badge) << badge.UnixPath();
}

// The order pinned here is the user's folder, its subfolders, the built-in folder, then its
// subfolders. In each of the skipping cases the skipped folder does hold a star.png, so a search
// that entered it would return that file in place of the built-in one. In NoneGivesTheLastTried,
// "set" lacks the badge but is the last folder searched, so the answer is
// "resources/badges/set/star.png", valid but not existing.
INSTANTIATE_TEST_SUITE_P(
    SFile, SFileBadgeTest,
    ::testing::Values(
        BadgeCase{"BuiltInOnly", {"resources/badges/star.png"}, "resources/badges/star.png", true},
        BadgeCase{"UserSubfolderBeforeBuiltIn",
                  {"support/badges/mine/star.png", "resources/badges/star.png"},
                  "support/badges/mine/star.png",
                  true},
        BadgeCase{"UserFolderBeforeItsSubfolder",
                  {"support/badges/star.png", "support/badges/mine/star.png"},
                  "support/badges/star.png",
                  true},
        BadgeCase{"BuiltInSubfolder",
                  {"resources/badges/set/star.png", "support/badges/mine/other.png"},
                  "resources/badges/set/star.png",
                  true},
        BadgeCase{"HiddenSubfoldersAreSkipped",
                  {"support/badges/.old/star.png", "resources/badges/star.png"},
                  "resources/badges/star.png",
                  true},
        BadgeCase{"HiddenSubfoldersWithAnExtensionAreSkipped",
                  {"support/badges/.old.set/star.png", "resources/badges/star.png"},
                  "resources/badges/star.png",
                  true},
        BadgeCase{"XMLSubfoldersAreSkipped",
                  {"support/badges/set.xml/star.png", "resources/badges/star.png"},
                  "resources/badges/star.png",
                  true},
        BadgeCase{"NoneGivesTheLastTried",
                  {"resources/badges/set/other.png"},
                  "resources/badges/set/star.png",
                  false},
        BadgeCase{"NoneWithoutSubfolders", {}, "resources/badges/star.png", false}),
    [](auto const& info) { return std::string(info.param.what); });

TEST_F(SFileTest, FillPrefersTheUsersCopyAndSearchesNoSubfolders) {
    Make("resources/fill/paper.jpg");
    // A user's copy one level down, which a badge-like search would have preferred to the built-in
    // file.
    Make("support/fill/sub/paper.jpg");
    EXPECT_TRUE(SFile::Fill("paper") == SFile(Path("resources/fill/paper.jpg")));
    // The same call must now give another answer, so a look-up has to go to the disk each time and
    // not remember an earlier result.
    Make("support/fill/paper.jpg");
    EXPECT_TRUE(SFile::Fill("paper") == SFile(Path("support/fill/paper.jpg")));
    SFile missing = SFile::Fill("none");
    EXPECT_TRUE(missing.IsValid());
    EXPECT_FALSE(missing.Exists());
    // With no copy anywhere the built-in path is returned, so callers have to ask Exists() and not
    // IsValid() to learn whether there is a fill.
    EXPECT_TRUE(missing == SFile(Path("resources/fill/none.jpg")));
}

// Departure: the look makes no "config" folder; the application delegate makes the support
// folders, and a look should leave no trace in the user's home.
TEST_F(SFileTest, ConfigFileIsTheUsersCopyWhenThereIsOne) {
    SFile builtIn = SFile::ConfigFile("config.xml");
    EXPECT_EQ(builtIn.UnixPath(), Path("resources/config/config.xml"));  // need not exist
    // Has to come before the Make() below, which creates "support/config" itself.
    EXPECT_FALSE(fs::exists(Path("support/config")));
    Make("support/config/config.xml", "<mine/>");
    EXPECT_EQ(SFile::ConfigFile("config.xml").Read(), "<mine/>");
}

// ---- names ------------------------------------------------------------------------------------

struct NameCase {
    char const* path;
    char const* name;
    char const* extension;
    char const* withoutExtension;
    // True for "plx" in lower case as the last extension; "x.PLX" and "x.plx.bak" do not count.
    bool myDocument;
    friend std::ostream& operator<<(std::ostream& out, NameCase const& c) { return out << c.path; }
};

// Runs without the application folders, so the expected answers cannot rest on files made by a
// test.
class SFileNameCaseTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(SFileNameCaseTest, NameExtensionAndKind) {
    NameCase const& c = GetParam();
    SFile file(c.path);
    EXPECT_EQ(file.Name(), c.name);
    EXPECT_EQ(file.UnicodeName().UTF8(), c.name);
    EXPECT_EQ(file.Extension(), c.extension);
    EXPECT_EQ(file.NameWithoutExtension(), c.withoutExtension);
    EXPECT_EQ(file.IsMyDocument(), c.myDocument);
}

// The extension is what follows the last dot of the last component: "archive.tar.gz" splits into
// "archive.tar" and "gz", while the dot in "/d.e/README" belongs to a folder and is ignored. A
// leading dot counts as well, so ".hidden" has the extension "hidden" and nothing before it. A
// trailing slash is dropped before the name is taken, except that "/" remains its own name.
INSTANTIATE_TEST_SUITE_P(
    SFile, SFileNameCaseTest,
    ::testing::Values(NameCase{"~/x.plx", "x.plx", "plx", "x", true},
                      NameCase{"/a/x.PLX", "x.PLX", "PLX", "x", false},
                      NameCase{"x.plx.bak", "x.plx.bak", "bak", "x.plx", false},
                      NameCase{"/d/archive.tar.gz", "archive.tar.gz", "gz", "archive.tar", false},
                      NameCase{"/d/README", "README", "", "README", false},
                      NameCase{"/d.e/README", "README", "", "README", false},
                      NameCase{"/a/folder/", "folder", "", "folder", false},
                      NameCase{"/a/.hidden", ".hidden", "hidden", "", false},
                      NameCase{"/", "/", "", "/", false}, NameCase{"", "", "", "", false}));

// Both sides are made absolute and tidied before they are compared: "~" becomes the home folder, a
// relative path starts at the current directory, and doubled slashes, "." components and a
// trailing slash fall away.
TEST_F(SFileTest, EqualityComparesTheExpandedPaths) {
    EXPECT_TRUE(SFile("~/a.txt") == SFile(Path("home") + "/a.txt"));
    EXPECT_TRUE(SFile("/x//y/./z/") == SFile("/x/y/z"));
    EXPECT_FALSE(SFile("/x/y") == SFile("/x/z"));
    EXPECT_TRUE(SFile("rel") == SFile(fs::current_path().string() + "/rel"));
}

TEST_F(SFileTest, PathsExpandTheHomeFolderAndGiveUrls) {
    SFile file("~/b c%.txt");
    // The path is kept as it was written; "~" is expanded in NSPath() and URL(). Code that calls
    // the system directly needs NSPath(), since the kernel gives "~" no meaning.
    EXPECT_EQ(file.UnixPath(), "~/b c%.txt");
    EXPECT_EQ(file.NSPath(), Path("home") + "/b c%.txt");
    // The space becomes %20 and the percent sign itself %25; otherwise "c%.txt" would be read back
    // as a broken escape.
    EXPECT_EQ(file.URL(), "file://" + Path("home") + "/b%20c%25.txt");
    EXPECT_EQ(SFile(Path("home")).URL(), "file://" + Path("home") + "/");  // a folder
    EXPECT_EQ(SFile("/x").Error(), 0);
}

// The root is its own parent and stays valid, so a loop that climbs upwards has to stop at "/" and
// not wait for an invalid file. For "~/x" the parent comes back expanded, as the full home path
// and not as "~". An empty SFile has an invalid parent.
TEST_F(SFileTest, ParentIsTheFolderAbove) {
    EXPECT_EQ(SFile("/a/b/c.txt").Parent().UnixPath(), "/a/b");
    EXPECT_EQ(SFile("/a/b/").Parent().UnixPath(), "/a");
    EXPECT_EQ(SFile("/a").Parent().UnixPath(), "/");
    EXPECT_EQ(SFile("/").Parent().UnixPath(), "/");
    EXPECT_EQ(SFile("~/x").Parent().UnixPath(), Path("home"));
    EXPECT_TRUE(SFile("~/x").Parent().IsValid());
    EXPECT_FALSE(SFile().Parent().IsValid());
}

struct UrlCase {
    // May contain "$HOME", which the test replaces with the home folder of the running test.
    std::string text;
    std::optional<std::string> expected;  // "~" is the test's home folder; nothing: not valid
    friend std::ostream& operator<<(std::ostream& out, UrlCase const& c) { return out << c.text; }
};

class SFileFromUrlTest : public SFileTest, public ::testing::WithParamInterface<UrlCase> {};

TEST_P(SFileFromUrlTest, PathsAndFileUrls) {
    UrlCase const& c = GetParam();
    std::string text = c.text;
    // Filled in here because the table is built before the fixture has its folders; 5 is the
    // length of "$HOME".
    for (size_t at; (at = text.find("$HOME")) != std::string::npos;)
        text.replace(at, 5, Path("home"));
    SFile file = SFile::FromPathOrURL(text);
    EXPECT_EQ(file.IsValid(), c.expected.has_value());
    // An invalid result must also have an empty path, so that nothing of the rejected text
    // remains.
    EXPECT_EQ(file.UnixPath(), c.expected.value_or(""));
}

// An empty host and "localhost" both mean this machine. Bad escapes make the whole URL invalid
// rather than being passed through: "%zz" is not hexadecimal, "%4" is cut short, "%FF" is not
// UTF-8 and "%00" would end the path early for the system. The last case gives its length of 5
// explicitly, because a plain literal would stop at the zero byte and test "/x/" instead.
INSTANTIATE_TEST_SUITE_P(
    SFile, SFileFromUrlTest,
    ::testing::Values(
        UrlCase{"file://localhost/Users/a/b%20c.txt", "/Users/a/b c.txt"},
        UrlCase{"file:///Users/a/b%20c.txt", "/Users/a/b c.txt"},
        UrlCase{"file://localhost$HOME/b%20c.txt", "~/b c.txt"}, UrlCase{"$HOME", "~"},
        UrlCase{"$HOME/", "~"}, UrlCase{"file:///x/caf%C3%A9", "/x/caf\u00e9"},
        UrlCase{"file:///x/%zz", std::nullopt}, UrlCase{"file:///x/%4", std::nullopt},
        UrlCase{"file:///x/%FF", std::nullopt}, UrlCase{"file:///x/%00y", std::nullopt},
        UrlCase{"", std::nullopt}, UrlCase{"file://", std::nullopt},
        // A plain path is not decoded: "%" is part of the name.
        UrlCase{"/tmp/50% off.txt", "/tmp/50% off.txt"}, UrlCase{"/x/caf%C3%A9", "/x/caf%C3%A9"},
        UrlCase{"/x/\xFF", std::nullopt}, UrlCase{std::string("/x/\0y", 5), std::nullopt}));

TEST_F(SFileTest, FromPathOrUrlAbbreviatesOnlyTheHomeFolderItself) {
    // "homex" begins with the same letters as "home" but is another folder, so the match must end
    // at a component boundary and not merely at a prefix.
    EXPECT_EQ(SFile::FromPathOrURL(Path("homex/a")).UnixPath(), Path("homex/a"));
    EXPECT_EQ(SFile::FromPathOrURL("rel/a").UnixPath(), fs::current_path().string() + "/rel/a");
}

// ---- reading, writing, examining --------------------------------------------------------------

TEST_F(SFileTest, CreateReadSizeAndDelete) {
    SFile file(Path("note.txt"));
    EXPECT_FALSE(file.Exists());
    EXPECT_FALSE(file.ReadOnly());
    EXPECT_EQ(file.FileSize(), 0);
    // ReadData() tells a missing file from an empty one by returning no value; Read() gives "" for
    // both.
    EXPECT_FALSE(file.ReadData().has_value());
    EXPECT_EQ(file.Read(), "");
    EXPECT_FALSE(file.Delete());

    ASSERT_TRUE(file.Create("caf\u00e9\n"));
    EXPECT_TRUE(file.Exists());
    EXPECT_FALSE(file.IsDirectory());
    // Counts bytes and not characters: three for "caf", two for the accented letter in UTF-8 and
    // one for the line break.
    EXPECT_EQ(file.GetLength(), 6);
    EXPECT_EQ(file.Read(), "caf\u00e9\n");
    EXPECT_FALSE(file.ReadOnly());

    EXPECT_TRUE(file.Delete());
    EXPECT_FALSE(file.Exists());
}

// The byte 8E cannot stand alone in UTF-8, so Read() falls back to MacRoman, where it is an
// accented e, and returns the text as UTF-8. ReadData() hands back the bytes untouched.
TEST_F(SFileTest, TextThatIsNotUtf8IsReadAsMacRoman) {
    SFile file(Make("roman.txt", "caf\x8E"));
    EXPECT_EQ(file.ReadData(), std::string("caf\x8E"));
    EXPECT_EQ(file.Read(), "caf\u00e9");
}

// What a name may lead to besides a file: only a regular file is read. A device would read for
// ever, a named pipe would hold the reader in its opening until a writer came.
struct SpecialReadCase {
    std::string name;
    // Puts the odd thing at the given path and returns the path to open.
    std::string (*make)(std::string const& path);
    bool exists;
};

class SFileSpecialReadTest : public test::AppFoldersTest,
                             public ::testing::WithParamInterface<SpecialReadCase> {};

TEST_P(SFileSpecialReadTest, OnlyARegularFileIsRead) {
    SpecialReadCase const& c = GetParam();
    SFile file(c.make(Path("odd.txt")));
    // In place before the first question about the file. A count other than zero at the end means
    // that an open had been waiting for a writer.
    test::FifoWriterStandIn standIn(file.NSPath());
    // Exists() and IsRegularFile() are separate questions: a pipe or a device is there, but must
    // not be read.
    EXPECT_EQ(file.Exists(), c.exists);
    EXPECT_FALSE(file.IsRegularFile());
    EXPECT_FALSE(file.ReadData().has_value());
    EXPECT_EQ(file.Read(), "");
    EXPECT_EQ(standIn.Rescued(), 0) << "opening waited for a writer";
}

// Links are judged by what they lead to, so a link to a device is no regular file. "Nothing"
// creates nothing and is the one case where Exists() is false.
INSTANTIATE_TEST_SUITE_P(
    Kinds, SFileSpecialReadTest,
    ::testing::Values(
        SpecialReadCase{"Fifo", &test::MakeFifo, true},
        SpecialReadCase{"Socket", &test::MakeSocket, true},
        SpecialReadCase{"LinkToDevNull",
                        [](std::string const& path) { return test::MakeLink(path, "/dev/null"); },
                        true},
        SpecialReadCase{"LinkToDevZero",
                        [](std::string const& path) { return test::MakeLink(path, "/dev/zero"); },
                        true},
        SpecialReadCase{"Folder",
                        [](std::string const& path) {
                            fs::create_directory(path);
                            return path;
                        },
                        true},
        SpecialReadCase{"Nothing", [](std::string const& path) { return path; }, false}),
    test::CaseName());

TEST_F(SFileTest, FoldersAreMadeWithTheirParentsAndDeletedWithTheirContents) {
    SFile folder(Path("a/b/c"));
    EXPECT_TRUE(folder.CreateDirectory());
    EXPECT_TRUE(folder.IsDirectory());
    EXPECT_TRUE(folder.CreateDirectory());  // already there
    EXPECT_FALSE(folder.ReadData().has_value());
    EXPECT_TRUE(SFile(Path("a/b/c/d.txt")).Create("d"));

    SFile top(Path("a"));
    // Removes the whole tree below "a", including d.txt in the innermost folder.
    EXPECT_TRUE(top.Delete());
    EXPECT_FALSE(top.Exists());
    // Also leaves the regular file "plain" behind, which the next line needs: no folder can be
    // made below a file.
    EXPECT_FALSE(SFile(Make("plain")).Child("x").IsValid());
    EXPECT_FALSE(SFile(Path("plain/below")).CreateDirectory());
}

TEST_F(SFileTest, ChildIsOnlyInsideAFolder) {
    SFile folder(Path("home"));
    // Child() looks at the disk: the receiver has to be an existing folder, though the child
    // itself need not exist.
    SFile child = folder.Child("a.txt");
    EXPECT_TRUE(child.IsValid());
    EXPECT_EQ(child.UnixPath(), Path("home") + "/a.txt");

    SFile notFolder = SFile(Make("home/a.txt")).Child("a");
    EXPECT_FALSE(notFolder.IsValid());
    EXPECT_EQ(notFolder.UnixPath(), "");
    EXPECT_FALSE(SFile(Path("missing")).Child("a").IsValid());
}

TEST_F(SFileTest, ModificationTimeIsAMomentOrNever) {
    SFile file(Make("dated.txt"));
    // The first entry is the access time and the second the modification time. The half second is
    // in the second entry alone, so the check below fails if the wrong time is read or the
    // fraction is dropped.
    timespec times[2] = {{1700000000, 0}, {1700000000, 500000000}};
    ASSERT_EQ(utimensat(AT_FDCWD, file.NSPath().c_str(), times, 0), 0);
    EXPECT_FALSE(file.Modified().IsNever());
    EXPECT_DOUBLE_EQ(file.Modified().SecondsSince1970(), 1700000000.5);
    EXPECT_TRUE(SFile(Path("missing")).Modified().IsNever());
    EXPECT_TRUE(SFile().Modified().IsNever());
}

// A write replaces the file whole or leaves it as it was, and leaves no temporary file behind.
TEST_F(SFileTest, WritesReplaceTheFileWholeAndKeepItsPermissions) {
    std::string path = Make("doc/prefs.xml", "old contents");
    // Unlike the modes new files usually get (0644, or 0600 for a temporary file), so finding it
    // afterwards shows that it was carried over to the replacement.
    ASSERT_EQ(chmod(path.c_str(), 0640), 0);
    SFile file(path);
    ASSERT_TRUE(file.Create("new"));
    EXPECT_EQ(file.Read(), "new");
    struct stat info {};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    // The mask drops the file type bits and keeps the permissions together with the set-id and
    // sticky bits.
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(Listing("doc"), std::vector<std::string>{"prefs.xml"});
}

TEST_F(SFileTest, AFailedWriteLeavesWhatWasThereAndSaysWhy) {
    Make("doc/kept/inside.txt", "kept");
    Log::Capture log;
    SFile folder(Path("doc/kept"));
    // A file cannot take the place of a folder, so the write fails at its target, and the checks
    // below make sure that neither the folder's contents nor a leftover temporary file gives it
    // away.
    EXPECT_FALSE(folder.Create("would replace a folder"));
    EXPECT_TRUE(log.Contains("cannot write " + Path("doc/kept")));
    EXPECT_EQ(SFile(Path("doc/kept/inside.txt")).Read(), "kept");
    EXPECT_EQ(Listing("doc"), std::vector<std::string>{"kept"});

    // Without this the message from the first failure would satisfy the next check.
    log.Clear();
    EXPECT_FALSE(SFile(Path("no/such/folder/x.txt")).Create("x"));
    EXPECT_TRUE(log.Contains("cannot write"));
    EXPECT_FALSE(SFile().Create("x"));
}

// Renaming a new file onto the link's own path would turn the link into a regular file and leave
// the target old. The link has to be followed first, so that the target is what gets replaced.
TEST_F(SFileTest, WritingThroughALinkReplacesWhatItPointsTo) {
    std::string target = Make("real.txt", "old");
    fs::create_symlink(target, Path("link.txt"));
    ASSERT_TRUE(SFile(Path("link.txt")).Create("new"));
    EXPECT_TRUE(fs::is_symlink(Path("link.txt")));
    EXPECT_EQ(SFile(target).Read(), "new");
}

// ---- NotAFile ----------------------------------------------------------------------------------

TEST_F(SFileTest, NotAFileAnswersNeutrallyAndNeverTouchesTheFileSystem) {
    // A real file lies at the very path used as the name, so any call that reached the disk would
    // show: Exists() would be true, Read() would return text, or Delete() would remove it.
    std::string existing = Make("x", "contents");
    NotAFile none(existing);
    EXPECT_EQ(none.FullPath(), existing);
    SFile assigned("/elsewhere");
    assigned = none;
    // A copy of no file, wherever it is kept, is still no file.
    SFile const copies[] = {none, SFile(none), assigned, none.Parent(), SFile(none).Parent()};
    // The array and the loop variable are plain SFile objects, which slice off whatever NotAFile
    // adds. Being no file must therefore travel in what SFile itself copies.
    for (SFile copy : copies) {
        EXPECT_TRUE(copy.IsNoFile());
        EXPECT_EQ(copy.UnixPath(), existing);
        // The name is the whole text and is not cut to its last component, as it would be for an
        // ordinary file.
        EXPECT_EQ(copy.Name(), existing);
        EXPECT_FALSE(copy.IsValid());
        EXPECT_FALSE(copy.Exists());
        EXPECT_FALSE(copy.IsDirectory());
        EXPECT_EQ(copy.GetLength(), 0);
        EXPECT_EQ(copy.Read(), "");
        EXPECT_TRUE(copy.Modified().IsNever());
        EXPECT_FALSE(copy.Delete());
        EXPECT_FALSE(copy.Child("a").IsValid());

        // Started after the quiet calls, so the exact list below covers the two creating calls, in
        // their order.
        Log::Capture log;
        EXPECT_FALSE(copy.Create("replaced"));
        EXPECT_FALSE(copy.CreateDirectory());
        EXPECT_EQ(log.Lines(), (std::vector<std::string>{"NotAFile: creating a file!",
                                                         "NotAFile: creating directory!"}));
    }
    Log::Capture log;
    EXPECT_FALSE(NotAFile().CreateDirectory());
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"NotAFile: creating directory!"}));
    // Read at the end, after each copy has tried to delete and to overwrite it.
    EXPECT_EQ(SFile(existing).Read(), "contents");
    EXPECT_FALSE(SFile(existing).IsNoFile());
}

TEST(NotAFileTest, AssigningToItChangesNothing) {
    NotAFile none("x");
    // Through an SFile& the compiler picks the assignment declared for SFile, so the refusal has
    // to hold there too and not just in an operator seen through NotAFile.
    SFile& asFile = none;
    asFile = SFile("/somewhere");
    EXPECT_EQ(none.UnixPath(), "x");
    EXPECT_FALSE(none.IsValid());
    // Another NotAFile is ignored as well: the name given at construction stays.
    none = NotAFile("y");
    EXPECT_EQ(none.UnixPath(), "x");

    SFile plain("/a");
    plain = NotAFile("n");  // a plain reference becomes no file, with that name
    EXPECT_EQ(plain.UnixPath(), "n");
    EXPECT_FALSE(plain.IsValid());
    EXPECT_TRUE(plain.IsNoFile());
    plain = SFile("/b");  // and can be given a file again
    EXPECT_TRUE(plain.IsValid());
    EXPECT_FALSE(plain.IsNoFile());
}

// Valid means that the object was given a path, not that something exists there.
TEST(SFileBasicsTest, MadeFromAPathIsValidAndEmptyIsNot) {
    EXPECT_FALSE(SFile().IsValid());
    EXPECT_EQ(SFile().UnixPath(), "");
    EXPECT_FALSE(SFile().Exists());
    EXPECT_TRUE(SFile("/no/such/path").IsValid());
    EXPECT_FALSE(SFile("/no/such/path").Exists());
    SFile copy(SFile("/a/b"));
    EXPECT_EQ(copy.UnixPath(), "/a/b");
    EXPECT_TRUE(copy.IsValid());
}

}  // namespace
}  // namespace plx
