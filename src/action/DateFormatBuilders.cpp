#include "action/NodeBuilders.h"

namespace plx::catalogue {

std::vector<NodeBuilder> DateFormatBuilders() { return {}; }

}  // namespace plx::catalogue
