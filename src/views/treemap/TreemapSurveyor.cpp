/*
 * Turns the weight expression into treemap weights by a depth-first walk. Measure and
 * NormalizeChildren call each other: a container's kids are measured and summed first, and only
 * then divided into shares. The raw measures pass between the two steps in the holder's records.
 * The expression has to be set before Measure runs, or each note counts as 1.
 */
#include "views/treemap/TreemapSurveyor.h"

#include <algorithm>
#include <cmath>

#include "action/AAValue.h"
#include "action/Action.h"
#include "action/MatchList.h"
#include "action/TrustGate.h"
#include "drawing/layout/LayoutHolder.h"
#include "drawing/layout/LayoutInfo.h"
#include "model/NodeFacade.h"

namespace plx {

TreemapSurveyor::TreemapSurveyor(LayoutHolder& holder) : holder_(holder) {}
TreemapSurveyor::~TreemapSurveyor() = default;

void TreemapSurveyor::SetWeightExpression(std::string const& text) {
    text_ = text;
    expression_.reset();
    if (!text.empty()) expression_ = Action::Parse(text, false);
}

NodeVector TreemapSurveyor::Kids(Node const* note) {
    NodeVector kids;
    if (!note) return kids;
    for (Node* kid = NodeFacade(note).Son(); kid; kid = NodeFacade(kid).Brother()) {
        NodeFacade const facade(kid);
        if (facade.IsAdornment() || facade.IsHidden()) continue;
        kids.push_back(kid);
    }
    return kids;
}

double TreemapSurveyor::WeightForNode(LayoutInfo const* info) {
    if (!expression_) return 1.0;
    if (!info || !info->GetNode()) return 0.0;
    TrustGate::StWithoutQuestions weighing;
    MatchList context;
    double const value = expression_->GetDouble(info->GetNode(), context);
    // Infinity weighs 0 rather than the cap, because this test comes before the min; 2e15 becomes
    // 1e15.
    if (!std::isfinite(value) || !(value > 0)) return 0.0;
    return std::min(value, kMostWeight);
}

double TreemapSurveyor::Measure(LayoutInfo* info) {
    if (!info || !info->IsValid()) return 0.0;
    NodeVector const kids = Kids(info->GetNode());
    if (kids.empty()) {
        double const measure = WeightForNode(info);
        info->Treemap().rawWeight = measure;
        return measure;
    }
    double const sum = NormalizeChildren(kids);
    double const measure = sum + WeightForNode(info);
    info->Treemap().rawWeight = measure;
    // Lasts only where Measure was called directly; for a container further down, the parent's
    // NormalizeChildren overwrites it with a share.
    info->TreemapWeight(1.0);
    return measure;
}

double TreemapSurveyor::NormalizeChildren(NodeVector const& kids) {
    double sum = 0;
    for (Node* kid : kids) sum += Measure(holder_.InfoFor(kid));
    // Kids measuring 1 and 3 have the sum 4 and get 0.25 and 0.75. A zero sum divides by 1, which
    // gives 0 instead of NaN.
    double const divisor = sum == 0 ? 1.0 : sum;
    for (Node* kid : kids) {
        LayoutInfo* info = holder_.InfoFor(kid);
        if (!info->IsValid()) continue;
        info->TreemapWeight(info->Treemap().rawWeight / divisor);
    }
    return sum;
}

}  // namespace plx
