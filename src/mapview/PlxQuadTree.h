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

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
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

    bool ShouldSplit() const { return Count() >= kCapacity && Splits(); }

    // The rectangle is finite and the bounds hold it wholly: an element there can be indexed.
    bool Holds(SRect const& rect) const { return IsFiniteRect(rect) && bounds_.Contains(rect); }

    // Makes the four quadrants and hands them the node's elements after the first, in order.
    void Split() {
        MakeQuadrants();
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

    // Adds the elements, each at the rectangle beside it, as AddAt would one after the other, to
    // a tree that holds none yet: the same nodes, each keeping the same elements in the same
    // order, so that every query answers alike. Built from all the rectangles at once, a level at
    // a time: a node that will hold more than kCapacity is split once and the rest dealt to its
    // quadrants, instead of each element going down from the top and nodes splitting as they
    // fill. Answers how many were indexed. On a tree that holds elements already, adds them one
    // by one.
    std::size_t AddAllAt(std::span<Element const> elements, std::span<SRect const> rects) {
        std::size_t const count = std::min(elements.size(), rects.size());
        std::vector<Dealt> order;
        order.reserve(count);
        for (std::size_t i = 0; i < count; ++i) {
            if (Holds(rects[i])) order.push_back(Dealt{rects[i], static_cast<uint32_t>(i)});
        }
        if (!rects_.empty() || split_) {
            for (Dealt const& each : order) Insert(elements[each.index], each.rect);
        } else {
            std::vector<Dealt> scratch(order.size());
            std::vector<uint8_t> quadrant(order.size());
            Deal(order, scratch, quadrant, elements);
        }
        return order.size();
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
        if (!Holds(rect)) return false;
        Insert(element, rect);
        return true;
    }
    // Takes out the element that was added with this rectangle (the first equal one found where
    // the rectangle leads); false when none is there. The nodes stay as they were.
    bool RemoveAt(Element const& element, SRect const& rect) {
        if (!Holds(rect)) return false;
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
    bool Splits() const {
        return !split_ && depth_ < kMaxDepth && bounds_.Width() >= 2 * kMinimumSide &&
               bounds_.Height() >= 2 * kMinimumSide;
    }
    void MakeQuadrants() {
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
    }
    // An element being dealt: its rectangle carried along, so that each level reads the
    // rectangles in a row, and its index among the elements.
    struct Dealt {
        SRect rect;
        uint32_t index = 0;
    };
    static constexpr uint8_t kStays = 4;
    // The node receives the elements in `order` (in the order they would have been added) as a
    // node does that they reach one by one: up to kCapacity, or all when it never splits, stay;
    // else the first stays, the node splits when the next arrives, and every later one goes to
    // the first quadrant that holds it, or stays when none does. `scratch` (as long as `order`)
    // is where the quadrants' shares are laid out; each quadrant then deals its share with that
    // share's part of `order` as its scratch. `quadrant` is room for each one's quadrant.
    void Deal(std::span<Dealt> order, std::span<Dealt> scratch, std::span<uint8_t> quadrant,
              std::span<Element const> elements) {
        if (order.size() <= kCapacity || !Splits()) {
            rects_.reserve(order.size());
            boxes_.reserve(order.size());
            for (Dealt const& each : order) {
                rects_.push_back(elements[each.index]);
                boxes_.push_back(each.rect);
            }
            return;
        }
        MakeQuadrants();
        // Shares: 0 the node's own (the first, then those no quadrant holds), 1-4 the quadrants'.
        std::size_t counts[5] = {1, 0, 0, 0, 0};
        quadrant[0] = 0;
        for (std::size_t k = 1; k < order.size(); ++k) {
            uint8_t const q = QuadrantIndexHolding(order[k].rect);
            quadrant[k] = q == kStays ? 0 : static_cast<uint8_t>(q + 1);
            ++counts[quadrant[k]];
        }
        // Each share laid out in the order it came.
        std::size_t starts[5];
        std::size_t next[5];
        std::size_t at = 0;
        for (std::size_t share = 0; share < 5; ++share) {
            starts[share] = next[share] = at;
            at += counts[share];
        }
        for (std::size_t k = 0; k < order.size(); ++k) scratch[next[quadrant[k]]++] = order[k];
        rects_.reserve(counts[0]);
        boxes_.reserve(counts[0]);
        for (std::size_t k = 0; k < counts[0]; ++k) {
            rects_.push_back(elements[scratch[k].index]);
            boxes_.push_back(scratch[k].rect);
        }
        for (std::size_t q = 0; q < 4; ++q) {
            std::size_t const from = starts[q + 1];
            std::size_t const size = counts[q + 1];
            children_[q]->Deal(scratch.subspan(from, size), order.subspan(from, size),
                               quadrant.subspan(from, size), elements);
        }
    }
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
        uint8_t const q = QuadrantIndexHolding(rect);
        return q == kStays ? nullptr : children_[q].get();
    }
    // Its index, or kStays.
    uint8_t QuadrantIndexHolding(SRect const& rect) const {
        for (std::size_t i = 0; i < Children().size(); ++i) {
            SRect const& q = quadrants_[i];
            if (q.Left() <= rect.Left() && rect.Left() <= rect.Right() &&
                rect.Right() <= q.Right() && q.Top() <= rect.Top() && rect.Top() <= rect.Bottom() &&
                rect.Bottom() <= q.Bottom())
                return static_cast<uint8_t>(i);
        }
        return kStays;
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
