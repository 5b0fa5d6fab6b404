#include "action/NodeBuilders.h"

namespace plx::catalogue {

std::vector<NodeBuilder> TextFunctionBuilders() { return {}; }

}  // namespace plx::catalogue
