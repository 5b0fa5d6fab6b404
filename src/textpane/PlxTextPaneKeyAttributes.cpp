/*
 * Shows the viewed note's key attributes in a table and writes reordering and deletion back to the
 * note. A press on a row's name is remembered in pressedRow_, enough movement starts a drag
 * carrying the row index, and the drop becomes a new list through DraggedRow, DropAt and Moved.
 * Both kinds of edit record the undo state first, then store the list as one string and refresh.
 * The table and its helper point at each other, so the helper detaches itself when it goes.
 */
#include "textpane/PlxTextPaneKeyAttributes.h"

#include <QApplication>
#include <QCheckBox>
#include <QDrag>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>

#include <algorithm>

#include "editing/UndoableAttributeBundle.h"
#include "model/NodeFacade.h"
#include "platform/core/NumberText.h"
#include "textpane/TextPaneController.h"
#include "widgets/ValueCellView.h"

namespace plx {

namespace {

// The separator goes in before a name and not after the last, so a, b and c become a;b;c and an
// empty list becomes an empty string.
std::string Joined(std::vector<std::string> const& names) {
    std::string joined;
    for (std::string const& name : names) {
        if (!joined.empty()) joined += ';';
        joined += name;
    }
    return joined;
}

}  // namespace

int KeyAttributesView::WantedHeight() {
    // No rows give 0, which the helper's Update takes as the sign to hide the table; 20 rows count
    // as 15, and the extra 4 is added once, not per row.
    int const rows = std::min(NumberOfRows(), kMostRowsShown);
    return rows <= 0 ? 0 : int(rows * RowHeight()) + 4;
}

// --- Reordering ---

std::optional<std::vector<std::string>> KeyAttributesView::Moved(std::vector<std::string> names,
                                                                 int from, int row) {
    int const count = int(names.size());
    if (from < 0 || from >= count || row < 0 || row > count || from == row) return std::nullopt;
    // A copy goes in first and the old entry comes out after, its index one higher when the copy
    // landed before it. Moving 0 to 2 in a, b, c gives a, b, a, c and then b, a, c; moving 2 to 0
    // gives c, a, b, c, and erasing index 3 leaves c, a, b.
    names.insert(names.begin() + row, names[size_t(from)]);
    names.erase(names.begin() + (from < row ? from : from + 1));
    return names;
}

bool KeyAttributesView::AcceptDrop(int from, Drop drop) {
    if (drop.operation == DropOperation::kOn) return false;
    Node* note = Viewing();
    if (!note || NodeFacade(note).Invalid()) return false;
    std::optional<std::vector<std::string>> const moved =
        Moved(Attributes().GetList(), from, drop.row);
    if (!moved) return false;
    // The undo step must be taken while the note still holds the old list, and after the refusals
    // above, so that a refused drop leaves no step behind.
    UndoableAttribute::UndoFor({note}, UndoManager(), "KeyAttributes", "Change Key Attributes");
    NodeFacade(note).SetString("KeyAttributes", Joined(*moved));
    Update();
    return true;
}

KeyAttributesView::Drop KeyAttributesView::DropAt(QPoint point) const {
    int const row = rowAt(point.y());
    // Below the last row the drop means the end of the list.
    if (row < 0) return {NumberOfRows(), DropOperation::kAbove};
    int const top = rowViewportPosition(row);
    int const height = std::max(1, rowHeight(row));
    int const offset = point.y() - top;
    // The top and bottom quarters of a row count as the gaps beside it. In a row 20 high, offsets
    // 0 to 4 land before it, 15 to 19 after it, and 5 to 14 on it, which AcceptDrop refuses.
    if (offset < height / 4) return {row, DropOperation::kAbove};
    if (offset >= height - height / 4) return {row + 1, DropOperation::kAbove};
    return {row, DropOperation::kOn};
}

std::optional<int> KeyAttributesView::DraggedRow(QDropEvent const& event) const {
    // Rows come only from this table: another table's index means another note's list.
    if (event.source() != this) return std::nullopt;
    QMimeData const* data = event.mimeData();
    if (!data || !data->hasFormat(QString::fromLatin1(kDragFlavor))) return std::nullopt;
    std::string const text = data->data(QString::fromLatin1(kDragFlavor)).toStdString();
    // At most nine digits keeps the number below a billion, so the conversion to int cannot
    // overflow; signs, spaces and points are turned away too.
    if (text.empty() || text.size() > 9 ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    int const row = int(number_text::ParseDoublePrefix(text));
    if (row < 0 || row >= NumberOfRows()) return std::nullopt;
    return row;
}

void KeyAttributesView::StartDrag(int row) {
    auto* data = new QMimeData;
    data->setData(QString::fromLatin1(kDragFlavor), QByteArray::number(row));
    auto* drag = new QDrag(this);
    drag->setMimeData(data);
    drag->exec(Qt::MoveAction | Qt::CopyAction, Qt::MoveAction);
}

bool KeyAttributesView::eventFilter(QObject* watched, QEvent* event) {
    auto* widget = qobject_cast<QWidget*>(watched);
    // A drag starts on a row's name; its value cell keeps the mouse for editing.
    if (widget && dynamic_cast<AttributeCellView*>(widget)) {
        if (event->type() == QEvent::MouseButtonPress) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            pressedAt_ = mouse->globalPosition().toPoint();
            pressedRow_ = RowForView(widget);
        } else if (event->type() == QEvent::MouseMove && pressedRow_ >= 0) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if ((mouse->buttons() & Qt::LeftButton) &&
                (mouse->globalPosition().toPoint() - pressedAt_).manhattanLength() >=
                    QApplication::startDragDistance()) {
                int const row = pressedRow_;
                // Cleared before the drag, which runs its own event loop, so that a later move
                // cannot start a second drag from the same press.
                pressedRow_ = -1;
                StartDrag(row);
                return true;
            }
        } else if (event->type() == QEvent::MouseButtonRelease) {
            pressedRow_ = -1;
        }
    }
    return AttributeView::eventFilter(watched, event);
}

