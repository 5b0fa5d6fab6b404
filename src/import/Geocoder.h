#pragma once

// Turns a note's Address into coordinates and address parts by asking the geocoding service
// ("GeocodeServer", its XML answer), for the network refresh of notes. The note is known by its
// ID: the lookup reads the address under the model lock, sends the request without it, and
// writes the answer under the lock after finding the note again (a note deleted meanwhile is
// left alone). Failures become document problems: no answer is kind 9, a status other than "OK"
// and "ZERO_RESULTS" kind 10.
//
// An optional key for the service is the user's, from the secrets store ("GeocodeKey", under
// the service's address); the request is sent without one when there is none. Neither the
// address nor the key is logged.
//
// Threads: Lookup on the document's network queue, never the main thread; several geocoders may
// run at once, each for its own note.

#include <cstdint>
#include <string>

namespace plx {

class Hypertext;
class Node;
class NodeFacade;
class XMLItem;

class Geocoder {
public:
    static constexpr char const* kKeySecret = "GeocodeKey";
    static constexpr char const* kPath = "/maps/api/geocode/xml?sensor=false&address=";

    Geocoder(Hypertext* document, uint32_t noteID);
    virtual ~Geocoder() = default;

    // Installs Geocoder as the network refresh's lookup.
    static void Install();

    static bool NeedsUpdate(Node const* note);
    // Finds the note; under the model lock.
    virtual bool NeedsUpdate() const;
    virtual void Lookup() const;
    // The request's address for an address: every byte that is not an ASCII letter or digit
    // becomes "+".
    virtual std::string ConstructURL(std::string const& address) const;
    // Applies an answer to the note, as the geocoding of `address`.
    virtual void Parse(std::string const& answer, std::string const& address) const;
    virtual void ExtractAddressComponent(XMLItem const& component, NodeFacade& note) const;

private:
    Node* Note() const;

    Hypertext* document_;
    uint32_t noteID_;
};

}  // namespace plx
