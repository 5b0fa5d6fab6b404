#pragma once

// The popover in which the user edits a container's summary table column by column: editor row
// i stands for summary column i, with its heading and its expression. Columns are inserted after
// the selected row, deleted, reordered by dragging rows, and the headings turned on and off.
// Every finished edit is written to the note at once; the undo record the opening command takes
// covers them all.
//
// The editor is built in code. Its popover is a Qt popup (platform::Popover), whose closing is
// announced application-wide; `Open` keeps the editor alive while its popover is shown.
//
// Main thread only.

#include <QAbstractTableModel>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "mapdraw/SummaryTableModel.h"
#include "platform/core/NotificationCenter.h"

class QCheckBox;
class QPushButton;
class QTableView;
class QWidget;

namespace plx {

namespace platform {
class Popover;
}

class Node;
class SummaryViewEditor;

// The editor's columns.
enum class SummaryColumn { kHeading = 0, kExpression = 1 };

// The editor's table: one row per summary column, the texts its cells show, and the row drags
// (type SummaryTableModel::kDragFlavor, the row's index in decimal) handed to the summary model.
class SummaryEditorTableModel : public QAbstractTableModel {
public:
    explicit SummaryEditorTableModel(SummaryViewEditor& editor);

    int rowCount(QModelIndex const& parent = QModelIndex()) const override;
    int columnCount(QModelIndex const& parent = QModelIndex()) const override;
    QVariant data(QModelIndex const& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    bool setData(QModelIndex const& index, QVariant const& value, int role) override;
    Qt::ItemFlags flags(QModelIndex const& index) const override;
    QStringList mimeTypes() const override;
    QMimeData* mimeData(QModelIndexList const& indexes) const override;
    bool canDropMimeData(QMimeData const* data, Qt::DropAction action, int row, int column,
                         QModelIndex const& parent) const override;
    bool dropMimeData(QMimeData const* data, Qt::DropAction action, int row, int column,
                      QModelIndex const& parent) override;
    Qt::DropActions supportedDropActions() const override { return Qt::MoveAction; }
    Qt::DropActions supportedDragActions() const override { return Qt::MoveAction; }

    // Takes the cells' texts from the summary model again.
    void Reload();
    std::string Text(int row, SummaryColumn column) const;

private:
    SummaryViewEditor& editor_;
    std::vector<std::string> headings_;
    std::vector<std::string> expressions_;
};

class SummaryViewEditor {
public:
    SummaryViewEditor();
    ~SummaryViewEditor();
    SummaryViewEditor(SummaryViewEditor const&) = delete;
    SummaryViewEditor& operator=(SummaryViewEditor const&) = delete;

    // Opens an editor for the note beside the view and keeps it while its popover is shown;
    // `closed` runs when the popover has closed. Answers the editor, or null (nothing opened)
    // for a missing note or one that cannot have a summary table.
    static SummaryViewEditor* Open(Node* note, QWidget* view, std::function<void()> closed = {});
    // The editor `Open` keeps (until its popover closes, another opens, or CloseCurrent); null
    // when none is open.
    static SummaryViewEditor* Current();
    // Closes the kept editor's popover and lets the editor go.
    static void CloseCurrent();

    // Fills the editor from the note and shows the popover beside the view's bounds inset by 32
    // (when the view is in a visible window; tests drive the editor without one). False, with
    // nothing opened, for a missing note or one that cannot have a summary table.
    bool For(Node* note, QWidget* view);

    // --- The actions of its controls. ---
    void ShowHeadings();
    void InsertColumn();
    void DeleteColumn();
    // A cell edit finished: the table's texts go to the model, which writes the note.
    void SummaryEdited();
    void SelectRow(int row);
    void EnableButtons();
    // A dragged row dropped on the table (see SummaryTableModel::acceptDrop).
    bool Dropped(std::string const& data, int row, TableDrop drop);

    // The heading cells' texts joined by "|"; an empty heading keeps its place.
    std::string Heading() const;
    // The expression cells' texts ("" for an empty one) in parentheses where needed, joined by
    // "+'|'+".
    std::string Expression() const;
    // Wraps a text of two or more characters that holds "+", "-", "|" or "&" in parentheses,
    // unless it already begins with "(" and ends with ")".
    static std::string AddNeededParens(std::string const& text);

    // A finished edit of a cell, as the user makes it.
    void EditCell(int row, SummaryColumn column, std::string const& text);
    int SelectedRow() const;

    SummaryTableModel* Model() const { return model_.get(); }
    SummaryEditorTableModel& TableModel() { return tableModel_; }
    QWidget* View() const { return view_; }
    QTableView* Table() const { return table_; }
    QCheckBox* ShowHeadingsBox() const { return showHeadings_; }
    QPushButton* InsertRowButton() const { return insertRow_; }
    QPushButton* DeleteRowButton() const { return deleteRow_; }
    platform::Popover* GetPopover() const { return popover_.get(); }

private:
    void Reload();

    std::unique_ptr<SummaryTableModel> model_;
    SummaryEditorTableModel tableModel_;
    std::unique_ptr<platform::Popover> popover_;
    std::unique_ptr<QWidget> ownedView_;
    QWidget* view_ = nullptr;  // owned by the popover once shown, else by the editor
    QTableView* table_ = nullptr;
    QCheckBox* showHeadings_ = nullptr;
    QPushButton* insertRow_ = nullptr;
    QPushButton* deleteRow_ = nullptr;
    platform::Observation headerEdited_;
};

}  // namespace plx
