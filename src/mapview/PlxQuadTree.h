#pragma once

// A region quad tree over elements that report a rectangle: which element lies at a point, and
// whether or which elements meet a rectangle. A node keeps up to five elements of its own; the
// next one that fits wholly inside it splits it into four quadrants (top-left, top-right,
// bottom-right, bottom-left), and later elements go to the first quadrant that holds them
// wholly, or stay in the node when none does. The nodes never merge: an owner whose elements
// move builds a new tree, or takes a moved element out at the rectangle it was added with
// (RemoveAt) and adds it again.
//
// Whatever numbers the elements carry, the tree stays shallow: a rectangle that is not finite is
// never indexed, and a node narrower or lower than kMinimumSide, or kMaxDepth levels down, never
// splits (its elements stay in it), so many elements at one spot cost a list, not a deep tree.
//
// Elements are values (the tree keeps copies in insertion order). The rectangle of an element is
// its Rect(); for a pointer-like element, that of what it points to, and the empty rectangle at
// the origin for a null one. It is read once, when the element is added, and kept beside it:
// queries answer from the rectangles the elements had then, so an owner whose elements move
// builds a new tree. No lock of its own: callers read and grow it on one thread.

#include <cmath>
#include <cstddef>
#include <memory>
#include <span>
#include <vector>

#include "graphics/SPoint.h"
#include "graphics/SRect.h"

namespace plx {

class DC;

template <class Element>
SRect QuadtreeRectOf(Element const& element) {
    if constexpr (requires { element->Rect(); }) {
        return element ? element->Rect() : SRect();
    } else {
        return element.Rect();
    }
}

// Every edge and the size finite: the only rectangles the tree indexes.
inline bool IsFiniteRect(SRect const& rect) {
    return std::isfinite(rect.Left()) && std::isfinite(rect.Top()) && std::isfinite(rect.Right()) &&
           std::isfinite(rect.Bottom()) && std::isfinite(rect.Width()) &&
           std::isfinite(rect.Height());
}

template <class Element>
class PlxQuadTree {
public:
    using Elements = std::vector<Element>;

    // Elements a node holds before the next one that fits splits it.
    static constexpr std::size_t kCapacity = 5;
    // Below these a node never splits.
    static constexpr int kMaxDepth = 32;
    static constexpr double kMinimumSide = 1.0 / 1024.0;

    PlxQuadTree() = default;
    explicit PlxQuadTree(SRect const& bounds) : bounds_(bounds) {}
    virtual ~PlxQuadTree() = default;
    PlxQuadTree(PlxQuadTree const&) = delete;
    PlxQuadTree& operator=(PlxQuadTree const&) = delete;

    // Keeps the element when the node's bounds hold its rectangle wholly (splitting first when
    // the node is full); otherwise, or when the rectangle is not finite, answers false and the
    // element is not indexed.
    bool Add(Element const& element) { return AddAt(element, QuadtreeRectOf(element)); }

    // Offers the element to the children in order; the node keeps it when none takes it.
    bool DoAdd(Element const& element) { return DoAddAt(element, QuadtreeRectOf(element)); }

    bool ShouldSplit() const {
        return Count() >= kCapacity && !split_ && depth_ < kMaxDepth &&
               bounds_.Width() >= 2 * kMinimumSide && bounds_.Height() >= 2 * kMinimumSide;
    }

    // Makes the four quadrants and hands them the node's elements after the first, in order.
    void Split() {
        double const w = bounds_.Width() / 2;
        double const h = bounds_.Height() / 2;
        double const left = bounds_.Left();
        double const top = bounds_.Top();
        SRect const quadrants[4] = {SRect(left, top, left + w, top + h),
                                    SRect(left + w, top, left + 2 * w, top + h),
                                    SRect(left + w, top + h, left + 2 * w, top + 2 * h),
                                    SRect(left, top + h, left + w, top + 2 * h)};
        for (std::size_t i = 0; i < 4; ++i) {
            quadrants_[i] = quadrants[i];
            children_[i] = CreateSubtreeFor(quadrants[i]);
            children_[i]->depth_ = depth_ + 1;
        }
        split_ = true;
        Elements held;
        std::vector<SRect> boxes;
        held.swap(rects_);
        boxes.swap(boxes_);
        for (std::size_t i = 0; i < held.size(); ++i) {
            if (i == 0) {
                Keep(held[i], boxes[i]);
            } else {
                DoAddAt(held[i], boxes[i]);
            }
        }
    }

    // A child of the receiver's own kind.
    virtual std::unique_ptr<PlxQuadTree> CreateSubtreeFor(SRect const& bounds) const {
        return std::make_unique<PlxQuadTree>(bounds);
    }

    // The first element, own elements before the children's, whose rectangle the point hits.
    Element const* ElementAt(SPoint const& point) const {
        if (!bounds_.HitBy(point)) return nullptr;
        for (std::size_t i = 0; i < rects_.size(); ++i) {
            if (boxes_[i].HitBy(point)) return &rects_[i];
        }
        for (auto const& child : Children()) {
            if (Element const* found = child->ElementAt(point)) return found;
        }
        return nullptr;
    }