void KeyAttributesView::dragEnterEvent(QDragEnterEvent* event) {
    if (DraggedRow(*event))
        event->acceptProposedAction();
    else
        event->ignore();
}

void KeyAttributesView::dragMoveEvent(QDragMoveEvent* event) {
    if (DraggedRow(*event) &&
        DropAt(event->position().toPoint()).operation == DropOperation::kAbove)
        event->acceptProposedAction();
    else
        event->ignore();
}

void KeyAttributesView::dropEvent(QDropEvent* event) {
    std::optional<int> const from = DraggedRow(*event);
    if (from && AcceptDrop(*from, DropAt(event->position().toPoint())))
        event->acceptProposedAction();
    else
        event->ignore();
}

void KeyAttributesView::keyPressEvent(QKeyEvent* event) {
    int const key = event->key();
    if ((key == Qt::Key_Delete || key == Qt::Key_Backspace) && keyHolder_) {
        keyHolder_->DeleteKeyAttribute(*this);
        event->accept();
        return;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // The selected row's value is edited (a Boolean's is toggled, as a click on its box
        // would: one undo step); without a row, nothing.
        int const row = SelectedRow();
        ValueCellView* cell = row >= 0 ? ValueCell(row, platform::MakeIfNeeded::kYes) : nullptr;
        if (cell && cell->Type() == AttributeType::kBoolean)
            cell->Checkbox().click();
        else if (cell)
            cell->Edit();
        event->accept();
        return;
    }
    if (key == Qt::Key_Tab && (event->modifiers() & Qt::AltModifier) && keyHolder_) {
        if (TextPaneController* controller = keyHolder_->Controller())
            controller->SwitchToMapPane();
        event->accept();
        return;
    }
    AttributeView::keyPressEvent(event);
}

// --- The helper ---

PlxTextPaneKeyAttributes::PlxTextPaneKeyAttributes(TextPaneController& controller,
                                                   KeyAttributesView* table)
    : PlxTextPaneHelper(controller), table_(table) {
    if (table_) {
        table_->SetHolder(this);
        table_->SetKeyAttributeHolder(this);
        table_->SetUndoManager(UndoManager());
        table_->setAcceptDrops(true);
        // Drag events reach a scrolling view through its viewport, so that must accept drops as
        // well as the table.
        table_->viewport()->setAcceptDrops(true);
    }
}

PlxTextPaneKeyAttributes::~PlxTextPaneKeyAttributes() {
    // The table may outlive the pane's controller inside its window.
    if (!table_) return;
    // The table keeps a raw pointer to this helper; left in place, its next Delete key would call
    // into a destroyed object.
    table_->SetKeyAttributeHolder(nullptr);
    table_->SetHolder(nullptr);
}

ArgList PlxTextPaneKeyAttributes::Attributes() const {
    Node* note = Viewing();
    if (!note || NodeFacade(note).Invalid()) return ArgList();
    return ArgList(NodeFacade(note).GetString("KeyAttributes"));
}

void PlxTextPaneKeyAttributes::Update() {
    if (!table_) return;
    // Handed over again here because the controller may have been cut or replaced since the
    // constructor ran.
    table_->SetUndoManager(UndoManager());
    table_->Update();
    Node* note = Viewing();
    // A note may keep its key attributes and hide them.
    bool const hidden =
        note && NodeFacade(note).Valid() && NodeFacade(note).GetBoolean("HideKeyAttributes");
    if (disclosure_) {
        bool const has = note && NodeFacade(note).Valid() && !Attributes().empty();
        // Departure: hidden rather than only transparent, so a note without key attributes
        // keeps its title where it was.
        disclosure_->setChecked(!has || !hidden);
        disclosure_->setEnabled(has);
        disclosure_->setVisible(has);
    }
    // A hidden list and an empty one both end at height 0, and the height alone decides whether
    // the table shows.
    int const height = hidden ? 0 : table_->WantedHeight();
    table_->setFixedHeight(height);
    table_->setHidden(height == 0);
}

void PlxTextPaneKeyAttributes::DeleteKeyAttribute(KeyAttributesView& table) {
    Node* note = Viewing();
    if (!note || NodeFacade(note).Invalid()) return;
    ArgList list = Attributes();
    int const row = table.SelectedRow();
    // The selection belongs to the table and the list to the note, so the row is checked against
    // the list before it is used as an index.
    if (row < 0 || row >= list.size()) return;
    list.Remove(list.at(row));
    UndoableAttribute::UndoFor({note}, UndoManager(), "KeyAttributes", "Delete Key Attribute");
    NodeFacade(note).SetString("KeyAttributes", list.ToString());
    Update();
}

}  // namespace plx
