#include "mapdraw/MapLayoutPolicy.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "action/TrustGate.h"
#include "drawing/layout/LayoutHolder.h"
#include "drawing/layout/LayoutInfo.h"
#include "drawing/layout/LayoutMap.h"
#include "drawing/layout/PlxMapItemHolder.h"
#include "mapview/PlxMap.h"
#include "mapview/PlxMapSelector.h"
#include "model/NodeCollections.h"
#include "model/NodeVector.h"

namespace plx {

namespace {

// Places and sizes from documents, in map units: not a number counts as 0, and none lies
// farther than a map can reach, so frames stay finite at any scale.
constexpr double kFarthest = 1e6;
double Units(NodeFacade const& note, char const* name) {
    double const v = note.GetDouble(name);
    if (std::isnan(v)) return 0;
    return std::clamp(v, -kFarthest, kFarthest);
}

// Interior distances shrink by the container's InteriorScale; files may hold any number there,
// and one that would not shrink anything sensibly counts as 1.
double InteriorScaleOf(Node const* container) {
    double const k = NodeFacade(container).GetDouble("InteriorScale");
    return k > 0 && std::isfinite(k) ? k : 1.0;
}

}  // namespace

std::unique_ptr<LayoutPolicy> MapLayoutPolicy::Clone() const {
    return std::make_unique<MapLayoutPolicy>();
}

SRect MapLayoutPolicy::CalculateSize(LayoutInfo* info) {
    if (!info || !info->IsValid()) return SRect();
    double const s = Scale();
    double const x = Units(*info, "Xpos"), y = Units(*info, "Ypos");
    double const w = Units(*info, "Width"), h = Units(*info, "Height");
    if (!info->Inside()) {
        double const m = ViewMargin();
        SRect frame(0, 0, w * s + m, h * s + m);
        frame.Offset(x * s - m / 2, y * s - m / 2);
        return frame;
    }
    NodeFacade const container(info->Father());
    double const k = InteriorScaleOf(info->Father());
    SRect frame(0, 0, w * s / k, h * s / k);
    frame.Offset(x * s / k + Units(container, "Width") * s / 2,
                 y * s / k + Units(container, "Height") * s / 2);
    return frame;
}

void MapLayoutPolicy::SelectAll() {
    Node* parent = GetParent();
    auto* map = dynamic_cast<PlxMap*>(GetView());
    if (!parent || !map) return;
    map->Selector().ClearSelection();
    map->Selector().SetSelection(NodeCollections(parent).Children());
}

SRect MapLayoutPolicy::AdjustMargins(SRect const& box, SRect const& port) const {
    double const pw = port.Width(), ph = port.Height();
    SRect r = box;
    r = r.Union(SRect(-pw / 2, -ph / 2, pw / 2, ph / 2));
    if (pw > box.Width()) r.Inflate((pw - box.Width()) / 2, 0);
    if (ph > box.Height()) r.Inflate(0, (ph - box.Height()) / 2);
    r.Inflate(pw / 2, ph / 2);
    return r;
}

SPoint MapLayoutPolicy::AdjustOffset(SRect const& box, SRect const&) const {
    return SPoint(-box.Left(), -box.Top());
}

void MapLayoutPolicy::DoPrepare(Node* parent) {
    if (!parent) return;
    // Laying out never waits on the user.
    TrustGate::StWithoutQuestions layingOut;
    NodeCollections const notes(parent);
    // Adornments first, so they are framed before the notes that lie on them.
    Install(notes.Adornments());
    Install(notes.Children());
}

void MapLayoutPolicy::Install(NodeVector const& notes) {
    LayoutHolder* holder = GetHolder();
    if (!holder) return;
    for (auto it = notes.rbegin(); it != notes.rend(); ++it) {
        Node* note = *it;
        if (NodeFacade(note).IsSeparator()) continue;
        LayoutInfo* info = holder->InfoFor(note, CanCreate::kYes);
        if (!info || !info->IsValid()) continue;
        info->SetInside(false);
        info->Locked(false);
        Install(info);
        NodeVector const children = NodeCollections(note).Children();
        for (auto child = children.rbegin(); child != children.rend(); ++child)
            InstallChild(*child);
    }
}

void MapLayoutPolicy::Install(LayoutInfo* info) {
    info->SetInUse(true);
    info->SetFrame(CalculateSize(info));
    info->SetMapScale(Scale());
}

void MapLayoutPolicy::InstallChild(Node* child) {
    LayoutHolder* holder = GetHolder();
    if (!holder) return;
    LayoutInfo* info = holder->InfoFor(child);
    if (!info || !info->IsValid()) info = holder->InfoFor(child, CanCreate::kYes);
    if (!info || !info->IsValid()) return;
    if (!info->Inside()) {
        // A note that went into a container gives its item view back: the container draws it.
        info->SetInside(true);
        Recycle(info);
        info->SetController(nullptr);
    }
    info->SetInUse(false);
    info->SetFrame(CalculateSize(info));
    // With no item view of its own, the note's body is its frame.
    info->BodyRect(info->Frame());
    info->SetMapScale(Scale());
}

bool MapLayoutPolicy::LayOutMoved(PlxMapItemHolder* view, LayoutHolder* holder, Node* parent,
                                  NodeVector const& notes) {
    AssertMainThread();
    std::optional<PlacedBounds> const& placed = LastPlacedBounds();
    if (!view || !holder || !parent || notes.empty() || !placed || view != GetView() ||
        holder != GetHolder())
        return false;
    SRect const port = view->PortRect();
    SPoint const offset = view->Offset();
    if (port.Width() != placed->port.Width() || port.Height() != placed->port.Height() ||
        offset != placed->offset || Scale() != placed->scale || parent != placed->parent)
        return false;
    TrustGate::StWithoutQuestions layingOut;
    std::vector<LayoutInfo*> moved;
    for (Node* note : notes) {
        if (!note || NodeFacade(note).Father() != parent || NodeFacade(note).IsSeparator())
            return false;
        LayoutInfo* info = holder->InfoFor(note);
        if (!info || !info->IsValid() || info->Inside() || !info->InUse() || !info->Visible())
            return false;
        if (std::binary_search(placed->edges.begin(), placed->edges.end(), note) ||
            !placed->box.Contains(CalculateSize(info)))
            return false;
        moved.push_back(info);
    }
    for (LayoutInfo* info : moved) {
        // As the whole pass places a note of the map: its frame, its interior, then the offset.
        info->SetInside(false);
        info->Locked(false);
        Install(info);
        NodeVector const children = NodeCollections(info->GetNode()).Children();
        for (auto child = children.rbegin(); child != children.rend(); ++child)
            InstallChild(*child);
        info->MoveBy(offset);
        view->InstallViewIfVisible(info);
    }
    return true;
}

bool MapLayoutPolicy::PortResized(PlxMapItemHolder* view, LayoutHolder* holder, Node* parent,
                                  SPoint* moved) {
    AssertMainThread();
    std::optional<PlacedBounds> const& placed = LastPlacedBounds();
    if (!view || !holder || !parent || !moved || !placed || view != GetView() ||
        holder != GetHolder())
        return false;
    SPoint const before = view->Offset();
    if (before != placed->offset || Scale() != placed->scale || parent != placed->parent)
        return false;
    if (!PlaceAgainForPort()) return false;
    SPoint const by = view->Offset() - before;
    *moved = by;
    if (by.x == 0 && by.y == 0) return true;
    // As the whole pass moves the container's notes by the offset (their interiors are placed
    // relative to them): the records walked in their table rather than looked up one by one.
    Node const* const children = NodeFacade(parent).GetOriginal();
    if (LayoutMap* layout = holder->GetLayout()) {
        layout->Apply([&](LayoutInfo* info) {
            if (info->IsValid() && NodeFacade(info->GetNode()).Father() == children)
                info->MoveBy(by);
        });
    }
    return true;
}

void MapLayoutPolicy::DoLayout(Node* parent) {
    if (!parent) return;
    TrustGate::StWithoutQuestions layingOut;
    UpdateBounds();
    PlxMapItemHolder* view = GetView();
    LayoutHolder* holder = GetHolder();
    if (!view || !holder) return;
    SPoint const offset = view->Offset();
    NodeFacade(parent).ApplyToChildren([&](Node* child) {
        LayoutInfo* info = holder->InfoFor(child);
        if (!info || !info->IsValid()) return;
        info->MoveBy(offset);
        view->InstallViewIfVisible(info);
    });
    RemoveUnusedNodes();
}

}  // namespace plx
