#include "views/treemap/TreemapPartition.h"

#include <cmath>

#include "drawing/layout/LayoutHolder.h"
#include "drawing/layout/LayoutInfo.h"
#include "views/treemap/TreemapSurveyor.h"

namespace plx {

namespace {

// The share of a whole; 0 where the whole is 0 (a strip of notes that all weigh 0) or where the
// division gives nothing finite.
double Share(double part, double whole) {
    if (whole == 0) return 0.0;
    double const share = part / whole;
    return std::isfinite(share) ? share : 0.0;
}

}  // namespace

TreemapPartition::TreemapPartition(LayoutHolder& holder) : holder_(holder) {}
TreemapPartition::~TreemapPartition() = default;

NodeVector TreemapPartition::Kids(LayoutInfo const* info) {
    return TreemapSurveyor::Kids(info ? info->GetNode() : nullptr);
}

void TreemapPartition::RecordFrame(Node* note, SRect const& rect) {
    LayoutInfo* info = holder_.InfoFor(note);
    if (!info || !info->IsValid()) return;
    info->SetFrame(rect);
    info->SetInUse(true);
    NodeVector const kids = Kids(info);
    if (kids.empty()) return;
    if (!(rect.Width() > kNarrowest) || !(rect.Height() > kLowest)) return;
    SRect inner = rect;
    inner.Inset(indent_, indent_);
    inner.SetTop(inner.Top() + kTitleHeight);
    TreemapPartition children(holder_);
    children.SetView(view_);
    children.SetIndent(indent_);
    children.SetWeighing(weighing_);
    children.Partition(kids, inner);
}

void TreemapPartition::Partition(NodeVector const& list, SRect const& rect) {
    if (list.empty()) return;
    list_ = list;
    weights_.clear();
    weights_.reserve(list_.size());
    for (Node const* note : list_) weights_.push_back(WeightOf(note));
    Allocate(0, list_.size(), rect);
}

void TreemapPartition::Allocate(std::size_t begin, std::size_t end, SRect const& rect) {
    if (begin >= end) return;
    Split split;
    split.begin = begin;
    split.end = end;
    split.pivot = begin + std::size_t(IndexOfPivot(int(end - begin)));
    split.right = end;
    bool weighs = false;
    for (std::size_t i = begin; i < end && !weighs; ++i) weighs = weights_[i] != 0;
    if (!weighs) {
        // Deliberately no share of the area at all, not 0 / 0: nothing in the strip weighs
        // anything, so every note in it gets an empty rectangle at the strip's origin.
        SRect const none(rect.Left(), rect.Top(), rect.Left(), rect.Top());
        for (std::size_t i = begin; i < end; ++i)
            if (i != split.pivot) RecordFrame(list_[i], none);
        RecordFrame(list_[split.pivot], none);
        return;
    }
    if (end - begin == 1) {
        RecordFrame(list_[split.pivot], rect);
        return;
    }
    // The left strip never changes: its weight is added once. The sums start after the pivot, so
    // that the centre strip's weight is the very sum the plain form adds, and only the right
    // strip's (a part of the total, never a share) is a difference.
    useSums_ = false;
    leftWeight_ = SumOf(split.begin, split.pivot);
    sumsBegin_ = split.pivot + 1;
    sums_.assign(1, 0.0);
    for (std::size_t i = sumsBegin_; i < end; ++i) sums_.push_back(sums_.back() + weights_[i]);
    useSums_ = weighing_ == Weighing::kRunningSums && std::isfinite(sums_.back());
    TrialAllocation(split, rect);
    // One note at a time from the end of the pivot's strip into the right strip, while the
    // pivot's shape improves.
    while (split.right - split.pivot - 1 >= 2) {
        double const before = AspectRatioOfPivot(split);
        --split.right;
        TrialAllocation(split, rect);
        double const after = AspectRatioOfPivot(split);
        if (after > before) {
            ++split.right;
            TrialAllocation(split, rect);
            break;
        }
    }
    RecordFrame(list_[split.pivot], split.pivotRect);
    Allocate(split.begin, split.pivot, split.leftRect);
    Allocate(split.pivot + 1, split.right, split.centreRect);
    Allocate(split.right, split.end, split.rightRect);
}

double TreemapPartition::AspectRatioOfPivot(Split const& split) {
    if (split.pivotRect.Width() == 0) return 0.0;
    double const off = split.pivotRect.Height() / split.pivotRect.Width() - 0.6;
    return off * off;
}

double TreemapPartition::WeightOf(Node const* note) const {
    double const weight = holder_.InfoFor(note)->TreemapWeight();
    return std::isfinite(weight) && weight > 0 ? weight : 0.0;
}

double TreemapPartition::SumOf(std::size_t from, std::size_t to) const {
    if (useSums_ && from >= sumsBegin_) return sums_[to - sumsBegin_] - sums_[from - sumsBegin_];
    double sum = 0;
    for (std::size_t i = from; i < to; ++i) sum += weights_[i];
    return sum;
}

TreemapPartition::Shares TreemapPartition::SharesOf(Split const& split) const {
    double const L = LeftWeight(split);
    double const C = CenterWeight(split);
    double const R = RightWeight(split);
    Shares shares;
    shares.total = L + C + R;
    if (shares.total == 0) shares.total = 1.0;
    shares.left = Share(L, shares.total);
    shares.centre = Share(C, shares.total);
    return shares;
}

void TreemapPartition::TrialAllocation(Split& split, SRect const& rect) const {
    if (TwoNodes(split, rect) || ThreeNodes(split, rect)) return;
    auto const [total, l, c] = SharesOf(split);
    split.leftRect = split.centreRect = split.rightRect = rect;
    bool const horizontal = rect.IsHorizontal();
    if (horizontal) {
        split.leftRect.SetWidth(rect.Width() * l);
        split.centreRect.SetLeft(split.leftRect.Right());
        split.centreRect.SetWidth(rect.Width() * c);
        split.rightRect.SetLeft(split.centreRect.Right());
    } else {
        split.leftRect.SetHeight(rect.Height() * l);
        split.centreRect.SetTop(split.leftRect.Bottom());
        split.centreRect.SetHeight(rect.Height() * c);
        split.rightRect.SetTop(split.centreRect.Bottom());
    }
    split.pivotRect = split.centreRect;
    // The pivot's part of its strip; deliberately 0, not 0 / 0, when the whole strip weighs 0.
    double const p = Share(Share(weights_[split.pivot], total), c);
    if (horizontal) {
        split.pivotRect.SetHeight(rect.Height() * p);
        split.centreRect.SetTop(split.pivotRect.Bottom());
    } else {
        split.pivotRect.SetWidth(rect.Width() * p);
        split.centreRect.SetLeft(split.pivotRect.Right());
    }
}

bool TreemapPartition::TwoNodes(Split& split, SRect const& rect) const {
    if (split.pivot != split.begin || split.right != split.end || split.end - split.pivot != 2)
        return false;
    double const C = CenterWeight(split);
    if (C == 0) return false;
    double const p = Share(weights_[split.pivot], C);
    split.centreRect = split.pivotRect = rect;
    if (rect.IsHorizontal()) {
        split.pivotRect.SetWidth(rect.Width() * p);
        split.centreRect.SetLeft(split.pivotRect.Right());
    } else {
        split.pivotRect.SetHeight(rect.Height() * p);
        split.centreRect.SetTop(split.pivotRect.Bottom());
    }
    return true;
}

bool TreemapPartition::ThreeNodes(Split& split, SRect const& rect) const {
    if (split.pivot - split.begin != 1 || split.right != split.end ||
        split.end - split.pivot != 2)
        return false;
    // The note after the pivot takes the right strip: the pivot's strip is the pivot alone.
    split.right = split.pivot + 1;
    auto const [total, l, c] = SharesOf(split);
    split.leftRect = split.pivotRect = split.rightRect = rect;
    if (rect.Height() >= rect.Width() / 1.6) {
        split.leftRect.SetHeight(rect.Height() * l);
        split.pivotRect.SetTop(split.leftRect.Bottom());
        split.pivotRect.SetHeight(rect.Height() * c);
        split.rightRect.SetTop(split.pivotRect.Bottom());
    } else {
        split.leftRect.SetWidth(rect.Width() * l);
        split.pivotRect.SetLeft(split.leftRect.Right());
        split.pivotRect.SetWidth(rect.Width() * c);
        split.rightRect.SetLeft(split.pivotRect.Right());
    }
    return true;
}

}  // namespace plx
