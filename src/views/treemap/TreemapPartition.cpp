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
    children.Partition(kids, inner);
}

void TreemapPartition::Partition(NodeVector const& list, SRect const& rect) {
    if (list.empty()) return;
    TreemapPartition split(holder_);
    split.SetView(view_);
    split.InitialPartition(list);
    split.AllocateRegions(rect);
}

void TreemapPartition::InitialPartition(NodeVector const& list) {
    left_.clear();
    centre_.clear();
    right_.clear();
    pivot_ = nullptr;
    if (list.empty()) return;
    std::size_t const at = std::size_t(IndexOfPivot(int(list.size())));
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (i < at)
            left_.push_back(list[i]);
        else if (i == at)
            pivot_ = list[i];
        else
            centre_.push_back(list[i]);
    }
}

void TreemapPartition::AllocateRegions(SRect const& rect) {
    if (!pivot_) return;
    if (LeftWeight() + CenterWeight() + RightWeight() == 0) {
        // Deliberately no share of the area at all, not 0 / 0: nothing in the strip weighs
        // anything, so every note in it gets an empty rectangle at the strip's origin.
        SRect const none(rect.Left(), rect.Top(), rect.Left(), rect.Top());
        for (NodeVector const* list : {&left_, &centre_, &right_})
            for (Node* note : *list) RecordFrame(note, none);
        RecordFrame(pivot_, none);
        return;
    }
    if (left_.empty() && centre_.empty() && right_.empty()) {
        RecordFrame(pivot_, rect);
        return;
    }
    TrialAllocation(rect);
    while (MoveNodeToRight()) {
        double const before = AspectRatioOfPivot();
        TrialAllocation(rect);
        double const after = AspectRatioOfPivot();
        if (after > before) {
            MoveNodeToLeft();
            TrialAllocation(rect);
            break;
        }
    }
    RecordFrame(pivot_, pivotRect_);
    Partition(left_, leftRect_);
    Partition(centre_, centreRect_);
    Partition(right_, rightRect_);
}

bool TreemapPartition::MoveNodeToRight() {
    if (centre_.size() < 2) return false;
    right_.insert(right_.begin(), centre_.back());
    centre_.pop_back();
    return true;
}

bool TreemapPartition::MoveNodeToLeft() {
    if (right_.empty()) return false;
    centre_.push_back(right_.front());
    right_.erase(right_.begin());
    return true;
}

double TreemapPartition::AspectRatioOfPivot() const {
    if (pivotRect_.Width() == 0) return 0.0;
    double const off = pivotRect_.Height() / pivotRect_.Width() - 0.6;
    return off * off;
}

double TreemapPartition::WeightOf(Node const* note) const {
    double const weight = holder_.InfoFor(note)->TreemapWeight();
    return std::isfinite(weight) && weight > 0 ? weight : 0.0;
}

double TreemapPartition::SumOf(NodeVector const& list) const {
    double sum = 0;
    for (Node const* note : list) sum += WeightOf(note);
    return sum;
}

double TreemapPartition::LeftWeight() const { return SumOf(left_); }
double TreemapPartition::CenterWeight() const {
    return (pivot_ ? WeightOf(pivot_) : 0.0) + SumOf(centre_);
}
double TreemapPartition::RightWeight() const { return SumOf(right_); }

TreemapPartition::Shares TreemapPartition::ListShares() const {
    double const L = LeftWeight();
    double const C = CenterWeight();
    double const R = RightWeight();
    Shares shares;
    shares.total = L + C + R;
    if (shares.total == 0) shares.total = 1.0;
    shares.left = Share(L, shares.total);
    shares.centre = Share(C, shares.total);
    return shares;
}

void TreemapPartition::TrialAllocation(SRect const& rect) {
    if (TwoNodes(rect) || ThreeNodes(rect)) return;
    auto const [total, l, c] = ListShares();
    leftRect_ = centreRect_ = rightRect_ = rect;
    bool const horizontal = rect.IsHorizontal();
    if (horizontal) {
        leftRect_.SetWidth(rect.Width() * l);
        centreRect_.SetLeft(leftRect_.Right());
        centreRect_.SetWidth(rect.Width() * c);
        rightRect_.SetLeft(centreRect_.Right());
    } else {
        leftRect_.SetHeight(rect.Height() * l);
        centreRect_.SetTop(leftRect_.Bottom());
        centreRect_.SetHeight(rect.Height() * c);
        rightRect_.SetTop(centreRect_.Bottom());
    }
    pivotRect_ = centreRect_;
    // The pivot's part of its strip; deliberately 0, not 0 / 0, when the whole strip weighs 0.
    double const p = Share(Share(pivot_ ? WeightOf(pivot_) : 0.0, total), c);
    if (horizontal) {
        pivotRect_.SetHeight(rect.Height() * p);
        centreRect_.SetTop(pivotRect_.Bottom());
    } else {
        pivotRect_.SetWidth(rect.Width() * p);
        centreRect_.SetLeft(pivotRect_.Right());
    }
}

bool TreemapPartition::TwoNodes(SRect const& rect) {
    if (!pivot_ || !left_.empty() || !right_.empty() || centre_.size() != 1) return false;
    double const C = CenterWeight();
    if (C == 0) return false;
    double const p = Share(WeightOf(pivot_), C);
    centreRect_ = pivotRect_ = rect;
    if (rect.IsHorizontal()) {
        pivotRect_.SetWidth(rect.Width() * p);
        centreRect_.SetLeft(pivotRect_.Right());
    } else {
        pivotRect_.SetHeight(rect.Height() * p);
        centreRect_.SetTop(pivotRect_.Bottom());
    }
    return true;
}

bool TreemapPartition::ThreeNodes(SRect const& rect) {
    if (!pivot_ || left_.size() != 1 || !right_.empty() || centre_.size() != 1) return false;
    right_.swap(centre_);
    auto const [total, l, c] = ListShares();
    leftRect_ = pivotRect_ = rightRect_ = rect;
    if (rect.Height() >= rect.Width() / 1.6) {
        leftRect_.SetHeight(rect.Height() * l);
        pivotRect_.SetTop(leftRect_.Bottom());
        pivotRect_.SetHeight(rect.Height() * c);
        rightRect_.SetTop(pivotRect_.Bottom());
    } else {
        leftRect_.SetWidth(rect.Width() * l);
        pivotRect_.SetLeft(leftRect_.Right());
        pivotRect_.SetWidth(rect.Width() * c);
        rightRect_.SetLeft(pivotRect_.Right());
    }
    return true;
}

}  // namespace plx
