/*
 * Keeps one process-wide work object behind a mutex. Callers receive a shared pointer, so an
 * object in use stays alive when Install replaces it.
 */
#include "model/AgentWork.h"

#include <mutex>

#include "platform/core/Mutex.h"

namespace plx {
namespace {

platform::Mutex gMutex{platform::LockRank::kLeaf, "AgentWork"};
std::shared_ptr<AgentWork> gInstalled PLX_GUARDED_BY(gMutex);

}  // namespace

void AgentWork::Install(std::shared_ptr<AgentWork> work) {
    platform::MutexLock hold(gMutex);
    gInstalled = std::move(work);
}

std::shared_ptr<AgentWork> AgentWork::Installed() {
    // Made once and shared by callers, before the mutex is taken.
    static auto const nothing = std::make_shared<AgentWork>();
    platform::MutexLock hold(gMutex);
    return gInstalled ? gInstalled : nothing;
}

std::shared_ptr<AgentWork> AgentWork::Override() {
    platform::MutexLock hold(gMutex);
    return gInstalled;
}

}  // namespace plx
