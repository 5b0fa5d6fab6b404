/*
 * Collects the notes and link records to highlight once, in the constructor, and raises their
 * neighbourhood flag when UpdateView runs. Notes come from the list handed in, but records are
 * picked by the current selection, so the two lists agree only when the caller passes the selected
 * notes. Flags are set to true here and not cleared.
 */
#include "mapview/Neighborhood.h"

#include "drawing/layout/LayoutHolder.h"
#include "drawing/layout/LayoutInfo.h"
#include "drawing/links/LinkInfo.h"
#include "model/Link.h"
#include "model/NodeFacade.h"
#include "model/NodeLinks.h"
#include "model/NodeSelection.h"

namespace plx {

namespace {

bool SourceSelected(Link const* link) {
    return link && link->Source() && NodeSelection(link->SourceNode()).IsSelected();
}

}  // namespace

Neighborhood::Neighborhood(NodeVector const& notes, std::vector<LinkInfo*> const& records) {
    for (Node* note : notes) {
        if (!note || NodeFacade(note).IsAdornment()) continue;
        notes_.push_back(note);
        // A destination that was also handed in is listed twice, which does no harm: marking just
        // sets the same flag again.
        for (Link const* link : NodeLinks(note).OutboundLinks())
            if (link && link->Visible()) notes_.push_back(link->DestNode());
    }
    // Without a note it is empty whatever links it would hold: none is looked at.
    if (notes_.empty()) return;
    for (LinkInfo* record : records)
        if (record && record->IsVisible() && SourceSelected(record->GetLink()))
            links_.push_back(record);
}

bool Neighborhood::IsEmpty() const { return notes_.empty() || links_.empty(); }

void Neighborhood::UpdateView(LayoutHolder& holder) {
    if (IsEmpty()) return;
    MarkNodes(holder);
    MarkLinks(holder);
}

void Neighborhood::MarkNodes(LayoutHolder& holder) {
    for (Node* note : notes_) holder.InfoFor(note)->SetNeighborhood(true);
}

void Neighborhood::MarkLinks(LayoutHolder& /*holder*/) {
    for (LinkInfo* record : links_) {
        Link const* link = record->GetLink();
        // Asked again at marking time, since the link or the selection may have changed after the
        // record was collected.
        if (link && link->Visible() && SourceSelected(link)) record->SetNeighborhood(true);
    }
}

}  // namespace plx
