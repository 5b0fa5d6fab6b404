/*
 * Turns a walk over notes into a walk over their layout records, asking the holder for each note's
 * record as the walk reaches it.
 */
#include "drawing/layout/RecordWalks.h"

#include "drawing/layout/LayoutHolder.h"
#include "drawing/layout/LayoutInfo.h"
#include "model/NodeFacade.h"
#include "model/NodeVector.h"

namespace plx {

void Enumerate(NodeFacade const& note, LayoutHolder& holder, RecordBlock const& block) {
    note.Enumerate([&](Node* each) { block(holder.InfoFor(each)); });
}

void Apply(NodeVector const& notes, LayoutHolder& holder, RecordBlock const& block) {
    notes.Apply([&](Node* each) {
        LayoutInfo* info = holder.InfoFor(each);
        // Unlike Enumerate, this skips a missing or invalid record.
        if (info && !info->Invalid()) block(info);
    });
}

}  // namespace plx
