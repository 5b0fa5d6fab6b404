#include "mapinteraction/PlxMapViewControllerAlignmentAction.h"

#include <algorithm>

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
    return Parent() && HasMultipleSelection();
}

bool PlxMapViewControllerAlignmentAction::CanExpandInMap() const {
    PlxMap* map = MapView();
    return Parent() && HasSelection() && map && map->IsMap();
}

void PlxMapViewControllerAlignmentAction::DoAlign(NodeVector const& notes,
                                                  std::function<void(Node*)> const& align) {
    if (notes.empty()) return;
    UndoableMove::UndoFor(notes, UndoManager(), platform::Localized("Align"));
    StIgnoreChanges ignore(notes.front());
    for (Node* note : notes) {
        if (note == notes.front()) continue;
        align(note);
        AnimatedMove(note);
    }
}

void PlxMapViewControllerAlignmentAction::AnimatedMove(Node* note) {
    PlxMap* map = MapView();
    LayoutInfo* info = InfoFor(note);
    if (!map || !info || !info->IsValid()) return;
    SRect frame = map->CalculateSize(info);
    if (PlxMapGeometry* geometry = map->Geometry()) frame.Offset(geometry->Offset());
    info->SetFrame(frame);
    // The record may be recycled, or the map gone, before the animation ends: the completion
    // looks the note's record up again.
    platform::Responder::Weak const mapRef = map->WeakRef();
    platform::AnimationContext::RunAnimationGroup(
        [&](platform::AnimationContext& group) {
            group.SetTiming(platform::TimingFunction::EaseIn);
            if (platform::IAnimator* animator = info->ViewAnimator())
                animator->SetFrame(ToQRectF(frame));
        },
        [mapRef, note] {
            auto* shown = static_cast<PlxMap*>(mapRef.Get());
            if (!shown || !shown->DocumentHolds(note)) return;
            LayoutInfo* now = shown->InfoFor(note);
            if (now && now->IsValid()) now->AdjustView();
        });
}

// ---- Alignments ------------------------------------------------------------------------------

bool PlxMapViewControllerAlignOne::ValidateMenuItem(QAction* /*item*/) { return CanAlign(); }

void PlxMapViewControllerAlignOne::Do(QObject* /*sender*/) {
    NodeVector const notes = SelectedNotes();
    if (notes.empty()) return;
    Node const* reference = notes.front();
    char const* attribute = Attribute();
    DoAlign(notes, [this, reference, attribute](Node* note) {
        NodeFacade(note).SetDouble(attribute, Target(reference, note));
    });
}

char const* PlxMapViewControllerAlignTops::Attribute() const { return "Ypos"; }
double PlxMapViewControllerAlignTops::Target(Node const* reference, Node const*) const {
    return Get(reference, "Ypos");
}

char const* PlxMapViewControllerAlignBottoms::Attribute() const { return "Ypos"; }
double PlxMapViewControllerAlignBottoms::Target(Node const* reference, Node const* note) const {
    return Get(reference, "Ypos") + Get(reference, "Height") - Get(note, "Height");
}

char const* PlxMapViewControllerAlignLeft::Attribute() const { return "Xpos"; }
double PlxMapViewControllerAlignLeft::Target(Node const* reference, Node const*) const {
    return Get(reference, "Xpos");
}

char const* PlxMapViewControllerAlignRight::Attribute() const { return "Xpos"; }
double PlxMapViewControllerAlignRight::Target(Node const* reference, Node const* note) const {
    return Get(reference, "Xpos") + Get(reference, "Width") - Get(note, "Width");
}

char const* PlxMapViewControllerAlignHorizontal::Attribute() const { return "Xpos"; }
double PlxMapViewControllerAlignHorizontal::Target(Node const* reference, Node const* note) const {
    return Get(reference, "Xpos") + 0.5 * Get(reference, "Width") - 0.5 * Get(note, "Width");
}

char const* PlxMapViewControllerAlignVertical::Attribute() const { return "Ypos"; }
double PlxMapViewControllerAlignVertical::Target(Node const* reference, Node const* note) const {
    return Get(reference, "Ypos") + 0.5 * Get(reference, "Height") - 0.5 * Get(note, "Height");
}

// ---- Expansions and Shrink To Fit ------------------------------------------------------------

bool PlxMapViewControllerExpandBy::ValidateMenuItem(QAction* /*item*/) { return CanExpandInMap(); }

void PlxMapViewControllerExpandBy::Do(QObject* /*sender*/) {
    NodeVector const notes = SelectedNotes();
    PlxMap* map = MapView();
    if (notes.empty() || !map) return;
    UndoableMove::UndoFor(notes, UndoManager(), platform::Localized(UndoName()));
    StIgnoreChanges ignore(notes.front());
    for (Node* note : notes) {
        LayoutInfo* info = InfoFor(note);
        if (!info || !info->IsValid()) continue;
        switch (Way()) {
            case ExpandWay::kHorizontal:
                map->ExpandHorizontally(info);
                break;
            case ExpandWay::kVertical:
                map->ExpandVertically(info);
                break;
            case ExpandWay::kProportional:
                map->ExpandProportionately(info);
                break;
        }
        AnimatedMove(note);
    }
}

bool PlxMapViewControllerShrinkToFit::ValidateMenuItem(QAction* /*item*/) {
    return CanExpandInMap();
}

void PlxMapViewControllerShrinkToFit::Do(QObject* /*sender*/) {
    NodeVector const notes = SelectedNotes();
    PlxMap* map = MapView();
    if (notes.empty() || !map) return;
    UndoableAttribute::UndoFor(notes, UndoManager(), "MapTextSize", "Shrink To Fit");
    for (Node* note : notes) {
        LayoutInfo* info = InfoFor(note);
        if (!info || !info->IsValid()) continue;
        map->DoShrinkToFit(info);
        info->UpdateView();
    }
}

// ---- Distribution ----------------------------------------------------------------------------

bool PlxMapViewControllerDistributeVertically::ValidateMenuItem(QAction* /*item*/) {
    return Parent() && HasMultipleSelection();
}

void PlxMapViewControllerDistributeVertically::Do(QObject* /*sender*/) {
    NodeVector notes = SelectedNotes();
    if (notes.size() < 2) return;
    char const* const position = Position();
    char const* const extent = Extent();
    UndoableMove::UndoFor(notes, UndoManager(), platform::Localized(UndoString()));
    notes.SortByAttribute(position);
    double start = Get(notes.front(), position);
    double end = start;
    double total = 0;
    for (Node const* note : notes) {
        double const p = Get(note, position), e = Get(note, extent);
        start = std::min(start, p);
        end = std::max(end, p + e);
        total += e;
    }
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

void PlxMapViewControllerEqualWidths::Do(QObject* /*sender*/) {
    NodeVector const notes = SelectedNotes();
    if (notes.size() < 2) return;
    char const* const extent = Extent();
    UndoableAttribute::UndoFor(notes, UndoManager(), extent, platform::Localized(UndoString()));
    double const size = Get(notes.front(), extent);
    for (Node* note : notes) NodeFacade(note).SetDouble(extent, size);
}

}  // namespace plx
