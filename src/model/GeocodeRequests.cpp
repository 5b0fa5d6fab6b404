#include "model/GeocodeRequests.h"

#include <mutex>

#include "model/Node.h"

namespace plx {

namespace {

std::mutex& RecordMutex() {
    static std::mutex mutex;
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
    std::lock_guard<std::mutex> hold(RecordMutex());
    Record().push_back(std::move(request));
}

std::vector<GeocodeRequests::Request> GeocodeRequests::Take() {
    std::lock_guard<std::mutex> hold(RecordMutex());
    std::vector<Request> taken;
    taken.swap(Record());
    return taken;
}

}  // namespace plx
