#pragma once

// Orders notes by name. The plain comparator orders bytes (every capital before every small
// letter); the case-free one orders ASCII letters whatever their case and puts a capitalised
// name just before the same name in small letters. Null notes sort last. Stateless: any thread.

#include <string>

#include "model/Tree.h"

namespace plx {

class NodeNameComparator : public TreeComparison {
public:
    bool operator()(Tree const* a, Tree const* b) const override;
    // Three-way, for arrays: a and b point to note pointers; the counts are unused.
    virtual int Compare(void const* a, void const* b, unsigned int, unsigned int) const;
};

class NodeNameComparatorNoCase : public TreeComparison {
public:
    bool operator()(Tree const* a, Tree const* b) const override;
    virtual int Compare(void const* a, void const* b, unsigned int, unsigned int) const;
    static int Compare(std::string const& x, std::string const& y);
};

}  // namespace plx
