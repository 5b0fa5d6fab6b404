#pragma once

// The distinct values one attribute takes across a document, ordered byte-wise: its suggested
// values, then each note's (aliases left out; a set or list value counts item by item). Once more
// values than the document's unique-value limit are held, no further notes are read.

#include <set>
#include <string>

namespace plx {

class Node;

class ValueList {
public:
    // The note names the document; it is not owned.
    ValueList(Node const* note, std::string name) : note_(note), name_(std::move(name)) {}
    virtual ~ValueList() = default;

    virtual std::set<std::string> Values() const;
    virtual std::set<std::string> Values(std::string const& name) const;

private:
    Node const* note_;
    std::string name_;
};

}  // namespace plx
