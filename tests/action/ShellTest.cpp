/*
 * Runs real commands through Shell and checks the text they print, what is logged, and the cases
 * where nothing may start. The fixture installs a trust answer that accepts its own document
 * alone, and its Run helper sends a command, input and folder through a new Shell and returns the
 * collected output. Failures do not show in the return value, so tests that expect one start
 * capturing the log before they run the command. The last test starts a program directly, without
 * a document.
 */
#include "action/Shell.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "model/DocumentTrust.h"
#include "model/Hypertext.h"
#include "platform/core/Log.h"
#include "platform/core/MainQueue.h"
#include "startup/CoreServices.h"
#include "support/CaseName.h"
#include "support/Environment.h"
#include "support/Stress.h"
#include "support/TempFolder.h"

namespace plx {
namespace {

using test::operator<<;

// A document the trust seam lets through, as the gate does for one made here.
class ShellFixture : public ::testing::Test {
protected:
    // The answer compares addresses, so any other document is refused. It captures the fixture and
    // must not be asked after the fixture is gone.
    void SetUp() override {
        document_ = std::make_unique<Hypertext>();
        DocumentTrust::Install([this](Hypertext const* asked) { return asked == document_.get(); });
    }
    // The services are installed again while the document still exists. The queue is emptied last,
    // so that tasks left waiting run here and not during a later test.
    void TearDown() override {
        InstallCoreServices();
        document_.reset();
        platform::MainQueue::Get().RunUntilIdle();
    }

    std::string Run(std::string const& command, std::string const& input = "",
                    std::string const& directory = "~", double timeOut = Shell::kDefaultTimeOut) {
        Shell shell(document_.get());
        shell.SetTimeOut(timeOut);
        std::ostringstream out;
        // Zero is expected even for a command that fails, times out or cannot start; those
        // outcomes show in the output and the log.
        EXPECT_EQ(shell.Run(command, input, directory, out), 0);
        return out.str();
    }

