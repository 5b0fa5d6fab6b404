#include "model/Lynx.h"

#include "model/Node.h"

namespace plx {

void Lynx::IndexNode(Node* note) {
    if (!indexing_ || !note || note->IsAlias()) return;
    ++indexed_;
}

}  // namespace plx
