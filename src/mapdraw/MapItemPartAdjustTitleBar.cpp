/*
 * Turns a drag on the title bar's edge into a new TitleHeight. NoteEditedByDrag is given the undo
 * flag and the function that posts the step, and a null note from it ends the drag without a
 * change. The pointer is then converted to map units, limited and stored.
 */
#include "mapdraw/MapItemPartAdjustTitleBar.h"

#include <algorithm>

#include "drawing/layout/LayoutInfo.h"
#include "drawing/paint/QtGeometry.h"
#include "editing/UndoableAttributeBundle.h"
#include "mapview/MapItemGeometry.h"
#include "model/NodeFacade.h"
#include "model/NodeVector.h"
#include "platform/core/Localized.h"
#include "platform/qt/PEvent.h"

namespace plx {

MapItemPartAdjustTitleBar::MapItemPartAdjustTitleBar(MapItemView* item)
    : MapItemPart(ItemPartCode::kAdjustTitleBar, item) {}

// Cleared here as well as on release, so a new drag gets its own undo step even if the last
// release never arrived.
bool MapItemPartAdjustTitleBar::MouseDown(platform::PEvent const&) {
    hasPostedUndo_ = false;
    return true;
}

void MapItemPartAdjustTitleBar::MouseDragged(platform::PEvent const& event) {
    Node* note = NoteEditedByDrag(hasPostedUndo_, [this](Node* edited) {
        UndoableAttribute::UndoFor(NodeVector(edited), UndoManager(), "TitleHeight",
                                   platform::Localized("Title Height"));
    });
    if (!note) return;
    LayoutInfo* info = Info();
    MapItemView* item = View();
    auto const y = static_cast<float>(item->ConvertFromWindow(event.LocationInWindow()).y());
    SRect const body = item->BodyRect();
    float const scale = info->Scale();
    if (scale == 0) return;
    NodeFacade facade(note);
    // An agent's title bar lies at the bottom of its body.
    float height = facade.IsAgent() ? static_cast<float>((body.Bottom() - y) / scale)
                                    : static_cast<float>((y - item->Margin() / 2) / scale);
    height = std::max(height, kMinimumHeight);
    auto const noteHeight = static_cast<float>(facade.GetDouble("Height"));
    // Applied after the minimum, so the note's height wins: a note 0.05 high gets a title bar of
    // 0.05, not 0.1.
    height = std::min(height, noteHeight);
    facade.SetDouble("TitleHeight", height);
    // Dropped after the new height is stored and before the view is adjusted, so that no title
    // measured for the old height is reused.
    info->ResetTitleCache();
    item->SetNeedsDisplay();
    item->ResetCursorRects();
    item->Adjust();
}

void MapItemPartAdjustTitleBar::MouseUp(platform::PEvent const&) { hasPostedUndo_ = false; }

}  // namespace plx
