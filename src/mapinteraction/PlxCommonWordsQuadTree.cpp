/*
 * Makes subtrees of the tree's own class, so that drawing can pass from each node down to its
 * children.
 */
#include "mapinteraction/PlxCommonWordsQuadTree.h"

namespace plx {

std::unique_ptr<PlxQuadTree<PlxCommonWordsQuadTree::Word>> PlxCommonWordsQuadTree::CreateSubtreeFor(
    SRect const& bounds) const {
    return std::make_unique<PlxCommonWordsQuadTree>(bounds);
}

void PlxCommonWordsQuadTree::Draw(DC* dc) const {
    for (Word const& word : *this) {
        if (word) word->Draw(dc);
    }
    for (auto const& child : Children()) child->Draw(dc);
}

// The result shares ownership of the word, so it outlives the tree if need be.
PlxCommonWordsQuadTree::Word PlxCommonWordsQuadTree::WordAt(SPoint const& point) const {
    Word const* found = ElementAt(point);
    return found ? *found : nullptr;
}

}  // namespace plx
