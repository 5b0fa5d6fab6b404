/*
 * Carries out the keyboard's moves and Shift extensions of the selection. Plain moves go through
 * MoveBy and Shift moves through ExtendTowards, and both walk the layout's rows with Step, within
 * the shown container. The anchor and the last direction are kept in the document's
 * HypertextSelection, not in these command objects, so one key press can continue what another
 * began. The commands at the end mostly choose between behaviour of their own on the map and these
 * row walks.
 */
#include "mapinteraction/PlxMapViewControllerSelectActions.h"

#include <cmath>

#include "drawing/layout/LayoutInfo.h"
#include "drawing/layout/LayoutMap.h"
#include "mapinteraction/PlxMapViewController.h"
#include "mapview/MapItemController.h"
#include "mapview/MapItemView.h"
#include "mapview/PlxMap.h"
#include "mapview/PlxMapItemManager.h"
#include "mapview/PlxMapSelector.h"
#include "model/HypertextSelection.h"
#include "model/Node.h"
#include "model/NodeFacade.h"

namespace plx {

namespace {

bool KeyMoveRecordValid(LayoutInfo const* record) { return record && record->IsValid(); }

}  // namespace

bool PlxMapViewControllerSelectActions::ValidateMenuItem(QAction* /*item*/) {
    return Parent() && HasSelection();
}

// ---- The anchor and the direction of a Shift range -------------------------------------------

Node* PlxMapViewControllerSelectActions::Anchor() const {
    Hypertext* document = GetHypertext();
    return document ? HypertextSelection(document).AnchorNode() : nullptr;
}

void PlxMapViewControllerSelectActions::SetAnchor(Node* note) const {
    if (Hypertext* document = GetHypertext()) HypertextSelection(document).SetAnchorNode(note);
}

KeyExtension PlxMapViewControllerSelectActions::Extension() const {
    Hypertext* document = GetHypertext();
    if (!document) return KeyExtension::kNone;
    HypertextSelection const selection(document);
    // Up is tested first, so it would win if both flags were set.
    if (selection.IsSelectingUp()) return KeyExtension::kUp;
    if (selection.IsSelectingDown()) return KeyExtension::kDown;
    return KeyExtension::kNone;
}

void PlxMapViewControllerSelectActions::SetExtension(KeyExtension extension) const {
    Hypertext* document = GetHypertext();
    if (!document) return;
    HypertextSelection const selection(document);
    // With an argument these calls write the flag. Both are written each time so that a change of
    // direction clears the opposite one; kNone clears both.
    selection.IsSelectingUp(extension == KeyExtension::kUp ? 1 : 0);
    selection.IsSelectingDown(extension == KeyExtension::kDown ? 1 : 0);
}

// ---- Selecting -------------------------------------------------------------------------------

void PlxMapViewControllerSelectActions::ToggleNote(Node* note) const {
    WithMap([&](PlxMap& map) {
        if (!note) return;
        NodeVector selection = map.Selector().SelectedNotes();
        if (selection.Contains(note)) {
            // The note is removed from a local vector, and the remaining notes are then set as the
            // whole selection.
            selection.Remove(note);
            map.Selector().SetSelection(selection);
            return;
        }
        SelectNote(note, Extend::kYes);
    });
}

// True means that nothing was selected and the key press is used up, even when the container has
// no child or its record is invalid. False, with a container shown, guarantees a selection, which
// MoveBy relies on.
bool PlxMapViewControllerSelectActions::SelectFirstRow() const {
    return WithMap(false, [&](PlxMap& map) {
        Node* shown = Parent();
        if (!shown || !SelectedNotes().empty()) return false;
        Node* first = NodeFacade(shown).Son();
        if (first && KeyMoveRecordValid(map.InfoFor(first))) {
            SelectNote(first);
            SetAnchor(first);
        }
        return true;
    });
}

LayoutInfo* PlxMapViewControllerSelectActions::Step(LayoutInfo* from, Walk walk) const {
    LayoutMap* layout = WithMap<LayoutMap*>(nullptr, [](PlxMap& map) { return map.GetLayout(); });
    // A null start gives null, so callers can pass on a failed lookup and test only the result.
    if (!layout || !from) return nullptr;
    return walk == Walk::kUp ? layout->PreviousInOutline(from, Parent())
                             : layout->NextInOutline(from, Parent());
}

// ---- Moving ----------------------------------------------------------------------------------

void PlxMapViewControllerSelectActions::MoveBy(QObject* /*sender*/, int count, Walk walk) const {
    WithMap([&](PlxMap& map) {
        if (!Parent() || SelectFirstRow()) return;
        NodeVector selection = SelectedNotes();
        selection.SortByOutlineOrder();
        // The selection is not empty here, because SelectFirstRow returned false. With rows 3, 5
        // and 7 selected, up starts from 3 and down from 7.
        Node* from = walk == Walk::kUp ? selection.front() : selection.back();
        LayoutMap* layout = map.GetLayout();
        LayoutInfo* record = layout ? layout->Get(from) : nullptr;
        // The count plays no part here, so Page Down and End also open the last selected note on a
        // map. The return leaves the Shift direction as it was.
        if (walk == Walk::kDown && map.IsMap()) {
            // On the map, down opens the note.
            MapItemView* view =
                KeyMoveRecordValid(record) ? map.ItemManager().ItemViewOf(record) : nullptr;
            if (MapItemController* item = view ? view->Controller() : nullptr) item->ZoomIn();
            return;
        }
        LayoutInfo* at = Step(record, walk);
        if (KeyMoveRecordValid(at)) {
            // The first step is already taken, so counting starts at 1. With a count of 5 and only
            // two valid rows left, the walk stops on the second and selects that one.
            for (int steps = 1; steps < count; ++steps) {
                LayoutInfo* next = Step(at, walk);
                if (!KeyMoveRecordValid(next)) break;
                at = next;
            }
            SelectNote(at->GetNode());
        }
        // The direction is forgotten even when there was no row to move to, so the next Shift
        // press does not count as continuing or reversing a range.
        SetExtension(KeyExtension::kNone);
    });
}

void PlxMapViewControllerSelectActions::MoveUpBy(QObject* sender, int count) const {
    MoveBy(sender, count, Walk::kUp);
}

void PlxMapViewControllerSelectActions::MoveDownBy(QObject* sender, int count) const {
    MoveBy(sender, count, Walk::kDown);
}

int PlxMapViewControllerSelectActions::PageCount() const {
    return WithMap(1, [&](PlxMap& map) {
        LayoutInfo* record = InfoFor(SelectedNote());
        double const scale = record ? double(record->Scale()) : 32.0;
        if (!(scale > 0)) return 1;
        // A port 640 high at scale 32 gives 640 / 32 - 1 = 19 rows. At height 48 the result is
        // floor(0.5) = 0, which is raised to 1 below.
        double const rows = std::floor(map.PortRect().Height() / scale - 1);
        // At least one row, and never more than the ends are apart.
        if (!(rows >= 1)) return 1;
        // The limit is applied while the value is still a double, since converting one too large
        // for an int is undefined.
        return rows > kToTheEnd ? kToTheEnd : int(rows);
    });
}

// ---- Extending -------------------------------------------------------------------------------

void PlxMapViewControllerSelectActions::ExtendTowards(Walk walk) const {
    LayoutMap* layout = WithMap<LayoutMap*>(nullptr, [](PlxMap& map) { return map.GetLayout(); });
    if (!layout || !Parent()) return;
    // The anchor is the end of the range that moves: each extension sets it to the note just
    // toggled. Without one, the first selected row in outline order stands in.
    Node* anchor = Anchor();
    NodeVector const selection = SelectedNotes();
    if (!anchor) {
        if (selection.empty()) return;
        NodeVector sorted = selection;
        sorted.SortByOutlineOrder();
        anchor = sorted.front();
    }
    if (!KeyMoveRecordValid(InfoFor(anchor))) return;
    LayoutInfo* record = layout->Get(anchor);
    if (!KeyMoveRecordValid(record)) return;
    KeyExtension const towards = walk == Walk::kUp ? KeyExtension::kUp : KeyExtension::kDown;
    KeyExtension const away = walk == Walk::kUp ? KeyExtension::kDown : KeyExtension::kUp;
    KeyExtension const last = Extension();
    // Example: with row 4 as anchor, Shift-Down twice selects 4, 5 and 6 and leaves the anchor on
    // 6. Shift-Up then takes 6 out, keeps the anchor on 6 and records up, so the following
    // Shift-Up steps to 5 and takes that out.
    if (last == away) {
        // Back over the range: the far end leaves it and stays where the range turns.
        ToggleNote(anchor);
        SetAnchor(anchor);
    } else {
        LayoutInfo* next = Step(record, walk);
        // When a range has shrunk to one row, the next row in the walk is that row, and toggling
        // it would empty the selection. In the example, 4 is left with the anchor on 5; Shift-Up
        // steps to 4, then on to 3, and adds 3.
        if (last == towards && selection.size() == 1 && next) next = Step(next, walk);
        if (KeyMoveRecordValid(next)) {
            ToggleNote(next->GetNode());
            SetAnchor(next->GetNode());
        }
    }
    // Recorded even when no row was left to toggle, so a press the other way then counts as a
    // reversal.
    SetExtension(towards);
}

void PlxMapViewControllerSelectActions::ExtendUp() const { ExtendTowards(Walk::kUp); }

void PlxMapViewControllerSelectActions::ExtendDown() const { ExtendTowards(Walk::kDown); }

// ---- The registered commands -----------------------------------------------------------------

void PlxMapViewControllerSelectExtendUp::Do(QObject* sender) {
    WithMap([&](PlxMap& map) {
        if (map.IsMap()) {
            // On the map Shift changes nothing: the plain step.
            PlxMapViewControllerMoveUpAction(Controller()).Do(sender);
            return;
        }
        ExtendUp();
    });
}

void PlxMapViewControllerSelectExtendDown::Do(QObject* sender) {
    WithMap([&](PlxMap& map) {
        if (map.IsMap()) {
            PlxMapViewControllerMoveDownAction(Controller()).Do(sender);
            return;
        }
        ExtendDown();
    });
}

void PlxMapViewControllerMoveUpAction::Do(QObject* sender) {
    WithMap([&](PlxMap& map) {
        Node* shown = Parent();
        if (!shown) return;
        if (!map.IsMap()) {
            MoveUpBy(sender, 1);
            return;
        }
        if (shown->IsRoot() || !shown->Father()) return;
        // `shown` was read before the view changes, so it still names the former container, which
        // can now be selected inside its father.
        map.SetParentSafely(shown->Father());
        map.Selector().Select(shown);
    });
}

void PlxMapViewControllerMoveDownAction::Do(QObject* sender) { MoveDownBy(sender, 1); }

bool PlxMapViewControllerMoveLeftAction::ValidateMenuItem(QAction* /*item*/) {
    return WithMap(false, [&](PlxMap& map) {
        Node* selected = SelectedNote();
        if (!Parent() || map.UsingAttributeBrowser() || !selected) return false;
        return NodeFacade(selected).Valid() && NodeFacade(selected).Son();
    });
}

void PlxMapViewControllerMoveLeftAction::Do(QObject* sender) {
    WithMap([&](PlxMap& map) {
        Node* selected = SelectedNote();
        Node* shown = Parent();
        if (!selected || !shown) return;
        if (map.IsMap()) {
            if (Node* elder = NodeFacade(selected).ElderBrother()) SelectNote(elder);
            return;
        }
        if (!map.IsOutline()) {
            MoveUpBy(sender, 1);
            return;
        }
        // With the container itself selected, the view first goes up one level; from the root
        // there is no level to go to, so nothing changes.
        if (selected == shown) {
            if (shown->IsRoot() || !shown->Father()) return;
            map.SetParentSafely(shown->Father());
        }
        Node* father = selected->Father();
        // The root is not selected this way. For root > A > B, Left on B selects A, while Left on
        // A keeps A selected.
        SelectNote(father && !father->IsRoot() ? father : selected);
    });
}

void PlxMapViewControllerMoveRightAction::Do(QObject* sender) {
    WithMap([&](PlxMap& map) {
        Node* selected = SelectedNote();
        if (!selected) return;
        if (map.IsMap()) {
            // The last sibling has no brother, so the selection stays where it is.
            if (Node* next = NodeFacade(selected).Brother()) SelectNote(next);
            return;
        }
        LayoutInfo* record = InfoFor(selected);
        // Opening comes before the step, so that MoveDownBy, which looks up its rows afresh, can
        // land on a child just shown.
        if (record && !record->Expanded()) map.ToggleExpand(SelectedNotes());
        MoveDownBy(sender, 1);
    });
}

void PlxMapViewControllerPageUpAction::Do(QObject* sender) {
    WithMap([&](PlxMap& map) {
        // MoveBy treats only down specially on a map; without this return, Page Up would walk the
        // rows there.
        if (map.IsMap()) return;
        MoveUpBy(sender, PageCount());
    });
}

void PlxMapViewControllerPageDownAction::Do(QObject* sender) { MoveDownBy(sender, PageCount()); }

// The count is only an upper limit, as the walk ends at the first missing or invalid row: among 40
// rows it moves at most 39.
void PlxMapViewControllerStartAction::Do(QObject* sender) { MoveUpBy(sender, kToTheEnd); }

void PlxMapViewControllerEndAction::Do(QObject* sender) { MoveDownBy(sender, kToTheEnd); }

}  // namespace plx
