/*
 * Reorders the selected notes among their siblings, or moves them one level in or out of the
 * outline. For sibling moves, validation and execution share the neighbour helpers, so the search
 * that enables an item also picks its destination. Each command files its undo snapshot with
 * UndoableMove before the first move; sibling moves then go through MoveAfter, changes of level
 * through NodePosition. Loops over several notes look up siblings again for each note, because
 * earlier moves have changed them, so the order of each loop matters.
 */
#include "mapinteraction/PlxMapViewControllerMoveAction.h"

#include <QAction>
#include <QString>

#include <algorithm>
#include <memory>

#include "drawing/layout/LayoutInfo.h"
#include "drawing/layout/LayoutPolicy.h"
#include "editing/NodeCreateAction.h"
#include "editing/UndoableMove.h"
#include "mapview/IMapViewController.h"
#include "mapview/PlxMap.h"
#include "mapview/PlxMapValet.h"
#include "model/Hypertext.h"
#include "model/Node.h"
#include "model/NodeFacade.h"
#include "model/NodePosition.h"
#include "model/StChanges.h"
#include "platform/core/Localized.h"

namespace plx {

namespace {

bool Contains(NodeVector const& notes, Node const* note) {
    return std::find(notes.begin(), notes.end(), note) != notes.end();
}

bool IsAdornment(Node const* note) { return NodeFacade(note).IsAdornment(); }

// The neighbour a note passes going up: its previous sibling, or for an adornment the nearest
// earlier adornment.
Node* UpNeighbour(Node const* note) {
    // The adornment search starts at the previous sibling, not at the note. With siblings P, x, y,
    // N, where P and N are adornments, N's neighbour is P, while y's is x.
    Node* elder = NodeFacade(note).ElderBrother();
    if (elder && IsAdornment(note)) elder = NodeFacade(elder).PreviousAdornment();
    return elder;
}

Node* DownNeighbour(Node const* note) {
    Node* next = NodeFacade(note).Brother();
    if (next && IsAdornment(note)) next = NodeFacade(next).NextAdornment();
    return next;
}

// The note's first sibling, or for an adornment the first adornment among its siblings.
Node* FrontOf(Node const* note) {
    // May answer the note itself, which the callers read as already first.
    Node* first = NodeFacade(NodeFacade(note).Father()).Son();
    if (first && IsAdornment(note)) first = NodeFacade(first).NextAdornment();
    return first;
}

// The note's last sibling after it, or for an adornment the last adornment; null when the note
// has no next sibling.
Node* BackOf(Node const* note) {
    Node* last = NodeFacade(note).Brother();
    if (!last) return nullptr;
    for (Node* next = NodeFacade(last).Brother(); next; next = NodeFacade(next).Brother())
        last = next;
    // The last sibling may be an ordinary note, so an adornment searches back from it. With a, x,
    // y, where only a is an adornment, the search from y comes back to a itself, and the callers
    // then move nothing.
    if (IsAdornment(note) && !IsAdornment(last)) last = NodeFacade(last).PreviousAdornment();
    return last;
}

// Moves the note under its father after `elder` (first without one), without undo, and restacks
// the map's item views.
void MoveAfter(PlxMap* map, Node* note, Node* elder) {
    NodeFacade const facade(note);
    facade.PostAction(std::make_unique<NodeMoveAction>(note, facade.Father(), elder));
    // Without a map the note still moves; only the restacking is skipped.
    if (map) map->Valet().RestoreItemOrderAfterChange();
}

}  // namespace

// ---- One place up or down --------------------------------------------------------------------

bool PlxMapViewControllerMoveNoteUp::ValidateMenuItem(QAction* /*item*/) {
    Node* note = SelectedNote();
    return Parent() && note && UpNeighbour(note);
}

void PlxMapViewControllerMoveNoteUp::Do(QObject* /*sender*/) {
    NodeVector notes = SelectedNotes();
    if (notes.empty()) return;
    // Front to back, so a block keeps together. With A, B, C, D and B, C selected, B passes A (B,
    // A, C, D), then C finds A before it and passes it too (B, C, A, D). Taken the other way, C
    // would be held by B and left behind.
    notes.SortByOutlineOrder();
    UndoableMove::UndoFor(notes, UndoManager(), platform::Localized("Move"));
    for (Node* note : notes) {
        Node* passed = UpNeighbour(note);
        if (!passed || Contains(notes, passed)) continue;
        // The note lands just before the one it passes. When that one is the first sibling there
        // is no elder, and the note becomes first.
        MoveAfter(MapView(), note, NodeFacade(passed).ElderBrother());
    }
}

bool PlxMapViewControllerMoveNoteDown::ValidateMenuItem(QAction* /*item*/) {
    Node* note = SelectedNote();
    return Parent() && note && DownNeighbour(note);
}

void PlxMapViewControllerMoveNoteDown::Do(QObject* /*sender*/) {
    NodeVector notes = SelectedNotes();
    if (notes.empty()) return;
    notes.SortByOutlineOrder();
    // Back to front, the mirror of moving up. With A, B, C, D and B, C selected, C passes D first,
    // then B finds D after it and passes it, giving A, D, B, C.
    std::reverse(notes.begin(), notes.end());
    UndoableMove::UndoFor(notes, UndoManager(), platform::Localized("Move"));
    for (Node* note : notes) {
        Node* passed = DownNeighbour(note);
        if (!passed || Contains(notes, passed)) continue;
        MoveAfter(MapView(), note, passed);
    }
}

// ---- First and last --------------------------------------------------------------------------

bool PlxMapViewControllerMoveToFront::ValidateMenuItem(QAction* item) {
    // The title is set before the checks below can return, so a disabled item also reads correctly
    // for the view.
    if (item)
        WithMap(
            [item](PlxMap& map) { item->setText(QString::fromStdString(map.MoveToFrontTitle())); });
    Node* note = SelectedNote();
    if (!Parent() || !note || !NodeFacade(note).Father()) return false;
    Node* front = FrontOf(note);
    return front && front != note;
}

void PlxMapViewControllerMoveToFront::Do(QObject* /*sender*/) {
    Node* note = SelectedNote();
    if (!note) return;
    UndoableMove::UndoFor(NodeVector{note}, UndoManager(), platform::Localized("Move"));
    Node* front = FrontOf(note);
    if (!front || front == note) return;
    // The first adornment may have ordinary notes before it. Using its elder brother keeps them in
    // front: x, P, N becomes x, N, P when the adornment N is moved.
    MoveAfter(MapView(), note, NodeFacade(front).ElderBrother());
}

bool PlxMapViewControllerSendToBack::ValidateMenuItem(QAction* item) {
    if (item)
        WithMap(
            [item](PlxMap& map) { item->setText(QString::fromStdString(map.SendToBackTitle())); });
    Node* note = SelectedNote();
    if (!Parent() || !note) return false;
    Node* back = BackOf(note);
    return back && back != note;
}

void PlxMapViewControllerSendToBack::Do(QObject* /*sender*/) {
    Node* note = SelectedNote();
    if (!note) return;
    UndoableMove::UndoFor(NodeVector{note}, UndoManager(), platform::Localized("Move"));
    Node* back = BackOf(note);
    if (!back || back == note) return;
    MoveAfter(MapView(), note, back);
}

// ---- Indent and outdent ----------------------------------------------------------------------

bool PlxMapViewControllerIndent::ViewIndents() const {
    // False without a map, a shown container or a layout policy. The outdent command inherits this
    // test.
    return Parent() && WithMap(false, [](PlxMap& map) {
               LayoutPolicy* policy = map.GetLayoutPolicy();
               return policy && policy->CanIndent();
           });
}

Node* PlxMapViewControllerIndent::IndentTarget(Node const* note) {
    // Siblings that cannot receive children are stepped over, so the target need not be adjacent.
    // Null for a first sibling, or when no earlier one qualifies.
    for (Node* elder = NodeFacade(note).ElderBrother(); elder;
         elder = NodeFacade(elder).ElderBrother())
        if (NodeFacade(elder).CanReceiveChildren()) return elder;
    return nullptr;
}

bool PlxMapViewControllerIndent::EveryNoteCanBeIndented() const {
    NodeVector const notes = SelectedNotes();
    // True for an empty selection as well; Do stops on that case itself.
    return std::all_of(notes.begin(), notes.end(), [](Node* note) { return CanIndent(note); });
}

bool PlxMapViewControllerIndent::ValidateMenuItem(QAction* /*item*/) {
    return ViewIndents() && EveryNoteCanBeIndented();
}

void PlxMapViewControllerIndent::IndentNote(Node* note) {
    if (NodeFacade(note).Invalid()) return;
    Node* target = IndentTarget(note);
    if (!target) return;
    // A closed target is opened before the note goes in. A target with no valid row in this view
    // still receives the note.
    LayoutInfo* row = InfoFor(target);
    if (row && row->IsValid() && !row->Expanded()) {
        row->SetExpanded(true);
        row->UpdateView();
    }
    // The youngest son is read at each call, so notes indented in turn into one target line up
    // behind each other.
    NodePosition(note).MoveTo(target, NodeFacade(target).YoungestSon(), NodePosition::Drop::kMove,
                              NodeVector());
}

void PlxMapViewControllerIndent::Do(QObject* /*sender*/) {
    if (!ValidateMenuItem(nullptr)) return;
    NodeVector notes = SelectedNotes().Collect([](Node* note) { return CanIndent(note); });
    if (notes.empty()) return;
    Node* father = NodeFacade(notes.front()).Father();
    // Notes with different fathers are refused as a whole, before anything is filed or moved.
    for (Node* note : notes)
        if (NodeFacade(note).Father() != father) return;
    StChanges batch(notes.front());
    // Earlier notes must go first. With A, B, C and B, C selected, B enters A, then C finds A as
    // its nearest elder and follows B. If C went first it could end up inside B.
    notes.SortByOutlineOrder();
    UndoableMove::UndoFor(notes, UndoManager(), platform::Localized("Indent"));
    for (Node* note : notes) IndentNote(note);
    if (Hypertext* document = GetHypertext()) document->UpdateOutlineOrder();
    // Rows opened for their new children stay open when the tab is shown again.
    WithMap([](PlxMap& map) {
        if (IMapViewController* controller = map.ViewController())
            controller->UpdateExpansionState();
    });
}

NodeVector PlxMapViewControllerOutdent::Outdentable() const {
    NodeVector notes = SelectedNotes().Collect([](Node* note) {
        NodeFacade const facade(note);
        // The root is tested first, so the father is asked about only for other notes. A selected
        // child of the root is dropped from the list and does not block the others.
        return !facade.IsRoot() && !NodeFacade(facade.Father()).IsRoot();
    });
    if (notes.empty()) return notes;
    Node* father = NodeFacade(notes.front()).Father();
    for (Node* note : notes)
        if (NodeFacade(note).Father() != father) return NodeVector();
    return notes;
}

bool PlxMapViewControllerOutdent::ValidateMenuItem(QAction* /*item*/) {
    return ViewIndents() && !Outdentable().empty();
}

void PlxMapViewControllerOutdent::OutdentNote(Node* note) {
    if (NodeFacade(note).Invalid()) return;
    Node* father = NodeFacade(note).Father();
    NodeFacade const fatherFacade(father);
    // Checked again at the move itself: a child of the root has no grandfather to go to.
    if (!father || fatherFacade.Invalid() || fatherFacade.IsRoot()) return;
    NodePosition(note).MoveTo(fatherFacade.Father(), father, NodePosition::Drop::kMove,
                              NodeVector());
}

void PlxMapViewControllerOutdent::Do(QObject* /*sender*/) {
    if (!ViewIndents()) return;
    // Selected notes under different fathers give an empty list, so nothing is filed or moved for
    // them.
    NodeVector notes = Outdentable();
    if (notes.empty()) return;
    notes.SortByOutlineOrder();
    StChanges batch(notes.front());
    UndoableMove::UndoFor(notes, UndoManager(), platform::Localized("Unindent"));
    // Last first: each lands right after the former father, so they keep their order.
    for (auto it = notes.rbegin(); it != notes.rend(); ++it) OutdentNote(*it);
    // Runs after the last move, while the batch is still in scope.
    if (Hypertext* document = GetHypertext()) document->UpdateOutlineOrder();
}

}  // namespace plx
