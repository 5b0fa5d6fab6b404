/*
 * Checks which URLs Workspace agrees to open and where it sends them. The fixture puts real files,
 * links and a folder on disk for the file URLs to name, and swaps the desktop opener for one that
 * records. A table drives Judge and OpenURL over the same URLs and compares verdict, result,
 * record and log; two further tests install a handler for the program's own scheme. Opener and
 * handler are set through static calls and would outlast a test, so TearDown clears both.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/qt/Workspace.h"
#include "support/TempFolder.h"
#include "support/WidgetApplication.h"

namespace plx::platform {
namespace {

// A folder of files of each kind a file URL may name, and an opener that writes down what it
// is given instead of starting the desktop's handlers.
class WorkspaceTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::WidgetApplication();
        folder = temp.Root();
        temp.MakeFolder("sub");
        Write("notes.txt", 0644);
        Write("run.sh", 0755);
        Write("app.desktop", 0644);
        Write("APP.DESKTOP", 0644);
        // A harmless name that leads to a launcher: the row for this link expects a refusal, so
        // the verdict has to follow the link and not stop at the ".txt".
        std::filesystem::create_symlink(folder / "app.desktop", folder / "innocent.txt");
        // The target is not created, so the link exists while what it names does not.
        std::filesystem::create_symlink(folder / "missing", folder / "dangling.txt");
        Workspace::SetOpener([this](QUrl const& url) {
            opened.push_back(url.toString().toStdString());
            return true;
        });
    }
    void TearDown() override {
        // The opener holds this fixture's address, so it has to go before the fixture does.
        Workspace::SetOpener({});
        Workspace::SetOwnSchemeHandler({});
    }
    void Write(char const* name, mode_t mode) {
        std::filesystem::path const path = folder / name;
        // Each file gets the same launcher text, notes.txt included, so the rows differ by name,
        // mode and link but not by content.
        std::ofstream(path) << "[Desktop Entry]\nExec=true\n";
        ::chmod(path.c_str(), mode);
    }
    std::string FileUrl(char const* name) const { return "file://" + (folder / name).string(); }

    test::TempFolder temp{"plx-workspace"};
    std::filesystem::path folder;
    std::vector<std::string> opened;
};

struct UrlCase {
    char const* label;
    // "@" stands for the test's folder, as a file URL.
    char const* url;
    UrlKind kind;
    bool opens;
};

class UrlGateTest : public WorkspaceTest, public ::testing::WithParamInterface<UrlCase> {};

TEST_P(UrlGateTest, OpensOnlyWhatRunsNothing) {
    UrlCase const& c = GetParam();
    std::string url = c.url;
    if (url.rfind("@", 0) == 0) url = FileUrl(url.substr(1).c_str());
    // Has to exist before the calls below, or their log lines would be missed.
    Log::Capture logged;
    UrlVerdict const verdict = Workspace::Judge(url);
    EXPECT_EQ(verdict.kind, c.kind);
    EXPECT_EQ(verdict.allowed, c.opens);
    EXPECT_EQ(Workspace::OpenURL(url), c.opens);
    // Judge has already run on the same URL, so a count of exactly one also shows that judging
    // opens nothing.
    EXPECT_EQ(opened.size(), c.opens ? 1u : 0u);
    EXPECT_EQ(logged.Contains("was not opened"), !c.opens) << "a refusal is logged";
}

// The labels become part of the test names, so GoogleTest needs them unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, UrlGateTest,
    ::testing::Values(
        UrlCase{"Web", "http://example.org/page?q=1", UrlKind::kWeb, true},
        UrlCase{"SecureWeb", "https://example.org/", UrlKind::kWeb, true},
        UrlCase{"UpperCaseScheme", "HTTPS://example.org/", UrlKind::kWeb, true},
        UrlCase{"WebWithoutHost", "http:/nowhere", UrlKind::kWeb, false},
        UrlCase{"Mail", "mailto:someone@example.org", UrlKind::kMail, true},
        UrlCase{"MailWithoutAddress", "mailto:", UrlKind::kMail, false},
        UrlCase{"PlainFile", "@notes.txt", UrlKind::kFile, true},
        UrlCase{"Folder", "@sub", UrlKind::kFile, true},
        UrlCase{"Executable", "@run.sh", UrlKind::kFile, false},
        UrlCase{"Launcher", "@app.desktop", UrlKind::kFile, false},
        UrlCase{"LauncherUpperCase", "@APP.DESKTOP", UrlKind::kFile, false},
        UrlCase{"LinkToLauncher", "@innocent.txt", UrlKind::kFile, false},
        UrlCase{"DanglingLink", "@dangling.txt", UrlKind::kFile, false},
        UrlCase{"MissingFile", "@nothing-here.txt", UrlKind::kFile, false},
        UrlCase{"RemoteFile", "file://elsewhere.example.org/etc/hosts", UrlKind::kFile, false},
        UrlCase{"Script", "javascript:alert(1)", UrlKind::kOther, false},
        UrlCase{"Data", "data:text/html,<script>alert(1)</script>", UrlKind::kOther, false},
        UrlCase{"OwnSchemeWithoutHandler", "plenthorn://open?doc=1", UrlKind::kOwnScheme, false},
        UrlCase{"OtherScheme", "ftp://example.org/file", UrlKind::kOther, false},
        UrlCase{"NoScheme", "example.org/page", UrlKind::kOther, false},
        UrlCase{"None", "", UrlKind::kOther, false}),
    [](auto const& info) { return std::string(info.param.label); });

TEST_F(WorkspaceTest, TheOwnSchemeGoesToItsHandlerOnceThereIsOne) {
    std::vector<std::string> handled;
    Workspace::SetOwnSchemeHandler([&handled](std::string const& url) {
        handled.push_back(url);
        return true;
    });
    EXPECT_TRUE(Workspace::OpenURL("plenthorn://open?doc=1"));
    EXPECT_EQ(handled, std::vector<std::string>{"plenthorn://open?doc=1"});
    EXPECT_TRUE(opened.empty()) << "never to the desktop";
    // Taking the handler away brings back the refusal of the OwnSchemeWithoutHandler row, and the
    // count below stays at the one earlier call.
    Workspace::SetOwnSchemeHandler({});
    EXPECT_FALSE(Workspace::OpenURL("plenthorn://open?doc=1"));
    EXPECT_EQ(handled.size(), 1u);
}

// A document's name is the URL's host: it reaches the handler as written, in its case and with
// characters a web host may not hold, however the scheme is spelled.
TEST_F(WorkspaceTest, TheHandlerGetsTheOwnURLsTextUnchanged) {
    std::vector<std::string> handled;
    Workspace::SetOwnSchemeHandler([&handled](std::string const& url) {
        handled.push_back(url);
        return true;
    });
    // The three cover capitals in the host, an escaped space beside bare brackets, and a capital
    // in the scheme.
    std::vector<std::string> const urls{"plenthorn://Ideas/Projects?view=outline+select=12;",
                                        "plenthorn://My%20Notes%20[draft]/?view=map",
                                        "Plenthorn://Ideas/"};
    for (std::string const& url : urls) {
        EXPECT_EQ(Workspace::Judge(url).kind, UrlKind::kOwnScheme) << url;
        EXPECT_TRUE(Workspace::OpenURL(url)) << url;
    }
    // Compares text, order and number at once: a URL handed over by Judge as well as OpenURL would
    // show up here twice.
    EXPECT_EQ(handled, urls);
    EXPECT_TRUE(opened.empty());
}

}  // namespace
}  // namespace plx::platform
