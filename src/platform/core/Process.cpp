#include "platform/core/Process.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/core/ThreadPool.h"

extern char** environ;

namespace plx::platform {
namespace {

using SteadyClock = std::chrono::steady_clock;

// One file descriptor, closed when it goes.
class Descriptor {
public:
    Descriptor() = default;
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(Descriptor const&) = delete;
    Descriptor& operator=(Descriptor const&) = delete;
    ~Descriptor() { Close(); }

    int Get() const { return fd_; }
    bool IsOpen() const { return fd_ >= 0; }
    void Reset(int fd) {
        Close();
        fd_ = fd;
    }
    void Close() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }

private:
    int fd_ = -1;
};

// Standard input, output and error are dup'ed onto 0, 1 and 2 in the child; a pipe end that
// already sits there (the program was started with them closed) is moved above them first, as a
// dup2 onto itself would leave it close-on-exec.
bool AboveStandardDescriptors(Descriptor& end) {
    if (end.Get() > 2) return true;
    int const moved = ::fcntl(end.Get(), F_DUPFD_CLOEXEC, 3);
    if (moved < 0) return false;
    end.Reset(moved);
    return true;
}

// A pipe whose ends are both close-on-exec.
int MakePipe(Descriptor& readEnd, Descriptor& writeEnd) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return errno;
    readEnd.Reset(fds[0]);
    writeEnd.Reset(fds[1]);
    if (!AboveStandardDescriptors(readEnd) || !AboveStandardDescriptors(writeEnd)) return errno;
    return 0;
}

void SetNonBlocking(int fd) {
    int const flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags | O_NONBLOCK);
}

// While it exists, a write into a pipe whose reader has gone raises no SIGPIPE in this process:
// the signal is blocked for this thread (a pipe's SIGPIPE goes to the writing thread), and one
// raised meanwhile is taken away before the old mask comes back.
class StNoBrokenPipeSignal {
public:
    StNoBrokenPipeSignal() {
        sigemptyset(&pipeOnly_);
        sigaddset(&pipeOnly_, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &pipeOnly_, &previous_);
        sigset_t pending;
        sigpending(&pending);
        wasPending_ = sigismember(&pending, SIGPIPE) == 1;
    }
    ~StNoBrokenPipeSignal() {
        if (!wasPending_) {
            sigset_t pending;
            sigpending(&pending);
            if (sigismember(&pending, SIGPIPE) == 1) {
                timespec const none{0, 0};
                while (sigtimedwait(&pipeOnly_, nullptr, &none) < 0 && errno == EINTR) {
                }
            }
        }
        pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
    }
    StNoBrokenPipeSignal(StNoBrokenPipeSignal const&) = delete;
    StNoBrokenPipeSignal& operator=(StNoBrokenPipeSignal const&) = delete;

private:
    sigset_t pipeOnly_;
    sigset_t previous_;
    bool wasPending_ = false;
};

// The spawn settings, released when they go.
class SpawnSettings {
public:
    SpawnSettings() {
        posix_spawn_file_actions_init(&actions_);
        posix_spawnattr_init(&attributes_);
    }
    ~SpawnSettings() {
        posix_spawn_file_actions_destroy(&actions_);
        posix_spawnattr_destroy(&attributes_);
    }
    SpawnSettings(SpawnSettings const&) = delete;
    SpawnSettings& operator=(SpawnSettings const&) = delete;

    posix_spawn_file_actions_t actions_;
    posix_spawnattr_t attributes_;
};

