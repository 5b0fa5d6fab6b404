#pragma once

// Where the outline's rows and the chart's boxes start when laid out from a note: the note
// itself, or for the document's root, which shows no row or box of its own, its notes side by
// side with the root kept open and hidden.
//
// Main thread only.

#include "drawing/layout/LayoutHolder.h"
#include "drawing/layout/LayoutInfo.h"
#include "drawing/layout/LayoutPolicy.h"
#include "model/NodeFacade.h"
#include "platform/core/Log.h"

namespace plx {

struct RowsStart {
    // The laid-out note's record, in use; null when it has none (logged), and nothing is placed.
    LayoutInfo* info = nullptr;
    // The first note placed, null when there is none.
    Node const* first = nullptr;
    FirstOnly firstOnly = FirstOnly::kYes;
};

inline RowsStart StartRows(LayoutHolder& holder, Node* laidOut) {
    RowsStart start;
    LayoutInfo* info = holder.InfoFor(laidOut);
    if (!info->IsValid()) {
        platform::Log::Write("DoLayout: no info for " + NodeFacade(laidOut).Name());
        return start;
    }
    info->SetInUse(true);
    start.info = info;
    start.first = laidOut;
    if (info->IsRoot()) {
        start.first = NodeFacade(laidOut).Son();
        start.firstOnly = FirstOnly::kNo;
        info->SetVisible(false);
        info->SetExpanded(true);
    }
    return start;
}

}  // namespace plx
