/*
 * Copies a policy through its base class; a freshly made object is a full copy because the
 * policies hold no data.
 */
#include "windows/CommandPolicy.h"

namespace plx {

std::unique_ptr<CommandPolicy> MapCommandPolicy::Clone() const {
    return std::make_unique<MapCommandPolicy>();
}

std::unique_ptr<CommandPolicy> OutlineCommandPolicy::Clone() const {
    return std::make_unique<OutlineCommandPolicy>();
}

}  // namespace plx
