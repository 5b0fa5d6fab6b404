// A saver killed at any moment leaves the old file or the new one, never a torn one: a child
// process saves a document of 10,000 notes again and again while this test kills it with SIGKILL
// at random moments, and after each kill the file must open as one of the versions the child
// was between.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "document/PlxDocument.h"
#include "document/PlxDocumentTestSupport.h"
#include "document/XMLItem.h"
#include "document/XMLReader.h"
#include "support/HangAlarm.h"
#include "support/Sanitizers.h"
#include "support/TempFolder.h"

extern char** environ;

namespace plx {
namespace {

using namespace std::chrono_literals;

constexpr int kCrashNotes = 10000;
constexpr int kCrashKills = 200;
// Savers started together; each round costs one start of this sanitized program, which takes
// far longer than the savers' own work, so the savers of a round are forked from it.
constexpr int kCrashSaversPerRound = 25;
// The files of one round, one per line. The round's program names its savers on descriptor 3
// (its standard output carries the test framework's own lines); saver k writes its progress to
// descriptor 4 + 2k and waits for one byte on 5 + 2k before it starts, so that only the saver
// about to be killed is at work.
constexpr char kCrashSaverVariable[] = "PLX_CRASH_SAVER_FILES";
constexpr int kCrashControlFd = 3;
constexpr int kCrashFirstSaverFd = 4;

// Version n of the document file: a root with 10,000 notes, the first named "version n". The
// notes after the first are the same in every version and made once: the savers make a version
// for every save.
constexpr std::string_view kCrashHead =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plenthorn version=\"2\" revision=\"10\">\n"
    "<item ID=\"1\" Creator=\"crash\"><attribute name=\"Name\">Big</attribute>\n"
    "<item ID=\"2\" Creator=\"crash\"><attribute name=\"Name\">version ";

std::string const& CrashRest() {
    static std::string const rest = [] {
        std::string text = "</attribute></item>\n";
        for (int i = 1; i < kCrashNotes; ++i) {
            text += "<item ID=\"" + std::to_string(i + 2) +
                    "\" Creator=\"crash\"><attribute name=\"Name\">note " + std::to_string(i) +
                    "</attribute></item>\n";
        }
        return text + "</item>\n</plenthorn>\n";
    }();
    return rest;
}

std::string CrashText(long version) {
    std::string const number = std::to_string(version);
    std::string text;
    text.reserve(kCrashHead.size() + number.size() + CrashRest().size());
    return text.append(kCrashHead).append(number).append(CrashRest());
}

// Whether the text is version n, compared in place rather than against a version made for it.
bool IsCrashText(std::string_view text, long version) {
    std::string const number = std::to_string(version);
    return text.size() == kCrashHead.size() + number.size() + CrashRest().size() &&
           text.starts_with(kCrashHead) && text.substr(kCrashHead.size()).starts_with(number) &&
           text.ends_with(CrashRest());
}

long CrashVersionOf(std::string const& text) {
    std::size_t const at = text.find(">version ");
    return at == std::string::npos ? -1 : std::strtol(text.c_str() + at + 9, nullptr, 10);
}

// The child: saves the file again and again through the document object, each time as the next
// version, saying on standard output which version it is about to save ("S n") and which it has
// saved ("D n"). Reading or building 10,000 notes costs seconds in a sanitized build, so the
// child keeps the file's bytes as data that the document saves unchanged (the sibling-format
// road) rather than re-reading the notes in each of the 200 processes.
// It makes its document first, then waits for one byte on standard input before it saves. (The
// document is made after the fork: one made before it would share the round program's worker
// pool, whose threads a forked process does not have and whose locks a worker may hold.)
[[noreturn]] void RunCrashSaver(std::string const& path) {
    auto document = PlxDocument::Create();
    document->InitializeHypertext();
    document->SetFilePath(path);
    document->SetFileType(PlxDocument::kQuarnewellType);
    char go = 0;
    if (::read(0, &go, 1) != 1) std::_Exit(4);
    std::string error;
    for (long version = CrashVersionOf(test::ReadWholeFile(path)) + 1;; ++version) {
        document->GetHypertext()->QuarnewellData(CrashText(version));
        std::string line = "S " + std::to_string(version) + "\n";
        (void)!::write(1, line.data(), line.size());
        if (!document->Save(&error)) {
            std::fprintf(stderr, "saver: %s\n", error.c_str());
            std::_Exit(3);
        }
        line = "D " + std::to_string(version) + "\n";
        (void)!::write(1, line.data(), line.size());
    }
}

// The program started for a round: forks one saver per file, each saying its progress on its own
// descriptor, names their process IDs on the control descriptor and leaves them to the test, which
// adopts them (it is their subreaper) and kills them.
[[noreturn]] void RunCrashRound(std::string const& files) {
    std::istringstream lines(files);
    std::vector<std::string> paths;
    for (std::string path; std::getline(lines, path);) paths.push_back(path);
    // The notes every version has are made here once and shared by the forks.
    CrashRest();
    std::string pids;
    for (std::size_t k = 0; k < paths.size(); ++k) {
        pid_t const pid = ::fork();
        if (pid == 0) {
            int const progress = kCrashFirstSaverFd + 2 * static_cast<int>(k);
            ::dup2(progress, 1);
            ::dup2(progress + 1, 0);
            // Nothing of the round stays open here, or the test would never see its end.
            ::close(kCrashControlFd);
            for (int fd = kCrashFirstSaverFd;
                 fd < kCrashFirstSaverFd + 2 * static_cast<int>(paths.size()); ++fd) {
                ::close(fd);
            }
            RunCrashSaver(paths[k]);
        }
        pids += std::to_string(pid) + "\n";
    }
    (void)!::write(kCrashControlFd, pids.data(), pids.size());
    std::_Exit(0);
}

class PlxDocumentCrashTest : public test::AppFoldersTest {};

// Reads what the child says until `until` returns true or the real-time deadline has passed;
// answers whether `until` was met. (The kill moments are real time: the child is another process.)
template <class Until>
bool CrashReadLines(int fd, std::string& pending, long& started, long& done,
                    std::chrono::steady_clock::time_point deadline, Until const& until) {
    for (;;) {
        for (std::size_t end; (end = pending.find('\n')) != std::string::npos;) {
            std::string const line = pending.substr(0, end);
            pending.erase(0, end + 1);
            long const n = line.size() > 2 ? std::strtol(line.c_str() + 2, nullptr, 10) : -1;
            if (line[0] == 'S') started = n;
            if (line[0] == 'D') done = n;
            if (until()) return true;
        }
        auto const left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, left.count() > 0 ? static_cast<int>(left.count()) : 0) <= 0) return false;
        char buffer[256];
        ssize_t const n = ::read(fd, buffer, sizeof buffer);
        if (n <= 0) return false;
        pending.append(buffer, static_cast<std::size_t>(n));
    }
}

