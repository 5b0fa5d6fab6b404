/*
 * Reads an HTTP request from each accepted connection, stores a copy and sends back what the
 * handler returns. LoopbackListener calls Serve on its own thread, while the test reads the stored
 * requests from another, so the list is guarded by a mutex. The handler runs on the listener's
 * thread too, and whatever it shares with the test needs its own guarding. Tests usually start
 * from Base for the address and look at Requests or RequestsTo after the client has its reply.
 */
#pragma once

// A fake web service on 127.0.0.1: every request is read whole (request line, headers and a
// Content-Length body), recorded, and answered by the test's handler. One connection at a time;
// stops with the object.

#include <sys/socket.h>

#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "support/LoopbackListener.h"

namespace plx::test {

class LoopbackService {
public:
    struct Request {
        std::string method;
        // Path and query, as sent.
        std::string target;
        std::string headers;
        std::string body;

        std::string Path() const { return target.substr(0, target.find('?')); }
        std::string Query() const {
            // Without a "?" find gives npos, and npos + 1 would wrap to 0 and return the whole
            // target, hence the test.
            auto const mark = target.find('?');
            return mark == std::string::npos ? std::string() : target.substr(mark + 1);
        }
        // The value of a query pair, as sent (still percent-encoded); "" when absent.
        std::string QueryValue(std::string const& key) const {
            // The leading "&" lets the first pair match like the others and stops "key" from
            // matching inside "monkey=". For "x=1&key=7" the text is "&x=1&key=7": "key" is found
            // at 4, its value starts at 4 + 3 + 2 = 9 and runs to the end, giving "7".
            std::string const query = "&" + Query();
            auto const at = query.find("&" + key + "=");
            if (at == std::string::npos) return {};
            auto const start = at + key.size() + 2;
            return query.substr(start, query.find('&', start) - start);
        }
        // Tells a key with an empty value from an absent one, which QueryValue can't. A key sent
        // without "=" doesn't count.
        bool HasQueryKey(std::string const& key) const {
            return ("&" + Query()).find("&" + key + "=") != std::string::npos;
        }
    };
    struct Reply {
        int status = 200;
        std::string body;
        std::string type = "application/json";
    };
    using Handler = std::function<Reply(Request const&)>;

    // The listener's constructor starts the thread, so Serve may run before this constructor
    // returns; the members it uses are declared ahead of the listener and are ready by then.
    explicit LoopbackService(Handler handler)
        : handler_(std::move(handler)), listener_([this](int connection) { Serve(connection); }) {}
    // The listener's callback holds this object's address, so a copy would not be served by it.
    LoopbackService(LoopbackService const&) = delete;
    LoopbackService& operator=(LoopbackService const&) = delete;

    // The service's address: scheme, host and port.
    std::string Base() const { return "http://127.0.0.1:" + std::to_string(listener_.Port()); }

    // Gives a copy, so the caller can walk it without the lock while further requests arrive.
    std::vector<Request> Requests() const {
        std::lock_guard<std::mutex> hold(mutex_);
        return requests_;
    }
    std::vector<Request> RequestsTo(std::string const& path) const {
        std::vector<Request> found;
        // Requests takes the lock itself; holding it here as well would deadlock, since std::mutex
        // isn't recursive.
        for (Request const& request : Requests())
            if (request.Path() == path) found.push_back(request);
        return found;
    }
    void Forget() {
        std::lock_guard<std::mutex> hold(mutex_);
        requests_.clear();
    }

private:
    static std::string ReasonFor(int status) {
        switch (status) {
            case 200:
                return "OK";
            case 201:
                return "Created";
            case 403:
                return "Forbidden";
            case 404:
                return "Not Found";
            default:
                return "Status";
        }
    }

    void Serve(int connection) {
        std::string bytes;
        char buffer[8192];
        std::size_t headerEnd = std::string::npos;
        while ((headerEnd = bytes.find("\r\n\r\n")) == std::string::npos) {
            ssize_t const got = ::recv(connection, buffer, sizeof buffer, 0);
            // A connection that ends before its headers are complete is neither recorded nor
            // answered.
            if (got <= 0) return;
            bytes.append(buffer, static_cast<size_t>(got));
        }
        Request request;
        std::string const head = bytes.substr(0, headerEnd);
        auto const firstSpace = head.find(' ');
        auto const secondSpace = head.find(' ', firstSpace + 1);
        request.method = head.substr(0, firstSpace);
        request.target = head.substr(firstSpace + 1, secondSpace - firstSpace - 1);
        request.headers = head.substr(head.find("\r\n") + 2);
        std::size_t length = 0;
        // Header names are case-insensitive, so the search runs on a lowered copy while the stored
        // headers keep their case.
        std::string lower = request.headers;
        for (char& c : lower)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        auto const lengthAt = lower.find("content-length:");
        if (lengthAt != std::string::npos)
            length = std::stoul(lower.substr(lengthAt + 15, lower.find("\r\n", lengthAt)));
        // The reads above may already have taken part of the body; only the remainder is received
        // below.
        request.body = bytes.substr(headerEnd + 4);
        while (request.body.size() < length) {
            ssize_t const got = ::recv(connection, buffer, sizeof buffer, 0);
            // A body cut short is still recorded and answered with what came.
            if (got <= 0) break;
            request.body.append(buffer, static_cast<size_t>(got));
        }
        {
            // Recorded before the handler runs, so a client that has its reply finds its request
            // in the list. The lock is dropped first, which lets the handler call Requests itself.
            std::lock_guard<std::mutex> hold(mutex_);
            requests_.push_back(request);
        }
        Reply const reply = handler_(request);
        std::string const answer = "HTTP/1.1 " + std::to_string(reply.status) + " " +
                                   ReasonFor(reply.status) + "\r\nContent-Type: " + reply.type +
                                   "\r\nContent-Length: " + std::to_string(reply.body.size()) +
                                   "\r\nConnection: close\r\n\r\n" + reply.body;
        // send may take only part of the answer, so it's repeated from where it stopped.
        // MSG_NOSIGNAL turns a client that has gone into an error return instead of a SIGPIPE that
        // would end the test program.
        size_t sent = 0;
        while (sent < answer.size()) {
            ssize_t const n =
                ::send(connection, answer.data() + sent, answer.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) break;
            sent += static_cast<size_t>(n);
        }
    }

    Handler handler_;
    mutable std::mutex mutex_;
    std::vector<Request> requests_;
    // Last: its thread stops before the handler goes.
    LoopbackListener listener_;
};

}  // namespace plx::test
