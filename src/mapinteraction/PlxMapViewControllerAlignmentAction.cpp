/*
 * Lines up, resizes and spaces out the selected notes. A command copies the selection, files an
 * undo step, and only then changes the notes, either by writing attributes through NodeFacade or
 * by asking the map to resize them. Alignments and expansions finish in AnimatedMoves, which
 * recomputes each note's frame from the map and brings its view there; Shrink To Fit updates the
 * views directly, while distribution and equal sizes only write attributes. Where one note sets
 * the standard for the others, it is the first in the selection.
 */
#include "mapinteraction/PlxMapViewControllerAlignmentAction.h"

#include <algorithm>
#include <memory>

#include "drawing/layout/LayoutInfo.h"
#include "drawing/paint/QtGeometry.h"
#include "editing/UndoableAttributeBundle.h"
#include "editing/UndoableMove.h"
#include "mapview/PlxMap.h"
#include "mapview/PlxMapGeometry.h"
#include "model/Node.h"
#include "model/NodeFacade.h"
#include "model/StIgnoreChanges.h"
#include "platform/core/Localized.h"
#include "platform/qt/AnimationContext.h"
#include "platform/qt/IAnimator.h"

namespace plx {

namespace {

double Get(Node const* note, char const* attribute) {
    return NodeFacade(note).GetDouble(attribute);
}

}  // namespace

// ---- The base --------------------------------------------------------------------------------

bool PlxMapViewControllerAlignmentAction::CanAlign() const {
    // One note would have nothing to line up with, so at least two are needed.
    return Parent() && HasMultipleSelection();
}

// A single note is enough here, as an expansion takes no measure from another selected note; but
// the map type must be showing.
bool PlxMapViewControllerAlignmentAction::CanExpandInMap() const {
    return Parent() && HasSelection() && ShowsMap();
}

// Runs align on every note but the first, which is the fixed reference. The undo step still covers
// all the notes and is filed before the first write, while they hold their old positions.
void PlxMapViewControllerAlignmentAction::DoAlign(NodeVector const& notes,
                                                  std::function<void(Node*)> const& align) {
    if (notes.empty()) return;
    UndoableMove::UndoFor(notes, UndoManager(), platform::Localized("Align"));
    // Built from the first note, hence the empty check above. As a local it stays in force through
    // the writes and the call to AnimatedMoves, but not for a completion that runs later.
    StIgnoreChanges ignore(notes.front());
    NodeVector moved;
    moved.reserve(notes.size());
    for (Node* note : notes) {
        if (note == notes.front()) continue;
        align(note);
        moved.push_back(note);
    }
    AnimatedMoves(moved);
}

void PlxMapViewControllerAlignmentAction::AnimatedMove(Node* note) {
    AnimatedMoves(NodeVector{note});
}

// Moves the layout records to their new frames at once and lets the views follow. Call it after
// the notes have been changed, since the frames are computed here.
void PlxMapViewControllerAlignmentAction::AnimatedMoves(NodeVector const& notes) {
    WithMap([&](PlxMap& map) {
        if (notes.empty()) return;
        SPoint const offset = map.Geometry().Offset();
        // The records may be recycled, or the map gone, before the animation ends: the completion
        // looks the notes' records up again.
        platform::Responder::Weak<PlxMap> const mapRef(&map);
        // Without animation the views arrive at once and are adjusted in place.
        auto later = std::make_shared<bool>(false);
        // The first block captures by reference and so must run before this call returns. The
        // completion may run long afterwards, so it holds copies: a weak map, the note list, and
        // the shared flag that the first block sets.
        platform::AnimationContext::RunAnimationGroup(
            [&](platform::AnimationContext& group) {
                group.SetTiming(platform::TimingFunction::EaseIn);
                *later = group.Animates();
                for (Node* note : notes) {
                    LayoutInfo* info = InfoFor(note);
                    if (!info || !info->IsValid()) continue;
                    SRect frame = map.CalculateSize(info);
                    frame.Offset(offset);
                    // The record takes its final frame immediately, even while the view is still
                    // travelling. Code that reads the record during the animation sees the
                    // destination.
                    info->SetFrame(frame);
                    if (platform::IAnimator* animator = info->ViewAnimator())
                        animator->SetFrame(ToQRectF(frame));
                    // With no animation the view is adjusted here and the completion returns
                    // early; with one, the completion does it. Either way a view is not adjusted
                    // twice.
                    if (!*later) info->AdjustView();
                }
            },
            [mapRef, notes, later] {
                auto* shown = mapRef.Get();
                if (!*later || !shown) return;
                for (Node* note : notes) {
                    // A note may have been deleted during the animation, leaving a stale pointer
                    // in the copied list. Membership is therefore checked before the pointer is
                    // used to look up a record.
                    if (!shown->DocumentHolds(note)) continue;
                    LayoutInfo* now = shown->InfoFor(note);
                    if (now && now->IsValid()) now->AdjustView();
                }
            });
    });
}

// ---- Alignments ------------------------------------------------------------------------------

bool PlxMapViewControllerAlignOne::ValidateMenuItem(QAction* /*item*/) { return CanAlign(); }

// The steps common to the alignments: Attribute() names the coordinate to write and Target()
// computes its value for each note. The reference rectangle is read once, before anything is
// written.
void PlxMapViewControllerAlignOne::Do(QObject* /*sender*/) {
    NodeVector const notes = SelectedNotes();
    if (notes.empty()) return;
    NodeFacade const first(notes.front());
    double const x = first.GetDouble("Xpos"), y = first.GetDouble("Ypos");
    // Built from edges, not from a size: a note at (10, 20), 100 wide and 50 high, gives (10, 20,
    // 110, 70).
    SRect const reference(x, y, x + first.GetDouble("Width"), y + first.GetDouble("Height"));
    char const* attribute = Attribute();
    DoAlign(notes, [this, &reference, attribute](Node* note) {
        NodeFacade(note).SetDouble(attribute, Target(reference, note));
    });
}

char const* PlxMapViewControllerAlignTops::Attribute() const { return "Ypos"; }
double PlxMapViewControllerAlignTops::Target(SRect const& reference, Node const*) const {
    return reference.Top();
}

char const* PlxMapViewControllerAlignBottoms::Attribute() const { return "Ypos"; }
// Matches bottom edges. With a reference top of 20 and height of 50, a note 30 high goes to 20 +
// 50 - 30 = 40 and ends at 70, as the reference does.
double PlxMapViewControllerAlignBottoms::Target(SRect const& reference, Node const* note) const {
    return reference.Top() + reference.Height() - Get(note, "Height");
}

char const* PlxMapViewControllerAlignLeft::Attribute() const { return "Xpos"; }
double PlxMapViewControllerAlignLeft::Target(SRect const& reference, Node const*) const {
    return reference.Left();
}

char const* PlxMapViewControllerAlignRight::Attribute() const { return "Xpos"; }
// Matches right edges. With a reference left of 10 and width of 100, a note 40 wide goes to 70 and
// ends at 110.
double PlxMapViewControllerAlignRight::Target(SRect const& reference, Node const* note) const {
    return reference.Left() + reference.Width() - Get(note, "Width");
}

char const* PlxMapViewControllerAlignHorizontal::Attribute() const { return "Xpos"; }
// Matches centres along x, so the notes end up stacked about one vertical line. From a left of 10
// and width of 100, a note 40 wide goes to 10 + 50 - 20 = 40; both centres are at 60.
double PlxMapViewControllerAlignHorizontal::Target(SRect const& reference, Node const* note) const {
    return reference.Left() + 0.5 * reference.Width() - 0.5 * Get(note, "Width");
}

char const* PlxMapViewControllerAlignVertical::Attribute() const { return "Ypos"; }
// The same along y: from a top of 20 and height of 50, a note 30 high goes to 20 + 25 - 15 = 30,
// with both centres at 45.
double PlxMapViewControllerAlignVertical::Target(SRect const& reference, Node const* note) const {
    return reference.Top() + 0.5 * reference.Height() - 0.5 * Get(note, "Height");
}

// ---- Expansions and Shrink To Fit ------------------------------------------------------------

bool PlxMapViewControllerExpandBy::ValidateMenuItem(QAction* /*item*/) { return CanExpandInMap(); }

// Way() picks the map's resizing method, applied to each note with a valid layout record; the
// others are skipped.
void PlxMapViewControllerExpandBy::Do(QObject* /*sender*/) {
    NodeVector const notes = SelectedNotes();
    WithMap([&](PlxMap& map) {
        if (notes.empty()) return;
        UndoableMove::UndoFor(notes, UndoManager(), platform::Localized(UndoName()));
        StIgnoreChanges ignore(notes.front());
        for (Node* note : notes) {
            LayoutInfo* info = InfoFor(note);
            if (!info || !info->IsValid()) continue;
            switch (Way()) {
                case ExpandWay::kHorizontal:
                    map.ExpandHorizontally(info);
                    break;
                case ExpandWay::kVertical:
                    map.ExpandVertically(info);
                    break;
                case ExpandWay::kProportional:
                    map.ExpandProportionately(info);
                    break;
            }
        }
        // All the notes are passed, the first included, because here it is resized like the rest.
        AnimatedMoves(notes);
    });
}

bool PlxMapViewControllerShrinkToFit::ValidateMenuItem(QAction* /*item*/) {
    return CanExpandInMap();
}

void PlxMapViewControllerShrinkToFit::Do(QObject* /*sender*/) {
    NodeVector const notes = SelectedNotes();
    WithMap([&](PlxMap& map) {
        if (notes.empty()) return;
        // Undo is filed for the text size alone, not for a move, and before DoShrinkToFit runs.
        UndoableAttribute::UndoFor(notes, UndoManager(), "MapTextSize", "Shrink To Fit");
        for (Node* note : notes) {
            LayoutInfo* info = InfoFor(note);
            if (!info || !info->IsValid()) continue;
            map.DoShrinkToFit(info);
            info->UpdateView();
        }
    });
}

// ---- Distribution ----------------------------------------------------------------------------

bool PlxMapViewControllerDistributeVertically::ValidateMenuItem(QAction* /*item*/) {
    return Parent() && HasMultipleSelection();
}

// Spreads the notes so that the gaps between neighbours are equal. Position() and Extent() name
// the attributes, which keeps the arithmetic free of any one axis.
void PlxMapViewControllerDistributeVertically::Do(QObject* /*sender*/) {
    NodeVector notes = SelectedNotes();
    if (notes.size() < 2) return;
    char const* const position = Position();
    char const* const extent = Extent();
    UndoableMove::UndoFor(notes, UndoManager(), platform::Localized(UndoString()));
    // Sorts this method's own copy, so the selection keeps its order. The loop that places the
    // notes depends on this order.
    notes.SortByAttribute(position);
    double start = Get(notes.front(), position);
    double end = start;
    double total = 0;
    for (Node const* note : notes) {
        double const p = Get(note, position), e = Get(note, extent);
        start = std::min(start, p);
        // The far edge is a running maximum because the last note by position need not reach
        // furthest: a long note may start earlier and end later.
        end = std::max(end, p + e);
        total += e;
    }
    // Notes at 0, 30 and 90 with extents 20, 10 and 10 span 100 and fill 40, so the gap is 60 / 2
    // = 30 and they land at 0, 50 and 90. When the extents exceed the span the gap is held at 0
    // and the notes are set end to end, reaching past the old far edge. The size check above keeps
    // the divisor from being zero.
    double const gap = std::max(0.0, end - start - total) / double(notes.size() - 1);
    double cursor = start;
    for (Node* note : notes) {
        NodeFacade(note).SetDouble(position, cursor);
        cursor += Get(note, extent) + gap;
    }
}

// ---- Equal sizes -----------------------------------------------------------------------------

bool PlxMapViewControllerEqualWidths::ValidateMenuItem(QAction* /*item*/) {
    return Parent() && HasMultipleSelection();
}

// Gives every selected note the first one's extent. Only that attribute is written, so positions
// stay as they were.
void PlxMapViewControllerEqualWidths::Do(QObject* /*sender*/) {
    NodeVector const notes = SelectedNotes();
    if (notes.size() < 2) return;
    char const* const extent = Extent();
    UndoableAttribute::UndoFor(notes, UndoManager(), extent, platform::Localized(UndoString()));
    double const size = Get(notes.front(), extent);
    for (Node* note : notes) NodeFacade(note).SetDouble(extent, size);
}

}  // namespace plx
