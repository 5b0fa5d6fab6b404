/*
 * Judges whether a note's address must be looked up and passes lookups to the installed function.
 * The lookup and the record of requests each have their own mutex, so Record can run as the
 * installed lookup without the two getting in each other's way.
 */
#include "model/GeocodeRequests.h"

#include "model/Node.h"
#include "platform/core/Mutex.h"

namespace plx {

namespace {

platform::Mutex gLookupMutex{platform::LockRank::kLeaf, "geocode lookup"};
GeocodeRequests::LookupFunction gLookup PLX_GUARDED_BY(gLookupMutex);

platform::Mutex gRecordMutex{platform::LockRank::kLeaf, "geocode record"};
std::vector<GeocodeRequests::Request> gRecord PLX_GUARDED_BY(gRecordMutex);

}  // namespace

bool GeocodeRequests::NeedsUpdate(Node const* note) {
    if (!note) return false;
    std::string const address = note->GetString("Address");
    if (address.empty()) return false;
    std::string const geocoded = note->GetString("GeocodedAddress");
    // Tested before the coordinates: a note marked "unknown" with both still 0 would otherwise be
    // asked for again each time.
    if (geocoded == "unknown") return false;
    if (note->GetDouble("Latitude") == 0 && note->GetDouble("Longitude") == 0) return true;
    return address != geocoded;
}

void GeocodeRequests::InstallLookup(LookupFunction lookup) {
    platform::MutexLock hold(gLookupMutex);
    gLookup = std::move(lookup);
}

void GeocodeRequests::Lookup(Request request) {
    LookupFunction lookup;
    {
        platform::MutexLock hold(gLookupMutex);
        // Copied under the lock and run after its release, so a slow lookup does not hold up
        // InstallLookup.
        lookup = gLookup;
    }
    if (lookup) lookup(request);
}

void GeocodeRequests::Record(Request const& request) {
    platform::MutexLock hold(gRecordMutex);
    gRecord.push_back(request);
}

std::vector<GeocodeRequests::Request> GeocodeRequests::Take() {
    platform::MutexLock hold(gRecordMutex);
    std::vector<Request> taken;
    // The swap empties the record in the same step, so no request is handed out twice.
    taken.swap(gRecord);
    return taken;
}

}  // namespace plx
