#pragma once

// The text pane's key attributes: the viewed note's `KeyAttributes`, one row each, edited in the
// widgets' attribute table (KeyAttributesView), hidden while the note has none. Rows are
// reordered by dragging a name (only within this table) and removed with Delete, each one undo
// step.
//
// Main thread only.

#include <QAbstractButton>
#include <QPoint>
#include <QPointer>

#include <optional>
#include <string>
#include <vector>

#include "textpane/PlxTextPaneHelper.h"
#include "widgets/AttributeView.h"

namespace plx {

class PlxTextPaneKeyAttributes;
class TextPaneController;

class KeyAttributesView : public AttributeView {
public:
    using AttributeView::AttributeView;
    // The rows a table shows at most; the rest scroll.
    static constexpr int kMostRowsShown = 15;
    // What a dragged row carries: its index in decimal.
    static constexpr char const* kDragFlavor = "com.morlenby.plenthorn.keyAttributes";

    // The height that shows every row, up to kMostRowsShown of them.
    int WantedHeight();
    void SetKeyAttributeHolder(PlxTextPaneKeyAttributes* holder) { keyHolder_ = holder; }

    // Where a drop lands: between rows (before `row`, which may be the row count) or onto one.
    enum class DropOperation { kAbove, kOn };
    struct Drop {
        int row = 0;
        DropOperation operation = DropOperation::kAbove;
    };
    // The drop at a point of the viewport.
    Drop DropAt(QPoint point) const;
    // The names with name `from` moved before index `row`; nothing when either lies outside
    // the list (0 ≤ from < count, 0 ≤ row ≤ count) or they are equal.
    static std::optional<std::vector<std::string>> Moved(std::vector<std::string> names, int from,
                                                         int row);
    // Moves the viewed note's key attribute `from` to `row` under one undo step; false when
    // refused (onto a row, no note, outside the list).
    bool AcceptDrop(int from, Drop drop);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // The dragged row from a drag's data; nothing unless it came from this table.
    std::optional<int> DraggedRow(QDropEvent const& event) const;
    void StartDrag(int row);

    PlxTextPaneKeyAttributes* keyHolder_ = nullptr;
    QPoint pressedAt_;
    int pressedRow_ = -1;
};

class PlxTextPaneKeyAttributes : public AttributeViewHolder, public PlxTextPaneHelper {
public:
    PlxTextPaneKeyAttributes(TextPaneController& controller, KeyAttributesView* table);
    ~PlxTextPaneKeyAttributes() override;

    Node* Viewing() const override { return PlxTextPaneHelper::Viewing(); }
    ArgList Attributes() const override;
    bool HasKeyAttributes() const override { return true; }
    // The viewed note changed, or its values.
    void Update();
    // Removes the table's selected name (every entry of it) under one undo step; nothing
    // without a note or a selected row.
    void DeleteKeyAttribute(KeyAttributesView& table);
    // The button that hides or shows the table: shown, enabled and on while the note's key
    // attributes show, off while hidden, and hidden and on when the note has none.
    void SetDisclosureButton(QAbstractButton* button) { disclosure_ = button; }

private:
    QPointer<KeyAttributesView> table_;
    QPointer<QAbstractButton> disclosure_;
};

}  // namespace plx
