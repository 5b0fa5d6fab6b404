#pragma once

// Names that lead to things that are no files to read, for the tests of the readers that must
// refuse them: a named pipe (opening it to read waits for a writer), a socket, and symbolic links
// to devices such as /dev/zero (which reads for ever) or to anything else.

#include <atomic>
#include <string>
#include <thread>

namespace plx::test {

// Each makes its item at the path (whose folder exists) and answers the path.
std::string MakeFifo(std::string const& path);
std::string MakeSocket(std::string const& path);
std::string MakeLink(std::string const& path, std::string const& target);

// While it lives, a reader that waits in opening the pipe is given a writer that writes nothing
// and goes, so that a test of code that must not wait fails instead of hanging. Does nothing
// when the path leads to no pipe.
class FifoWriterStandIn {
public:
    explicit FifoWriterStandIn(std::string path);
    ~FifoWriterStandIn();
    FifoWriterStandIn(FifoWriterStandIn const&) = delete;
    FifoWriterStandIn& operator=(FifoWriterStandIn const&) = delete;

    // How many readers were found waiting.
    int Rescued() const { return rescued_.load(); }

private:
    std::string path_;
    std::atomic<bool> stop_{false};
    std::atomic<int> rescued_{0};
    std::thread thread_;
};

}  // namespace plx::test
