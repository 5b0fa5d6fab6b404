#pragma once

// Makes the view of one cell of the attribute browser's table for one request of the table: a
// cell the table keeps under "Browser" when it has one, else a new one; either way with a fresh
// policy, chosen for the row and column, that fills it from the browser's model. The table asks
// only for the rows it shows, so cells are made for visible rows alone.
//
// Lives for one request; it borrows the table, the model and the link tracking, and hands the
// finished cell to the caller, its policy no longer pointing back at the maker.
//
// Main thread only.

#include <memory>
#include <string>

#include "drawing/layout/IconPolicy.h"

namespace plx {

class ILinkTracking;
class PlxAttributeBrowserCellView;
class PlxAttributeBrowserModel;

namespace platform {
class CellTable;
class NotificationCenter;
}  // namespace platform

class PlxCellViewMaker {
public:
    // An empty column is a group row's cell, which spans the table. New cells draw their icons
    // with `icons` (null or empty: none).
    PlxCellViewMaker(platform::CellTable& table, std::string column, long row,
                     PlxAttributeBrowserModel* model, ILinkTracking* tracking = nullptr,
                     IconPolicyMaker const* icons = nullptr);
    ~PlxCellViewMaker();
    PlxCellViewMaker(PlxCellViewMaker const&) = delete;
    PlxCellViewMaker& operator=(PlxCellViewMaker const&) = delete;

    // The filled cell; the caller owns it.
    std::unique_ptr<PlxAttributeBrowserCellView> RecycleOrMakeView();

    bool IsFirstColumn() const;
    // The column's identifier; empty for a group row.
    std::string const& Identifier() const { return column_; }
    // The column's width (0 for a group row) and the table's row height.
    double Width() const;
    double Height() const;
    long Row() const { return row_; }
    platform::CellTable& TableView() const { return table_; }
    PlxAttributeBrowserModel* Model() const { return model_; }
    ILinkTracking* Tracking() const { return tracking_; }
    // Where new cells post their edits (the default centre when null).
    void SetNotificationCenter(platform::NotificationCenter* center) { center_ = center; }

private:
    long row_;
    std::string column_;
    platform::CellTable& table_;
    PlxAttributeBrowserModel* model_;
    ILinkTracking* tracking_;
    IconPolicyMaker const* icons_;
    platform::NotificationCenter* center_ = nullptr;
};

}  // namespace plx
