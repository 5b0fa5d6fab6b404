#pragma once

// A text link of a project package waiting for its target: the project reader collects these
// while it walks the binder and turns them into links once every note exists. Holds its notes
// without owning them; never outlives the reader.

#include <cstdint>
#include <string>

namespace plx {

class Node;

class ScrivLinkMemo {
public:
    // The range reads "start,length" (any one character between the two numbers).
    ScrivLinkMemo(Node* source, std::string const& range, std::string const& targetID);
    virtual ~ScrivLinkMemo() = default;

    Node* source = nullptr;
    Node* target = nullptr;
    int64_t start = -1;
    int64_t length = 0;
    std::string targetID;
};

}  // namespace plx
