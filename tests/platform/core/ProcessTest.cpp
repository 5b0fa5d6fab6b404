#include "platform/core/Process.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <string>
#include <vector>

namespace plx::platform {
namespace {

using Ending = ProcessResult::Ending;

ProcessRequest ProcessShellRequest(std::string const& script, std::string input = "") {
    ProcessRequest request;
    request.program = "/bin/sh";
    request.arguments = {"sh", "-c", script};
    request.input = std::move(input);
    return request;
}

TEST(ProcessTest, FeedsAndDrainsMoreThanAPipeHoldsBothWays) {
    // 4 MiB in and out at once: a runner that fed first and read later would stall.
    std::string input(4u << 20, 'x');
    for (std::size_t i = 0; i < input.size(); i += 1000) input[i] = '\n';
    ProcessResult const result = Process::Run(ProcessShellRequest("cat", input));
    EXPECT_EQ(result.ending, Ending::kExited);
    EXPECT_EQ(result.status, 0);
    EXPECT_FALSE(result.truncated);
    EXPECT_TRUE(result.output == input);
}

TEST(ProcessTest, OutputPastTheLimitIsDrainedAndDropped) {
    ProcessRequest request = ProcessShellRequest("head -c 300000 /dev/zero; echo done >&2");
    request.outputLimit = 1000;
    ProcessResult const result = Process::Run(request);
    // The program was never blocked: it got to its last line and ended normally.
    EXPECT_EQ(result.ending, Ending::kExited);
    EXPECT_EQ(result.status, 0);
    EXPECT_TRUE(result.truncated);
    EXPECT_EQ(result.output, std::string(1000, '\0'));
}

TEST(ProcessTest, TimeOutEndsTheWholeGroupAndKeepsWhatWasRead) {
    // The background sleeper keeps the output pipe open: only ending the group ends the run.
    ProcessRequest request = ProcessShellRequest("echo before; sleep 30 & sleep 30");
    request.timeOutSeconds = 0.2;
    ProcessResult const result = Process::Run(request);
    EXPECT_EQ(result.ending, Ending::kTimedOut);
    EXPECT_EQ(result.output, "before\n");
}

TEST(ProcessTest, ReportsStatusAndSignal) {
    ProcessResult const failed = Process::Run(ProcessShellRequest("exit 3"));
    EXPECT_EQ(failed.ending, Ending::kExited);
    EXPECT_EQ(failed.status, 3);
    ProcessResult const killed = Process::Run(ProcessShellRequest("kill -TERM $$"));
    EXPECT_EQ(killed.ending, Ending::kSignalled);
    EXPECT_EQ(killed.signal, SIGTERM);
}

TEST(ProcessTest, AProgramThatStopsReadingRaisesNoSignalHere) {
    // The child leaves at once; writing 8 MiB into its input meets a closed pipe. Were SIGPIPE
    // delivered, this test program would end.
    ProcessResult const result =
        Process::Run(ProcessShellRequest("exit 0", std::string(8u << 20, 'y')));
    EXPECT_EQ(result.ending, Ending::kExited);
    sigset_t pending;
    sigpending(&pending);
    EXPECT_EQ(sigismember(&pending, SIGPIPE), 0);
}

TEST(ProcessTest, TheChildStartsWithDefaultSignals) {
    // Even when this process ignores SIGPIPE, a pipeline in the child ends as it would anywhere.
    struct sigaction ignore {};
    struct sigaction previous {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGPIPE, &ignore, &previous);
    ProcessResult const result = Process::Run(ProcessShellRequest("yes | head -n 2"));
    sigaction(SIGPIPE, &previous, nullptr);
    EXPECT_EQ(result.ending, Ending::kExited);
    EXPECT_EQ(result.output, "y\ny\n");
}

TEST(ProcessTest, ErrorsCanBeDiscarded) {
    ProcessRequest request = ProcessShellRequest("echo out; echo err >&2");
    request.errors = ProcessRequest::Errors::kDiscarded;
    EXPECT_EQ(Process::Run(request).output, "out\n");
}

TEST(ProcessTest, AMissingProgramOrFolderDoesNotStart) {
    ProcessRequest missingProgram;
    missingProgram.program = "/nonexistent/program";
    missingProgram.arguments = {"program"};
    ProcessResult const noProgram = Process::Run(missingProgram);
    EXPECT_EQ(noProgram.ending, Ending::kNotStarted);
    EXPECT_EQ(noProgram.startError, ENOENT);
    EXPECT_EQ(noProgram.output, "");

    ProcessRequest missingFolder = ProcessShellRequest("echo never");
    missingFolder.directory = "/nonexistent/folder";
    ProcessResult const noFolder = Process::Run(missingFolder);
    EXPECT_EQ(noFolder.ending, Ending::kNotStarted);
    EXPECT_EQ(noFolder.output, "");
}

TEST(ProcessTest, AnInstalledRunnerStandsInForStartingProcesses) {
    std::vector<std::string> seen;
    Process::Runner previous = Process::Install([&](ProcessRequest const& request) {
        seen.push_back(request.program);
        ProcessResult result;
        result.ending = Ending::kExited;
        result.output = "double";
        return result;
    });
    ProcessResult const doubled = Process::Run(ProcessShellRequest("echo real"));
    Process::Install(previous);
    EXPECT_EQ(doubled.output, "double");
    EXPECT_EQ(seen, std::vector<std::string>{"/bin/sh"});
    EXPECT_EQ(Process::Run(ProcessShellRequest("echo real")).output, "real\n");
}

}  // namespace
}  // namespace plx::platform
