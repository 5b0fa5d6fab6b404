#pragma once

// The view behind a row of the attribute browser's table: fills a selected row with its colour,
// a pale grey-blue, and shows a drop onto the row as a lozenge of that colour.
// PlxFindTableRowView is the grey variant the find window's results use.
//
// Main thread only.

#include <memory>

#include "graphics/PColor.h"
#include "platform/qt/CellTable.h"

namespace plx {

class PlxTableRowView : public platform::TableRowView {
public:
    // The identifier the browser's table keeps its row views under.
    static constexpr char const* kIdentifier = "BrowserRow";

    explicit PlxTableRowView(QWidget* parent = nullptr);
    virtual PColor Color() const;

    // A row view of the kind that the table keeps under the kind's identifier, or a new one given
    // that identifier.
    template <class Kind>
    static std::unique_ptr<platform::TableRowView> Reused(platform::CellTable& table) {
        if (std::unique_ptr<QWidget> kept = table.MakeView(Kind::kIdentifier)) {
            if (auto* row = dynamic_cast<Kind*>(kept.get())) {
                kept.release();
                return std::unique_ptr<platform::TableRowView>(row);
            }
        }
        auto made = std::make_unique<Kind>();
        platform::CellTable::SetIdentifier(*made, Kind::kIdentifier);
        return made;
    }

protected:
    void DrawSelection(QPainter& painter, QRectF const& rect) override;
    void DrawDropTarget(QPainter& painter, QRectF const& rect) override;
};

class PlxFindTableRowView : public PlxTableRowView {
public:
    // The identifier the find window's results keep their row views under.
    static constexpr char const* kIdentifier = "FindRow";

    using PlxTableRowView::PlxTableRowView;
    PColor Color() const override;
};

}  // namespace plx
