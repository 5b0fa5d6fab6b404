#include "platform/core/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <new>

#include "platform/core/AtomicFile.h"

namespace plx::platform {
namespace {

// The problem of a file of this kind; kNone for a regular file.
FileRead::Problem ProblemOfKind(mode_t mode) {
    if (S_ISREG(mode)) return FileRead::Problem::kNone;
    return S_ISDIR(mode) ? FileRead::Problem::kFolder : FileRead::Problem::kNotAFile;
}

FileRead Failed(FileRead::Problem problem, int error = 0) {
    FileRead read;
    read.problem = problem;
    read.error = error;
    return read;
}

class OpenFile {
public:
    explicit OpenFile(int fd) : fd_(fd) {}
    OpenFile(OpenFile const&) = delete;
    OpenFile& operator=(OpenFile const&) = delete;
    ~OpenFile() {
        if (fd_ >= 0) ::close(fd_);
    }
    int Get() const { return fd_; }

private:
    int fd_;
};

}  // namespace

std::string FileRead::Reason() const {
    switch (problem) {
        case Problem::kNone:
            return {};
        case Problem::kFolder:
            return "it is a folder";
        case Problem::kNotAFile:
            return "it is a device, a pipe or a socket, not a file";
        case Problem::kCannotOpen:
        case Problem::kCannotRead:
            return ErrnoText(error);
    }
    return {};
}

FileRead ReadRegularFile(std::string const& path, std::size_t most) {
    // A look before opening spares devices the open itself, which some of them act on.
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode))
        return Failed(ProblemOfKind(info.st_mode));
    // Not waiting: opening a named pipe would wait for a writer, on the main thread, for ever.
    OpenFile file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (file.Get() < 0) return Failed(FileRead::Problem::kCannotOpen, errno);
    if (::fstat(file.Get(), &info) != 0) return Failed(FileRead::Problem::kCannotOpen, errno);
    if (FileRead::Problem problem = ProblemOfKind(info.st_mode);
        problem != FileRead::Problem::kNone)
        return Failed(problem);
    // A regular file reads as any other: the flag only mattered for the open.
    int const flags = ::fcntl(file.Get(), F_GETFL);
    if (flags < 0 || ::fcntl(file.Get(), F_SETFL, flags & ~O_NONBLOCK) != 0)
        return Failed(FileRead::Problem::kCannotOpen, errno);
    FileRead read;
    read.identity = FileIdentity::Of(file.Get());
    try {
        read.bytes.reserve(
            std::min<std::size_t>(most, std::size_t(std::max<off_t>(info.st_size, 0))));
        char buffer[65536];
        while (read.bytes.size() < most) {
            std::size_t const want = std::min(sizeof buffer, most - read.bytes.size());
            ssize_t const n = ::read(file.Get(), buffer, want);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) return Failed(FileRead::Problem::kCannotRead, errno);
            if (n == 0) break;
            read.bytes.append(buffer, std::size_t(n));
        }
    } catch (std::bad_alloc const&) {
        return Failed(FileRead::Problem::kCannotRead, ENOMEM);
    }
    return read;
}

}  // namespace plx::platform
