/*
 * Checks which source decides each directory that Folders returns, and which lookups also create
 * it. The fixture clears the deciding variables and points HOME into a temporary folder, so a test
 * starts from the fallback and then adds stronger sources one at a time. Settings and files stay
 * in force for the rest of a test, so the order of its steps matters.
 */
#include "platform/core/Folders.h"

#include "platform/core/Log.h"
#include "support/CaseName.h"
#include "support/Environment.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

namespace plx::platform {
namespace {

using test::operator<<;

namespace fs = std::filesystem;

using test::Environment;
using test::TempFolder;

class FoldersTest : public ::testing::Test {
protected:
    // Without this, variables set on the machine running the tests could decide the results. HOME
    // receives only a path, and no folder is made here.
    void SetUp() override {
        for (char const* name : {"PLENTHORN_SUPPORT_DIR", "PLENTHORN_CONFIG_DIR",
                                 "PLENTHORN_RESOURCES_DIR", "XDG_DATA_HOME", "XDG_CONFIG_HOME"})
            env_.Set(name, nullptr);
        env_.Set("HOME", Path("home").c_str());
    }
    std::string Path(std::string const& name) const { return folder_.Path(name); }

    // Declared before env_, so it is destroyed after it.
    TempFolder folder_{"plx-folders"};
    Environment env_;
};

// One row for each folder that follows the same lookup rules. homeFallback starts with a slash
// because it is appended directly to the home path.
struct UserFolderCase {
    char const* name;
    std::string (*folder)();
    char const* overrideVariable;
    char const* xdgVariable;
    char const* homeFallback;
};

// FoldersTest already derives from Test, so the parameter comes through WithParamInterface;
// TestWithParam would bring in a second Test base.
class UserFoldersTest : public FoldersTest, public ::testing::WithParamInterface<UserFolderCase> {};

TEST_P(UserFoldersTest, OverrideThenXdgThenHome) {
    UserFolderCase const& c = GetParam();
    EXPECT_EQ(c.folder(), Path("home") + c.homeFallback);
    EXPECT_TRUE(fs::is_directory(Path("home") + c.homeFallback));  // made on demand

    // A relative value counts as if the variable were not set, so the home fallback still answers.
    env_.Set(c.xdgVariable, "relative/ignored");
    EXPECT_EQ(c.folder(), Path("home") + c.homeFallback);

    // The trailing slash is dropped before the program's own folder name is appended, so "xdg/"
    // gives "xdg/Plenthorn" without a double slash.
    env_.Set(c.xdgVariable, (Path("xdg") + "/").c_str());
    EXPECT_EQ(c.folder(), Path("xdg") + "/Plenthorn");
    EXPECT_TRUE(fs::is_directory(Path("xdg") + "/Plenthorn"));

    // The XDG variable is still set, which shows that the override wins. Its path is used as
    // given, apart from the trailing slash, with no program name added.
    env_.Set(c.overrideVariable, (Path("override/deep") + "/").c_str());
    EXPECT_EQ(c.folder(), Path("override/deep"));
    EXPECT_TRUE(fs::is_directory(Path("override/deep")));
}

INSTANTIATE_TEST_SUITE_P(Folders, UserFoldersTest,
                         ::testing::Values(UserFolderCase{"Support", &Folders::Support,
                                                          "PLENTHORN_SUPPORT_DIR", "XDG_DATA_HOME",
                                                          "/.local/share/Plenthorn"},
                                           UserFolderCase{"Configuration", &Folders::Configuration,
                                                          "PLENTHORN_CONFIG_DIR", "XDG_CONFIG_HOME",
                                                          "/.config/Plenthorn"}),
                         test::CaseName());

TEST_F(FoldersTest, ResourcesLieBesideTheProgramUnlessOverridden) {
    // The link names the running test program. Going up twice drops the file name and then its
    // folder, so /x/bin/prog gives /x/share/plenthorn.
    fs::path program = fs::read_symlink("/proc/self/exe");
    fs::path expected = (program.parent_path().parent_path() / "share" / "plenthorn");
    EXPECT_EQ(Folders::Resources(), expected.string());

    env_.Set("PLENTHORN_RESOURCES_DIR", Path("res").c_str());
    EXPECT_EQ(Folders::Resources(), Path("res"));
    EXPECT_FALSE(fs::exists(Path("res")));  // never created
}

TEST_F(FoldersTest, TemporaryAndHome) {
    env_.Set("TMPDIR", "/var/tmp/");
    EXPECT_EQ(Folders::Temporary(), "/var/tmp");
    env_.Set("TMPDIR", nullptr);
    EXPECT_EQ(Folders::Temporary(), "/tmp");
    EXPECT_EQ(Folders::Home(), Path("home"));
    env_.Set("HOME", nullptr);
    EXPECT_FALSE(Folders::Home().empty());  // from the account
}

TEST_F(FoldersTest, DesktopFromTheVariableThenUserDirsThenHome) {
    // SetUp does not clear this variable, so the test must do it before expecting the fallback.
    env_.Set("XDG_DESKTOP_DIR", nullptr);
    EXPECT_EQ(Folders::Desktop(), Path("home") + "/Desktop");
    EXPECT_FALSE(fs::exists(Path("home") + "/Desktop"));  // never created

    // The file the desktop's folder settings write: "$HOME/..." or an absolute path, quoted.
    fs::create_directories(Path("home/.config"));
    // The stream is a temporary, so the file is closed and complete at the end of the statement,
    // before the next lookup reads it.
    std::ofstream(Path("home/.config/user-dirs.dirs"))
        << "# written by xdg-user-dirs-update\n"
        << "XDG_DOWNLOAD_DIR=\"$HOME/Downloads\"\n"
        << "XDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n";
    EXPECT_EQ(Folders::Desktop(), Path("home") + "/Schreibtisch");

    // This moves the lookup to another user-dirs.dirs, so the Schreibtisch entry under home no
    // longer counts and a rejected entry falls back to Desktop.
    env_.Set("XDG_CONFIG_HOME", Path("config").c_str());
    fs::create_directories(Path("config"));
    std::ofstream(Path("config/user-dirs.dirs")) << "XDG_DESKTOP_DIR=\"relative/desk\"\n";
    EXPECT_EQ(Folders::Desktop(), Path("home") + "/Desktop");  // not absolute: ignored
    std::ofstream(Path("config/user-dirs.dirs")) << "XDG_DESKTOP_DIR=\"/srv/desk/\"\n";
    EXPECT_EQ(Folders::Desktop(), "/srv/desk");

    env_.Set("XDG_DESKTOP_DIR", "/data/desktop");
    EXPECT_EQ(Folders::Desktop(), "/data/desktop");
    // An empty variable counts as unset, so the answer returns to the file's entry, without its
    // trailing slash.
    env_.Set("XDG_DESKTOP_DIR", "");
    EXPECT_EQ(Folders::Desktop(), "/srv/desk");
}

TEST_F(FoldersTest, CreateMakesMissingFoldersAndReportsFailure) {
    EXPECT_TRUE(Folders::Create(Path("a/b/c")));
    EXPECT_TRUE(fs::is_directory(Path("a/b/c")));
    EXPECT_TRUE(Folders::Create(Path("a/b/c")));  // already there

    // A regular file stands where a parent folder would be needed, so creation fails whatever
    // rights the test runs with.
    std::ofstream(Path("file")) << "x";
    Log::Capture log;
    EXPECT_FALSE(Folders::Create(Path("file/below")));
    EXPECT_TRUE(log.Contains("cannot create the folder"));
    EXPECT_FALSE(Folders::Create(""));
}

}  // namespace
}  // namespace plx::platform