// Starts the program; answers 0 or the reason it could not start.
int Spawn(ProcessRequest const& request, int input, int output, int errors, pid_t& pid) {
    SpawnSettings settings;
    int error = posix_spawn_file_actions_adddup2(&settings.actions_, input, STDIN_FILENO);
    if (!error) error = posix_spawn_file_actions_adddup2(&settings.actions_, output, STDOUT_FILENO);
    if (!error) error = posix_spawn_file_actions_adddup2(&settings.actions_, errors, STDERR_FILENO);
    if (!error && !request.directory.empty())
        error = posix_spawn_file_actions_addchdir_np(&settings.actions_, request.directory.c_str());
    // A group of its own, so that a time-out ends whatever the program started too; the signal
    // mask and the dispositions of a fresh process, whatever this thread ignores or blocks.
    sigset_t none;
    sigset_t all;
    sigemptyset(&none);
    sigfillset(&all);
    if (!error) error = posix_spawnattr_setpgroup(&settings.attributes_, 0);
    if (!error) error = posix_spawnattr_setsigmask(&settings.attributes_, &none);
    if (!error) error = posix_spawnattr_setsigdefault(&settings.attributes_, &all);
    if (!error)
        error = posix_spawnattr_setflags(&settings.attributes_, POSIX_SPAWN_SETPGROUP |
                                                                    POSIX_SPAWN_SETSIGMASK |
                                                                    POSIX_SPAWN_SETSIGDEF);
    if (error) return error;

    std::vector<char*> argv;
    argv.reserve(request.arguments.size() + 1);
    for (std::string const& argument : request.arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    if (argv.empty()) argv.push_back(const_cast<char*>(request.program.c_str()));
    argv.push_back(nullptr);
    return posix_spawn(&pid, request.program.c_str(), &settings.actions_, &settings.attributes_,
                       argv.data(), environ);
}

// Waits for the child and answers its wait status.
int Reap(pid_t pid) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return 0;
    }
    return status;
}

class Collector {
public:
    Collector(std::string& output, std::size_t limit, bool& truncated)
        : output_(output), limit_(limit), truncated_(truncated) {}

    // Reads once; false at the end of the output or on an error.
    bool ReadSome(int fd) {
        ssize_t const count = ::read(fd, buffer_, sizeof buffer_);
        if (count < 0) return errno == EAGAIN || errno == EINTR;
        if (count == 0) return false;
        std::size_t const room = output_.size() < limit_ ? limit_ - output_.size() : 0;
        std::size_t const kept = std::min(room, static_cast<std::size_t>(count));
        output_.append(buffer_, kept);
        if (kept < static_cast<std::size_t>(count)) truncated_ = true;
        return true;
    }

private:
    std::string& output_;
    std::size_t limit_;
    bool& truncated_;
    char buffer_[64 * 1024];
};

struct InstalledRunner {
    std::mutex mutex;
    std::shared_ptr<Process::Runner const> runner;
};

InstalledRunner& Installed() {
    static InstalledRunner* installed = new InstalledRunner;  // runs may outlive static teardown
    return *installed;
}

ProcessResult Start(ProcessRequest const& request);

}  // namespace

Process::Runner Process::Install(Runner runner) {
    InstalledRunner& installed = Installed();
    std::lock_guard<std::mutex> hold(installed.mutex);
    std::shared_ptr<Runner const> previous = std::move(installed.runner);
    if (runner) installed.runner = std::make_shared<Runner const>(std::move(runner));
    return previous ? *previous : Runner();
}

ProcessResult Process::Run(ProcessRequest const& request) {
    // A command may take its time-out: the worker waiting for it leaves its place to others.
    ThreadPool::Blocking waiting;
    std::shared_ptr<Runner const> runner;
    {
        InstalledRunner& installed = Installed();
        std::lock_guard<std::mutex> hold(installed.mutex);
        runner = installed.runner;
    }
    return runner ? (*runner)(request) : Start(request);
}

