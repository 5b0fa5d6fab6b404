/*
 * Compares by strict less-than, so equal order numbers tie; neither note may be null.
 */
#include "model/OutlineOrderComparator.h"

#include "model/Node.h"

namespace plx {

bool OutlineOrderComparator::operator()(Node const* a, Node const* b) const {
    return a->GetOutlineOrder() < b->GetOutlineOrder();
}

}  // namespace plx
