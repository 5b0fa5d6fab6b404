#pragma once

// Runs a command line through "/bin/sh" for a document and hands back everything it printed,
// standard output and standard error together, in the order written. A throwaway handle, made on
// the stack for one call; the call waits until the command has ended.
//
// The shell is started as `/bin/sh -c command` with the input on its standard input, so a
// command that reads its input (cat, tr) gets it byte for byte. (Writing the command line and the
// input both into the shell's standard input would let a shell that reads ahead, as dash does,
// run the input as further commands.)
//
// Bounded: each run owns its child, whatever other threads run. At the time-out (60 s unless
// set) the shell's process group is ended and what was read is kept; output past 16 MiB is read
// and dropped. A failed start, a non-zero status, a signal, a time-out and dropped output are
// logged, the command always as the last item of a fixed line; Run still answers 0.
//
// Trust: Run asks DocumentTrust whether the document may run commands; no document, or a
// refusal (always while the thread expands note data), runs nothing and appends nothing. RunTool
// runs one of the program's own fixed tools by its absolute path with arguments passed as they are
// (no shell, no quoting, no gate).
//
// Thread safety: any thread; runs on different threads never affect one another.

#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

namespace plx {

class Hypertext;

class Shell {
public:
    static constexpr double kDefaultTimeOut = 60.0;
    static constexpr std::size_t kOutputLimit = 16u * 1024u * 1024u;
    static constexpr char const* kShellProgram = "/bin/sh";
    static constexpr char const* kStartFailure = "Shell exception: something is wrong";

    explicit Shell(Hypertext const* document);
    virtual ~Shell();
    Shell(Shell const&) = delete;
    Shell& operator=(Shell const&) = delete;

    // No input, the home folder as working folder.
    virtual int Run(std::string const& command, std::ostream& out);
    // The command run in the working folder (a leading "~" is the home folder) with the input on
    // its standard input; what it printed is appended to out. Always 0.
    virtual int Run(std::string const& command, std::string const& input,
                    std::string const& directory, std::ostream& out);

    // Seconds before the command is ended.
    void SetTimeOut(double seconds) { timeOut_ = seconds; }
    double TimeOut() const { return timeOut_; }

    // Runs the program (an absolute path) with argv as given, the input on its standard input,
    // in the working folder ("~" as for Run); appends its standard output to out (its errors are
    // dropped). Bounded and logged as Run. Always 0.
    static int RunTool(std::string const& program, std::vector<std::string> const& arguments,
                       std::string const& input, std::string const& directory, std::ostream& out,
                       double timeOut = kDefaultTimeOut);

    // A leading "~" or "~/" is the home folder; any other text is kept.
    static std::string ExpandHome(std::string const& directory);

private:
    Hypertext const* document_;
    double timeOut_ = kDefaultTimeOut;
};

}  // namespace plx
