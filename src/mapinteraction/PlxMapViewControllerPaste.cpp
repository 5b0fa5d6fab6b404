/*
 * Puts the pasteboard's content into a container worked out from the view and its selection. The
 * menu check and the command each build a short-lived PlxMapPaste on the same pasteboard and allow
 * adornments only while a map is shown; the check just asks it, the command imports. With a map
 * view, the import runs between the two selection-change calls, and the second is made even when
 * nothing was pasted.
 */
#include "mapinteraction/PlxMapViewControllerPaste.h"

#include "mapinteraction/PlxMapPaste.h"
#include "mapview/PlxMap.h"
#include "mapview/PlxMapSelector.h"
#include "model/Node.h"
#include "model/StChanges.h"
#include "platform/qt/PasteboardMirror.h"

namespace plx {

namespace {

bool InsideOrIs(Node const* note, Node const* container) {
    return note && container && note->IsDescendedFrom(container);
}

}  // namespace

platform::Pasteboard const* PlxMapViewControllerPaste::Pasteboard() const {
    return pasteboard_ ? pasteboard_ : &platform::PasteboardMirror::General();
}

Node* PlxMapViewControllerPaste::DestinationContainer() const {
    Node* const shown = Parent();
    if (!shown) return nullptr;
    Node* container = shown;
    Node* selected = SelectedNote();
    if (selected && !ShowsMap() && selected->Father()) container = selected->Father();
    // With the shown container itself selected in an outline, the line above picks its father,
    // which lies outside the view; this falls back to the shown container.
    return InsideOrIs(container, shown) ? container : shown;
}

bool PlxMapViewControllerPaste::ValidateMenuItem(QAction* /*item*/) {
    Node* container = DestinationContainer();
    if (!container) return false;
    PlxMapPaste paste(Pasteboard(), container->GetHypertext());
    paste.SetAllowAdornments(ShowsMap());
    return paste.CanPaste();
}

void PlxMapViewControllerPaste::Do(QObject* /*sender*/) {
    Node* const shown = Parent();
    if (!shown) return;
    Node* selected = SelectedNote();
    Node* container = DestinationContainer();
    // The notes follow the selected note only where it stands in the container they go to.
    Node* elder = selected && selected->Father() == container ? selected : nullptr;
    if (selected && selected->IsRoot()) {
        container = selected;
        elder = nullptr;
    }
    PlxMap* map = MapView();
    // The batch lives until the function returns, so the import and the map's selection calls all
    // happen while it is open.
    StChanges batch(shown);
    if (map) map->WillChangeSelection();
    PlxMapPaste paste(Pasteboard(), container->GetHypertext());
    paste.SetAllowAdornments(ShowsMap());
    bool const pasted = paste.Import(Controller(), container, elder);
    // Without a map view the import has still run; only the selection and scrolling work is
    // skipped.
    if (!map) return;
    map->Selector().DidChangeSelection();
    // A paste that found nothing leaves the document unmarked.
    if (!pasted) return;
    map->ItemHasMoved();
    // The selection is asked for again because `selected` was read before the import.
    map->ScrollTo(SelectedNote());
}

}  // namespace plx
