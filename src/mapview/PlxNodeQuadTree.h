#pragma once

// The spatial index of the shown container's notes: the host view builds a new one after every
// layout pass, or moves the notes a pass moved alone (MoveNode), and the guides ask it for the
// neighbours of a dragged or resized note. Elements
// are the notes' map rectangles ("Xpos", "Ypos", "Width", "Height") as they were when indexed;
// separators are never indexed, adornments are.
//
// The nearest-edge queries look among the notes that overlap the reference note's rectangle
// grown by kSearchMargin, adornments only for an adornment and none for another note, and answer
// the one whose distance is smallest and strictly below MinimumDistance (the earlier found on a
// tie), or null.
//
// Main thread only, under the model lock like the layout pass that builds it.

#include <cstddef>
#include <cstdint>

#include "graphics/SPoint.h"
#include "mapview/PlxQuadTree.h"
#include "model/NodeVector.h"
#include "model/OpenHashTable.h"
#include "model/PlxNode.h"

namespace plx {

class EdgeMatcher;
class Node;

class PlxNodeQuadTree : public PlxQuadTree<PlxNode> {
public:
    // The snapping tolerance before the guides set their own, in map units.
    static constexpr double kDefaultMinimumDistance = 0.15625;
    // How far round the reference note the nearest-edge queries look, in map units.
    static constexpr double kSearchMargin = 5.0;

    PlxNodeQuadTree() = default;
    explicit PlxNodeQuadTree(SRect const& bounds) : PlxQuadTree(bounds) {}

    // The quadrants are plain trees: the notes' table and the queries live at the top alone.
    std::unique_ptr<PlxQuadTree> CreateSubtreeFor(SRect const& bounds) const override;

    // Indexes the note unless it is a separator.
    void AddNode(Node* note);
    // The bounds become the union of the container's children's map rectangles (separators and
    // rectangles that are not finite left out); then each child is added in child order.
    virtual void AddChildrenOfNode(Node* container);
    // The container last given to AddChildrenOfNode.
    Node* IndexedParent() const { return parent_; }
    // The note indexed again at its map rectangle as it is now; false when that cannot be (it
    // was not indexed, or now lies outside the bounds): the owner builds a new index.
    bool MoveNode(Node* note);

    // The notes whose map rectangle overlaps the rectangle, each once, in index order.
    NodeVector NodesThatOverlap(SRect const& rect) const;
    // The note itself among them.
    NodeVector NodesThatOverlapNote(Node const* note) const;
    // Among the notes overlapping the square of side d centred on p, those whose centre lies
    // strictly closer than d to p.
    NodeVector NodesWithin(double d, SPoint const& p) const;
    // As NodesWithin, for notes whose left edge is at or left of p's x.
    NodeVector NodesWithinToLeftOf(double d, SPoint const& p) const;
    // As NodesWithin, for notes whose left edge lies right of p's x.
    NodeVector NodesWithinToRightOf(double d, SPoint const& p) const;

    double MinimumDistance() const { return minimumDistance_; }
    void SetMinimumDistance(double distance) { minimumDistance_ = distance; }

    Node* NodeWithTopEdgeNearestTo(Node const* note) const;
    Node* NodeWithBottomEdgeNearestTo(Node const* note) const;
    Node* NodeWithLeftEdgeNearestTo(Node const* note) const;
    Node* NodeWithRightEdgeNearestTo(Node const* note) const;
    Node* NodeWithHorizontalCenterNearestTo(Node const* note) const;
    Node* NodeWithVerticalCenterNearestTo(Node const* note) const;
    Node* NodeToLeftOf(Node const* note) const;
    Node* NodeToRightOf(Node const* note) const;
    Node* NodeBelow(Node const* note) const;
    Node* NodeAbove(Node const* note) const;
    // The candidate near the note that the matcher finds closest under MinimumDistance.
    Node* NodesWithEdgeNearestTo(EdgeMatcher const& matcher, Node const* note) const;

private:
    enum class Side { kAny, kLeftOf, kRightOf };
    NodeVector Within(double d, SPoint const& p, Side side) const;

    Node* parent_ = nullptr;
    double minimumDistance_ = kDefaultMinimumDistance;
    struct NoteHash {
        std::size_t operator()(Node* note) const {
            auto key = std::uint64_t(reinterpret_cast<std::uintptr_t>(note));
            key ^= key >> 33;
            key *= 0xff51afd7ed558ccdULL;
            key ^= key >> 33;
            return std::size_t(key);
        }
    };
    // Each indexed note's rectangle as it was indexed: held in one array, so that indexing a
    // crowded container allocates once rather than once per note.
    OpenHashTable<Node*, SRect, NoteHash, PointerSide::kKey> indexed_;
    // Keeps the note's rectangle, the one given last when the note is indexed again.
    void Remember(Node* note, SRect const& rect);
};

}  // namespace plx
