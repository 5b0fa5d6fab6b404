/*
 * Edits a summary table in two stages: the undo step is filed first, so that it holds the table's
 * state from before the popover can change it, and then the editor opens.
 */
#include "mapinteraction/PlxMapViewControllerEditSummaryTable.h"

#include "drawing/layout/LayoutInfo.h"
#include "editing/UndoableAttributeBundle.h"
#include "mapdraw/SummaryViewEditor.h"
#include "mapview/MapItemView.h"
#include "mapview/PlxMap.h"
#include "mapview/PlxMapItemManager.h"
#include "model/NodeLook.h"
#include "model/NodeVector.h"
#include "platform/core/Localized.h"

namespace plx {

void PlxMapViewControllerEditSummaryTable::Do(QObject*) {
    Node* note = SelectedNote();
    LayoutInfo* info = note ? InfoFor(note) : nullptr;
    if (!info || !info->IsValid() || !NodeLook(note).CanHaveSummaryTable()) return;
    UndoableSummaryTable::UndoFor(NodeVector(note), UndoManager(),
                                  platform::Localized("Edit Table"));
    PlxMap* map = MapView();
    QWidget* view = map ? map->ItemManager().ItemViewOf(info) : nullptr;
    // A note without an item view has the map as its anchor instead.
    if (!view) view = map;
    SummaryViewEditor* editor = SummaryViewEditor::Open(note, view, ClicksBackWhenClosed());
    // Without a popover the mouse stays live.
    if (editor && editor->GetPopover()) IgnoreMouseDuringPopover();
}

}  // namespace plx
