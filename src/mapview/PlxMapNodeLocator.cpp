/*
 * Reveals a note in at most two tries. Locate first takes the layout as it stands; if that fails
 * and the note lies below the shown container, it opens the collapsed ancestors and tries once
 * more. The second result is dropped, so a caller of Locate is not told whether the note came into
 * sight.
 */
#include "mapview/PlxMapNodeLocator.h"

#include "drawing/layout/LayoutInfo.h"
#include "drawing/layout/LayoutMap.h"
#include "mapview/IMapCoordinator.h"
#include "mapview/IMapViewController.h"
#include "mapview/PlxMap.h"
#include "mapview/PlxMapSelector.h"
#include "model/Node.h"

namespace plx {

bool PlxMapNodeLocator::CanLocate(Node const* note) {
    LayoutMap* layout = GetLayout();
    if (!note || !layout || !layout->Has(note)) return false;
    LayoutInfo* info = layout->Get(note);
    return info->IsValid() && !info->Inside();
}

void PlxMapNodeLocator::Locate(Node* note) {
    if (!note) return;
    if (LocateIfRevealed(note)) return;
    Node* shown = Parent();
    if (!shown || !note->IsDescendedFrom(shown)) return;
    ExpandAncestorsOf(note);
    LocateIfRevealed(note);
}

bool PlxMapNodeLocator::LocateIfRevealed(Node* note) {
    PlxMap& map = Map();
    LayoutMap* layout = GetLayout();
    if (!note || !layout || !layout->Has(note)) return false;
    LayoutInfo* info = layout->Get(note);
    if (!info->Visible() || info->Inside()) return false;
    map.ScrollTo(note);
    map.Selector().Select(note);
    IMapViewController* controller = map.ViewController();
    // Highlighting is optional: without a controller or coordinator the note still counts as
    // revealed.
    if (IMapCoordinator* coordinator = controller ? controller->Coordinator() : nullptr)
        coordinator->HighlightText(findString_);
    return true;
}

void PlxMapNodeLocator::ExpandAncestorsOf(Node const* note) {
    PlxMap& map = Map();
    if (!note) return;
    Node* shown = Parent();
    bool changed = false;
    // Climbs from the father and stops short of the shown container, whose own expansion is left
    // alone. The root ends the climb without being asked for a father.
    for (Node* ancestor = note->Father(); ancestor && ancestor != shown;
         ancestor = ancestor->IsRoot() ? nullptr : ancestor->Father()) {
        // An ancestor may have no record yet, so one is created to hold the flag.
        LayoutInfo* info = map.InfoFor(ancestor, CanCreate::kYes);
        if (!info->Expanded()) {
            info->SetExpanded(true);
            changed = true;
        }
    }
    if (changed) map.ItemHasMoved();
}

}  // namespace plx
