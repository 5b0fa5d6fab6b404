#pragma once

// The chart's layout: the shown container's notes as a tree growing to the right. Every note is a
// box one column wide; the boxes of one outline level stand in one column, each column one box
// width and a gap right of the one before. Walking the tree in outline order, each shown note
// takes the next band of height below the previous one, so a note's children start right below it,
// one column further right, and a later sibling starts below the whole subtree of its elder one.
// A container's children are shown only while it is expanded. Shown from the document's root, the
// root has no box and the top-level notes stand side by side in the first column.
//
// Separators and adornments get no boxes; a note marked hidden (deleted, kept for undo) is neither
// laid out nor shown, and neither is anything inside it.
//
// Main thread only, inside the host view's layout pass.

#include <memory>

#include "drawing/layout/LayoutPolicy.h"

namespace plx {

class ChartLayoutPolicy : public LayoutPolicy {
public:
    static constexpr double kColumnWidth = 220.0;
    static constexpr int kColumnGap = 10;
    // The left edge of the first column and the top of the first box.
    static constexpr double kLeft = 10.0;
    static constexpr double kFirstTop = 10.0;
    // Room kept right of a title for the widgets.
    static constexpr double kWidgetRoom = 45.0;

    ChartLayoutPolicy();
    ~ChartLayoutPolicy() override;

    std::unique_ptr<LayoutPolicy> Clone() const override;
    // Only the vertical spacing counts: the columns keep their own gap.
    void SetSpacing(int, int vertical) override { rowGap_ = vertical; }
    void SetTextSize(double size) override { textSize_ = size; }
    double BaseTextSize() const { return textSize_; }
    int RowGap() const { return rowGap_; }
    int ColumnGap() const { return columnGap_; }
    double ColumnWidth() const { return columnWidth_; }
    void SelectAll() override;
    bool CanExpandAll() const override { return true; }
    bool CanIndent() const override { return true; }
    SRect TitleRect(LayoutInfo* info, SRect const& rect) const override;
    double Margin() const override { return 5.0; }
    double ViewMargin() const override { return 0.0; }

    // Forget the measured titles, so the next pass measures them again.
    virtual void ChangedSize(LayoutInfo* info);
    virtual void ChangedSize(LayoutMap& map);
    // Every listed note and its children (adornments left out) take their frame's height as
    // their title's.
    virtual void Install(NodeVector const& notes);

protected:
    void DoPrepare(Node* parent) override;
    void DoLayout(Node* parent) override;
    void DoFinish(Node* parent) override;
    bool CanLayout(Node const* note) const override;
    SRect AdjustMargins(SRect const& box, SRect const& port) const override;
    SFont GetFont(LayoutInfo const* info) const override;
    // A title that fits on one line: its width is recorded for the leader drawn after it.
    bool NeedToRecordTextWidth(double height, double lineHeight) const override;

    // The scale arguments are passed along and change nothing.
    void CalcSize(double scale, LayoutInfo* info, SRect const& bounds) override;
    virtual void AdjustChart(double scale, Node const* start);
    virtual void AdjustHidden(LayoutInfo*) {}
    virtual SRect AdjustVisible(LayoutInfo* info, SRect const& rect);
    virtual SRect TextRect(LayoutInfo const*, SRect const& rect) const { return rect; }
    virtual void Measure(LayoutInfo* info, SRect const& rect);
    // Places first and its later siblings (first alone when it is the shown container) at the
    // level, and their open subtrees one level deeper.
    virtual void PlaceInChart(double scale, Node const* first, int level, FirstOnly firstOnly);
    virtual void HideInChart(double scale, Node const* first, int level);

private:
    // The smallest box height before measuring, whatever the text size.
    static constexpr double kSmallestBoxText = 8.0;
    // A box is this much taller than its text size before its title is measured.
    static constexpr double kBoxExtra = 2.0;
    static constexpr double kUnitsPerStandardScale = 32.0;
    // The view's content keeps this much room around the boxes.
    static constexpr double kContentMargin = 10.0;
    // Taken from the visible height and width when the content is smaller, so no scroll bar shows.
    static constexpr double kVisibleHeightSlack = 21.0;
    static constexpr double kVisibleWidthSlack = 1.0;
    // Added below content taller than the visible area.
    static constexpr double kBottomRoom = 20.0;

    // The record of the note's nearest elder sibling that is shown, or none.
    LayoutInfo* ShownElderSibling(Node const* note) const;
    double CandidateTop(LayoutInfo const* info, double saved) const;

    int row_ = 0;
    double columnWidth_ = kColumnWidth;
    int columnGap_ = kColumnGap;
    int rowGap_ = 0;
    double textSize_ = 11.0;
    double preferredColumnWidth_ = kColumnWidth;
    Node* root_ = nullptr;
};

}  // namespace plx
