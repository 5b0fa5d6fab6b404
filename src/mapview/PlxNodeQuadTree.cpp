/*
 * Fills a quadtree with the map rectangles of a container's notes and answers which of them lie
 * near a rectangle, a point or another note. A note's rectangle is kept in the tree and again in
 * indexed_, because taking a moved note out needs the place it was filed under, not the one it has
 * now. NodesThatOverlap supplies the candidates for the distance and nearest-edge queries, which
 * then narrow them. Until MoveNode or a new fill follows a change of position, those candidates
 * still come from the old rectangles.
 */
#include "mapview/PlxNodeQuadTree.h"

#include <cmath>
#include <unordered_set>
#include <utility>
#include <vector>

#include "attributes/Attribute.h"
#include "attributes/Value.h"
#include "mapview/EdgeMatcher.h"
#include "model/Node.h"
#include "model/NodePosition.h"

namespace plx {

std::unique_ptr<PlxQuadTree<PlxNode>> PlxNodeQuadTree::CreateSubtreeFor(SRect const& bounds) const {
    return std::make_unique<PlxQuadTree<PlxNode>>(bounds);
}

void PlxNodeQuadTree::AddNode(Node* note) {
    if (!note || note->IsSeparator()) return;
    SRect const rect = NodePosition(note).MapRect();
    // Only a note the tree accepted is remembered: MoveNode takes an entry in the table as the
    // sign that there is an element to remove.
    if (AddAt(PlxNode(note), rect)) Remember(note, rect);
}

void PlxNodeQuadTree::Remember(Node* note, SRect const& rect) {
    // Mostly a note not indexed yet: one look adds it.
    if (!indexed_.Add(note, rect)) *indexed_.Find(note) = rect;
}

bool PlxNodeQuadTree::MoveNode(Node* note) {
    SRect* held = note ? indexed_.Find(note) : nullptr;
    if (!held) return false;
    // The element is looked for under its old rectangle, since the note's present one may lead to
    // a different quadrant.
    if (!RemoveAt(PlxNode(note), *held)) return false;
    SRect const rect = NodePosition(note).MapRect();
    if (!AddAt(PlxNode(note), rect)) {
        // The note has already left the tree, so its entry goes too and a later MoveNode stops at
        // the look-up.
        indexed_.Remove(note);
        return false;
    }
    *held = rect;
    return true;
}

void PlxNodeQuadTree::AddChildrenOfNode(Node* container) {
    parent_ = container;
    // A null container is recorded as the parent, but the elements and bounds stay as they were.
    if (!container) return;
    // Each child's rectangle is read once, for the bounds and for its place in the tree.
    std::vector<PlxNode> children;
    // Runs parallel to children: the same index means the same note, so a rectangle that is not
    // finite is still pushed.
    std::vector<SRect> rects;
    bool first = true;
    SRect bounds;
    // IsSeparator, with the declaration looked up once for all the children.
    Attribute const* separator = container->GetAttribute("Separator");
    auto isSeparator = [separator](Node const* child) {
        Value const* value = child->Get(separator);
        return value && value->AsBoolean();
    };
    for (Node* child = container->Son(); child; child = child->Brother()) {
        if (isSeparator(child)) continue;
        SRect const rect = NodePosition(child).MapRect();
        children.emplace_back(child);
        rects.push_back(rect);
        if (!IsFiniteRect(rect)) continue;
        // The first finite rectangle replaces the default one instead of joining it. Rectangles
        // from (10, 10) to (20, 20) and from (30, 5) to (40, 15) give bounds from (10, 5) to (40,
        // 20).
        bounds = first ? rect : bounds.Union(rect);
        first = false;
    }
    // Set before the children go in, because the tree does not take a rectangle outside its
    // bounds.
    SetBounds(bounds);
    // All at once, in child order: the tree is the one adding each child in turn would make.
    AddAllAt(children, rects);
    indexed_.Reserve(children.size());
    // Holds tells which rectangles belong in the tree, so a note left out gets no entry and
    // MoveNode answers false for it.
    for (std::size_t i = 0; i < children.size(); ++i)
        if (Holds(rects[i])) Remember(children[i].GetNode(), rects[i]);
}

NodeVector PlxNodeQuadTree::NodesThatOverlap(SRect const& rect) const {
    NodeVector found;
    std::unordered_set<Node*> seen;
    ForEachOverlapping(rect, [&](PlxNode const& element) {
        if (seen.insert(element.GetNode()).second) found.push_back(element.GetNode());
    });
    return found;
}

NodeVector PlxNodeQuadTree::NodesThatOverlapNote(Node const* note) const {
    return NodesThatOverlap(NodePosition(note).MapRect());
}

NodeVector PlxNodeQuadTree::Within(double d, SPoint const& p, Side side) const {
    SRect square(p, p);
    // The square only picks candidates; the test on the centre decides. With d = 10 and p at the
    // origin it reaches 5 each way, and a note from (4, 0) to (14, 6) overlaps it: its centre (9,
    // 3) is about 9.5 away, so it is kept.
    square.Inflate(d / 2, d / 2);
    NodeVector kept;
    for (Node* note : NodesThatOverlap(square)) {
        SRect const rect = NodePosition(note).MapRect();
        // Written as negated comparisons, so a left edge that is not a number fails on either
        // side.
        if (side == Side::kLeftOf && !(rect.Left() <= p.x)) continue;
        if (side == Side::kRightOf && !(rect.Left() > p.x)) continue;
        SPoint const centre = rect.Center();
        if (std::hypot(centre.x - p.x, centre.y - p.y) < d) kept.push_back(note);
    }
    return kept;
}

NodeVector PlxNodeQuadTree::NodesWithin(double d, SPoint const& p) const {
    return Within(d, p, Side::kAny);
}

NodeVector PlxNodeQuadTree::NodesWithinToLeftOf(double d, SPoint const& p) const {
    return Within(d, p, Side::kLeftOf);
}

NodeVector PlxNodeQuadTree::NodesWithinToRightOf(double d, SPoint const& p) const {
    return Within(d, p, Side::kRightOf);
}

Node* PlxNodeQuadTree::NodesWithEdgeNearestTo(EdgeMatcher const& matcher, Node const* note) const {
    if (!note) return nullptr;
    SRect area = NodePosition(note).MapRect();
    area.Inflate(kSearchMargin, kSearchMargin);
    bool const adornment = note->IsAdornment();
    // Starting at the tolerance makes it the limit to beat. With 0.15625, distances of 0.2, 0.1
    // and 0.1 choose the second candidate.
    double best = minimumDistance_;
    Node* nearest = nullptr;
    for (Node* candidate : NodesThatOverlap(area)) {
        if (candidate == note || candidate->IsAdornment() != adornment) continue;
        double const distance = matcher.Distance(candidate);
        if (distance < best) {
            best = distance;
            nearest = candidate;
        }
    }
    return nearest;
}

Node* PlxNodeQuadTree::NodeWithTopEdgeNearestTo(Node const* note) const {
    return NodesWithEdgeNearestTo(TopEdgeMatcher(note), note);
}

Node* PlxNodeQuadTree::NodeWithBottomEdgeNearestTo(Node const* note) const {
    return NodesWithEdgeNearestTo(BottomEdgeMatcher(note), note);
}

Node* PlxNodeQuadTree::NodeWithLeftEdgeNearestTo(Node const* note) const {
    return NodesWithEdgeNearestTo(LeftEdgeMatcher(note), note);
}

Node* PlxNodeQuadTree::NodeWithRightEdgeNearestTo(Node const* note) const {
    return NodesWithEdgeNearestTo(RightEdgeMatcher(note), note);
}

Node* PlxNodeQuadTree::NodeWithHorizontalCenterNearestTo(Node const* note) const {
    return NodesWithEdgeNearestTo(XCenterMatcher(note), note);
}

Node* PlxNodeQuadTree::NodeWithVerticalCenterNearestTo(Node const* note) const {
    return NodesWithEdgeNearestTo(YCenterMatcher(note), note);
}

// This and the next three queries differ from the edge queries only in their matcher: a neighbour
// beyond kSearchMargin is not found, however well its spacing fits.
Node* PlxNodeQuadTree::NodeToLeftOf(Node const* note) const {
    return NodesWithEdgeNearestTo(LeftSpacingEdgeMatcher(note), note);
}

Node* PlxNodeQuadTree::NodeToRightOf(Node const* note) const {
    return NodesWithEdgeNearestTo(RightSpacingEdgeMatcher(note), note);
}

Node* PlxNodeQuadTree::NodeBelow(Node const* note) const {
    return NodesWithEdgeNearestTo(BottomSpacingEdgeMatcher(note), note);
}

Node* PlxNodeQuadTree::NodeAbove(Node const* note) const {
    return NodesWithEdgeNearestTo(TopSpacingEdgeMatcher(note), note);
}

}  // namespace plx
