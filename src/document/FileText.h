#pragma once

// Whole files as text, for the small settings files of the program (the global preferences, the
// configuration, the secrets store).
//
// WriteAtomically replaces a file as one step: the text goes into a temporary file in the same
// folder, is flushed to the disk and is then renamed over the old file. Readers see either the
// old file or the new one, never a part; a failed write leaves the old file whole, removes the
// temporary file and answers the reason.
//
// Thread safety: any thread; two writers of the same file at once each leave a whole file, and
// the later rename wins.

#include <sys/types.h>
#include <optional>
#include <string>

namespace plx::file_text {

// The file's bytes; nothing when it cannot be opened or read (a folder, a missing file, a device,
// pipe or socket).
std::optional<std::string> Read(const std::string& path);

// Replaces the file with the text; the new file gets the given permission bits. On failure
// answers false and, when error is given, a message naming the file and the reason.
bool WriteAtomically(const std::string& path, const std::string& text, mode_t mode,
                     std::string* error = nullptr);

}  // namespace plx::file_text
