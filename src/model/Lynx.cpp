#include "model/Lynx.h"

#include "model/Node.h"

namespace plx {

void Lynx::IndexNode(Node* note) {
    if (!indexing_ || !note || note->IsAlias()) return;
    ++indexed_;
}

int Lynx::Get(std::string const&) const { return 0; }

NodeVector Lynx::MostSimilarTo(Node const*, int, bool) const { return {}; }

}  // namespace plx
