/*
 * Moves a drop mark between layout records; node_ remembers the marked note, whose record is
 * looked up afresh each time.
 */
#include "mapview/PlxMapHighlighter.h"

#include "model/ChangeFacet.h"
#include "model/NodeFacade.h"

namespace plx {

LayoutInfo* PlxMapHighlighter::Info() {
    LayoutInfo* info = node_ ? InfoFor(node_) : nullptr;
    return info ? info : LayoutInfo::NullObject();
}

void PlxMapHighlighter::Highlight(Node* note, PlxPartCode part) {
    if (closed_) return;
    LayoutInfo* info = note ? InfoFor(note) : nullptr;
    if (!info) info = LayoutInfo::NullObject();
    // Another note, or null, clears the old mark first; the same note records no change.
    if (note != node_) Remove();
    info->SetDragHighlight(true);
    info->SetHighlightedPart(part);
    node_ = note;
    info->NeedsDisplay();
}

void PlxMapHighlighter::Remove() {
    if (!node_) return;
    // Looked up before node_ is cleared, or Info() would give the null record.
    LayoutInfo* info = Info();
    info->SetDragHighlight(false);
    info->SetHighlightedPart(0);
    NodeFacade(node_).Changed(ChangeFacet::kChangedNode);
    node_ = nullptr;
    info->NeedsDisplay();
}

}  // namespace plx
