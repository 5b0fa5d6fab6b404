#pragma once

// An open file descriptor with one owner: closed when its owner goes. Moving hands it on.

#include <unistd.h>

#include <utility>

namespace plx::platform {

class FileDescriptor {
public:
    FileDescriptor() = default;
    // Takes the descriptor (a negative one is none).
    explicit FileDescriptor(int fd) : fd_(fd < 0 ? -1 : fd) {}
    FileDescriptor(FileDescriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    FileDescriptor& operator=(FileDescriptor&& other) noexcept {
        if (this != &other) {
            Close();
            fd_ = std::exchange(other.fd_, -1);
        }
        return *this;
    }
    FileDescriptor(FileDescriptor const&) = delete;
    FileDescriptor& operator=(FileDescriptor const&) = delete;
    ~FileDescriptor() { Close(); }

    // The descriptor, -1 for none; it stays owned here.
    int Get() const { return fd_; }
    bool IsOpen() const { return fd_ >= 0; }

private:
    void Close() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }

    int fd_ = -1;
};

}  // namespace plx::platform