namespace {

ProcessResult Start(ProcessRequest const& request) {
    ProcessResult result;
    Descriptor inputRead, inputWrite, outputRead, outputWrite, nullDevice;
    int error = MakePipe(inputRead, inputWrite);
    if (!error) error = MakePipe(outputRead, outputWrite);
    int errorTarget = outputWrite.Get();
    if (!error && request.errors == ProcessRequest::Errors::kDiscarded) {
        nullDevice.Reset(::open("/dev/null", O_WRONLY | O_CLOEXEC));
        if (!nullDevice.IsOpen() || !AboveStandardDescriptors(nullDevice)) error = errno;
        errorTarget = nullDevice.Get();
    }
    pid_t pid = -1;
    if (!error) error = Spawn(request, inputRead.Get(), outputWrite.Get(), errorTarget, pid);
    if (error) {
        result.ending = ProcessResult::Ending::kNotStarted;
        result.startError = error;
        return result;
    }
    // Only the child keeps its ends: the output reaches its end when the last writer is gone.
    inputRead.Close();
    outputWrite.Close();
    nullDevice.Close();
    SetNonBlocking(inputWrite.Get());
    SetNonBlocking(outputRead.Get());

    StNoBrokenPipeSignal noSignal;
    Collector collector(result.output, request.outputLimit, result.truncated);
    std::size_t fed = 0;
    if (request.input.empty()) inputWrite.Close();
    auto const deadline = SteadyClock::now() +
                          std::chrono::duration_cast<SteadyClock::duration>(
                              std::chrono::duration<double>(std::max(0.0, request.timeOutSeconds)));
    bool exited = false;
    bool timedOut = false;
    int waitStatus = 0;
    for (;;) {
        if (!outputRead.IsOpen() && !exited) {
            pid_t const done = ::waitpid(pid, &waitStatus, WNOHANG);
            if (done == pid || (done < 0 && errno != EINTR)) exited = true;
        }
        if (!outputRead.IsOpen() && exited) break;
        auto const now = SteadyClock::now();
        if (now >= deadline) {
            timedOut = true;
            break;
        }
        auto const left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now);
        int wait = static_cast<int>(std::min<long long>(left.count() + 1, 1000 * 1000));
        // Once the output has ended only the child's exit is awaited, which poll cannot see.
        if (!outputRead.IsOpen()) wait = std::min(wait, 10);

        pollfd fds[2];
        nfds_t count = 0;
        int outputSlot = -1;
        int inputSlot = -1;
        if (outputRead.IsOpen()) {
            outputSlot = static_cast<int>(count);
            fds[count++] = pollfd{outputRead.Get(), POLLIN, 0};
        }
        if (inputWrite.IsOpen()) {
            inputSlot = static_cast<int>(count);
            fds[count++] = pollfd{inputWrite.Get(), POLLOUT, 0};
        }
        int const ready = ::poll(count ? fds : nullptr, count, wait);
        if (ready < 0) {
            if (errno == EINTR) continue;
            timedOut = true;  // cannot watch the child any longer: end it
            break;
        }
        if (outputSlot >= 0 && fds[outputSlot].revents != 0 &&
            !collector.ReadSome(outputRead.Get()))
            outputRead.Close();
        if (inputSlot >= 0 && fds[inputSlot].revents != 0) {
            std::size_t const chunk = std::min<std::size_t>(request.input.size() - fed, 64 * 1024);
            ssize_t const written = ::write(inputWrite.Get(), request.input.data() + fed, chunk);
            if (written > 0) fed += static_cast<std::size_t>(written);
            // A reader that has gone (or any other failure) ends the feeding, not the run.
            bool const failed = written < 0 && errno != EAGAIN && errno != EINTR;
            if (failed || fed == request.input.size()) inputWrite.Close();
        }
    }
    inputWrite.Close();
    if (timedOut) {
        ::kill(-pid, SIGKILL);
        // Keep what was written before the end; a descendant that left the group may still hold
        // the pipe open, so only what is there now is read (at most the limit's worth).
        for (int round = 0; outputRead.IsOpen() && round < 256; ++round) {
            pollfd fd{outputRead.Get(), POLLIN, 0};
            if (::poll(&fd, 1, 0) <= 0 || !collector.ReadSome(outputRead.Get())) break;
        }
    }
    outputRead.Close();
    if (!exited) waitStatus = Reap(pid);

    if (timedOut) {
        result.ending = ProcessResult::Ending::kTimedOut;
    } else if (WIFSIGNALED(waitStatus)) {
        result.ending = ProcessResult::Ending::kSignalled;
        result.signal = WTERMSIG(waitStatus);
    } else {
        result.ending = ProcessResult::Ending::kExited;
        result.status = WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : 0;
    }
    return result;
}

}  // namespace
}  // namespace plx::platform
