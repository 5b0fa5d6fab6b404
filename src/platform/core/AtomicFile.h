#pragma once

// Writing a whole file so that readers, and a crash at any moment, see the old file or the new
// one and never a part: the bytes go to a temporary file in the same folder, which is written,
// flushed to the disk and renamed over the target; the folder is then flushed so the rename
// itself lasts. A failure anywhere leaves the old file whole and removes the temporary one.
//
// The file keeps the permissions of the file it replaces; a new file gets the usual ones
// (0666 less the process's file-creation mask). The temporary file has them from its creation,
// before its first byte. A symbolic link at the path stays: the file it leads to is replaced.
//
// Thread safety: any thread; two writers of one target race only on which version wins.

#include <string>

namespace plx::platform {

// When the bytes are made to last. kLater leaves the flushes out (the replacement is still whole
// or absent for every reader, but a crash may lose it); whoever writes many files that way flushes
// them together with FlushFileSystemOf once the last is written.
enum class Flush { kNow, kLater };

// What the caller knows of the target. kNothing: it has just found no file there (nor a link),
// so the new file gets the usual permissions without a look for old ones or a link to keep.
enum class Replaces { kMaybe, kNothing };

// Answers 0 on success, else the errno value of the step that failed.
int WriteFileAtomically(std::string const& path, std::string const& contents,
                        Flush flush = Flush::kNow, Replaces replaces = Replaces::kMaybe);

// Flushes to the disk whatever has been written on the file system that holds the path (a file
// or folder that exists). Answers 0 or an errno value.
int FlushFileSystemOf(std::string const& path);

// The system's text for an errno value ("No space left on device").
std::string ErrnoText(int error);

}  // namespace plx::platform
