/*
 * Checks that log lines reach the sink in force unchanged and whole. Log::Capture collects lines
 * while it lives, SetSink replaces the destination by hand, and without either the text goes to
 * standard error.
 */
#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/Stress.h"

namespace plx::platform {
namespace {

TEST(LogTest, CaptureGetsTheTextAsItIs) {
    Log::Capture log;
    Log::Write("OnAgentQueueSync timed out");
    // Percent signs must come through as text, since a message used as a format string would read
    // arguments that are not there.
    Log::Write(Log::Level::Error, "100% of %s and %n stay as they are");
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"OnAgentQueueSync timed out",
                                                     "100% of %s and %n stay as they are"}));
    EXPECT_TRUE(log.Contains("timed out"));
    EXPECT_FALSE(log.Contains("not logged"));
    log.Clear();
    EXPECT_TRUE(log.Lines().empty());
}

TEST(LogTest, NestedCapturesHandLinesBack) {
    Log::Capture outer;
    Log::Write("one");
    {
        // The inner capture takes lines away from the outer one, rather than copying them, until
        // it goes out of scope.
        Log::Capture inner;
        Log::Write("two");
        EXPECT_EQ(inner.Lines(), std::vector<std::string>{"two"});
    }
    Log::Write("three");
    EXPECT_EQ(outer.Lines(), (std::vector<std::string>{"one", "three"}));
}

TEST(LogTest, LinesFromManyThreadsArriveWhole) {
    Log::Capture log;
    test::OnThreads(4, [](int t) {
        for (int i = 0; i < 50; ++i) Log::Write("thread " + std::to_string(t));
    });
    std::vector<std::string> lines = log.Lines();
    // Four threads with 50 lines each make 200, so a lost line shows in the count and a torn one
    // in its start.
    EXPECT_EQ(lines.size(), 200u);
    for (std::string const& line : lines) EXPECT_EQ(line.rfind("thread ", 0), 0u) << line;
}

TEST(LogTest, DefaultSinkWritesToStandardError) {
    ::testing::internal::CaptureStderr();
    Log::Write(Log::Level::Warning, "written to stderr %d");
    std::string written = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(written.find(" Plenthorn["), std::string::npos) << written;
    // The sink adds the line end itself; the message has none.
    EXPECT_NE(written.find("] written to stderr %d\n"), std::string::npos) << written;
}

TEST(LogTest, SinkCanBeReplacedAndRestored) {
    std::vector<Log::Level> levels;
    Log::Sink previous =
        Log::SetSink([&](Log::Level level, std::string const&) { levels.push_back(level); });
    Log::Write(Log::Level::Debug, "a");
    Log::Write("b");
    // The sink holds a reference to the local vector, so it must be replaced before the test
    // returns. The write without a level arrives as Notice.
    Log::SetSink(previous);
    EXPECT_EQ(levels, (std::vector<Log::Level>{Log::Level::Debug, Log::Level::Notice}));
}

}  // namespace
}  // namespace plx::platform
