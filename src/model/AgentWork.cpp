#include "model/AgentWork.h"

#include <mutex>

namespace plx {
namespace {

std::mutex gMutex;
std::shared_ptr<AgentWork> gInstalled;

}  // namespace

void AgentWork::Install(std::shared_ptr<AgentWork> work) {
    std::lock_guard<std::mutex> hold(gMutex);
    gInstalled = std::move(work);
}

std::shared_ptr<AgentWork> AgentWork::Installed() {
    static auto const nothing = std::make_shared<AgentWork>();
    std::lock_guard<std::mutex> hold(gMutex);
    return gInstalled ? gInstalled : nothing;
}

std::shared_ptr<AgentWork> AgentWork::Override() {
    std::lock_guard<std::mutex> hold(gMutex);
    return gInstalled;
}

}  // namespace plx