    std::unique_ptr<Hypertext> document_;
};

struct ShellCase {
    char const* label;
    char const* command;
    char const* input;
    char const* expected;
};

class ShellRunTest : public ShellFixture, public ::testing::WithParamInterface<ShellCase> {};

TEST_P(ShellRunTest, AppendsWhatTheCommandPrinted) {
    ShellCase const& row = GetParam();
    EXPECT_EQ(Run(row.command, row.input), row.expected);
}

// Standard error is collected with standard output in the order printed, and a failing exit status
// does not discard the text.
ShellCase const kShellCases[] = {
    {"Echo", "echo hello", "", "hello\n"},
    {"ErrorsInterleaved", "echo one; echo two >&2; echo three", "", "one\ntwo\nthree\n"},
    {"CatGetsTheInput", "cat", "first line\nsecond line", "first line\nsecond line"},
    {"SurroundingSpacesReachTheShell", "   echo   spaced   ", "", "spaced\n"},
    {"SeveralLines", "echo a\necho b", "", "a\nb\n"},
    // dash reads its script ahead: were the input written after the command into the shell's
    // own standard input, these lines would run as commands instead of reaching cat.
    {"InputIsNeverRunAsCommands", "cat", "echo injected\nexit 3\n", "echo injected\nexit 3\n"},
    {"TrReadsTheInput", "tr a-z A-Z", "shout", "SHOUT"},
    {"FailureStillAnswersWhatWasPrinted", "echo kept; exit 4", "", "kept\n"},
};
INSTANTIATE_TEST_SUITE_P(Rows, ShellRunTest, ::testing::ValuesIn(kShellCases), test::CaseName());

TEST_F(ShellFixture, RunsInTheHomeFolder) {
    test::TempFolder home("plx-shell-home");
    home.Make("note.txt", "from home");
    test::Environment environment;
    // Pointing HOME at the temporary folder makes both the call without a folder and the one with
    // "~/" start there.
    environment.Set("HOME", home.Root().c_str());
    Shell shell(document_.get());
    std::ostringstream out;
    shell.Run("cat note.txt", out);
    EXPECT_EQ(out.str(), "from home");
    EXPECT_EQ(Run("pwd", "", "~/"), home.Root().string() + "\n");
}

// 3 << 19 is 1572864 bytes, more than a pipe normally holds. If all the input were written before
// any output was read, cat would block on its full output and stop reading, and both sides would
// wait forever.
TEST_F(ShellFixture, MoreThanAMegabyteEachWay) {
    std::string input;
    while (input.size() < (3u << 19)) input += "a line of input to pass through\n";
    // Compared inside EXPECT_TRUE so that a failure does not print both long texts.
    EXPECT_TRUE(Run("cat", input) == input);
    std::string const output = Run("head -c 1572864 /dev/zero | tr '\\000' z");
    EXPECT_EQ(output.size(), 1572864u);
    EXPECT_EQ(output.find_first_not_of('z'), std::string::npos);
}

// 17000000 bytes exceed the limit of 16777216 by 222784. Those are dropped, as is the line printed
// after them, so the output is exactly the limit.
TEST_F(ShellFixture, OutputPastTheLimitIsDroppedAndLogged) {
    platform::Log::Capture log;
    std::string const output = Run("head -c 17000000 /dev/zero; echo ended >&2");
    EXPECT_EQ(output.size(), Shell::kOutputLimit);
    EXPECT_TRUE(log.Contains("Shell: output past 16777216 bytes was dropped: head -c 17000000"));
}

// The shell may start sleep as a child of its own, so the whole process group is ended and not
// just the shell.
TEST_F(ShellFixture, TimeOutEndsTheCommandAndKeepsWhatItPrinted) {
    platform::Log::Capture log;
    EXPECT_EQ(Run("echo partial; sleep 30", "", "~", 0.2), "partial\n");
    EXPECT_TRUE(log.Contains("its process group was ended: echo partial; sleep 30"));
}

TEST_F(ShellFixture, AFailedStartLogsAndAppendsNothing) {
    platform::Log::Capture log;
    EXPECT_EQ(Run("echo never", "", "/nonexistent/folder"), "");
    EXPECT_TRUE(log.Contains(Shell::kStartFailure));
}

// A line break in the command is logged as a backslash and an n, which keeps the entry on one
// line. $$ is the shell's own process number, so the second command kills the shell itself.
TEST_F(ShellFixture, StatusAndSignalAreLoggedWithTheCommandOnOneLine) {
    platform::Log::Capture log;
    Run("exit 4\n");
    Run("kill -KILL $$");
    EXPECT_TRUE(log.Contains("Shell: exit status 4: exit 4\\n"));
    EXPECT_TRUE(log.Contains("Shell: ended by signal 9: kill -KILL $$"));
}

TEST_F(ShellFixture, AnUntrustedDocumentOrNoneRunsNothing) {
    platform::Log::Capture log;
    Hypertext other;
    Shell untrusted(&other);
    Shell orphan(nullptr);
    std::ostringstream out;
    untrusted.Run("echo refused", out);
    orphan.Run("echo nobody", out);
    EXPECT_EQ(out.str(), "");
    EXPECT_TRUE(log.Contains("Shell: not run, the document is not trusted: echo refused"));
    EXPECT_TRUE(log.Contains("Shell: not run, no document: echo nobody"));
}

TEST_F(ShellFixture, ShellsOnSeveralThreadsEachKeepTheirOwnRun) {
    // No run ends or takes another's: each thread gets back exactly its own input.
    std::vector<std::string> outputs(4);
    test::OnThreads(4, [&](int i) {
        // Lengths and letters differ by thread, 200000 of 'a' up to 203000 of 'd', so mixed or
        // swapped output cannot pass as equal.
        std::string const input(200000 + 1000 * i, static_cast<char>('a' + i));
        Shell shell(document_.get());
        std::ostringstream out;
        shell.Run("sleep 0.05; cat", input, "~", out);
        outputs[static_cast<size_t>(i)] = out.str() == input ? "same" : "different";
    });
    EXPECT_EQ(outputs, (std::vector<std::string>{"same", "same", "same", "same"}));
}

// After the script, the second "sh" becomes $0 and the last three arguments become "$@". printf
// repeats its format for each, and $(id) and `x` come back unexpanded.
TEST(ShellToolTest, RunsAProgramWithItsArgumentsAsGiven) {
    std::ostringstream out;
    Shell::RunTool("/bin/sh", {"sh", "-c", "printf '%s|' \"$@\"", "sh", "$(id)", "a b", "`x`"}, "",
                   "~", out);
    EXPECT_EQ(out.str(), "$(id)|a b|`x`|");
}

}  // namespace
}  // namespace plx
