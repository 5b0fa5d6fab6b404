/*
 * Reads the prototype off the link's source and stores a requested name only while it is not
 * empty, so a null request_ stands for the empty name.
 */
#include "model/PrototypeCache.h"

#include "model/Link.h"
#include "model/Node.h"

namespace plx {

void PrototypeCache::RequestPrototype(std::string const& name) {
    if (name.empty())
        request_.reset();
    else
        request_ = std::make_unique<std::string const>(name);
}

Node* PrototypeCache::StoredNode() const { return link_ ? link_->SourceNode() : nullptr; }

Node* PrototypeCache::GetNode() const {
    Node* prototype = StoredNode();
    return prototype && !prototype->IsHidden() ? prototype : nullptr;
}

}  // namespace plx
