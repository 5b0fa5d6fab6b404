/*
 * Works in two steps, DoPrepare then DoLayout, that meet in the note records. The first makes
 * missing records, sets their weights to 0 and has the surveyor measure them; the second clears
 * the in-use marks and lets the partition hand out frames, marking again each note it places.
 * NodeHitBy later reads those frames and marks, so it answers for the last layout. Both steps take
 * the treemap's rectangle from TreemapRect, so the view's frame and the root note's frame are
 * worked out alike.
 */
#include "views/treemap/TreemapLayoutPolicy.h"

#include "action/TrustGate.h"
#include "drawing/layout/LayoutHolder.h"
#include "drawing/layout/LayoutInfo.h"
#include "drawing/layout/LayoutMap.h"
#include "drawing/layout/PlxMapItemHolder.h"
#include "model/NodeFacade.h"
#include "model/NodeVector.h"
#include "platform/core/Log.h"
#include "views/treemap/TreemapPartition.h"
#include "views/treemap/TreemapSurveyor.h"

namespace plx {

namespace {

constexpr double kStandardScale = 32.0;

}  // namespace

TreemapLayoutPolicy::TreemapLayoutPolicy() = default;
TreemapLayoutPolicy::~TreemapLayoutPolicy() = default;

std::unique_ptr<LayoutPolicy> TreemapLayoutPolicy::Clone() const {
    auto copy = std::make_unique<TreemapLayoutPolicy>();
    copy->weightExpression_ = weightExpression_;
    return copy;
}

SRect TreemapLayoutPolicy::AdjustMargins(SRect const&, SRect const& port) const {
    // At scale 48 the factor is 1.5, and a port from (100, 0) to (900, 600) becomes (150, 0) to
    // (1350, 900): the origin scales along with the size.
    double const factor = Scale() / kStandardScale;
    return SRect(port.Left() * factor, port.Top() * factor, port.Right() * factor,
                 port.Bottom() * factor);
}

SRect TreemapLayoutPolicy::TreemapRect() const {
    PlxMapItemHolder* view = GetView();
    if (!view) return SRect();
    return AdjustMargins(SRect(), view->PortRect());
}

void TreemapLayoutPolicy::UpdateBounds() const {
    PlxMapItemHolder* view = GetView();
    if (!view) return;
    view->SetFrameWithOffset(TreemapRect(), SPoint(0, 0));
}

LayoutInfo* TreemapLayoutPolicy::InitializeLayout(Node* note) {
    LayoutInfo* info = GetHolder()->InfoFor(note, CanCreate::kYes);
    if (!info || !info->IsValid()) {
        platform::Log::Write("can't create a LayoutInfo");
        return info;
    }
    info->SetExpanded(true);
    info->PreviouslyVisible(false);
    info->SetVisible(CanLayout(note));
    info->SetInUse(true);
    return info;
}

void TreemapLayoutPolicy::StandardLayout(LayoutInfo* info, SRect const& rect) {
    if (info) info->SetFrame(rect);
}

void TreemapLayoutPolicy::DoPrepare(Node* parent) {
    AssertMainThread();
    LayoutHolder* holder = GetHolder();
    if (!parent || !holder) return;
    UpdateBounds();
    // The parent and its descendants in outline order; adornments and hidden notes (with what
    // lies inside them) are passed by.
    Node* const stop = NodeFacade(parent).Sentinel();
    for (Node* note = parent; note && note != stop;) {
        NodeFacade const facade(note);
        // The parent itself is exempt, so a hidden note or an adornment still gets its record when
        // it is the root.
        if (note != parent && (facade.IsAdornment() || facade.IsHidden())) {
            note = facade.Sentinel();
            continue;
        }
        LayoutInfo* info = holder->InfoFor(note);
        if (!info->IsValid()) info = InitializeLayout(note);
        if (info && info->IsValid()) {
            info->ResetTitleCache();
            info->DiscardStyleCache();
            // Zeroed before Measure, so that a weight from an earlier pass cannot linger on a note
            // the surveyor passes by.
            info->TreemapWeight(0.0);
        }
        note = facade.Next();
    }
    TrustGate::StWithoutQuestions layingOut;
    TreemapSurveyor surveyor(*holder);
    surveyor.SetWeightExpression(weightExpression_);
    surveyor.Measure(holder->InfoFor(parent));
}

void TreemapLayoutPolicy::DoLayout(Node* parent) {
    AssertMainThread();
    LayoutHolder* holder = GetHolder();
    if (!parent || !holder) return;
    SRect const rect = TreemapRect();
    LayoutInfo* info = holder->InfoFor(parent);
    if (!info->IsValid()) {
        platform::Log::Write("DoLayout: no info for " + NodeFacade(parent).Name());
        return;
    }
    // Only what gets a frame in this pass is in use: the children of a container too small to
    // show them are not drawn or hit with frames from an earlier pass.
    GetLayout()->Apply([](LayoutInfo* record) { record->SetInUse(false); });
    info->SetFrame(rect);
    TreemapPartition partition(*holder);
    partition.SetView(GetView());
    partition.SetIndent(TreemapIndent());
    partition.RecordFrame(parent, rect);
    // Has to follow RecordFrame, since until then every record is marked unused.
    RemoveUnusedNodes();
}

Node* TreemapLayoutPolicy::NodeHitBy(Node const* note, SPoint const& point) const {
    LayoutHolder* holder = GetHolder();
    if (!note || !holder) return nullptr;
    LayoutInfo* info = holder->InfoFor(note);
    // A note that weighs nothing has a frame without area, and is never hit.
    SRect const& frame = info->Frame();
    if (!info->IsValid() || !info->InUse() || frame.IsEmpty() || !frame.PtInRect(point))
        return nullptr;
    // Stays the answer when the point lies in the note's own title strip or margin, where no
    // child's frame reaches.
    Node* hit = info->GetNode();
    // A note that misses the point has already returned above, so only branches under the point
    // are walked. Where brothers' frames share the point, the later one wins.
    for (Node* kid = NodeFacade(note).Son(); kid; kid = NodeFacade(kid).Brother()) {
        if (NodeFacade(kid).IsHidden()) continue;
        if (Node* inner = NodeHitBy(kid, point)) hit = inner;
    }
    return hit;
}

void TreemapLayoutPolicy::SelectAll() {
    SelectShownNotes([](NodeFacade const& note, LayoutInfo const& info) {
        // Tests the record's flag and not its frame, so a note's size on the map plays no part in
        // this condition.
        return !note.IsAdornment() && !note.IsSeparator() && !note.IsHidden() && info.IsValid() &&
               info.Visible();
    });
}

}  // namespace plx