    bool HitBy(SPoint const& point) const { return ElementAt(point) != nullptr; }

    bool Overlaps(SRect const& rect) const {
        if (!rect.Overlaps(bounds_)) return false;
        for (SRect const& box : boxes_) {
            if (box.Overlaps(rect)) return true;
        }
        for (auto const& child : Children()) {
            if (child->Overlaps(rect)) return true;
        }
        return false;
    }

    // Calls the visitor with every element whose rectangle overlaps the rectangle: a node's own
    // elements in order, then its children's, children in order.
    template <class Visitor>
    void ForEachOverlapping(SRect const& rect, Visitor&& visitor) const {
        if (!rect.Overlaps(bounds_)) return;
        for (std::size_t i = 0; i < rects_.size(); ++i) {
            if (boxes_[i].Overlaps(rect)) visitor(rects_[i]);
        }
        for (auto const& child : Children()) child->ForEachOverlapping(rect, visitor);
    }

    // The node's own elements, not its children's.
    std::size_t Count() const { return rects_.size(); }
    std::size_t TotalCount() const {
        std::size_t total = Count();
        for (auto const& child : Children()) total += child->TotalCount();
        return total;
    }
    bool IsEmpty() const { return rects_.empty(); }
    // Null past the fourth child and on a node that has not split.
    PlxQuadTree const* ChildAt(std::size_t index) const {
        return index < Children().size() ? children_[index].get() : nullptr;
    }
    int Depth() const { return depth_; }

    typename Elements::const_iterator begin() const { return rects_.begin(); }
    typename Elements::const_iterator end() const { return rects_.end(); }

    virtual void Draw(DC* /*dc*/) const {}

    SRect const& Bounds() const { return bounds_; }
    void SetBounds(SRect const& bounds) { bounds_ = bounds; }

protected:
    // The four quadrants once the node has split, none before.
    std::span<std::unique_ptr<PlxQuadTree> const> Children() const {
        return {children_, split_ ? std::size_t(4) : std::size_t(0)};
    }

protected:
    // Add with the element's rectangle already read.
    bool AddAt(Element const& element, SRect const& rect) {
        if (!IsFiniteRect(rect) || !bounds_.Contains(rect)) return false;
        Insert(element, rect);
        return true;
    }
    // Takes out the element that was added with this rectangle (the first equal one found where
    // the rectangle leads); false when none is there. The nodes stay as they were.
    bool RemoveAt(Element const& element, SRect const& rect) {
        if (!IsFiniteRect(rect) || !bounds_.Contains(rect)) return false;
        for (std::size_t i = 0; i < rects_.size(); ++i) {
            if (rects_[i] == element && boxes_[i] == rect) {
                rects_.erase(rects_.begin() + std::ptrdiff_t(i));
                boxes_.erase(boxes_.begin() + std::ptrdiff_t(i));
                return true;
            }
        }
        for (auto& child : children_) {
            if (child->RemoveAt(element, rect)) return true;
        }
        return false;
    }

private:
    bool DoAddAt(Element const& element, SRect const& rect) {
        if (IsFiniteRect(rect)) {
            if (PlxQuadTree* child = QuadrantHolding(rect)) {
                child->Insert(element, rect);
                return true;
            }
        }
        Keep(element, rect);
        return true;
    }
    // Down from this node, which holds the finite rectangle, to the node that keeps it: what
    // AddAt does at each level, without visiting the quadrants that do not hold it.
    void Insert(Element const& element, SRect const& rect) {
        PlxQuadTree* node = this;
        for (;;) {
            if (node->ShouldSplit()) node->Split();
            PlxQuadTree* child = node->QuadrantHolding(rect);
            if (!child) {
                node->Keep(element, rect);
                return;
            }
            node = child;
        }
    }
    // The first child whose bounds hold the finite rectangle wholly, asked of the bounds kept
    // here: the children themselves lie elsewhere in memory.
    PlxQuadTree* QuadrantHolding(SRect const& rect) const {
        for (std::size_t i = 0; i < Children().size(); ++i) {
            SRect const& q = quadrants_[i];
            if (q.Left() <= rect.Left() && rect.Left() <= rect.Right() &&
                rect.Right() <= q.Right() && q.Top() <= rect.Top() && rect.Top() <= rect.Bottom() &&
                rect.Bottom() <= q.Bottom())
                return children_[i].get();
        }
        return nullptr;
    }
    void Keep(Element const& element, SRect const& rect) {
        // Most nodes keep a few: room for them at once rather than growing one by one.
        if (rects_.empty()) {
            rects_.reserve(kCapacity);
            boxes_.reserve(kCapacity);
        }
        rects_.push_back(element);
        boxes_.push_back(rect);
    }

    SRect bounds_;
    Elements rects_;
    // Each element's rectangle as it was when added, beside it.
    std::vector<SRect> boxes_;
    // Held in the node, not in a list of their own: an element going down the tree reads them at
    // every level.
    std::unique_ptr<PlxQuadTree> children_[4];
    // The children's bounds, in their order.
    SRect quadrants_[4];
    bool split_ = false;
    int depth_ = 0;
};

}  // namespace plx
