#include "import/ImportableDocFile.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "model/NodeText.h"
#include "platform/core/AttributedString.h"
#include "platform/core/Process.h"

namespace plx {

namespace {

constexpr char const* kAntiword = "/usr/bin/antiword";
constexpr double kTimeOutSeconds = 30.0;
constexpr std::size_t kMaxTextBytes = 16u * 1024u * 1024u;

// The document's text as antiword prints it in UTF-8, a paragraph to a line; nothing when the
// program is missing, fails, runs out of time or prints too much.
std::optional<std::string> AntiwordText(std::string const& path) {
    std::error_code error;
    std::filesystem::path const absolute = std::filesystem::absolute(path, error);
    if (error) return std::nullopt;
    platform::ProcessRequest request;
    request.program = kAntiword;
    // The path is absolute, so it can never be read as an option.
    request.arguments = {"antiword", "-m", "UTF-8.txt", "-w", "0", absolute.string()};
    request.errors = platform::ProcessRequest::Errors::kDiscarded;
    request.timeOutSeconds = kTimeOutSeconds;
    request.outputLimit = kMaxTextBytes;
    platform::ProcessResult result = platform::Process::Run(request);
    if (result.ending != platform::ProcessResult::Ending::kExited || result.status != 0 ||
        result.truncated || result.output.empty())
        return std::nullopt;
    // antiword ends the text with blank lines of its own.
    while (!result.output.empty() && (result.output.back() == '\n' || result.output.back() == ' '))
        result.output.pop_back();
    return std::move(result.output);
}

}  // namespace

ImportableDocFile::ImportableDocFile(std::unique_ptr<SFile> file) : Importable(std::move(file)) {}

void ImportableDocFile::ImportSelf(ImportManager&) {
    if (std::optional<std::string> text = AntiwordText(file_->NSPath())) {
        platform::AttributedString styled(*text);
        NodeText(target_).SetRTFD(&styled);
    }
    ImportFileInfo();
    valid_ = true;
}

}  // namespace plx
