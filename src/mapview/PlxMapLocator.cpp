/*
 * Answers which note lies at a point by walking candidates in order and returning the first that
 * passes every test. Screen queries go through Find, which tests body frames from the layout
 * records; map queries test the positions of direct children instead. The two public screen
 * queries set onlyLinkable_ themselves, so a value given to SetOnlyLinkable counts only for a
 * direct call to Find.
 */
#include "mapview/PlxMapLocator.h"

#include <algorithm>

#include "drawing/layout/LayoutInfo.h"
#include "drawing/layout/LayoutMap.h"
#include "model/Node.h"
#include "model/NodePosition.h"

namespace plx {

namespace {

bool InsideAnyOf(Node const* note, NodeVector const& excluding) {
    return std::any_of(excluding.begin(), excluding.end(), [note](Node const* excluded) {
        // Null entries in the list are passed over.
        return excluded && note->IsDescendedFrom(excluded);
    });
}

}  // namespace

Node* PlxMapLocator::NodeAtScreen(SPoint const& point, NodeVector const& excluding) {
    onlyLinkable_ = false;
    return Find(point, excluding);
}

Node* PlxMapLocator::LinkableNodeAtScreen(SPoint const& point, Node const* excluding) {
    onlyLinkable_ = true;
    NodeVector excluded;
    // The list only compares identities; the note is never changed through it.
    if (excluding) excluded.push_back(const_cast<Node*>(excluding));
    return Find(point, excluded);
}

Node* PlxMapLocator::Find(SPoint const& point, NodeVector const& excluding) {
    LayoutMap* layout = GetLayout();
    if (!container_ || !layout) return nullptr;
    Node* const end = container_->Sentinel();
    // The walk begins with the container itself, so it too can be the answer.
    for (Node* note = container_; note && note != end; note = note->Next()) {
        if (excluding.Contains(note)) continue;
        if (!layout->Has(note)) continue;
        LayoutInfo* info = layout->Get(note);
        if (!info->IsValid() || !info->Visible()) continue;
        // This test may compare the note with each excluded one in turn, so it waits until the
        // record tests have passed.
        if (InsideAnyOf(note, excluding)) continue;
        if (onlyLinkable_ && (note->IsAdornment() || note->IsSeparator())) continue;
        if (info->BodyFrame().HitBy(point)) return note;
    }
    return nullptr;
}

Node* PlxMapLocator::NodeAtMapPosition(SPoint const& point, NodeVector const& excluding) {
    if (!container_) return nullptr;
    for (Node* child = container_->Son(); child; child = child->Brother())
        if (IsAtMapPosition(child, point, excluding)) return child;
    return nullptr;
}

bool PlxMapLocator::IsAtMapPosition(Node* child, SPoint const& point,
                                    NodeVector const& excluding) const {
    if (excluding.Contains(child)) return false;
    if (onlyContainers_ && (!NodePosition(child).CanReceiveChildren() || child->IsSeparator()))
        return false;
    return NodePosition(child).HitBy(point);
}

}  // namespace plx
