/*
 * Reads and replaces whole files through the platform layer, turning its result codes into an
 * optional or a message.
 */
#include "document/FileText.h"

#include "platform/core/AtomicFile.h"
#include "platform/core/MessageName.h"
#include "platform/core/RegularFile.h"

namespace plx::file_text {

std::optional<std::string> Read(const std::string& path) {
    platform::FileRead read = platform::ReadRegularFile(path);
    if (!read.Ok()) return std::nullopt;
    // A member of a local is not moved implicitly, so without std::move the bytes would be copied.
    return std::move(read.bytes);
}

bool WriteAtomically(const std::string& path, const std::string& text, mode_t mode,
                     std::string* error) {
    platform::AtomicWrite how;
    how.mode = mode;
    int const failure = platform::WriteFileAtomically(path, text, how);
    // Zero means success; another value is the error number that ErrnoText words.
    if (failure == 0) return true;
    if (error)
        *error = "Could not write " + platform::MessageName::Quoted(path) + ": " +
                 platform::ErrnoText(failure);
    return false;
}

}  // namespace plx::file_text
