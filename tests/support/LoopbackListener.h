#pragma once

// A listening socket on 127.0.0.1 for the loopback test servers, and the thread that hands them
// each connection, one at a time, until the object goes. The connection is closed after the
// server is done with it.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <thread>

namespace plx::test {

class LoopbackListener {
public:
    explicit LoopbackListener(std::function<void(int connection)> serve)
        : serve_(std::move(serve)) {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        int yes = 1;
        ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t length = sizeof address;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        ::listen(listener_, 8);
        thread_ = std::thread([this] {
            while (!stopping_) {
                int const connection = ::accept(listener_, nullptr, nullptr);
                if (connection < 0) return;
                serve_(connection);
                ::close(connection);
            }
        });
    }
    ~LoopbackListener() {
        stopping_ = true;
        ::shutdown(listener_, SHUT_RDWR);
        ::close(listener_);
        thread_.join();
    }
    LoopbackListener(LoopbackListener const&) = delete;
    LoopbackListener& operator=(LoopbackListener const&) = delete;

    int Port() const { return port_; }
    bool Stopping() const { return stopping_.load(); }

private:
    std::function<void(int)> serve_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};

}  // namespace plx::test
