#pragma once

// Writing a whole file so that readers, and a crash at any moment, see the old file or the new
// one and never a part: the bytes go to a temporary file in the same folder, which is written,
// flushed to the disk and renamed over the target; the folder is then flushed so the rename
// itself lasts. A failure anywhere leaves the old file whole and removes the temporary one. This
// is the one routine every whole-file write of the program goes through: documents, recovery
// copies, the preferences, the secrets store, the trust answers, the recent documents, exports.
//
// Permissions: the file keeps those of the file it replaces; a new file gets the usual ones
// (0666 less the process's file-creation mask), unless the caller gives its own. The temporary
// file has them from its creation, before its first byte.
//
// Symbolic links: by default a link at the path stays and the file it leads to is replaced (a
// settings file kept elsewhere through a link stays there). Links::kReplace writes the path
// itself and never follows a link there: a document's file is written where it was when it was
// read (platform/core/FileStamp.h), and a link put in its place since is replaced, not followed.
//
// Temporary files are named ".<name>.<six letters>.partial" and locked while they are written.
// A process killed in the middle leaves its temporary file behind; RemoveStaleTemporaryFiles
// removes such files of a target: only names of that form, older than the running process, that
// nobody holds locked.
//
// Thread safety: any thread; two writers of one target race only on which version wins.

#include <sys/types.h>

#include <optional>
#include <string>

#include "platform/core/FileStamp.h"

namespace plx::platform {

// When the bytes are made to last. kLater leaves the flushes out (the replacement is still whole
// or absent for every reader, but a crash may lose it); whoever writes many files that way flushes
// them together with FlushFileSystemOf once the last is written.
enum class Flush { kNow, kLater };

// What the caller knows of the target. kNothing: it has just found no file there (nor a link),
// so the new file gets the usual permissions without a look for old ones or a link to keep; it
// is then made without a name where the file system allows, and named once whole (no temporary
// name, no rename, whose cost grows with the folder's depth). A file there after all is
// replaced as with kMaybe.
enum class Replaces { kMaybe, kNothing };

// What becomes of a symbolic link at the path (above).
enum class Links { kFollow, kReplace };

struct AtomicWrite {
    Flush flush = Flush::kNow;
    Replaces replaces = Replaces::kMaybe;
    Links links = Links::kFollow;
    // The permission bits the file gets whatever it replaces (the mask still applies at its
    // creation); none: as above.
    std::optional<mode_t> mode;
    // Told the identity of the file written, when the write succeeded.
    FileIdentity* written = nullptr;
};

// Answers 0 on success, else the errno value of the step that failed.
int WriteFileAtomically(std::string const& path, std::string const& contents,
                        AtomicWrite const& how);
int WriteFileAtomically(std::string const& path, std::string const& contents,
                        Flush flush = Flush::kNow, Replaces replaces = Replaces::kMaybe);
// The same for the file `name` (one name, no "/") in the folder open as `folder`, whose path is
// `folderPath`: every step names the file relative to the folder's descriptor, so the cost does
// not grow with the folder's depth. A symbolic link at the name is followed (by default) as the
// path's write follows it, through folderPath.
int WriteFileAtomicallyAt(int folder, std::string const& folderPath, std::string const& name,
                          std::string const& contents, AtomicWrite const& how);

// Removes the temporary files that writes of the path left behind (above); answers how many.
int RemoveStaleTemporaryFiles(std::string const& path);

// Flushes to the disk whatever has been written on the file system that holds the path (a file
// or folder that exists). Answers 0 or an errno value.
int FlushFileSystemOf(std::string const& path);

// The system's text for an errno value ("No space left on device").
std::string ErrnoText(int error);

}  // namespace plx::platform
