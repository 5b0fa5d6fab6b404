#pragma once

// The treemap's layout: the shown container fills the visible part of the view (scaled with the
// zoom factor) and every note below it gets a rectangle whose area follows its weight, each
// container's children nested inside it below a title strip, down the whole tree
// (TreemapSurveyor weighs, TreemapPartition places). Every level is always shown: expanding and
// collapsing change nothing. Notes marked hidden (deleted, kept for undo) and adornments are
// neither weighed nor placed. There are no item views: the drawing policy paints the whole
// treemap, and clicks find their note through NodeHitBy.
//
// Main thread only, inside the host view's layout pass and hit tests.

#include <memory>
#include <string>

#include "drawing/layout/LayoutPolicy.h"

namespace plx {

class TreemapLayoutPolicy : public LayoutPolicy {
public:
    static constexpr double kTitleHeight = 12.0;
    static constexpr double kIndent = 4.0;

    TreemapLayoutPolicy();
    ~TreemapLayoutPolicy() override;

    // Only the weight expression goes across.
    std::unique_ptr<LayoutPolicy> Clone() const override;
    void SelectAll() override;
    void Expand(PlxMapItemHolder*, LayoutHolder*, NodeVector const&) override {}
    void Collapse(PlxMapItemHolder*, LayoutHolder*, NodeVector const&) override {}
    void ToggleExpand(PlxMapItemHolder*, LayoutHolder*, NodeVector const&) override {}
    void ExpandAll(PlxMapItemHolder*, LayoutHolder*, Node*) override {}
    void CollapseAll(PlxMapItemHolder*, LayoutHolder*, Node*) override {}
    // The innermost note under the point among the note and its descendants, or null.
    Node* NodeHitBy(Node const* note, SPoint const& point) const override;
    std::string WeightExpression() const override { return weightExpression_; }
    void SetWeightExpression(std::string const& text) override { weightExpression_ = text; }
    double TreemapIndent() const override { return kIndent; }
    double TitleHeight() const { return kTitleHeight; }

    // Records the rectangle as the record's frame and nothing more.
    virtual void StandardLayout(LayoutInfo* info, SRect const& rect);
    // The note's record, made when it has none; logged and answered as it is when that fails.
    virtual LayoutInfo* InitializeLayout(Node* note);

protected:
    void DoPrepare(Node* parent) override;
    void DoLayout(Node* parent) override;
    void DoFinish(Node*) override {}
    void UpdateBounds() const override;
    SRect AdjustMargins(SRect const& box, SRect const& port) const override;

private:
    // The rectangle the treemap fills: the visible part, scaled with the zoom factor.
    SRect TreemapRect() const;

    std::string weightExpression_;
};

}  // namespace plx
