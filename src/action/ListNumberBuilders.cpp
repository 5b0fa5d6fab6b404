#include "action/NodeBuilders.h"

namespace plx::catalogue {

std::vector<NodeBuilder> ListNumberBuilders() { return {}; }

}  // namespace plx::catalogue
