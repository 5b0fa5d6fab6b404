#pragma once

// What the network refresh of notes asks of geocoding: whether a note's address needs it, and the
// lookup queued for the note on the document's network queue.
//
// STAND-IN: replaced by Geocoder
// The rule of NeedsUpdate is the geocoder's own; Lookup only records the request, since no
// geocoding service is asked yet. The request carries the note's ID, never its pointer: the note
// may be gone by the time the network queue runs it, and whatever writes the answer finds the
// note again on the main queue.
//
// Threads: any; the record has its own lock.

#include <cstdint>
#include <string>
#include <vector>

namespace plx {

class Node;

class GeocodeRequests {
public:
    struct Request {
        uint32_t noteID = 0;
        std::string address;
    };

    // An "Address", a "GeocodedAddress" other than "unknown", and either no coordinates (both 0)
    // or an address that differs from the one geocoded.
    static bool NeedsUpdate(Node const* note);
    // On the network queue: what the lookup would ask for.
    static void Lookup(Request request);
    // The requests recorded so far, oldest first; the record is emptied.
    static std::vector<Request> Take();
};

}  // namespace plx
