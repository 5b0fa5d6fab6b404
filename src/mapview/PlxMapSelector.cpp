/*
 * Changes the shown document's selection and carries each change on to the view around it. A
 * change opens with WillChangeSelection and closes with DidChangeSelection, or with CloseUnchanged
 * when nothing came of it; depth_ folds nested brackets into one. The undoable entry points have
 * FileSelection record the notes before and after the change, while undo and redo come back
 * through SelectForUndo, which files nothing itself. Keyboard focus moves after a method has
 * closed its own bracket, so it follows the finished selection.
 */
#include "mapview/PlxMapSelector.h"

#include <algorithm>
#include <string>
#include <typeinfo>

#include "drawing/layout/IItemView.h"
#include "drawing/layout/LayoutInfo.h"
#include "editing/UndoableSelection.h"
#include "mapview/IMapViewController.h"
#include "mapview/IViewState.h"
#include "mapview/MapItemView.h"
#include "mapview/PlxMap.h"
#include "mapview/PlxMapChanges.h"
#include "mapview/PlxMapCommands.h"
#include "mapview/PlxMapItemManager.h"
#include "mapview/PlxMapValet.h"
#include "model/NodeFacade.h"
#include "model/NodeFinder.h"
#include "model/NodeSelection.h"
#include "model/StChanges.h"
#include "platform/core/Localized.h"
#include "platform/core/Log.h"
#include "platform/core/MainQueue.h"
#include "platform/core/UndoRegistrations.h"
#include "platform/qt/Responder.h"

