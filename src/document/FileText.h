#pragma once

// Whole files as text, for the small settings files of the program (the global preferences, the
// configuration, the secrets store, the trust answers).
//
// WriteAtomically replaces a file as one step, through the program's one atomic write
// (platform/core/AtomicFile.h), as documents are written: readers see either the old file or the
// new one, never a part; a failed write leaves the old file whole, removes the temporary file and
// answers the reason; a symbolic link at the path stays, and the file it leads to is replaced.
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

// Replaces the file (or the file a link at the path leads to) with the text; it gets the given
// permission bits. On failure answers false and, when error is given, a message naming the file
// and the reason.
bool WriteAtomically(const std::string& path, const std::string& text, mode_t mode,
                     std::string* error = nullptr);

}  // namespace plx::file_text
