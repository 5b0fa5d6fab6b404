#pragma once

// Runs one program to its end and collects what it printed, without ever stalling the caller.
//
//   - The program is started with posix_spawn in a process group of its own, with the signal
//     dispositions and mask of a fresh process; standard output and standard error share one
//     pipe, standard input is a second one. Every pipe end is close-on-exec, so children that
//     other threads start at the same moment never hold them open.
//   - One poll loop feeds the input and drains the output together: neither a large input nor a
//     large output can fill a pipe and block the run. A program that stops reading its input
//     ends the feeding quietly (no SIGPIPE reaches this process).
//   - Output past `outputLimit` bytes is read and dropped, so the program never blocks on a
//     full pipe; the result says it was cut.
//   - At the time-out the whole process group is killed; what was read so far is kept.
//   - The child is always reaped. A program that cannot be started (missing program or working
//     folder) is reported at once; nothing then waits.
//
// Thread safety: any thread; each call owns its child and its pipes, and calls never affect one
// another. Install may be called from any thread; a run already started keeps its runner.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace plx::platform {

struct ProcessRequest {
    // The program's absolute path; no search along PATH.
    std::string program;
    // argv, the program's name first.
    std::vector<std::string> arguments;
    // The working folder; empty keeps the caller's.
    std::string directory;
    std::string input;
    // Where standard error goes: into the output, interleaved in the order written, or nowhere.
    enum class Errors { kWithOutput, kDiscarded };
    Errors errors = Errors::kWithOutput;
    double timeOutSeconds = 60.0;
    std::size_t outputLimit = 16u * 1024u * 1024u;
};

struct ProcessResult {
    enum class Ending {
        kExited,      // status holds the exit status
        kSignalled,   // signal holds the signal that ended it
        kTimedOut,    // its process group was killed at the time-out
        kNotStarted,  // startError holds the reason (an errno value)
    };

    Ending ending = Ending::kNotStarted;
    int status = 0;
    int signal = 0;
    int startError = 0;
    // Output past the limit was dropped.
    bool truncated = false;
    // What the program printed (with its errors, when asked), as bytes.
    std::string output;
};

class Process {
public:
    using Runner = std::function<ProcessResult(ProcessRequest const&)>;

    static ProcessResult Run(ProcessRequest const& request);

    // Replaces what Run does (fuzzers and tests that must start no process); an empty runner
    // goes back to starting processes. Answers the runner in place before.
    static Runner Install(Runner runner);
};

}  // namespace plx::platform
