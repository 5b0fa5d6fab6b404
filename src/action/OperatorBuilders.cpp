#include "action/NodeBuilders.h"

namespace plx::catalogue {

std::vector<NodeBuilder> OperatorBuilders() { return {}; }

}  // namespace plx::catalogue
