#pragma once

// The intrusive first-son/brother tree under every note and every attribute declaration.
// A node carries its own links; the tree never allocates, frees or checks for cycles: the classes
// built on it own their nodes and refuse moves under a node's own descendants themselves.
//
// A father also keeps its youngest son at hand and counts its sons, so that appending a son,
// asking for the last one and counting them cost the same however many sons there are.

#include <cstdint>
#include <memory>
#include <vector>

namespace plx {

class Tree;

// A strict ordering of tree nodes: true when a must come before b.
class TreeComparison {
public:
    virtual ~TreeComparison() = default;
    virtual bool operator()(Tree const* a, Tree const* b) const = 0;
};

// A copyable handle on one shared comparison; takes ownership of the raw pointer it is made from.
class TreeComparator {
public:
    explicit TreeComparator(TreeComparison* comparison) : comparison_(comparison) {}
    explicit TreeComparator(std::shared_ptr<TreeComparison> comparison)
        : comparison_(std::move(comparison)) {}
    virtual ~TreeComparator() = default;
    TreeComparator(TreeComparator const&) = default;
    TreeComparator& operator=(TreeComparator const&) = default;

    bool operator()(Tree const* a, Tree const* b) const { return (*comparison_)(a, b); }

private:
    std::shared_ptr<TreeComparison> comparison_;
};

class Tree {
public:
    Tree() = default;
    Tree(Tree const&) = delete;
    Tree& operator=(Tree const&) = delete;
    // Leaves links alone: owners unhook and free sons themselves, in their own order.
    virtual ~Tree() = default;

    virtual bool Validate() { return true; }
    virtual bool ValidateInternal(std::vector<Tree*>& seen);
    virtual uint32_t CountElderSiblings() const;
    virtual void AddSon(Tree* x);
    virtual void AddFirstSon(Tree* x);
    virtual void AddYoungestSon(Tree* x);
    virtual void AddBrother(Tree* x);
    virtual void AddElderBrother(Tree* x);
    virtual uint32_t ChildCount() const;
    virtual bool HasChildren() const { return son_ != nullptr; }
    virtual uint32_t Descendants() const;
    virtual uint32_t Depth() const;
    virtual bool IsRoot() const { return father_ == nullptr || father_ == this; }
    virtual bool IsDescendedFrom(Tree const* ancestor) const;
    virtual void Unhook();
    virtual void Sort(TreeComparator comparator);
    virtual void SortChildren(TreeComparator comparator);

    Tree* Father() const { return father_; }
    Tree* Son() const { return son_; }
    Tree* Brother() const { return brother_; }
    Tree* ElderBrother() const { return elderBrother_; }
    Tree* YoungestSon() const { return youngestSon_; }
    // Outline (pre-order) walks. Next stops at a root; Sentinel is the first node after this
    // node's subtree, so walking Next from a node until its Sentinel visits exactly the subtree.
    Tree* Next() const;
    Tree* Previous() const;
    Tree* Sentinel() const;
    // Sets the father link only.
    void BeSon(Tree* father) { father_ = father; }

protected:
    // A link of this node (father, son or brother) has just changed: AddSon, AddFirstSon,
    // AddBrother, Unhook and SortChildren call it on the node they changed, for owners that keep
    // what they derive from the outline (notes keep their outline order numbers). Nothing here.
    virtual void LinksChanged() {}
    // Called on the father after `son` joined its sons (any adder), after `son` left them
    // (Unhook; its links are cleared by then) and after SortChildren put them in a new order,
    // for owners that keep lists of particular sons in child order. Nothing here.
    virtual void SonJoined(Tree* /*son*/) {}
    virtual void SonLeft(Tree* /*son*/) {}
    virtual void SonsReordered() {}

private:
    Tree* father_ = nullptr;
    Tree* brother_ = nullptr;
    Tree* son_ = nullptr;
    Tree* elderBrother_ = nullptr;
    // The last son: the one whose brother link is null; null when there is no son.
    Tree* youngestSon_ = nullptr;
    uint32_t sonCount_ = 0;
};

// The typed layer: the same links answered as the element type (Node*, Attribute*).
template <class T>
class TTree : public Tree {
public:
    virtual T Father() const { return Cast(Tree::Father()); }
    virtual T Son() const { return Cast(Tree::Son()); }
    virtual T Brother() const { return Cast(Tree::Brother()); }
    virtual T ElderBrother() const { return Cast(Tree::ElderBrother()); }
    virtual T YoungestSon() const { return Cast(Tree::YoungestSon()); }
    virtual T Sentinel() const { return Cast(Tree::Sentinel()); }
    virtual T Next() const { return Cast(Tree::Next()); }
    virtual T Previous() const { return Cast(Tree::Previous()); }

private:
    static T Cast(Tree* t) { return t ? static_cast<T>(t) : nullptr; }
};

}  // namespace plx
