#include "platform/core/AtomicFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <string_view>
#include <system_error>

namespace plx::platform {
namespace {

// When this process started, near enough: a temporary file older than this is no write of its.
auto const kProcessStart = std::chrono::system_clock::now();

constexpr std::string_view kTemporarySuffix = ".partial";
constexpr std::size_t kTemporaryLetters = 6;

std::string LastComponent(std::string const& path) {
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string FolderWithSlash(std::string const& path) {
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? "./" : path.substr(0, slash + 1);
}

bool IsTemporaryLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// Whether the name is one of the temporary files of a write of `target` (its last component).
bool IsTemporaryNameOf(std::string_view name, std::string_view target) {
    std::size_t const length = 1 + target.size() + 1 + kTemporaryLetters + kTemporarySuffix.size();
    if (name.size() != length || name[0] != '.' || name.substr(1, target.size()) != target ||
        name[1 + target.size()] != '.' || !name.ends_with(kTemporarySuffix))
        return false;
    std::string_view const letters = name.substr(2 + target.size(), kTemporaryLetters);
    for (char c : letters)
        if (!IsTemporaryLetter(c)) return false;
    return true;
}

// Opens a new temporary file beside the target (in `folder`, "" or ending in "/", taken from the
// descriptor `at`), named after it, for writing, with the given
// permission bits less the process's file-creation mask (which the system applies, so the mask
// never has to be read), and locks it for as long as it is open. Answers the descriptor, or -1
// with errno set.
int OpenTemporaryBeside(int at, std::string const& folder, std::string const& name, mode_t mode,
                        std::string& temp) {
    static constexpr char kLetters[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    thread_local std::mt19937_64 random(std::random_device{}() ^ static_cast<uint64_t>(::getpid())
                                                                     << 32);
    for (int attempt = 0; attempt < 100; ++attempt) {
        temp = folder + "." + name + ".";
        uint64_t bits = random();
        for (std::size_t i = 0; i < kTemporaryLetters; ++i, bits /= 62) temp += kLetters[bits % 62];
        temp += kTemporarySuffix;
        int fd = ::openat(at, temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0) {
            // A fresh file: nobody else can hold it yet. The lock tells a later clean-up that
            // its writer still lives.
            ::flock(fd, LOCK_EX | LOCK_NB);
            return fd;
        }
        if (errno != EEXIST) return -1;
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

// Makes a new name in the folder durable, when the write is flushed now; a failure here loses
// nothing. Answers 0.
int FlushFolder(int at, std::string const& folder, Flush flush) {
    if (flush != Flush::kNow) return 0;
    if (at != AT_FDCWD) {
        ::fsync(at);
        return 0;
    }
    int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return 0;
}

// For a target known to be absent: the file is made without a name in the folder, written, and
// named only once whole, so no reader ever sees a part of it and a process killed meanwhile
// leaves nothing behind. Naming it this way costs the same at any depth, where a rename has the
// system walk every folder above the file. Answers 0 or an errno value; -1 when this cannot be
// done here (the file system cannot make unnamed files, there is no /proc, or a file came
// meanwhile), so that the caller writes through a named temporary file instead.
int WriteUnnamedThenLink(int at, std::string const& folder, std::string const& name,
                         std::string const& contents, AtomicWrite const& how) {
    mode_t const bits = how.mode ? *how.mode : 0666;
    int const fd = ::openat(at, folder.empty() ? "." : folder.c_str(),
                            O_TMPFILE | O_WRONLY | O_CLOEXEC, bits & 0777);
    if (fd < 0) return -1;
    int error = 0;
    if (how.mode && ::fchmod(fd, bits) != 0) error = errno;
    if (error == 0 && !WriteAll(fd, contents)) error = errno;
    if (error == 0 && how.flush == Flush::kNow && ::fsync(fd) != 0) error = errno;
    std::string const target = folder + name;
    std::string const self = "/proc/self/fd/" + std::to_string(fd);
    if (error == 0 && ::linkat(AT_FDCWD, self.c_str(), at, target.c_str(), AT_SYMLINK_FOLLOW) != 0)
        error = errno == EEXIST || errno == ENOENT ? -1 : errno;
    if (error == 0 && how.written) *how.written = FileIdentity::Of(fd);
    // Closed by hand, not by an owner: unflushed, the close may be where a failed write shows,
    // and then the name just given goes again.
    if (::close(fd) != 0 && error == 0) {
        error = errno;
        ::unlinkat(at, target.c_str(), 0);
    }
    return error;
}

// Writes through a temporary file beside the target, so the target is replaced whole or not at
// all. The target is `name` in `folder` ("" or ending in "/"), both taken from the descriptor
// `at` (AT_FDCWD for a path). Answers an errno value, 0 on success.
int WriteAtomicallyIn(int at, std::string const& folder, std::string const& name,
                      std::string const& contents, AtomicWrite const& how) {
    bool const mayReplace = how.replaces == Replaces::kMaybe;
    if (!mayReplace) {
        int const error = WriteUnnamedThenLink(at, folder, name, contents, how);
        if (error > 0) return error;
        if (error == 0) return FlushFolder(at, folder, how.flush);
    }
    std::string const target = folder + name;
    // Keep the permissions of the file being replaced (never a link's: a link put in the file's
    // place lends it nothing); a new file keeps the usual ones. The temporary file has them
    // before its first byte: a private file is never readable by others while it is written.
    struct stat old {};
    bool const replacing = mayReplace &&
                           ::fstatat(at, target.c_str(), &old, AT_SYMLINK_NOFOLLOW) == 0 &&
                           S_ISREG(old.st_mode);
    mode_t const bits = how.mode ? *how.mode : replacing ? (old.st_mode & 07777) : 0666;
    std::string temp;
    int fd = OpenTemporaryBeside(at, folder, name, bits & 0777, temp);
    if (fd < 0) return errno;
    int error = 0;
    // The mask may have taken bits the file is to have: give them back while it is empty.
    if ((how.mode || replacing) && ::fchmod(fd, bits) != 0) error = errno;
    if (error == 0 && !WriteAll(fd, contents)) error = errno;
    if (error == 0 && how.flush == Flush::kNow && ::fsync(fd) != 0) error = errno;
    if (error == 0 && how.written) *how.written = FileIdentity::Of(fd);
    // Flushed, the file is renamed while still open and locked: a clean-up never takes one that
    // is about to be renamed. Unflushed, closing may still report a failed write, which must
    // come before the rename.
    bool const flushed = how.flush == Flush::kNow;
    if (!flushed && ::close(fd) != 0 && error == 0) error = errno;
    if (error == 0 && ::renameat(at, temp.c_str(), at, target.c_str()) != 0) error = errno;
    if (error != 0) ::unlinkat(at, temp.c_str(), 0);
    if (flushed && ::close(fd) != 0 && error == 0) error = errno;
    if (error != 0) return error;
    return FlushFolder(at, folder, how.flush);
}

}  // namespace

int WriteFileAtomically(std::string const& path, std::string const& contents,
                        AtomicWrite const& how) {
    if (path.empty() || path.back() == '/') return EINVAL;
    std::string const target =
        how.replaces == Replaces::kMaybe && how.links == Links::kFollow ? ThroughLinks(path) : path;
    return WriteAtomicallyIn(AT_FDCWD, FolderWithSlash(target), LastComponent(target), contents,
                             how);
}

int WriteFileAtomicallyAt(int folder, std::string const& folderPath, std::string const& name,
                          std::string const& contents, AtomicWrite const& how) {
    if (folder < 0 || name.empty() || name == "." || name == ".." ||
        name.find('/') != std::string::npos)
        return EINVAL;
    if (how.replaces == Replaces::kMaybe && how.links == Links::kFollow) {
        // A link there is followed as a write by the path follows it.
        struct stat info {};
        if (::fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISLNK(info.st_mode))
            return WriteFileAtomically(
                (folderPath.empty() || folderPath.back() != '/' ? folderPath + "/" : folderPath) +
                    name,
                contents, how);
    }
    return WriteAtomicallyIn(folder, std::string(), name, contents, how);
}

int WriteFileAtomically(std::string const& path, std::string const& contents, Flush flush,
                        Replaces replaces) {
    AtomicWrite how;
    how.flush = flush;
    how.replaces = replaces;
    return WriteFileAtomically(path, contents, how);
}

int RemoveStaleTemporaryFiles(std::string const& path) {
    if (path.empty() || path.back() == '/') return 0;
    std::string const folder = FolderWithSlash(path);
    std::string const name = LastComponent(path);
    DIR* listing = ::opendir(folder.c_str());
    if (!listing) return 0;
    int removed = 0;
    while (dirent* entry = ::readdir(listing)) {
        if (!IsTemporaryNameOf(entry->d_name, name)) continue;
        std::string const temp = folder + entry->d_name;
        int const fd = ::open(temp.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat info {};
        bool const stale =
            ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
            std::chrono::system_clock::time_point(
                std::chrono::duration_cast<std::chrono::system_clock::duration>(
                    std::chrono::seconds(info.st_mtim.tv_sec) +
                    std::chrono::nanoseconds(info.st_mtim.tv_nsec))) < kProcessStart &&
            ::flock(fd, LOCK_EX | LOCK_NB) == 0;
        if (stale && ::unlink(temp.c_str()) == 0) ++removed;
        ::close(fd);
    }
    ::closedir(listing);
    return removed;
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
