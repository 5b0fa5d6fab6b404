#pragma once

// A tiny HTTP server on 127.0.0.1 for fetch tests: each path answers a fixed response, given as
// the whole HTTP reply (status line, headers, body). A request whose whole target (path and
// query) has no reply gets the reply of its path alone. A reply may wait before it is sent. One
// connection at a time; stops with the object. It keeps the targets it was asked for.

#include <sys/socket.h>

#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "support/LoopbackListener.h"

namespace plx::test {

class LoopbackHttp {
public:
    struct Reply {
        std::string bytes;
        std::chrono::milliseconds delay{0};
    };

    explicit LoopbackHttp(std::map<std::string, Reply> replies)
        : replies_(std::move(replies)), listener_([this](int connection) { Serve(connection); }) {}
    LoopbackHttp(LoopbackHttp const&) = delete;
    LoopbackHttp& operator=(LoopbackHttp const&) = delete;

    std::string Url(std::string const& path) const {
        return "http://127.0.0.1:" + std::to_string(listener_.Port()) + path;
    }
    static Reply Ok(std::string const& type, std::string const& body) {
        return {"HTTP/1.1 200 OK\r\nContent-Type: " + type + "\r\nContent-Length: " +
                std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body};
    }

    // Every request's target (path and query), in the order they came.
    std::vector<std::string> Targets() const {
        std::lock_guard<std::mutex> hold(mutex_);
        return targets_;
    }

private:
    void Serve(int connection) {
        std::string request;
        char buffer[4096];
        while (request.find("\r\n\r\n") == std::string::npos) {
            ssize_t const got = ::recv(connection, buffer, sizeof buffer, 0);
            if (got <= 0) break;
            request.append(buffer, static_cast<size_t>(got));
        }
        std::string const path = request.substr(4, request.find(' ', 4) - 4);
        {
            std::lock_guard<std::mutex> hold(mutex_);
            targets_.push_back(path);
        }
        auto it = replies_.find(path);
        if (it == replies_.end()) it = replies_.find(path.substr(0, path.find('?')));
        Reply const reply = it == replies_.end()
                                ? Reply{"HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n"
                                        "Connection: close\r\n\r\n"}
                                : it->second;
        for (auto waited = std::chrono::milliseconds(0);
             waited < reply.delay && !listener_.Stopping(); waited += std::chrono::milliseconds(20))
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        size_t sent = 0;
        while (sent < reply.bytes.size()) {
            ssize_t const n = ::send(connection, reply.bytes.data() + sent,
                                     reply.bytes.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) break;
            sent += static_cast<size_t>(n);
        }
    }

    std::map<std::string, Reply> replies_;
    mutable std::mutex mutex_;
    std::vector<std::string> targets_;
    // Last: its thread stops before the replies go.
    LoopbackListener listener_;
};

}  // namespace plx::test
