/*
 * Builds the path's order by inserting each link's ends into a growing list, then replaces the
 * result's contents with it.
 */
#include "model/Path.h"

#include <algorithm>
#include <vector>

#include "model/Link.h"
#include "model/NodeLinks.h"
#include "model/NodeVector.h"

namespace plx {

void Path::NodesOnPath(Hypertext* document, NodeVector& result) const {
    std::vector<Node*> order;
    auto position = [&order](Node* note) { return std::find(order.begin(), order.end(), note); };
    for (Link* link : NodeLinks::ForHypertext(document).LinksOnPath(this)) {
        Node* const source = link->SourceNode();
        Node* const destination = link->DestNode();
        bool const sourceListed = position(source) != order.end();
        bool const destinationListed = position(destination) != order.end();
        if (!sourceListed)
            order.insert(destinationListed ? position(destination) : order.end(), source);
        // Positions are looked up again because inserting the source invalidates iterators. Links
        // A to B, C to A, A to D give A B, then C A B, then C A D B.
        if (!destinationListed) {
            auto const after = sourceListed ? std::next(position(source)) : order.end();
            order.insert(after, destination);
        }
    }
    result.clear();
    for (Node* note : order) result.Add(note);
}

}  // namespace plx
