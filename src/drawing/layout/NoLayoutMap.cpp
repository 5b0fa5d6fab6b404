/*
 * Has answers false, yet Get, both neighbour look-ups and CreateFor hand back the one shared null
 * record, so a caller that uses their result at once meets neutral answers.
 */
#include "drawing/layout/NoLayoutMap.h"

#include "drawing/layout/LayoutInfo.h"

namespace plx {

bool NoLayoutMap::Has(Node const*) const { return false; }
bool NoLayoutMap::Has(LayoutInfo const*) const { return false; }
LayoutInfo* NoLayoutMap::Get(Node const*) const { return LayoutInfo::NullObject(); }
LayoutInfo* NoLayoutMap::NextInOutline(LayoutInfo const*, Node const*) const {
    return LayoutInfo::NullObject();
}
LayoutInfo* NoLayoutMap::PreviousInOutline(LayoutInfo const*, Node const*) const {
    return LayoutInfo::NullObject();
}
LayoutInfo* NoLayoutMap::CreateFor(Node const*) { return LayoutInfo::NullObject(); }

}  // namespace plx
