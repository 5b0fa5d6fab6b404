/*
 * Handles presses, drags and releases on a note's small controls. Each press handler here returns
 * true, even when the record, the view or the map it needs is absent and nothing else happens.
 * Boolean attributes change through Toggle, which files the undo step first; the lock and sticky
 * widgets call it on the press, the checkbox on the release. Between press and release the
 * checkbox keeps its state on the layout record, as tracking and a highlight, so the release has
 * to clear both.
 */
#include "mapdraw/MapItemSmallParts.h"

#include <algorithm>

#include "drawing/layout/LayoutInfo.h"
#include "drawing/paint/QtGeometry.h"
#include "editing/UndoableAttributeBundle.h"
#include "mapview/MapItemController.h"
#include "mapview/MapItemGeometry.h"
#include "mapview/MapServices.h"
#include "mapview/PlxMap.h"
#include "mapview/PlxMapCommands.h"
#include "mapview/PlxMapSelector.h"
#include "model/ChangeFacet.h"
#include "model/Node.h"
#include "model/NodeFacade.h"
#include "model/NodeVector.h"
#include "platform/core/Localized.h"
#include "platform/core/UndoManager.h"
#include "platform/qt/PEvent.h"
#include "platform/qt/Responder.h"
#include "widgets/PlxTextField.h"

