/*
 * Starts outside programs for a document and appends what they print to a stream. Run hands a
 * command line to the shell once DocumentTrust allows it, while RunTool starts a given program
 * directly with its own argument list. Both fill a ProcessRequest, wait for Process::Run, let
 * Report log how it ended and then append the output. The result is 0 on every path, so a caller
 * cannot tell a failure from it.
 */
#include "action/Shell.h"

#include <system_error>

#include "model/DocumentTrust.h"
#include "platform/core/Folders.h"
#include "platform/core/Log.h"
#include "platform/core/NumberText.h"
#include "platform/core/Process.h"

namespace plx {
namespace {

// The command as one log item: control characters written as escapes, so a command cannot make
// a log line of its own.
std::string ForLog(std::string const& command) {
    std::string text;
    text.reserve(command.size());
    for (char c : command) {
        // Where char is signed, the bytes of UTF-8 text from 0x80 up would be negative, pass the
        // test for less than 0x20 and be escaped; as unsigned values they are kept as they are.
        auto const byte = static_cast<unsigned char>(c);
        if (c == '\n') {
            text += "\\n";
        } else if (c == '\r') {
            text += "\\r";
        } else if (c == '\t') {
            text += "\\t";
        } else if (byte < 0x20 || byte == 0x7f) {
            static constexpr char kHex[] = "0123456789abcdef";
            // The two halves of the byte become one digit each: 0x1b gives 1 and b, written as
            // \x1b.
            text += "\\x";
            text += kHex[byte >> 4];
            text += kHex[byte & 0xf];
        } else {
            text += c;
        }
    }
    return text;
}

void LogLine(std::string const& what, std::string const& command) {
    platform::Log::Write(platform::Log::Level::Warning, what + ": " + ForLog(command));
}

// Logs what is worth knowing about a run that started (or did not); `what` names the program.
void Report(platform::ProcessRequest const& request, platform::ProcessResult const& result,
            std::string const& command) {
    using Ending = platform::ProcessResult::Ending;
    switch (result.ending) {
        case Ending::kNotStarted:
            platform::Log::Write(platform::Log::Level::Error, Shell::kStartFailure);
            LogLine("Shell: could not start " + request.program + " in \"" +
                        ForLog(request.directory) + "\" (" +
                        std::generic_category().message(result.startError) + ")",
                    command);
            // A program that never started has no output, so the check for dropped output below is
            // skipped.
            return;
        case Ending::kTimedOut:
            LogLine("Shell: still running after " +
                        number_text::FormatGeneral(request.timeOutSeconds, 6) +
                        " s, its process group was ended",
                    command);
            break;
        case Ending::kSignalled:
            LogLine("Shell: ended by signal " + number_text::FormatInt(result.signal), command);
            break;
        case Ending::kExited:
            if (result.status != 0)
                LogLine("Shell: exit status " + number_text::FormatInt(result.status), command);
            break;
    }
    // This stands outside the switch because output can be cut short whether the program exited,
    // was signalled or timed out.
    if (result.truncated)
        LogLine("Shell: output past " + number_text::FormatUnsigned(request.outputLimit) +
                    " bytes was dropped",
                command);
}

void Append(platform::ProcessResult const& result, std::ostream& out) {
    // Writing by length keeps zero bytes inside the output, where a C string would end at the
    // first one.
    out.write(result.output.data(), static_cast<std::streamsize>(result.output.size()));
}

}  // namespace

Shell::Shell(Hypertext const* document) : document_(document) {}

Shell::~Shell() = default;

int Shell::Run(std::string const& command, std::ostream& out) { return Run(command, "", "~", out); }

int Shell::Run(std::string const& command, std::string const& input, std::string const& directory,
               std::ostream& out) {
    if (!document_) {
        LogLine("Shell: not run, no document", command);
        return 0;
    }
    if (!DocumentTrust::Allows(document_)) {
        // Allows gives a single refusal for two different reasons; this second question only
        // chooses the wording of the log line.
        LogLine(DocumentTrust::ExpandingNoteData()
                    ? "Shell: not run, asked by text read from a note"
                    : "Shell: not run, the document is not trusted",
                command);
        return 0;
    }
    platform::ProcessRequest request;
    request.program = kShellProgram;
    // The first entry is argv[0], the name the shell is given for itself. The command stays one
    // argument, so splitting and quoting are left to the shell.
    request.arguments = {"sh", "-c", command};
    request.directory = ExpandHome(directory);
    request.input = input;
    request.timeOutSeconds = timeOut_;
    request.outputLimit = kOutputLimit;
    platform::ProcessResult const result = platform::Process::Run(request);
    Report(request, result, command);
    Append(result, out);
    return 0;
}

int Shell::RunTool(std::string const& program, std::vector<std::string> const& arguments,
                   std::string const& input, std::string const& directory, std::ostream& out,
                   double timeOut) {
    platform::ProcessRequest request;
    request.program = program;
    request.arguments = arguments;
    request.directory = ExpandHome(directory);
    request.input = input;
    // Error messages would otherwise mix with the output that the caller reads as the tool's
    // result.
    request.errors = platform::ProcessRequest::Errors::kDiscarded;
    request.timeOutSeconds = timeOut;
    request.outputLimit = kOutputLimit;
    platform::ProcessResult const result = platform::Process::Run(request);
    // This line is built for the log and is never executed. Arguments are joined by spaces without
    // quotes, so one argument "a b" looks the same as the two arguments a and b.
    std::string commandLine;
    for (std::string const& argument : arguments)
        commandLine += (commandLine.empty() ? "" : " ") + argument;
    Report(request, result, commandLine);
    Append(result, out);
    return 0;
}

std::string Shell::ExpandHome(std::string const& directory) {
    if (directory == "~") return platform::Folders::Home();
    // Dropping just the "~" keeps the slash, so "~/Notes" becomes the home folder followed by
    // "/Notes". A form such as "~other/x" matches neither test and is returned unchanged.
    if (directory.rfind("~/", 0) == 0) return platform::Folders::Home() + directory.substr(1);
    return directory;
}

}  // namespace plx
