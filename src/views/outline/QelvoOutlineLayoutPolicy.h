#pragma once

// The outline's layout: one row per note of the shown container, indented by its depth, in outline
// order, the rows below a collapsed note hidden. Shown from the document's root there is no row
// for the root; any other container is row 0 with its contents below. Every row starts as wide as
// the port less 10 points on each side and as high as its text size, is then moved by its depth
// times the indent step (twice the container's text size) and measured: a title that wraps makes
// its row taller. A note marked hidden (deleted, kept for undo) is never a row; the notes after
// it are rows like any other.
//
// Main thread only, inside the host view's layout pass.

#include <functional>
#include <memory>

#include "drawing/layout/LayoutPolicy.h"

namespace plx {

class ColumnLayout;

class QelvoOutlineLayoutPolicy : public LayoutPolicy {
public:
    static constexpr double kMinimumWidth = 250.0;
    static constexpr double kMargin = 10.0;
    // The room left of the title for the triangle, icon, link widget and badge.
    static constexpr double kTitleInset = 78.0;
    static constexpr double kFirstTop = 10.0;

    QelvoOutlineLayoutPolicy();
    ~QelvoOutlineLayoutPolicy() override;

    std::unique_ptr<LayoutPolicy> Clone() const override;
    double MinimumWidth() const override { return kMinimumWidth; }
    void UseCheckbox(bool flag) override { useCheckbox_ = flag; }
    bool UsesCheckbox() const { return useCheckbox_; }
    // Keeps a copy: the drawing policy's columns are never shared.
    void WithColumnLayout(ColumnLayout* columns) override;
    void SetSpacing(int, int vertical) override { verticalSpacing_ = vertical; }
    bool HasColumns() const override;
    int ColumnCount() const override;
    void SetTextSize(double size) override { textSize_ = size; }
    double BaseTextSize() const { return textSize_; }
    void SelectAll() override;
    bool CanExpandAll() const override { return true; }
    bool CanIndent() const override { return true; }
    SRect TitleRect(LayoutInfo* info, SRect const& rect) const override;
    double Margin() const override { return kMargin; }
    double ViewMargin() const override { return 0.0; }
    int Indent() const override { return indent_; }

protected:
    void DoPrepare(Node* container) override;
    void DoLayout(Node* container) override;
    void DoFinish(Node* container) override;
    bool CanLayout(Node const* note) const override;
    SRect AdjustMargins(SRect const& box, SRect const& port) const override;
    SFont GetFont(LayoutInfo const* info) const override;

    void CalcSize(double scale, LayoutInfo* info, SRect const& port) override;
    virtual void AdjustChart(double scale, Node const* start);
    virtual double AdjustOneNote(LayoutInfo* info, double y);
    virtual SRect AdjustVisible(LayoutInfo* info, SRect const& rect);
    virtual SRect TextRect(LayoutInfo const* info, SRect const& rect) const;
    virtual void Measure(LayoutInfo* info, SRect const& rect);
    // Numbers the rows of first and its later siblings (first alone when it is the shown
    // container), deeper levels included; returns how many.
    virtual int PlaceInChart(double scale, Node const* first, int depth, FirstOnly firstOnly);
    virtual void HideInChart(Node const* first, int depth);
    virtual Node* NextInOutline(Node const* note) const;
    virtual bool TooNarrowToMeasure(SRect const& rect, double inset, LayoutInfo const* info) const;
    virtual double SingleLineHeight(LayoutInfo const* info) const;
    virtual SRect SingleLineTitleRect(LayoutInfo* info, SRect const& rect, double inset) const;
    virtual void Apply(Node const* start, std::function<void(LayoutInfo*)> const& block);

    int RowCount() const { return rows_; }

private:
    int rows_ = 0;
    int indent_ = 0;
    int verticalSpacing_ = 0;
    double textSize_ = 11.0;
    Node* container_ = nullptr;
    bool useCheckbox_ = false;
    std::unique_ptr<ColumnLayout> columns_;
};

}  // namespace plx
