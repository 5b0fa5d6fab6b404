#pragma once

// Finds the note at a point of the map view: in view coordinates among the laid-out notes of the
// shown container's subtree (a container before the notes drawn inside it, an earlier note
// before a later one), or in map units among the container's own children. The geometry part
// makes a fresh locator for each question and configures it.
//
// Main thread only, under the model lock like the event that asks.

#include "graphics/SPoint.h"
#include "mapview/PlxMapHelper.h"
#include "model/NodeVector.h"

namespace plx {

class PlxMapLocator : public PlxMapHelper {
public:
    PlxMapLocator(PlxMap& map, Node* container) : PlxMapHelper(map), container_(container) {}

    // Map-position search: only notes that can receive children and are not separators.
    void SetOnlyContainers(bool only) { onlyContainers_ = only; }
    bool OnlyContainers() const { return onlyContainers_; }
    // Screen search: only notes that are neither adornments nor separators.
    void SetOnlyLinkable(bool only) { onlyLinkable_ = only; }
    bool OnlyLinkable() const { return onlyLinkable_; }
    Node* Container() const { return container_; }
    void SetContainer(Node* container) { container_ = container; }

    // Any laid-out note under the point (view coordinates).
    virtual Node* NodeAtScreen(SPoint const& point, NodeVector const& excluding);
    // A note a link could reach under the point, skipping the one note.
    virtual Node* LinkableNodeAtScreen(SPoint const& point, Node const* excluding);
    // The first note of the container's subtree, in outline order, that is laid out, valid and
    // visible, neither excluded nor inside an excluded note, linkable when asked, and whose body
    // the point hits.
    virtual Node* Find(SPoint const& point, NodeVector const& excluding);
    // The first child of the container, in child order, whose map rectangle the point (map
    // units) hits; layout records are not consulted.
    virtual Node* NodeAtMapPosition(SPoint const& point, NodeVector const& excluding);
    // Whether NodeAtMapPosition takes this child at the point (when no earlier child is taken).
    bool IsAtMapPosition(Node* child, SPoint const& point, NodeVector const& excluding) const;

private:
    Node* container_;
    bool onlyContainers_ = false;
    bool onlyLinkable_ = false;
};

}  // namespace plx