// One child saving one file.
struct CrashSaver {
    std::string path;
    long version = 0;  // the version the file holds
    pid_t pid = 0;
    int out = -1;
    int go = -1;  // the write end of its start signal
    std::string pending;
    long started = -1;
    long done = -1;
};

TEST_F(PlxDocumentCrashTest, AKilledSaveLeavesTheOldOrTheNewFile) {
    if (char const* files = std::getenv(kCrashSaverVariable)) {
        RunCrashRound(files);  // the round's program never comes back
    }
#if defined(PLX_TEST_UNDER_TSAN)
    // It tests files, not threads; forking under ThreadSanitizer only makes it slow.
    GTEST_SKIP() << "not under ThreadSanitizer";
#endif
    // 200 kills of processes that sync their files: minutes of real time on a busy machine.
    test::TakesUpTo(20min);
    // A kill takes nothing back from what a write gave the system, so whether a flush reached
    // the disk has no part in what this shows: the files live in memory where the system has
    // a folder for it, and the savers' flushes there cost no waiting on the disk.
    test::TempFolder const memory("plx-crash", test::MemoryFolder());
    // Several savers on several files at once, so that the others go on while one is killed.
    std::vector<CrashSaver> savers(kCrashSaversPerRound);
    std::string files;
    for (std::size_t i = 0; i < savers.size(); ++i) {
        savers[i].path = memory.Make("Big" + std::to_string(i) + ".plx", CrashText(0));
        files += savers[i].path + "\n";
    }
    std::string variable = std::string(kCrashSaverVariable) + "=" + files;
    std::string const filter =
        "--gtest_filter=PlxDocumentCrashTest.AKilledSaveLeavesTheOldOrTheNewFile";
    // The savers outlive the program that forked them: they become this process's children.
    ASSERT_EQ(::prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
    auto const startRound = [&] {
        std::vector<char*> environment;
        for (char** e = environ; *e; ++e) environment.push_back(*e);
        environment.push_back(variable.data());
        environment.push_back(nullptr);
        // Every end is close-on-exec and above the descriptors the round's ends are moved to,
        // so that no move overwrites the source of a later one.
        auto const pipeFromHigh = [](int& read, int& write) {
            int ends[2];
            if (::pipe2(ends, O_CLOEXEC) != 0) return false;
            read = ::fcntl(ends[0], F_DUPFD_CLOEXEC, 100);
            write = ::fcntl(ends[1], F_DUPFD_CLOEXEC, 100);
            ::close(ends[0]);
            ::close(ends[1]);
            return read >= 0 && write >= 0;
        };
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        int control = -1;
        int controlWrite = -1;
        ASSERT_TRUE(pipeFromHigh(control, controlWrite));
        posix_spawn_file_actions_adddup2(&actions, controlWrite, kCrashControlFd);
        std::vector<int> writeEnds{controlWrite};
        std::vector<int> readEnds;
        for (std::size_t k = 0; k < savers.size(); ++k) {
            int const progress = kCrashFirstSaverFd + 2 * static_cast<int>(k);
            int write = -1;
            ASSERT_TRUE(pipeFromHigh(savers[k].out, write));
            writeEnds.push_back(write);
            posix_spawn_file_actions_adddup2(&actions, write, progress);
            int read = -1;
            ASSERT_TRUE(pipeFromHigh(read, savers[k].go));  // the test keeps the write end
            readEnds.push_back(read);
            posix_spawn_file_actions_adddup2(&actions, read, progress + 1);
        }
        char* argv[] = {const_cast<char*>("/proc/self/exe"), const_cast<char*>(filter.c_str()),
                        nullptr};
        pid_t round = 0;
        ASSERT_EQ(posix_spawn(&round, "/proc/self/exe", &actions, nullptr, argv, environment.data()),
                  0);
        posix_spawn_file_actions_destroy(&actions);
        for (int fd : writeEnds) ::close(fd);
        for (int fd : readEnds) ::close(fd);
        std::string pids;
        char buffer[256];
        for (ssize_t n; (n = ::read(control, buffer, sizeof buffer)) > 0;) pids.append(buffer, n);
        ::close(control);
        int status = 0;
        ::waitpid(round, &status, 0);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the round did not start";
        std::istringstream lines(pids);
        for (CrashSaver& saver : savers) {
            ASSERT_TRUE(lines >> saver.pid && saver.pid > 0) << "no saver for " << saver.path;
            saver.pending.clear();
            saver.started = saver.done = -1;
        }
    };

    std::mt19937 random(20261212);
    auto const now = std::chrono::steady_clock::now;
    int torn = 0;
    for (int kill = 0; kill < kCrashKills;) {
        startRound();
        if (HasFatalFailure()) break;
        for (CrashSaver& saver : savers) {
            // Kill once the child is a random number of saves in, at a random moment.
            long const saves = std::uniform_int_distribution<long>(0, 1)(random);
            EXPECT_EQ(::write(saver.go, "g", 1), 1);
            ::close(saver.go);
            bool const ready =
                CrashReadLines(saver.out, saver.pending, saver.started, saver.done, now() + 20s,
                               [&] { return saver.started >= saver.version + 1 + saves; });
            EXPECT_TRUE(ready) << "the saver never began saving";
            auto const moment =
                std::chrono::microseconds(std::uniform_int_distribution<int>(0, 30000)(random));
            CrashReadLines(saver.out, saver.pending, saver.started, saver.done, now() + moment,
                           [] { return false; });
            ::kill(saver.pid, SIGKILL);
            int status = 0;
            ::waitpid(saver.pid, &status, 0);
            CrashReadLines(saver.out, saver.pending, saver.started, saver.done, now(),
                           [] { return false; });
            ::close(saver.out);
            ASSERT_TRUE(WIFSIGNALED(status)) << "the saver stopped by itself: " << status;

            std::string const text = test::ReadWholeFile(saver.path);
            long const found = CrashVersionOf(text);
            long const old = saver.done >= 0 ? saver.done : saver.version;
            bool const whole = IsCrashText(text, found) && (found == old || found == saver.started);
            if (!whole) ++torn;
            EXPECT_TRUE(whole) << "kill " << kill << ": the file is neither version " << old
                               << " nor version " << saver.started << " (it names " << found << ")";
            saver.version = found;
            ++kill;
        }
    }
    ::prctl(PR_SET_CHILD_SUBREAPER, 0);
    EXPECT_EQ(torn, 0);
    for (CrashSaver const& saver : savers) EXPECT_GT(saver.version, 0) << "no save completed";
    // Every version is the same document file but for one name; the last one is well-formed
    // and holds its 10,000 notes. (Building the notes themselves takes seconds in a sanitized
    // build; the reader's tests build documents from such files.)
    XMLReader reader;
    ASSERT_TRUE(reader.Parse(test::ReadWholeFile(savers[0].path))) << reader.ErrorMessage();
    ASSERT_TRUE(reader.GetRoot() && reader.GetRoot()->Son());
    auto const& children = reader.GetRoot()->Son()->Children();
    EXPECT_EQ(std::count_if(children.begin(), children.end(),
                            [](XMLItem const* child) { return child->Is("item"); }),
              kCrashNotes);
}

}  // namespace
}  // namespace plx
