// The desktop entry and the document type, checked with the desktop's own tools: the entry
// validates, and once scripts/install-desktop has put both into a fresh XDG data home, Qt's mime
// database types a document (also one without its extension) and xdg-mime names the entry as the
// handler of the type and of both URL schemes.

#include <gtest/gtest.h>

#include <QMimeDatabase>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/Environment.h"
#include "support/RunTool.h"
#include "support/TempFolder.h"

namespace plx {
namespace {

// The probe below runs in a child process only: Qt reads the mime database once per process,
// before this test could point it at the fresh data home.
constexpr char kProbeFileVariable[] = "PLX_MIME_PROBE_FILE";

std::string SourceRoot() {
    return std::filesystem::path(PLX_TEST_FIXTURES_DIR).parent_path().parent_path().string();
}

std::string WindowsFixture() {
    return std::string(PLX_TEST_FIXTURES_DIR) + "/windows/windows_and_tabs.plx";
}

TEST(DesktopInstall, EntryValidates) {
    test::ToolRun run =
        test::RunTool({"desktop-file-validate", SourceRoot() + "/resources/plenthorn.desktop"});
    ASSERT_TRUE(run.ran) << "desktop-file-validate is missing (scripts/deps installs it)";
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output, "");
}

TEST(DesktopInstall, MimeProbe) {
    char const* file = std::getenv(kProbeFileVariable);
    if (!file) GTEST_SKIP() << "runs as the child of DesktopInstall.InstalledTypeAndSchemes";
    QMimeDatabase database;
    EXPECT_EQ(database.mimeTypeForFile(QString::fromUtf8(file)).name().toStdString(),
              "application/x-plenthorn");
}

class DesktopInstalled : public ::testing::Test {
protected:
    void SetUp() override {
        environment_.Set("HOME", folder_.MakeFolder("home").c_str());
        environment_.Set("XDG_DATA_HOME", folder_.MakeFolder("data").c_str());
        environment_.Set("XDG_CONFIG_HOME", folder_.MakeFolder("config").c_str());
        // Without a desktop named, xdg-mime keeps to the generic mimeapps.list.
        environment_.Set("XDG_CURRENT_DESKTOP", nullptr);
        environment_.Set("DE", nullptr);
        environment_.Set("KDE_FULL_SESSION", nullptr);
        environment_.Set("GNOME_DESKTOP_SESSION_ID", nullptr);
    }

    test::TempFolder folder_{"plx-desktop"};
    test::Environment environment_;
};

TEST_F(DesktopInstalled, InstalledTypeAndSchemes) {
    std::string const program = folder_.Path("the bin/plenthorn");
    test::ToolRun install = test::RunTool({SourceRoot() + "/scripts/install-desktop", program});
    ASSERT_TRUE(install.ran) << install.output;
    ASSERT_EQ(install.status, 0) << install.output;

    std::string const entry = folder_.Path("data/applications/plenthorn.desktop");
    test::ToolRun validate = test::RunTool({"desktop-file-validate", entry});
    ASSERT_TRUE(validate.ran);
    EXPECT_EQ(validate.status, 0) << validate.output;
    test::ToolRun grep = test::RunTool({"grep", "-Fx", "Exec=\"" + program + "\" %U", entry});
    EXPECT_EQ(grep.status, 0) << "the entry does not start the built program";

    for (char const* type : {"application/x-plenthorn", "x-scheme-handler/plenthorn",
                             "x-scheme-handler/openplenthorn"}) {
        test::ToolRun query = test::RunTool({"xdg-mime", "query", "default", type});
        ASSERT_TRUE(query.ran) << "xdg-mime is missing (scripts/deps installs it)";
        EXPECT_EQ(query.output, "plenthorn.desktop\n") << type;
    }

    std::string const withExtension = folder_.Make("docs/notes.plx", "");
    std::string const withoutExtension = folder_.Path("docs/notes");
    std::filesystem::copy_file(WindowsFixture(), withExtension,
                               std::filesystem::copy_options::overwrite_existing);
    std::filesystem::copy_file(WindowsFixture(), withoutExtension);
    std::string const self = std::filesystem::read_symlink("/proc/self/exe").string();
    // Qt 6.4 reads the magic of every binary mime cache in turn and keeps the last match, so the
    // system cache's plain XML rule overrides the user's higher-priority rule for a file without
    // its extension; Qt's reader of the package files weighs priorities as the format says. The
    // file with its extension is typed both ways.
    struct Probe {
        std::string file;
        char const* noCache;
    };
    for (Probe const& probe :
         {Probe{withExtension, nullptr}, Probe{withExtension, "1"}, Probe{withoutExtension, "1"}}) {
        environment_.Set(kProbeFileVariable, probe.file.c_str());
        environment_.Set("QT_NO_MIME_CACHE", probe.noCache);
        test::ToolRun run = test::RunTool({self, "--gtest_filter=DesktopInstall.MimeProbe"});
        ASSERT_TRUE(run.ran) << run.output;
        EXPECT_EQ(run.status, 0) << probe.file << "\n" << run.output;
    }
}

}  // namespace
}  // namespace plx
