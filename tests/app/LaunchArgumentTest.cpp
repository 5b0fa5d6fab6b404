/*
 * Checks how one command-line argument, read together with a folder, is sorted into a URL, a file
 * path or a refusal. Each table row feeds its text and folder to LaunchArgument::Read, and one
 * test body compares the kind and, unless the row expects a refusal, the resulting text. The rows
 * share no state, so their order does not matter.
 */
#include "app/LaunchArgument.h"

#include <gtest/gtest.h>

#include <string>

#include "support/CaseName.h"

namespace plx::test {
namespace {

struct ArgumentCase {
    char const* label;
    // A std::string rather than a char pointer, so that a row can carry a NUL byte with more text
    // after it.
    std::string text;
    // What a relative path is joined to: "/here" with "Plan.plx" gives "/here/Plan.plx". When it
    // is empty, only an absolute path is accepted.
    std::string folder;
    LaunchArgument::Kind kind;
    std::string result;  // the URL or path; unchecked for refusals
};

class LaunchArgumentTest : public ::testing::TestWithParam<ArgumentCase> {};

TEST_P(LaunchArgumentTest, OnlyHandledURLsAreURLsAndEverythingElseIsAPathHere) {
    ArgumentCase const& c = GetParam();
    LaunchArgument const read = LaunchArgument::Read(c.text, c.folder);
    // Expects rather than asserts, so a wrong kind still lets the text be compared and both
    // mismatches show in one run.
    EXPECT_EQ(read.kind, c.kind) << read.text;
    if (c.kind != LaunchArgument::Kind::kRefused) {
        EXPECT_EQ(read.text, c.result);
    }
}

using Kind = LaunchArgument::Kind;

// Accepted URLs must come back unchanged, capitals included, while file URLs become plain decoded
// paths: "My%20Plan.plx" turns into "My Plan.plx". The NUL row passes its length, 8 + 1 + 4 = 13,
// because a bare literal would end at "Plan.plx" and repeat the RelativePath row.
INSTANTIATE_TEST_SUITE_P(
    Rows, LaunchArgumentTest,
    ::testing::Values(
        ArgumentCase{"DocumentURL", "plenthorn://Plan/?view=map", "/here", Kind::kURL,
                     "plenthorn://Plan/?view=map"},
        ArgumentCase{"OpenURL", "openplenthorn:///~/Plan.plx", "/here", Kind::kURL,
                     "openplenthorn:///~/Plan.plx"},
        ArgumentCase{"SchemeInCapitals", "Plenthorn://Plan", "/here", Kind::kURL,
                     "Plenthorn://Plan"},
        ArgumentCase{"RelativePath", "Plan.plx", "/here", Kind::kFile, "/here/Plan.plx"},
        // A colon makes no URL of a name: the file is found where the program was started.
        ArgumentCase{"ColonInAName", "a:b.plx", "/here", Kind::kFile, "/here/a:b.plx"},
        ArgumentCase{"ColonInAFolder", "notes:old/Plan.plx", "/here", Kind::kFile,
                     "/here/notes:old/Plan.plx"},
        ArgumentCase{"AbsolutePath", "/docs/Plan.plx", "/here", Kind::kFile, "/docs/Plan.plx"},
        ArgumentCase{"FileURL", "file:///docs/My%20Plan.plx", "/here", Kind::kFile,
                     "/docs/My Plan.plx"},
        ArgumentCase{"LocalhostFileURL", "file://localhost/docs/Plan.plx", "/here", Kind::kFile,
                     "/docs/Plan.plx"},
        ArgumentCase{"RemoteFileURL", "file://elsewhere/docs/Plan.plx", "/here", Kind::kRefused,
                     ""},
        ArgumentCase{"Script", "javascript:alert(1)", "/here", Kind::kRefused, ""},
        ArgumentCase{"ScriptInCapitals", "JavaScript:alert(1)", "/here", Kind::kRefused, ""},
        ArgumentCase{"Data", "data:text/html,<b>hi</b>", "/here", Kind::kRefused, ""},
        ArgumentCase{"Mail", "mailto:someone@example.org", "/here", Kind::kRefused, ""},
        ArgumentCase{"Web", "https://example.org/Plan.plx", "/here", Kind::kRefused, ""},
        ArgumentCase{"NulByte", std::string("Plan.plx\0.txt", 13), "/here", Kind::kRefused, ""},
        ArgumentCase{"Empty", "", "/here", Kind::kRefused, ""},
        // Handed over by another process: its paths come absolute, and a relative one means
        // nothing here.
        ArgumentCase{"HandedOverAbsolute", "/docs/a:b.plx", "", Kind::kFile, "/docs/a:b.plx"},
        ArgumentCase{"HandedOverRelative", "a:b.plx", "", Kind::kRefused, ""}),
    CaseName());

}  // namespace
}  // namespace plx::test
