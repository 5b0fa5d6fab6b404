#pragma once

// One attribute cell of an outline row: a text field in the row's item view that shows the note's
// value of the column's attribute, formatted by the attribute's type and the column's format, and
// writes the edited text back. Numbers show in the user's locale with the format's count of
// decimals; dates through the export formats; strings, sets, lists and intervals as their text.
// Booleans are toggled by a click and show no text; the other types show nothing (the outline's
// drawing policy paints them). A value longer than the cell wraps, and while the cell is not
// edited its last line ends in an ellipsis where the value goes on.
//
// The row's record keeps the cell through a handle (Make): the record may outlive the item view
// that holds the widget, and the handle then answers as a cell that is gone.
//
// A cell never reads or writes a note that is gone: recycling clears it (Clear), and a write checks
// that the note is still shown in its document. A toggled boolean and a committed text are one
// undo step each.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>

#include <QPointer>

#include "drawing/layout/IItemView.h"
#include "graphics/PColor.h"
#include "widgets/PlxTextField.h"

namespace plx {

class Hypertext;
class LayoutInfo;
class Node;
class STime;

namespace platform {
class UndoManager;
}

class ColumnView : public PlxTextField, public ITextFieldDelegate {
public:
    // Decimals a number format may ask for.
    static constexpr int kMaxDecimals = 20;
    // The text size of a cell at the standard scale of 32.
    static constexpr double kTextSize = 14.0;

    explicit ColumnView(QRectF const& frame = QRectF(), QWidget* parent = nullptr);
    ~ColumnView() override;

    // Makes the cell of `column` for the record's row in `itemView`, which holds the widget, and
    // hands the record its handle. The undo manager is the map's the item view is in.
    static ColumnView* Make(LayoutInfo* info, int column, platform::PView* itemView);
    // The widget behind a cell a record keeps; null for none, for one that has gone, and for a
    // cell of another kind.
    static ColumnView* Of(IColumnView const* cell);

    // Fills the cell for the record's note: hidden for a separator and for values it shows no text
    // for; the note's value as text otherwise, editable when the attribute is.
    void ForNode(LayoutInfo const* info, PColor const& color, std::string const& attribute,
                 std::string const& format);
    // The note goes (its row is recycled): the cell forgets it and shows nothing.
    void Clear();

    // The number with the format's count of decimals: a format that begins with a number gives
    // that many (at most kMaxDecimals), an empty one 1, any other 0.
    static std::string FormatNumeric(double value, std::string const& format);
    static int DecimalsOf(std::string const& format);
    // "2", a column's format when it names none, reads as "l".
    static std::string FormatDate(STime const& time, std::string const& format);

    // Clicks the cell: a boolean is toggled (false: no editing began); anything else starts
    // editing (true).
    bool DoClick();
    // Writes the text into the note when it differs from what was shown, as one undo step.
    void Commit();
    // Tab and Backtab: commit, then the next (previous) cell of the row takes the keyboard.
    void InsertTab();
    void InsertBacktab();

    int Column() const { return column_; }
    void SetColumn(int column) { column_ = column; }
    Node* GetNode() const { return node_; }
    std::string const& Attribute() const { return attribute_; }
    void SetAttribute(std::string const& name) { attribute_ = name; }
    platform::UndoManager* UndoManager() const { return undo_; }
    void SetUndoManager(platform::UndoManager* undo) { undo_ = undo; }
    // The cells Tab and Backtab move to; none ends the chain.
    void SetNextCell(ColumnView* next);
    ColumnView* NextCell() const { return next_; }
    ColumnView* PreviousCell() const { return previous_; }

    using PlxTextField::DoCommand;
    bool DoCommand(PlxTextField& field, FieldCommand command) override;
    bool ResignFirstResponder() override;

private:
    // The note when it is still in its document and not hidden; null otherwise.
    Node* LiveNode() const;
    void MoveFocus(ColumnView* to);

    Node* node_ = nullptr;
    Hypertext* document_ = nullptr;
    uint32_t noteID_ = 0;
    std::string attribute_;
    std::string shown_;
    int column_ = 0;
    platform::UndoManager* undo_ = nullptr;
    QPointer<ColumnView> next_;
    QPointer<ColumnView> previous_;
};

}  // namespace plx
