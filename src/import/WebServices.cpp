#include "import/WebServices.h"

#include "document/Config.h"
#include "platform/core/Mutex.h"

namespace plx {

namespace {

platform::Mutex gTestingMutex{platform::LockRank::kLeaf, "web services for testing"};
std::optional<WebServices> gTesting PLX_GUARDED_BY(gTestingMutex);

std::string WithoutTrailingSlash(std::string address) {
    while (!address.empty() && address.back() == '/') address.pop_back();
    return address;
}

}  // namespace

WebServices WebServices::Current() {
    {
        // The lock ends with this block, before the configuration is read.
        platform::MutexLock hold(gTestingMutex);
        if (gTesting) return *gTesting;
    }
    Config const& config = Config::Global();
    WebServices services;
    services.noteSync = WithoutTrailingSlash(config.NoteSyncServer());
    services.geocode = WithoutTrailingSlash(config.GeocodeServer());
    services.status = WithoutTrailingSlash(config.StatusServer());
    // A timeout of zero or less keeps the default of the struct.
    if (config.NetworkTimeout() > 0) services.seconds = config.NetworkTimeout();
    return services;
}

void WebServices::SetForTesting(std::optional<WebServices> services) {
    platform::MutexLock hold(gTestingMutex);
    gTesting = std::move(services);
}

}  // namespace plx
