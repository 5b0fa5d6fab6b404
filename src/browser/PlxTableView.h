#pragma once

// The attribute browser's table: a cell table that hands Return and Enter, Backspace and Delete
// to its key delegate, when it has one that takes them, before its own key handling.
//
// Main thread only.

#include "platform/qt/CellTable.h"

namespace plx {

class PlxTableView;

// Who answers the table's keys; each answers whether it takes the key.
class TableKeyDelegate {
public:
    virtual ~TableKeyDelegate() = default;
    virtual bool TableDidReceiveEnterKey(PlxTableView& /*table*/) { return false; }
    virtual bool TableDidReceiveDeleteKey(PlxTableView& /*table*/) { return false; }
};

class PlxTableView : public platform::CellTable {
public:
    explicit PlxTableView(QWidget* parent = nullptr);

    // Not owned; null: the keys are the table's.
    void SetKeyDelegate(TableKeyDelegate* delegate) { keyDelegate_ = delegate; }
    TableKeyDelegate* KeyDelegate() const { return keyDelegate_; }

    bool PerformKeyEquivalent(QKeyEvent& event) override;

private:
    TableKeyDelegate* keyDelegate_ = nullptr;
};

}  // namespace plx
