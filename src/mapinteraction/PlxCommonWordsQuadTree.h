#pragma once

// The index of the placed words of the common-words cloud: whether a new word's rectangle would
// meet a placed one, the word under the mouse, and drawing every placed word.
//
// Main thread only.

#include <memory>

#include "mapview/PlxQuadTree.h"

namespace plx {

// A placed word: its rectangle in the cloud's coordinates, and how it draws itself.
class PlxQuadtreeElement {
public:
    virtual ~PlxQuadtreeElement() = default;
    virtual SRect Rect() const = 0;
    virtual void Draw(DC* /*dc*/) const {}
};

class PlxCommonWordsQuadTree : public PlxQuadTree<std::shared_ptr<PlxQuadtreeElement>> {
public:
    using Word = std::shared_ptr<PlxQuadtreeElement>;

    explicit PlxCommonWordsQuadTree(SRect const& bounds) : PlxQuadTree(bounds) {}

    std::unique_ptr<PlxQuadTree> CreateSubtreeFor(SRect const& bounds) const override;
    // The node's own words in order, then each child's.
    void Draw(DC* dc) const override;
    // The word whose rectangle the point hits, or null.
    Word WordAt(SPoint const& point) const;
};

}  // namespace plx
