#pragma once

// An ordered collection of notes that never owns, retains or deletes what it holds; passed and
// returned by value.
//
// STAND-IN: only what the note needs; replaced when NodeVector is built.

#include <algorithm>
#include <vector>

namespace plx {

class Node;

class NodeVector : public std::vector<Node*> {
public:
    using std::vector<Node*>::vector;

    // True when the test holds for every note (so for an empty vector).
    template <class Test>
    bool Every(Test test) const {
        return std::all_of(begin(), end(), test);
    }
    bool Contains(Node const* note) const { return std::find(begin(), end(), note) != end(); }
    // Removes every occurrence; answers whether there was one.
    bool Remove(Node const* note) {
        auto it = std::remove(begin(), end(), note);
        bool found = it != end();
        erase(it, end());
        return found;
    }
};

}  // namespace plx