namespace plx {

namespace {

// Files the attribute's value before a change, then flips it.
void Toggle(LayoutInfo* info, platform::UndoManager* undo, std::string const& attribute,
            std::string const& action) {
    // The record and its note are used unchecked, so callers test IsValid first. Filing has to
    // precede SetBoolean: filed afterwards, the step would hold the new value and undoing it would
    // change nothing.
    Node* note = info->GetNode();
    UndoableAttribute::UndoFor(NodeVector(note), undo, attribute, platform::Localized(action));
    NodeFacade facade(note);
    facade.SetBoolean(attribute, !facade.GetBoolean(attribute));
}

}  // namespace

MapItemPartToggle::MapItemPartToggle(ItemPartCode code, MapItemView* item, std::string attribute,
                                     std::string action)
    : MapItemPart(code, item), attribute_(std::move(attribute)), action_(std::move(action)) {}

bool MapItemPartToggle::MouseDown(platform::PEvent const&) {
    LayoutInfo* info = Info();
    if (!info || !info->IsValid()) return true;
    Toggle(info, UndoManager(), attribute_, action_);
    // Sent once the new value is in place, so whatever reacts to the change reads the flipped
    // attribute.
    info->GetNode()->Changed(kChangedShape);
    return true;
}

MapItemPartLockWidget::MapItemPartLockWidget(MapItemView* item)
    : MapItemPartToggle(ItemPartCode::kLockWidget, item, "Lock", "Lock note") {}

// The attribute was already flipped on the press; the release only ends the tracking and asks for
// a repaint, wherever the pointer is by then.
void MapItemPartLockWidget::MouseUp(platform::PEvent const&) {
    if (LayoutInfo* info = Info()) info->SetTracking(0);
    if (MapItemView* item = View()) item->SetNeedsDisplay();
}

MapItemPartStickyWidget::MapItemPartStickyWidget(MapItemView* item)
    : MapItemPartToggle(ItemPartCode::kStickyWidget, item, "Sticky", "Sticky note") {}

MapItemPartCheckbox::MapItemPartCheckbox(MapItemView* item)
    : MapItemPart(ItemPartCode::kCheckbox, item) {}

SRect MapItemPartCheckbox::ActiveRect() const {
    MapItemGeometry* geometry = Geometry();
    return geometry ? geometry->CheckboxRect() : SRect();
}

// The event comes in window coordinates and the checkbox rectangle is in the item view's, so the
// point is converted before the test. Without an item view nothing counts as inside.
bool MapItemPartCheckbox::Inside(platform::PEvent const& event) const {
    MapItemView* item = View();
    return item && ActiveRect().HitBy(ToSPoint(item->ConvertFromWindow(event.LocationInWindow())));
}

bool MapItemPartCheckbox::MouseDown(platform::PEvent const&) {
    LayoutInfo* info = Info();
    MapItemView* item = View();
    if (!info || !info->IsValid() || !item) return true;
    // A note that is already selected is left alone, so ticking its box does not disturb the
    // selection.
    if (!info->IsSelected()) info->Select(false);
    SetTracking(*info);
    info->SetCheckboxHighlight(true);
    if (auto* controller = Controller()) controller->CloseEditor();
    item->SetNeedsDisplay();
    return true;
}

void MapItemPartCheckbox::MouseDragged(platform::PEvent const& event) {
    LayoutInfo* info = Info();
    if (!info || !info->IsValid()) return;
    // The highlight goes off when the pointer leaves the box and on again when it returns, which
    // shows what a release at that point would do.
    info->SetCheckboxHighlight(Inside(event));
    if (MapItemView* item = View()) item->SetNeedsDisplay();
}

void MapItemPartCheckbox::MouseUp(platform::PEvent const& event) {
    LayoutInfo* info = Info();
    if (!info || !info->IsValid()) return;
    // Cleared before the position is tested, so a release outside the box also ends the press,
    // with the attribute unchanged.
    info->SetCheckboxHighlight(false);
    info->SetTracking(0);
    if (Inside(event)) Toggle(info, UndoManager(), "Checked", "Check");
}

MapItemPartCaption::MapItemPartCaption(MapItemView* item)
    : MapItemPart(ItemPartCode::kCaption, item) {}

bool MapItemPartCaption::MouseDown(platform::PEvent const&) {
    MapItemView* item = View();
    PlxTextField* caption = item ? item->CaptionField() : nullptr;
    if (!caption) return true;
    // The field takes the keyboard; where its caret goes is the field's own.
    if (item->window()) platform::Responder::MakeFirstResponder(item->window(), caption);
    item->UpdateInsertionPointColor(*caption);
    return true;
}

MapItemPartBadge::MapItemPartBadge(MapItemView* item) : MapItemPart(ItemPartCode::kBadge, item) {}

bool MapItemPartBadge::MouseDown(platform::PEvent const&) { return true; }

void MapItemPartBadge::MouseUp(platform::PEvent const& event) {
    LayoutInfo* info = Info();
    PlxMap* map = MapView();
    if (!info || !info->IsValid() || !map) return;
    // The release on an unselected note only selects it; the picker takes another click, made when
    // the note is selected.
    if (!info->IsSelected()) {
        Select(event);
        return;
    }
    NodeVector notes = map->Selector().SelectedNotes();
    Node* note = info->GetNode();
    // Adds the badge's own note only if the list lacks it: with A and B listed and the badge on C
    // the picker gets A, B and C, and with C already listed nothing is added twice.
    if (std::find(notes.begin(), notes.end(), note) == notes.end()) notes.push_back(note);
    if (auto const& picker = map->Services().badgePicker) picker(notes, View());
    // The map ignores clicks until the picker closes.
    map->Commands().IgnoreMouseDuringPopover();
}

MapItemPartIcon::MapItemPartIcon(MapItemView* item) : MapItemPart(ItemPartCode::kIcon, item) {}

bool MapItemPartIcon::MouseDown(platform::PEvent const& event) {
    // Anything but a count of two selects, so the first press of a double click selects the note
    // before the second one opens it.
    if (event.ClickCount() != 2) {
        Select(event);
        return true;
    }
    LayoutInfo* info = Info();
    PlxMap* map = MapView();
    // Adornments stop here: a double click on their icon neither files a step nor moves the map.
    if (!info || !info->IsValid() || !map || NodeFacade(info->GetNode()).IsAdornment()) return true;
    Node* note = info->GetNode();
    // Filed before the map moves, while the focus to return to is still the current one.
    map->Commands().FileFocusBack(UndoManager());
    map->SetParentSafely(note, note);
    return true;
}

}  // namespace plx
