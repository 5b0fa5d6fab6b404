#pragma once

// Stands in for every program the process would start (the shell included) while it lives: keeps
// each request's last argument (the command line a shell is given) and answers that the program
// printed `output` and exited, starting nothing.

#include <mutex>
#include <string>
#include <vector>

#include "platform/core/Process.h"

namespace plx::test {

class RecordingProcess {
public:
    explicit RecordingProcess(std::string output = "ran") : output_(std::move(output)) {
        previous_ = platform::Process::Install([this](platform::ProcessRequest const& request) {
            std::lock_guard<std::mutex> hold(mutex_);
            commands_.push_back(request.arguments.empty() ? "" : request.arguments.back());
            platform::ProcessResult result;
            result.ending = platform::ProcessResult::Ending::kExited;
            result.output = output_;
            return result;
        });
    }
    ~RecordingProcess() { platform::Process::Install(previous_); }
    RecordingProcess(RecordingProcess const&) = delete;
    RecordingProcess& operator=(RecordingProcess const&) = delete;

    std::vector<std::string> Commands() const {
        std::lock_guard<std::mutex> hold(mutex_);
        return commands_;
    }

private:
    std::string const output_;
    platform::Process::Runner previous_;
    mutable std::mutex mutex_;
    std::vector<std::string> commands_;
};

}  // namespace plx::test
