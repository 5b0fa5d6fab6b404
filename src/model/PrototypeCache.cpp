#include "model/PrototypeCache.h"

#include "model/Node.h"

namespace plx {

Node* PrototypeCache::GetNode() const {
    return prototype_ && !prototype_->IsHidden() ? prototype_ : nullptr;
}

}  // namespace plx
