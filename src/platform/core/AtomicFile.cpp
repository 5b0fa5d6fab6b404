#include "platform/core/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <system_error>

namespace plx::platform {
namespace {

std::string LastComponent(std::string const& path) {
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Opens a new temporary file beside the target, named after it, for writing, with the given
// permission bits less the process's file-creation mask (which the system applies, so the mask
// never has to be read). Answers the descriptor, or -1 with errno set.
int OpenTemporaryBeside(std::string const& folder, std::string const& name, mode_t mode,
                        std::string& temp) {
    static constexpr char kLetters[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    thread_local std::mt19937_64 random(std::random_device{}() ^
                                        static_cast<uint64_t>(::getpid()) << 32);
    for (int attempt = 0; attempt < 100; ++attempt) {
        temp = folder + "." + name + ".";
        uint64_t bits = random();
        for (int i = 0; i < 6; ++i, bits /= 62) temp += kLetters[bits % 62];
        int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

// The file a write of the path replaces: a symbolic link is kept, and what it leads to is
// written.
std::string ThroughLinks(std::string const& path) {
    std::error_code error;
    if (!std::filesystem::is_symlink(path, error)) return path;
    std::filesystem::path const real = std::filesystem::weakly_canonical(path, error);
    return error ? path : real.string();
}

bool WriteAll(int fd, std::string const& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// Writes through a temporary file beside the target, so the target is replaced whole or not at
// all. Answers an errno value, 0 on success.
int WriteAtomicallyTo(std::string const& path, std::string const& contents, Flush flush,
                      Replaces replaces) {
    std::string const target = replaces == Replaces::kMaybe ? ThroughLinks(path) : path;
    size_t slash = target.rfind('/');
    std::string folder = slash == std::string::npos ? "./" : target.substr(0, slash + 1);
    // Keep the permissions of the file being replaced; a new file keeps the usual ones. The
    // temporary file has them before its first byte: a private file is never readable by others
    // while it is written.
    struct stat old {};
    bool const replacing = replaces == Replaces::kMaybe && ::stat(target.c_str(), &old) == 0;
    std::string temp;
    int fd = OpenTemporaryBeside(folder, LastComponent(target),
                                 replacing ? (old.st_mode & 0777) : 0666, temp);
    if (fd < 0) return errno;
    int error = 0;
    // The mask may have taken bits the old file had: give them back while the file is empty.
    if ((replacing && ::fchmod(fd, old.st_mode & 07777) != 0) || !WriteAll(fd, contents) ||
        (flush == Flush::kNow && ::fsync(fd) != 0))
        error = errno;
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error == 0 && ::rename(temp.c_str(), target.c_str()) != 0) error = errno;
    if (error != 0) {
        ::unlink(temp.c_str());
        return error;
    }
    if (flush == Flush::kLater) return 0;
    int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);  // makes the rename itself durable; a failure here loses nothing
        ::close(dir);
    }
    return 0;
}

}  // namespace

int WriteFileAtomically(std::string const& path, std::string const& contents, Flush flush,
                        Replaces replaces) {
    if (path.empty() || path.back() == '/') return EINVAL;
    return WriteAtomicallyTo(path, contents, flush, replaces);
}

int FlushFileSystemOf(std::string const& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return errno;
    int error = ::syncfs(fd) == 0 ? 0 : errno;
    ::close(fd);
    return error;
}

std::string ErrnoText(int error) {
    return std::error_code(error, std::generic_category()).message();
}

}  // namespace plx::platform
