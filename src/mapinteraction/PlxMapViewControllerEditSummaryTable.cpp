#include "mapinteraction/PlxMapViewControllerEditSummaryTable.h"

#include "drawing/layout/IItemView.h"
#include "drawing/layout/LayoutInfo.h"
#include "editing/UndoableAttributeBundle.h"
#include "mapdraw/SummaryViewEditor.h"
#include "mapview/PlxMap.h"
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
    QWidget* view = dynamic_cast<QWidget*>(info->View());
    if (!view) view = MapView();
    SummaryViewEditor* editor = SummaryViewEditor::Open(note, view, ClicksBackWhenClosed());
    if (editor && editor->GetPopover()) IgnoreMouseDuringPopover();
}

}  // namespace plx
