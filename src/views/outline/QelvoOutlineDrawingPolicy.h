#pragma once

// The outline's painting: for each row, its icon, badge, link widget or colour swatch, checkbox,
// selection highlight, attribute columns, drop feedback and disclosure triangle, and where each of
// those parts lies in the row. Owns the outline's current columns, which the column header edits
// and the layout policy copies. The row's title is shown by its item view, not painted here.
//
// Geometry is relative to the row's rectangle R (its record's frame): the triangle at R's left
// (after the checkbox when rows have one), then icon, link widget and badge, then the title,
// which ends at the name column's right edge when there are attribute columns.
//
// Main thread only.

#include <memory>
#include <string>

#include "views/OutlineRowsDrawingPolicy.h"

namespace plx {

class ColumnLayout;

class QelvoOutlineDrawingPolicy : public OutlineRowsDrawingPolicy {
public:
    static constexpr double kWidgetSize = 16.0;
    static constexpr int kBackgroundPart = 20;
    // Drop feedback: above, below, and below as a child.
    static constexpr int kDropAbove = 15;
    static constexpr int kDropBelow = 16;
    static constexpr int kDropInside = 17;

    QelvoOutlineDrawingPolicy();
    ~QelvoOutlineDrawingPolicy() override;

    std::unique_ptr<DrawingPolicy> Clone() const override;
    void WillDraw(SRect const& rect) override;
    bool IsOutline() const override { return true; }
    void DrawNode(LayoutInfo const* info, SRect const& rect, LayoutMap& map,
                  bool expanded) const override;
    std::string BackgroundColorAttribute() const override { return "OutlineBackgroundColor"; }
    int BackgroundPart() const override { return kBackgroundPart; }
    bool IsBoolean(LayoutInfo const* info, int column) const override;
    PColor GetBackgroundColor(LayoutInfo const*) const override { return PColor::ClearColor(); }
    SRect TitleRect(LayoutInfo const* info, SRect const& rect) const override;
    SRect TitleDrawingRect(LayoutInfo const* info, SRect const& rect) const override;
    double HeightForTitle(LayoutInfo const* info, SRect const& rect) const override;
    SRect ColumnRect(LayoutInfo const* info, SRect const& rect, int column) const override;
    int TitleEditingIndent(LayoutInfo const*, SRect const&, int) const override { return 6; }
    SRect WidgetRect(LayoutInfo const* info, SRect const& rect) const override;
    SRect LinkWidgetRect(LayoutInfo const* info, SRect const& rect) const override;
    SRect BadgeRect(LayoutInfo const* info, SRect const& rect) const override;
    SRect IconRect(LayoutInfo const* info, SRect const& rect) const override;
    SRect ColumnCheckboxRect(LayoutInfo const* info, SRect const& rect, int column) const override;
    SRect CheckboxRect(LayoutInfo const* info, SRect const& rect) const override;
    ColumnLayout* Columns() const override { return columns_.get(); }
    void UseColumnLayout(std::unique_ptr<ColumnLayout> columns) override;
    int ColumnHitBy(LayoutInfo const* info, SPoint const& point) const override;
    // Places the row's cells: one per attribute column, made the first time, moved and filled
    // again every time after; a row keeps no cells beyond the columns there are.
    void AdjustColumns(LayoutInfo* info, platform::PView* view) const override;
    void MakeColumnView(LayoutInfo* info, int column, platform::PView* view) const override;
    std::string GetColumn(int column) const override;
    SRect HoverRect(LayoutInfo* info, SRect const& rect) const override;
    bool HasColumns() const override;
    int ColumnCount() const override;
    std::string ColumnAttribute(int column) const override;
    std::string ColumnString() const override;
    std::string MoveToFrontTitle() const override { return "Move To First"; }
    std::string SendToBackTitle() const override { return "Move To Last"; }

    virtual bool IsString(LayoutInfo const* info, int column) const;
    virtual bool IsSet(LayoutInfo const* info, int column) const;
    virtual bool IsList(LayoutInfo const* info, int column) const;
    virtual bool IsNumber(LayoutInfo const* info, int column) const;
    virtual bool IsDate(LayoutInfo const* info, int column) const;
    virtual bool IsInterval(LayoutInfo const* info, int column) const;
    virtual std::string ColumnFormat(int column) const;
    virtual double WidgetMargin(LayoutInfo const* info) const;

protected:
    virtual void DrawColumns(LayoutInfo const* info, SRect const& rect, bool selected) const;
    virtual void DrawColumn(LayoutInfo const* info, int column, SRect const& rect,
                            bool selected) const;
    virtual void DrawExpandWidget(LayoutInfo const* info, SRect const& rect, bool expanded,
                                  bool highlighted) const;
    virtual void DrawSeparator(LayoutInfo const* info, SRect const& rect, bool selected) const;
    virtual void DrawCheckbox(LayoutInfo const* info, SRect const& rect, bool highlighted) const;
    void HighlightRect(LayoutInfo const* info, SRect const& rect, bool active) const override;
    virtual void DoDrawCheckbox(DC* dc, SRect const& rect, bool checked, bool highlighted) const;
    virtual void DrawHighlight(LayoutInfo const* info, SRect const& rect) const;

private:
    // The widget margin of the row: 0 at the standard scale.
    double Margin(LayoutInfo const* info) const;
    bool HasType(LayoutInfo const* info, int column,
                 bool (*test)(LayoutInfo const*, std::string const&)) const;
    std::unique_ptr<ColumnLayout> columns_;
};

}  // namespace plx
