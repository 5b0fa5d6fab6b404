#pragma once

// What the network refresh of notes asks of geocoding: whether a note's address needs it, and
// the lookup queued for the note on the document's network queue. The lookup is the geocoder's,
// installed by the start-up (InstallLookup); with none installed nothing is asked.
//
// A request carries the note's ID, never its pointer: the note may be gone by the time the
// network queue runs it, and the lookup finds the note again under the model lock. The document
// outlives its network queue's running work.
//
// Threads: any; the installed lookup and the record have their own lock.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace plx {

class Hypertext;
class Node;

class GeocodeRequests {
public:
    struct Request {
        Hypertext* document = nullptr;
        uint32_t noteID = 0;
        std::string address;
    };
    using LookupFunction = std::function<void(Request const&)>;

    // An "Address", a "GeocodedAddress" other than "unknown", and either no coordinates (both 0)
    // or an address that differs from the one geocoded. Under the model lock.
    static bool NeedsUpdate(Node const* note);
    // On the network queue: the installed lookup, or nothing.
    static void Lookup(Request request);
    static void InstallLookup(LookupFunction lookup);

    // A lookup for tests: keeps the request; Take hands back what was kept, oldest first.
    static void Record(Request const& request);
    static std::vector<Request> Take();
};

}  // namespace plx
