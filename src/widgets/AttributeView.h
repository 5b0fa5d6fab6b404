#pragma once

// The key-attribute table: attribute names on the left (AttributeCellView), their values for one
// note on the right (ValueCellView, which edits them). A holder supplies the note and the names;
// the table rebuilds when they no longer match what it shows, moves the selection to the next row
// after an edit, tells the value cells when their row is selected or left, and posts
// kSelectedValue (object: the table) when the selected row changes.
//
// Cells are made only for the rows that show (platform::CellTable); candidates for the value
// menus are gathered by the cells when first asked, so a reload walks no document. Main thread
// only.

#include <QLabel>

#include <string>

#include "foundation/ArgList.h"
#include "platform/qt/CellTable.h"
#include "widgets/ValueCellView.h"

namespace plx {

class Node;

namespace platform {
class UndoManager;
}

class AttributeViewHolder {
public:
    virtual ~AttributeViewHolder() = default;
    // The note shown; null for none.
    virtual Node* Viewing() const = 0;
    // The attribute names, in row order.
    virtual ArgList Attributes() const = 0;
    virtual bool HasKeyAttributes() const { return false; }
};

class AttributeView;

// A name: bold when the note holds its own value, grey when the attribute is read-only.
class AttributeCellView : public QLabel {
public:
    static constexpr char const* kIdentifier = "KeyAttribute";

    explicit AttributeCellView(QWidget* parent = nullptr);
    void ShowAttribute(std::string const& attribute, Node* note, int row, AttributeView* table);
    bool AttributeIsReadOnly() const;
    std::string KeyAttributeFont() const;
    std::string const& Attribute() const { return attrib_; }
    Node* GetNode() const { return node_; }

private:
    Node* node_ = nullptr;
    std::string attrib_;
};

class AttributeView : public platform::CellTable, private platform::CellTableSource {
public:
    static constexpr char const* kSelectedValue = "com.morlenby.Plenthorn.selectedValue";
    static constexpr char const* kAttributeColumn = "attribute";
    static constexpr char const* kValueColumn = "value";

    // Its value cells open `pickers` (ValuePickers: empty ones open nothing or Qt's file dialog).
    explicit AttributeView(QWidget* parent = nullptr, ValuePickers pickers = {});
    ~AttributeView() override;

    using CellTable::NumberOfRows;

    void SetHolder(AttributeViewHolder* holder);
    AttributeViewHolder* Holder() const { return holder_; }
    void SetUndoManager(platform::UndoManager* undo) { undoManager_ = undo; }
    platform::UndoManager* UndoManager() const { return undoManager_; }

    void Update();
    void UpdatePreservingSelection() { Update(); }
    void UpdateIfNeeded();
    bool NeedsUpdate();
    // After an edit: refresh, then select the next row (wrapping) and give its value cell the
    // keyboard, when the table has two rows or more.
    void UpdateAndSelectNextRow();
    void SelectRow(int row);
    std::string ChosenAttribute() const { return ChosenAttribute(SelectedRow()); }
    std::string ChosenAttribute(int row) const;
    ArgList Attributes() const;
    Node* Viewing() const;

    // The value cell of the row (made when asked and the row exists); null otherwise.
    ValueCellView* ValueCell(int row, platform::MakeIfNeeded make);
    AttributeCellView* NameCell(int row, platform::MakeIfNeeded make);

    // The contextual command: the clicked row's own value removed, so the inherited one shows.
    void UseInheritedValue();
    bool AttributeIsEditable() const;
    bool ValidateMenuItem(QAction& item) override;

private:
    int NumberOfRows(CellTable& table) override;
    std::unique_ptr<QWidget> ViewFor(CellTable& table, std::string const& column, int row) override;
    bool ShouldSelectRow(CellTable& table, int row) override;
    void SelectionDidChange(CellTable& table) override;
    void DoubleClicked();
    int ClickedOrSelectedRow() const;

    AttributeViewHolder* holder_ = nullptr;
    platform::UndoManager* undoManager_ = nullptr;
    ValuePickers pickers_;
};

}  // namespace plx
