#pragma once

// The keyword table of a project package: keywords nest, and every one at any depth is found by
// its number. Filled once by the project reader and dropped with it; looking up a missing number
// adds an empty keyword.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "graphics/PColor.h"

namespace plx {

class XMLItem;

class ScrivKeywords;

class ScrivKeyword {
public:
    virtual ~ScrivKeyword() = default;
    // Reads the keyword and its children; each is added to the table when one is given,
    // children before their parent.
    virtual void FromXML(XMLItem const* keyword, ScrivKeywords* table);
    size_t ChildCount() const { return children.size(); }

    // Keywords nest at most this deep; deeper ones are not read. Each keyword holds copies of
    // its children, so unbounded nesting in a hostile file would cost the stack and quadratic
    // memory.
    static constexpr int kMaxDepth = 64;

    int32_t id = 0;
    PColor color;
    std::string title;
    std::vector<ScrivKeyword> children;

private:
    void FromXML(XMLItem const* keyword, ScrivKeywords* table, int depth);
};

class ScrivKeywords {
public:
    virtual ~ScrivKeywords() = default;
    virtual size_t GetCount() const { return keywords_.size(); }
    virtual void clear();
    virtual void FromXML(XMLItem const* keywords);
    virtual void Add(ScrivKeyword const* keyword);
    // A copy; a missing ID gets an empty keyword first.
    virtual ScrivKeyword Get(int32_t id);
    std::vector<ScrivKeyword> const& All() const { return all_; }

private:
    std::map<int32_t, ScrivKeyword> keywords_;
    std::vector<ScrivKeyword> all_;
};

}  // namespace plx
