#include "model/PrototypeCache.h"

#include "model/Link.h"
#include "model/Node.h"

namespace plx {

void PrototypeCache::Set(Link const* link) {
    link_ = link;
    valid_ = link != nullptr;
}

void PrototypeCache::Clear() {
    link_ = nullptr;
    valid_ = false;
}

Link const* PrototypeCache::Get() const { return valid_ ? link_ : nullptr; }

Node* PrototypeCache::StoredNode() const { return valid_ && link_ ? link_->SourceNode() : nullptr; }

Node* PrototypeCache::GetNode() const {
    Node* prototype = StoredNode();
    return prototype && !prototype->IsHidden() ? prototype : nullptr;
}

}  // namespace plx
