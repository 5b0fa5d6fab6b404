#include "textpane/PlxTextPaneKeyAttributes.h"

#include <algorithm>

#include "model/NodeFacade.h"
#include "textpane/TextPaneController.h"

namespace plx {

int KeyAttributesView::WantedHeight() {
    int const rows = std::min(NumberOfRows(), kMostRowsShown);
    return rows <= 0 ? 0 : int(rows * RowHeight()) + 4;
}

PlxTextPaneKeyAttributes::PlxTextPaneKeyAttributes(TextPaneController& controller,
                                                   KeyAttributesView* table)
    : controller_(controller), table_(table) {
    if (table_) {
        table_->SetHolder(this);
        table_->SetUndoManager(controller_.UndoManager());
    }
}

Node* PlxTextPaneKeyAttributes::Viewing() const { return controller_.Viewing(); }

ArgList PlxTextPaneKeyAttributes::Attributes() const {
    Node* note = Viewing();
    if (!note || NodeFacade(note).Invalid()) return ArgList();
    return ArgList(NodeFacade(note).GetString("KeyAttributes"));
}

void PlxTextPaneKeyAttributes::Update() {
    if (!table_) return;
    table_->SetUndoManager(controller_.UndoManager());
    table_->Update();
    int const height = table_->WantedHeight();
    table_->setFixedHeight(height);
    table_->setHidden(height == 0);
}

}  // namespace plx
