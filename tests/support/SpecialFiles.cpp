/*
 * Makes pipes, sockets and symbolic links for tests, reporting a failure to the running test while
 * still answering the path. For pipes, a polling thread acts as a brief writer until its owner is
 * destroyed.
 */
#include "support/SpecialFiles.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>

namespace plx::test {

std::string MakeFifo(std::string const& path) {
    if (::mkfifo(path.c_str(), 0600) != 0) ADD_FAILURE() << "cannot make the pipe " << path;
    return path;
}

std::string MakeSocket(std::string const& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The terminating zero needs a place too: where sun_path holds 108 bytes, 107 characters fit
    // and 108 are refused.
    if (path.size() >= sizeof address.sun_path) {
        ADD_FAILURE() << "the socket's path is too long: " << path;
        return path;
    }
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    int const fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    // The socket file stays once the socket is closed.
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
        ADD_FAILURE() << "cannot make the socket " << path;
    if (fd >= 0) ::close(fd);
    return path;
}

std::string MakeLink(std::string const& path, std::string const& target) {
    std::error_code error;
    // The target need not exist, but an item already at the path makes this fail.
    std::filesystem::create_symlink(target, path, error);
    if (error) ADD_FAILURE() << "cannot link " << path << " to " << target;
    return path;
}

FifoWriterStandIn::FifoWriterStandIn(std::string path) : path_(std::move(path)) {
    struct stat info {};
    // stat follows links, so a link to a pipe counts as one. Otherwise no thread starts, which is
    // why the destructor asks joinable().
    if (::stat(path_.c_str(), &info) != 0 || !S_ISFIFO(info.st_mode)) return;
    thread_ = std::thread([this] {
        while (!stop_.load()) {
            // Opens only while a reader has the pipe open or waits in opening it.
            int const fd = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) {
                ++rescued_;
                ::close(fd);
            }
            // Bounds both delays: a waiting reader is noticed after about 20 ms, and the
            // destructor's join waits about as long.
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    });
}

FifoWriterStandIn::~FifoWriterStandIn() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
}

}  // namespace plx::test
