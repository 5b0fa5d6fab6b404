#include "document/FileText.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <vector>

#include "platform/core/MessageName.h"
#include "platform/core/RegularFile.h"

namespace plx::file_text {

namespace {

std::string Reason(int code) { return std::generic_category().message(code); }

std::string FolderOf(const std::string& path) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string LeafOf(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool WriteAll(int fd, const std::string& text) {
    const char* p = text.data();
    size_t left = text.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= size_t(n);
    }
    return true;
}

}  // namespace

std::optional<std::string> Read(const std::string& path) {
    platform::FileRead read = platform::ReadRegularFile(path);
    if (!read.Ok()) return std::nullopt;
    return std::move(read.bytes);
}

bool WriteAtomically(const std::string& path, const std::string& text, mode_t mode,
                     std::string* error) {
    auto fail = [&](const std::string& what, int code) {
        if (error)
            *error = "Could not write " + platform::MessageName::Quoted(path) + ": " + what + ": " +
                     Reason(code);
        return false;
    };
    const std::string folder = FolderOf(path);
    // A hidden name beside the target, so the rename stays within one file system.
    std::string pattern = folder + "/." + LeafOf(path) + ".XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    int fd = ::mkstemp(name.data());  // made with mode 0600: nobody else sees it half-written
    if (fd < 0) return fail("cannot create a temporary file", errno);
    const std::string temporary(name.data());
    auto abandon = [&](const std::string& what) {
        int code = errno;
        ::close(fd);
        ::unlink(temporary.c_str());
        return fail(what, code);
    };
    if (::fchmod(fd, mode) != 0) return abandon("cannot set permissions");
    if (!WriteAll(fd, text)) return abandon("cannot write");
    if (::fsync(fd) != 0) return abandon("cannot flush");
    if (::close(fd) != 0) {
        int code = errno;
        ::unlink(temporary.c_str());
        return fail("cannot close", code);
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        int code = errno;
        ::unlink(temporary.c_str());
        return fail("cannot replace the file", code);
    }
    // The rename itself is only durable once the folder is flushed; failing that is no error.
    int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

}  // namespace plx::file_text
