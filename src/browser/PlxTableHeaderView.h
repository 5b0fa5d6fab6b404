#pragma once

// The attribute browser's column header: columns move (the table's source keeps the first in
// place), and clicks reach its delegate: a right click, or a click with Control held, asks for
// the column picker; every other click, once the header's own handling (selecting, dragging or
// resizing a column) is over, reports that the columns may have changed.
//
// Main thread only.

#include <QHeaderView>
#include <QTableView>

namespace plx {

class PlxTableHeaderView;

// Who hears the header's clicks; not owned.
class TableHeaderDelegate {
public:
    virtual ~TableHeaderDelegate() = default;
    virtual void ChangedColumn(PlxTableHeaderView& /*header*/) {}
    virtual void RightClick(PlxTableHeaderView& /*header*/) {}
};

class PlxTableHeaderView : public QHeaderView {
public:
    explicit PlxTableHeaderView(QWidget* parent = nullptr);

    QTableView* Table() const { return table_; }
    void SetTable(QTableView* table) { table_ = table; }
    TableHeaderDelegate* Delegate() const { return delegate_; }
    void SetDelegate(TableHeaderDelegate* delegate) { delegate_ = delegate; }
    long Column() const { return column_; }
    void SetColumn(long column) { column_ = column; }

    void Action();
    // The column (logical index) whose span holds the point (header coordinates), walking the
    // columns as shown from the left; -1 for none. Kept in Column().
    long LocateColumn(QPoint const& point);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QTableView* table_ = nullptr;
    TableHeaderDelegate* delegate_ = nullptr;
    long column_ = -1;
    // The press was a right click: its release reports nothing.
    bool rightPress_ = false;
};

}  // namespace plx
