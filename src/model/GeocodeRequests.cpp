#include "model/GeocodeRequests.h"

#include <mutex>

#include "model/Node.h"
#include "platform/core/Mutex.h"

namespace plx {

namespace {

platform::Mutex& RecordMutex() {
    static platform::Mutex mutex{platform::LockRank::kLeaf, "GeocodeRequests"};
    return mutex;
}

std::vector<GeocodeRequests::Request>& Record() {
    static std::vector<GeocodeRequests::Request> requests;
    return requests;
}

}  // namespace

bool GeocodeRequests::NeedsUpdate(Node const* note) {
    if (!note) return false;
    std::string const address = note->GetString("Address");
    if (address.empty()) return false;
    std::string const geocoded = note->GetString("GeocodedAddress");
    if (geocoded == "unknown") return false;
    if (note->GetDouble("Latitude") == 0 && note->GetDouble("Longitude") == 0) return true;
    return address != geocoded;
}

void GeocodeRequests::Lookup(Request request) {
    platform::MutexLock hold(RecordMutex());
    Record().push_back(std::move(request));
}

std::vector<GeocodeRequests::Request> GeocodeRequests::Take() {
    platform::MutexLock hold(RecordMutex());
    std::vector<Request> taken;
    taken.swap(Record());
    return taken;
}

}  // namespace plx
