#pragma once

// The part of the map view through which every change of the selection goes, in whichever view
// type it shows. The selection itself belongs to the document (its selection policy: the
// selected notes, the anchor and the two extending flags); the selector adds what a view needs
// around a change: the in-place edit cancelled, the previous selection kept, the view state and
// the controller told, exactly the notes whose mark may have changed repainted, and the keyboard
// focus moved to the selected note's item view.
//
// Every change is bracketed by WillChangeSelection and DidChangeSelection; DidChangeSelection
// follows whenever the selected set changed. The listeners hear each change once: brackets may
// nest (callers along the way announce the same change again), and only the outermost "will" and
// "did" go out; a "did" outside any bracket that finds the selection as the last "did" told it
// returns at once.
//
// The selector is the one place that files a selection change for undo; the step it files
// selects again through this selector when undone or redone, so the listeners hear those too.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "mapview/PlxMapHelper.h"
#include "model/HypertextSelection.h"
#include "model/NodeVector.h"

namespace plx {

namespace platform {
class UndoManager;
}
namespace test {
class PlxMapSelectorTestApi;
}

enum class Extend { kNo, kYes };

// Which way the keyboard is extending the selection; the document's two flags follow it.
enum class SelectionDirection : int { kNone = 0, kUp = 1, kDown = 2 };

class PlxMapSelector : public PlxMapHelper {
public:
    using PlxMapHelper::PlxMapHelper;

    // A facade on the shown document's selection, made afresh for each call.
    HypertextSelection Selection() const;
    // The first selected note; null when none.
    virtual Node* SelectedNote() const;
    // In selection order; empty without a document.
    virtual NodeVector SelectedNotes() const;
    Node* Anchor() const;
    void SetAnchor(Node* note);
    SelectionDirection GetSelectionDirection() const { return direction_; }
    // Stores the direction and sets the document's flags (up, down): none (no, no), up (yes, no),
    // down (no, yes); any other value leaves the flags as they are.
    void SetSelectionDirection(SelectionDirection direction);
    // The selection as it was when the current change began.
    NodeVector OldSelection() const { return oldSelection_; }

    // Direction none, then Select(note, Extend::kNo); the item views are put back in order (a
    // dragged note in front).
    virtual void Select(Node* note);
    // Without extend the note becomes the only selected note; with extend it is toggled. Null
    // clears a non-empty selection. Without extend the note takes the keyboard focus and the
    // direction goes back to none.
    virtual void Select(Node* note, Extend extend);
    // In one change batch: without extend the notes become the selection, with extend each is
    // toggled in order; an empty list clears it.
    virtual void SelectNodes(NodeVector const& notes, Extend extend);
    // The notes replace the selection; the first is scrolled into sight and takes the focus.
    virtual void SetSelection(NodeVector const& notes);
    // Both notices, also when nothing was selected; nothing without a document.
    virtual void ClearSelection();
    virtual void ClearSelectionWithoutRedrawing();
    // Selects those of the notes that the document still holds (a saved view state restored).
    virtual void ValidateAndSelect(NodeVector const& notes);
    bool ValidateNode(Node const* note) const;
    // The record was clicked with Shift: on the map it is toggled; elsewhere every shown row from
    // the selected note to it, in outline order, joins the selection.
    virtual void RangeSelect(LayoutInfo* info);
    // The outline's walk: the next shown row after the record, adornments skipped.
    LayoutInfo* NextInOutline(LayoutInfo* info);
    LayoutInfo* NextChildNotAdornment(LayoutInfo* info);

    virtual void WillChangeSelection();
    virtual void DidChangeSelection();

    // --- Selecting as one undo step. ---
    // Gestures select through these, never filing a step themselves: each files the change from
    // the present selection to the one the gesture asks for as a "Select" step (nothing when both
    // hold the same notes or there is no undo manager), then makes it.
    // The note alone, as Select(note).
    void SelectUndoably(Node* note, platform::UndoManager* undo);
    // The note toggled; filed as joining the selection, so taking it out files nothing.
    void ToggleUndoably(Node* note, platform::UndoManager* undo);
    void SetSelectionUndoably(NodeVector const& notes, platform::UndoManager* undo);
    void ClearSelectionUndoably(platform::UndoManager* undo);
    // Files the step to `after`, then `select` makes the change (a gesture whose change runs
    // through its own brackets, as a click on a record does).
    void SelectUndoably(NodeVector const& after, platform::UndoManager* undo,
                        std::function<void()> const& select);
    // A sweep whose outcome is known only once made: `select` makes it, then the change is filed
    // under the name.
    void SweepUndoably(platform::UndoManager* undo, std::string const& name,
                       std::function<void()> const& select);
    // How many undo entries the selector has registered, so that a command can tell its
    // selection steps from its edits.
    std::uint64_t StepsFiled() const { return stepsFiled_; }
    // The font panel shows the selected note's font.
    void UpdateCurrentFont();

    // The note's item view takes the keyboard (installed first when it has none); only for a
    // valid, visible record not drawn inside another note. Null gives it to the map view.
    void MakeFirstResponder(Node* note);
    void MakeFirstResponderButDontScroll(Node* note);
    // Writes the window's responder chain, from its first responder on, to the log.
    void DebugResponderChain() const;

private:
    friend class test::PlxMapSelectorTestApi;

    // True when the note's item view took the focus.
    bool FocusOn(Node* note);
    // Files the change from `before` to `after` on the undo manager under the name.
    void FileSelection(NodeVector const& before, NodeVector const& after,
                       platform::UndoManager* undo, std::string const& name);
    bool HasDocument() const;
    // An undo or redo of a filed step: the notes become the selection, with both notices. False
    // when the view no longer shows that document.
    bool SelectForUndo(Hypertext* document, NodeVector const& notes);
    // Ends a bracket whose change came to nothing, as before, without a "did".
    void CloseUnchanged();

    SelectionDirection direction_ = SelectionDirection::kNone;
    NodeVector oldSelection_;
    // How deep the open brackets are, and whether the outermost one's "will" has gone out.
    int depth_ = 0;
    bool announced_ = false;
    // The selection as the last "did" told it, and of which document.
    std::optional<NodeVector> told_;
    Hypertext const* toldOf_ = nullptr;
    std::uint64_t stepsFiled_ = 0;
    // The notices that went out.
    std::uint64_t willsSent_ = 0;
    std::uint64_t didsSent_ = 0;
};

}  // namespace plx
