#pragma once

// Reading a file whose name came from outside (a document, an import, a dropped path, the user's
// settings): only a regular file is read. A name may lead anywhere: to a device that reads for
// ever (/dev/zero), to a named pipe whose opening waits for a writer, to a socket or to a folder.
// Those are refused with a reason. The file is opened without waiting, examined through what
// was opened (the file read is the file examined) and only then read as any file is. Every
// reader of such files goes through here.
//
// Thread safety: any thread.

#include <cstddef>
#include <limits>
#include <string>

#include "platform/core/FileStamp.h"

namespace plx::platform {

// What became of reading a file: its bytes, or why there are none.
struct FileRead {
    enum class Problem { kNone, kCannotOpen, kFolder, kNotAFile, kCannotRead };

    bool Ok() const { return problem == Problem::kNone; }
    // Why nothing was read, to follow "could not be read: " ("it is a folder", "No such file
    // or directory"); empty when the file was read.
    std::string Reason() const;

    Problem problem = Problem::kNone;
    // The errno value behind kCannotOpen and kCannotRead.
    int error = 0;
    std::string bytes;
    // The file read, as it was when opened.
    FileIdentity identity;
};

// The file's bytes, or its first `most` bytes.
FileRead ReadRegularFile(std::string const& path,
                         std::size_t most = std::numeric_limits<std::size_t>::max());

}  // namespace plx::platform
