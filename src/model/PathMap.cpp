/*
 * Collects paths from a document's links, making one at each name's first link; a null document
 * adds nothing.
 */
#include "model/PathMap.h"

#include "model/Link.h"
#include "model/NodeLinks.h"

namespace plx {

void PathMap::FromHypertext(LinkHolder* document) {
    if (!document) return;
    for (Link* link : NodeLinks(document).All()) {
        std::string const name = link->Name();
        if (find(name) == end()) emplace(name, std::make_unique<Path>(name));
    }
}

}  // namespace plx
