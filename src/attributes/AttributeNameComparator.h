#pragma once

// Orders declarations by name: valid before invalid, then byte by byte (upper case before lower
// case), a name before every longer name it begins.

#include "model/Tree.h"

namespace plx {

class AttributeNameComparator : public TreeComparison {
public:
    bool operator()(Tree const* a, Tree const* b) const override;
};

}  // namespace plx