namespace plx {

namespace {

// Compares membership only: order and duplicates are ignored, so {A, B, A} equals {B, A}. The
// vectors come by value because sorting reorders them, and DidChangeSelection still needs its own
// in selection order.
bool SameSet(NodeVector a, NodeVector b) {
    std::sort(a.begin(), a.end());
    a.erase(std::unique(a.begin(), a.end()), a.end());
    std::sort(b.begin(), b.end());
    b.erase(std::unique(b.begin(), b.end()), b.end());
    return a == b;
}

bool Usable(LayoutInfo const* info) { return info && info->IsValid(); }

}  // namespace

HypertextSelection PlxMapSelector::Selection() const { return HypertextSelection(GetHypertext()); }

bool PlxMapSelector::HasDocument() const { return !Selection().Invalid(); }

Node* PlxMapSelector::SelectedNote() const {
    NodeVector const selected = SelectedNotes();
    return selected.empty() ? nullptr : selected.front();
}

NodeVector PlxMapSelector::SelectedNotes() const { return Selection().SelectedNodes(); }

Node* PlxMapSelector::Anchor() const { return Selection().AnchorNode(); }

void PlxMapSelector::SetAnchor(Node* note) { Selection().SetAnchorNode(note); }

void PlxMapSelector::SetSelectionDirection(SelectionDirection direction) {
    direction_ = direction;
    HypertextSelection const selection = Selection();
    // Each case writes both flags, so turning from up to down leaves no stale up flag behind.
    switch (direction) {
        case SelectionDirection::kNone:
            selection.IsSelectingUp(0);
            selection.IsSelectingDown(0);
            break;
        case SelectionDirection::kUp:
            selection.IsSelectingUp(1);
            selection.IsSelectingDown(0);
            break;
        case SelectionDirection::kDown:
            selection.IsSelectingUp(0);
            selection.IsSelectingDown(1);
            break;
    }
}

// --- Changes. ---

void PlxMapSelector::Select(Node* note) {
    SetSelectionDirection(SelectionDirection::kNone);
    Select(note, Extend::kNo);
    Map().Valet().RedrawItems();
}

void PlxMapSelector::Select(Node* note, Extend extend) {
    platform::AssertMainThread();
    WillChangeSelection();
    NodeVector const before = SelectedNotes();
    if (note) {
        // Asked before the next line changes the answer. With {A} selected, choosing A alone again
        // finds it selected and the set unchanged, so the bracket closes without a "did".
        bool const wasSelected = NodeSelection(note).IsSelected();
        NodeSelection(note).Select(extend == Extend::kYes);
        // A note already selected among others that becomes the only one changed the set too.
        if (extend == Extend::kYes || !wasSelected || !SameSet(before, SelectedNotes()))
            DidChangeSelection();
        else
            CloseUnchanged();
    } else if (!before.empty()) {
        Selection().Clear();
        DidChangeSelection();
    } else {
        // Nothing was selected and nothing is asked for, but the bracket opened above must still
        // be closed: a raised depth_ would hold back every later notice.
        CloseUnchanged();
    }
    // Runs for an unchanged selection too, so choosing the selected note again still gives it the
    // keyboard and scrolls to it.
    if (extend == Extend::kNo) {
        if (note) MakeFirstResponder(note);
        SetSelectionDirection(SelectionDirection::kNone);
    }
}

void PlxMapSelector::SelectNodes(NodeVector const& notes, Extend extend) {
    platform::AssertMainThread();
    Hypertext* document = GetHypertext();
    {
        // The batch spans both notices and ends with this block, before the focus moves.
        StChanges changes(document);
        SetSelectionDirection(SelectionDirection::kNone);
        WillChangeSelection();
        if (notes.empty()) {
            // An empty list clears whatever extend says, and the "did" below goes out even if
            // there was nothing to clear.
            if (!Selection().empty()) Selection().Clear();
        } else if (extend == Extend::kYes) {
            for (Node* note : notes) NodeSelection(note).Select(true);
        } else {
            Selection().Select(notes);
        }
        DidChangeSelection();
    }
    // With extend the focus stays where it is, so ValidateAndSelect restores a selection without
    // taking the keyboard.
    if (extend == Extend::kNo && !notes.empty()) MakeFirstResponderButDontScroll(notes.front());
}

void PlxMapSelector::SetSelection(NodeVector const& notes) {
    platform::AssertMainThread();
    SetSelectionDirection(SelectionDirection::kNone);
    WillChangeSelection();
    // Without a document the notes are not applied, yet both notices still go out, unlike in
    // ClearSelection.
    if (HasDocument()) Selection().Select(notes);
    DidChangeSelection();
    if (!notes.empty()) MakeFirstResponder(notes.front());
}

void PlxMapSelector::ClearSelection() {
    if (!HasDocument()) return;
    WillChangeSelection();
    ClearSelectionWithoutRedrawing();
    DidChangeSelection();
}

void PlxMapSelector::ClearSelectionWithoutRedrawing() {
    SetSelectionDirection(SelectionDirection::kNone);
    Selection().Clear();
}

bool PlxMapSelector::ValidateNode(Node const* note) const {
    Hypertext* document = GetHypertext();
    return document && note && NodeFinder(document).HasNode(note);
}

void PlxMapSelector::ValidateAndSelect(NodeVector const& notes) {
    NodeVector held;
    for (Node* note : notes)
        if (ValidateNode(note)) held.push_back(note);
    // SelectNodes toggles when extending, so the selection is emptied first; a held note that was
    // still selected would otherwise be switched off.
    ClearSelectionWithoutRedrawing();
    SelectNodes(held, Extend::kYes);
}

// --- Ranges and the outline's walk. ---

void PlxMapSelector::RangeSelect(LayoutInfo* info) {
    if (!Usable(info)) return;
    Node* selected = SelectedNote();
    LayoutInfo* selectedInfo = selected ? InfoFor(selected) : nullptr;
    // With no usable row to start from, the range shrinks to the clicked record alone.
    if (!Usable(selectedInfo)) {
        Select(info->GetNode(), Extend::kNo);
        return;
    }
    PlxMap& map = Map();
    if (map.IsMap()) {
        Select(info->GetNode(), Extend::kYes);
        return;
    }
    // The walk runs down the outline from whichever end comes first.
    bool const clickedFirst = NodeFacade(selected).GetLong("OutlineOrder") >
                              NodeFacade(info->GetNode()).GetLong("OutlineOrder");
    // With the selected note at order 7 and the clicked one at 3, the walk starts at the clicked
    // row and ends at the selected one, because NextInOutline only goes forward.
    LayoutInfo* from = clickedFirst ? info : selectedInfo;
    LayoutInfo* to = clickedFirst ? selectedInfo : info;
    // Declared ahead of the bracket, so the batch closes after DidChangeSelection has run.
    StChanges changes(from->GetNode());
    WillChangeSelection();
    for (LayoutInfo* at = from; at && at->IsValid(); at = NextInOutline(at)) {
        // Rows already selected are passed over, so the range only adds to the selection.
        if (!at->IsSelected()) at->Select(true);
        // Tested after the row has joined, so both ends are included; a click on the selected row
        // itself ends after one round.
        if (at == to) break;
    }
    DidChangeSelection();
}

// Null for a collapsed row, which sends NextInOutline on to the siblings. If the node from Next()
// is an adornment, its next sibling that is not one takes its place.
LayoutInfo* PlxMapSelector::NextChildNotAdornment(LayoutInfo* info) {
    if (!Usable(info) || !info->Expanded()) return nullptr;
    Node* next = NodeFacade(info->GetNode()).Next();
    if (next && NodeFacade(next).IsAdornment()) next = NodeFacade(next).NextSiblingNotAdornment();
    return next ? InfoFor(next) : nullptr;
}

LayoutInfo* PlxMapSelector::NextInOutline(LayoutInfo* info) {
    if (!info) return nullptr;
    // An invalid record comes back as it is; the loop in RangeSelect tests validity and stops
    // there.
    if (!info->IsValid()) return info;
    if (LayoutInfo* child = NextChildNotAdornment(info); Usable(child)) return child;
    NodeFacade const note(info->GetNode());
    if (Node* brother = note.NextSiblingNotAdornment()) return InfoFor(brother);
    // Reached only when there is neither a usable child row nor a later sibling.
    Node* after = note.Sentinel();
    return after ? InfoFor(after) : nullptr;
}

// --- Notices. ---

void PlxMapSelector::WillChangeSelection() {
    // Inside a change already announced: its "did" tells the whole.
    if (depth_++ > 0) return;
    // Makes the closing "did" go out even if the set ends up as it was.
    announced_ = true;
    ++willsSent_;
    Map().Commands().CancelEditing();
    // Taken before the change, because DidChangeSelection must also repaint the notes that lost
    // their mark.
    oldSelection_ = SelectedNotes();
    for (Node* note : oldSelection_)
        if (LayoutInfo* info = InfoFor(note); Usable(info)) info->CancelEditing();
    if (IMapViewController* controller = ViewController()) controller->WillChangeSelection();
}

void PlxMapSelector::CloseUnchanged() {
    // Only the outermost close drops the mark; in a nested bracket it stays, since the enclosing
    // change still owes its "did".
    if (depth_ > 0 && --depth_ == 0) announced_ = false;
}

// Goes on when the outermost bracket closes or when none is open; the test for a positive depth
// keeps a lone call from driving the count below zero.
void PlxMapSelector::DidChangeSelection() {
    // The outermost change tells.
    if (depth_ > 0 && --depth_ > 0) return;
    NodeVector const now = SelectedNotes();
    Hypertext const* const document = GetHypertext();
    // An announced change is always told; otherwise only a selection not told yet.
    if (!announced_ && told_ && toldOf_ == document && SameSet(*told_, now)) return;
    // Recorded before anyone is told, so a listener that calls back here without a new bracket
    // finds this selection already told and returns.
    announced_ = false;
    told_ = now;
    toldOf_ = document;
    ++didsSent_;
    // Saved with the tab; a selection alone does not mark the document edited.
    Map().State().SetSelection(now);
    // Each note once, in n log n: a select-all touches every note of the map.
    std::vector<Node*> touched(oldSelection_.begin(), oldSelection_.end());
    // From {A, B} to {B, C}, the notes A, B and C are marked for display, B once.
    touched.insert(touched.end(), now.begin(), now.end());
    std::sort(touched.begin(), touched.end());
    touched.erase(std::unique(touched.begin(), touched.end()), touched.end());
    for (Node* note : touched)
        if (LayoutInfo* info = InfoFor(note); Usable(info)) info->NeedsDisplay();
    Map().Changes().SelectionHasChanged();
    if (IMapViewController* controller = ViewController()) controller->DidChangeSelection();
    UpdateCurrentFont();
}

// --- Undo. ---

void PlxMapSelector::SelectUndoably(Node* note, platform::UndoManager* undo) {
    SelectUndoably(NodeVector{note}, undo, [this, note] { Select(note); });
}

void PlxMapSelector::ToggleUndoably(Node* note, platform::UndoManager* undo) {
    NodeVector joined = SelectedNotes();
    if (std::find(joined.begin(), joined.end(), note) == joined.end()) joined.push_back(note);
    SelectUndoably(joined, undo, [this, note] { Select(note, Extend::kYes); });
}

void PlxMapSelector::SetSelectionUndoably(NodeVector const& notes, platform::UndoManager* undo) {
    // The notes are captured by reference because the function runs before this call returns and
    // is not kept.
    SelectUndoably(notes, undo, [this, &notes] { SetSelection(notes); });
}

void PlxMapSelector::ClearSelectionUndoably(platform::UndoManager* undo) {
    SelectUndoably(NodeVector(), undo, [this] { ClearSelection(); });
}

void PlxMapSelector::SelectUndoably(NodeVector const& after, platform::UndoManager* undo,
                                    std::function<void()> const& select) {
    // Filed first, while SelectedNotes still gives the old selection.
    FileSelection(SelectedNotes(), after, undo, "Select");
    select();
}

void PlxMapSelector::SweepUndoably(platform::UndoManager* undo, std::string const& name,
                                   std::function<void()> const& select) {
    NodeVector const before = SelectedNotes();
    select();
    FileSelection(before, SelectedNotes(), undo, name);
}

void PlxMapSelector::FileSelection(NodeVector const& before, NodeVector const& after,
                                   platform::UndoManager* undo, std::string const& name) {
    PlxMap& map = Map();
    if (!undo) return;
    // Counted around the call, so stepsFiled_ grows by what was really registered, which may be
    // nothing.
    std::uint64_t const filed = platform::UndoRegistrationCount();
    // The step can outlive the view, so it holds only a weak reference and reports false once the
    // view is gone.
    UndoableSelection::UndoFor(
        before, after, undo, platform::Localized(name),
        [view = platform::Responder::Weak<PlxMap>(&map)](Hypertext* document, NodeVector const& notes) {
            auto* shown = view.Get();
            PlxMapSelector* selector = shown ? &shown->Selector() : nullptr;
            return selector && selector->SelectForUndo(document, notes);
        });
    stepsFiled_ += platform::UndoRegistrationCount() - filed;
}

bool PlxMapSelector::SelectForUndo(Hypertext* document, NodeVector const& notes) {
    // The view may show another document by now; its selection is then left alone.
    if (!document || GetHypertext() != document) return false;
    WillChangeSelection();
    UndoableSelection::Apply(document, notes);
    DidChangeSelection();
    return true;
}

void PlxMapSelector::UpdateCurrentFont() { Map().UpdateCurrentFont(); }

// --- Keyboard focus. ---

bool PlxMapSelector::FocusOn(Node* note) {
    PlxMap& map = Map();
    if (!note) {
        // The result is false although the keyboard moved, as it speaks only for a note's item
        // view.
        platform::Responder::MakeFirstResponder(map.window(), &map);
        return false;
    }
    LayoutInfo* info = InfoFor(note);
    if (!Usable(info) || !info->Visible() || info->Inside()) return false;
    // Installed before the lookup below, so that a record without a view can still take the focus.
    if (!info->View()) map.InstallView(info);
    MapItemView* view = map.ItemManager().ItemViewOf(info);
    if (!view) return false;
    platform::Responder::MakeFirstResponder(map.window(), view);
    return true;
}

void PlxMapSelector::MakeFirstResponderButDontScroll(Node* note) { FocusOn(note); }

void PlxMapSelector::DebugResponderChain() const {
    PlxMap& map = Map();
    platform::Log::Write("Responders:");
    for (platform::Responder* at = platform::Responder::FirstResponder(map.window()); at;
         at = at->NextResponder()) {
        QWidget* widget = at->ResponderWidget();
        // The typeid name serves responders without a widget; its form depends on the compiler and
        // may be mangled.
        std::string const name = widget ? widget->metaObject()->className() : typeid(*at).name();
        platform::Log::Write("\t" + name);
    }
    platform::Log::Write("-----");
}

void PlxMapSelector::MakeFirstResponder(Node* note) {
    // The result is ignored: a note whose view cannot take the focus is still scrolled to.
    FocusOn(note);
    PlxMap& map = Map();
    if (note) map.ScrollToInfo(InfoFor(note));
}

}  // namespace plx
