#pragma once

// One Path per link name of a document, in byte-wise order of the names. Owns its paths.

#include <map>
#include <memory>
#include <string>

#include "model/Path.h"

namespace plx {

class LinkHolder;

class PathMap : public std::map<std::string, std::unique_ptr<Path>> {
public:
    PathMap() = default;
    PathMap(PathMap const&) = delete;
    PathMap& operator=(PathMap const&) = delete;
    virtual ~PathMap() { Erase(); }

    // Deletes every path and empties the map.
    virtual void Erase() { clear(); }
    // Adds a path for each name of the document's links, hidden ones included, that the map does
    // not hold yet; paths already here stay.
    virtual void FromHypertext(LinkHolder* document);
};

}  // namespace plx
