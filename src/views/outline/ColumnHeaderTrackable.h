#pragma once

// Follows one press on one kind of part of the outline's column header: a column's divider (the
// press resizes the column) or a column's title (the press drags the column onto others). Idle
// (Which -1) until a press lands in one of its parts; the header stops it on the release.
//
// Main thread only.

#include <QPointF>
#include <QPointer>
#include <QRectF>

namespace plx {

class ColumnHeaderView;

class ColumnHeaderTrackable {
public:
    explicit ColumnHeaderTrackable(ColumnHeaderView* header);
    virtual ~ColumnHeaderTrackable() = default;
    ColumnHeaderTrackable(ColumnHeaderTrackable const&) = delete;
    ColumnHeaderTrackable& operator=(ColumnHeaderTrackable const&) = delete;

    bool IsTracking() const { return which_ != -1; }
    // The first column from 0 to the header's column count whose part holds the point; -1 when
    // none does.
    int Click(QPointF const& point);
    // Takes a press at a point of the header: tracks the column whose part it lands in.
    void MouseDown(QPointF const& point);
    void DontTrack();
    void Track(int which) { which_ = which; }
    QRectF ColumnRect() const;
    // The rectangle of column i's part.
    virtual QRectF GetRect(int /*which*/) const { return {}; }
    // A drag to a point of the header.
    virtual void MoveTo(QPointF const& /*point*/) {}

    int Which() const { return which_; }
    bool Inside() const { return inside_; }
    bool HasMoved() const { return hasMoved_; }
    void SetHasMoved(bool moved) { hasMoved_ = moved; }

protected:
    ColumnHeaderView* View() const { return view_.data(); }

    int which_ = -1;
    bool inside_ = false;
    bool hasMoved_ = false;

private:
    QPointer<ColumnHeaderView> view_;
};

// Resizes a column: its right edge follows the pointer, within the minimum widths.
class ColumnHeaderDivider : public ColumnHeaderTrackable {
public:
    using ColumnHeaderTrackable::ColumnHeaderTrackable;
    QRectF GetRect(int which) const override;
    void MoveTo(QPointF const& point) override;
};

// Drags a column's title: the column exchanges places with each column the pointer enters. The
// name column neither moves nor takes a column before it.
class ColumnHeaderBody : public ColumnHeaderTrackable {
public:
    using ColumnHeaderTrackable::ColumnHeaderTrackable;
    QRectF GetRect(int which) const override;
    void MoveTo(QPointF const& point) override;
};

}  // namespace plx
