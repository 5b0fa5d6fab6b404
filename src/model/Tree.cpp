#include "model/Tree.h"

#include <algorithm>

namespace plx {

bool Tree::ValidateInternal(std::vector<Tree*>& seen) {
    if (std::find(seen.begin(), seen.end(), this) != seen.end()) return false;
    seen.push_back(this);
    if (son_) {
        if (son_->father_ != this || !son_->ValidateInternal(seen)) return false;
        // The youngest son and the count kept at hand must be what the brother links say.
        Tree* last = son_;
        uint32_t count = 1;
        for (; last->brother_; last = last->brother_) ++count;
        if (youngestSon_ != last || sonCount_ != count) return false;
    } else if (youngestSon_ || sonCount_ != 0) {
        return false;
    }
    if (!brother_) return true;
    if (brother_->elderBrother_ != this || brother_->father_ != father_) return false;
    return brother_->ValidateInternal(seen);
}

uint32_t Tree::CountElderSiblings() const {
    uint32_t n = 0;
    for (Tree* t = elderBrother_; t; t = t->elderBrother_) ++n;
    return n;
}

// Adding a node where it already is (the youngest son, the first son, the brother it is) changes
// nothing and tells nothing: a note dragged and put back in its place does not renumber the
// outline nor move what is derived from it.
void Tree::AddSon(Tree* x) {
    if (x == this || youngestSon_ == x) return;
    x->Unhook();
    if (!son_) {
        son_ = x;
    } else {
        youngestSon_->brother_ = x;
        x->elderBrother_ = youngestSon_;
    }
    youngestSon_ = x;
    ++sonCount_;
    x->father_ = this;
    LinksChanged();
    SonJoined(x);
}

void Tree::AddFirstSon(Tree* x) {
    if (x == this || son_ == x) return;
    x->Unhook();
    if (son_) {
        x->brother_ = son_;
        son_->elderBrother_ = x;
    } else {
        youngestSon_ = x;
    }
    son_ = x;
    ++sonCount_;
    x->father_ = this;
    LinksChanged();
    SonJoined(x);
}

void Tree::AddYoungestSon(Tree* x) {
    if (!son_)
        AddFirstSon(x);
    else
        youngestSon_->AddBrother(x);
}

void Tree::AddBrother(Tree* x) {
    if (x == this || brother_ == x) return;
    x->Unhook();
    // Unhooking x may have changed this node's brother (when x was it), so read it afterwards.
    Tree* old = brother_;
    x->elderBrother_ = this;
    x->brother_ = old;
    if (old)
        old->elderBrother_ = x;
    else if (father_)
        father_->youngestSon_ = x;
    brother_ = x;
    x->father_ = father_;
    LinksChanged();
    if (father_) {
        ++father_->sonCount_;
        father_->SonJoined(x);
    }
}

void Tree::AddElderBrother(Tree* x) {
    if (x == this) return;
    if (elderBrother_)
        elderBrother_->AddBrother(x);
    else if (father_)
        father_->AddFirstSon(x);
}

uint32_t Tree::ChildCount() const { return sonCount_; }

uint32_t Tree::Descendants() const {
    uint32_t n = 0;
    for (Tree* t = son_; t; t = t->brother_) n += 1 + (t->son_ ? t->Descendants() : 0);
    return n;
}

uint32_t Tree::Depth() const {
    uint32_t deepest = 0;
    for (Tree* t = son_; t; t = t->brother_) deepest = std::max(deepest, t->Depth());
    return 1 + deepest;
}

bool Tree::IsDescendedFrom(Tree const* ancestor) const {
    for (Tree const* t = this; t; t = t->father_) {
        if (t == ancestor) return true;
        if (t->IsRoot()) return false;
    }
    return false;
}

void Tree::Unhook() {
    if (!father_ && !brother_ && !elderBrother_) return;
    // Only a node in its father's chain is counted among its sons: BeSon sets the link alone.
    Tree* const father = father_;
    bool const counted = father && father != this && (elderBrother_ || father->son_ == this);
    if (!elderBrother_) {
        if (father_ && father_->son_ == this) father_->son_ = brother_;
    } else {
        elderBrother_->brother_ = brother_;
    }
    if (brother_)
        brother_->elderBrother_ = elderBrother_;
    else if (father_ && father_->youngestSon_ == this)
        father_->youngestSon_ = elderBrother_;
    father_ = brother_ = elderBrother_ = nullptr;
    LinksChanged();
    if (counted) {
        --father->sonCount_;
        father->SonLeft(this);
    }
}

void Tree::Sort(TreeComparator comparator) {
    SortChildren(comparator);
    for (Tree* t = son_; t; t = t->brother_) t->Sort(comparator);
}

void Tree::SortChildren(TreeComparator comparator) {
    if (!son_ || !son_->brother_) return;
    std::vector<Tree*> sons;
    for (Tree* t = son_; t; t = t->brother_) sons.push_back(t);
    std::stable_sort(sons.begin(), sons.end(), [&](Tree* a, Tree* b) { return comparator(a, b); });
    son_ = sons.front();
    for (size_t i = 0; i < sons.size(); ++i) {
        sons[i]->elderBrother_ = i > 0 ? sons[i - 1] : nullptr;
        sons[i]->brother_ = i + 1 < sons.size() ? sons[i + 1] : nullptr;
    }
    youngestSon_ = sons.back();
    LinksChanged();
    SonsReordered();
}

Tree* Tree::Next() const {
    if (son_) return son_;
    if (brother_) return brother_;
    for (Tree* up = father_; up; up = up->father_) {
        if (up->IsRoot()) return nullptr;
        if (up->brother_) return up->brother_;
    }
    return nullptr;
}

Tree* Tree::Previous() const {
    if (IsRoot()) return nullptr;
    if (!elderBrother_) return father_;
    Tree* t = elderBrother_;
    while (t->son_) t = t->YoungestSon();
    return t;
}

Tree* Tree::Sentinel() const {
    for (Tree const* t = this; t; t = t->father_) {
        if (t->brother_) return t->brother_;
        if (t->father_ == t) break;  // a root that is its own father
    }
    return nullptr;
}

}  // namespace plx
