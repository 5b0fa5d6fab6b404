#pragma once

// The attribute browser's rows for its table: their number (the model regroups first when it is
// marked for sorting), and rows dragged within the table. A note row is dragged as its row
// number ("%ld") under the browser's drag type; a drop gives the dragged note the grouping value
// of the note it lands on or beside, as one undo step "Move". Only drags that started in this
// table are accepted, and a dragged row number the table does not have is refused.
//
// Made and owned by the browser's controller, which it refers to weakly. Main thread only.

#include <memory>
#include <string>

#include "platform/qt/CellTable.h"

#include "foundation/WhileAlive.h"

namespace plx {

class PlxAttributeBrowserController;
class PlxAttributeBrowserModel;

class PlxAttributeBrowserDataSource : public platform::CellTableDataSource {
public:
    explicit PlxAttributeBrowserDataSource(PlxAttributeBrowserController* controller);

    PlxAttributeBrowserController* Controller() const;
    PlxAttributeBrowserModel* Model() const;
    platform::CellTable* Table() const;
    std::string DragFlavor() const;

    int NumberOfRows(platform::CellTable& table) override;
    std::unique_ptr<QMimeData> PasteboardWriterForRow(platform::CellTable& table, int row) override;
    bool ValidateRowDrop(platform::CellTable& table, platform::TableDrop const& drop) override;
    bool AcceptRowDrop(platform::CellTable& table, platform::TableDrop const& drop) override;

private:
    WhileAlive<PlxAttributeBrowserController> controller_;
};

}  // namespace plx
