// A saver killed at any moment leaves the old file or the new one, never a torn one: a child
// process saves a document of 10,000 notes again and again while this test kills it with SIGKILL
// at random moments, and after each kill the file must open as one of the versions the child
// was between.

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "document/PlxDocument.h"
#include "document/PlxDocumentTestSupport.h"
#include "document/XMLItem.h"
#include "document/XMLReader.h"

extern char** environ;

namespace plx {
namespace {

using namespace std::chrono_literals;

constexpr int kCrashNotes = 10000;
constexpr int kCrashKills = 200;
constexpr char kCrashSaverVariable[] = "PLX_CRASH_SAVER_FILE";

// Version n of the document file: a root with 10,000 notes, the first named "version n".
std::string CrashText(long version) {
    std::string text =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plenthorn version=\"2\" revision=\"10\">\n"
        "<item ID=\"1\" Creator=\"crash\"><attribute name=\"Name\">Big</attribute>\n";
    for (int i = 0; i < kCrashNotes; ++i) {
        text += "<item ID=\"" + std::to_string(i + 2) +
                "\" Creator=\"crash\"><attribute name=\"Name\">";
        text += i == 0 ? "version " + std::to_string(version) : "note " + std::to_string(i);
        text += "</attribute></item>\n";
    }
    return text + "</item>\n</plenthorn>\n";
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
void RunCrashSaver(std::string const& path) {
    auto document = PlxDocument::Create();
    document->InitializeHypertext();
    document->SetFilePath(path);
    document->SetFileType(PlxDocument::kQuarnewellType);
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
    std::string variable;
    long version = 0;  // the version the file holds
    pid_t pid = 0;
    int out = -1;
    std::string pending;
    long started = -1;
    long done = -1;
};

TEST_F(PlxDocumentCrashTest, AKilledSaveLeavesTheOldOrTheNewFile) {
    if (char const* saving = std::getenv(kCrashSaverVariable)) {
        RunCrashSaver(saving);  // the child never comes back
        return;
    }
    // Four savers on four files at once, so that the others start while one is killed.
    std::vector<CrashSaver> savers(4);
    for (std::size_t i = 0; i < savers.size(); ++i) {
        savers[i].path = Make("crash/Big" + std::to_string(i) + ".plx", CrashText(0));
        savers[i].variable = std::string(kCrashSaverVariable) + "=" + savers[i].path;
    }
    std::string const filter =
        "--gtest_filter=PlxDocumentCrashTest.AKilledSaveLeavesTheOldOrTheNewFile";
    auto const spawn = [&](CrashSaver& saver) {
        std::vector<char*> environment;
        for (char** e = environ; *e; ++e) environment.push_back(*e);
        environment.push_back(saver.variable.data());
        environment.push_back(nullptr);
        int out[2];
        ASSERT_EQ(::pipe(out), 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        char* argv[] = {const_cast<char*>("/proc/self/exe"), const_cast<char*>(filter.c_str()),
                        nullptr};
        ASSERT_EQ(
            posix_spawn(&saver.pid, "/proc/self/exe", &actions, nullptr, argv, environment.data()),
            0);
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        saver.out = out[0];
        saver.pending.clear();
        saver.started = saver.done = -1;
    };

    std::mt19937 random(20261212);
    auto const now = std::chrono::steady_clock::now;
    int torn = 0;
    for (int kill = 0; kill < kCrashKills;) {
        for (CrashSaver& saver : savers) spawn(saver);
        for (CrashSaver& saver : savers) {
            // Kill once the child is a random number of saves in, at a random moment.
            long const saves = std::uniform_int_distribution<long>(0, 1)(random);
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
            bool const whole = text == CrashText(found) && (found == old || found == saver.started);
            if (!whole) ++torn;
            EXPECT_TRUE(whole) << "kill " << kill << ": the file is neither version " << old
                               << " nor version " << saver.started << " (it names " << found << ")";
            saver.version = found;
            ++kill;
        }
    }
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
