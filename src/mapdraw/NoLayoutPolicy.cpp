/*
 * A clone is a newly built policy, owned by the caller; this one's state is not passed on.
 */
#include "mapdraw/NoLayoutPolicy.h"

namespace plx {

std::unique_ptr<LayoutPolicy> NoLayoutPolicy::Clone() const {
    return std::make_unique<NoLayoutPolicy>();
}

}  // namespace plx
