#pragma once

// One group of the attribute browser: its label (the grouping value, a day's date or a numeric
// range) and the notes that have it, in display order. A value type: the grouping engine keeps
// copies. It holds its notes without owning them, and never holds one twice.
//
// Main thread only, under the model lock where its questions read values.

#include <string>

#include "model/NodeVector.h"

namespace plx {

class Node;

class Category {
public:
    Category() = default;
    Category(std::string value, NodeVector nodes);
    Category(Category const&) = default;
    Category& operator=(Category const&) = default;
    virtual ~Category() = default;

    // Appends the note unless the group holds it already.
    virtual void AddNode(Node* note);
    // Names an unnamed group; a named one keeps its name and the attempt is logged.
    virtual void SetValue(std::string const& value);
    virtual bool empty() const { return nodes_.empty(); }
    // The note's index in the group; negative when it is not there.
    virtual long IndexOf(Node const* note) const;
    virtual long NodeCount() const { return static_cast<long>(nodes_.size()); }
    virtual Node* GetNode(long index) const { return nodes_.at(static_cast<size_t>(index)); }
    // Orders the notes by the attribute, ascending.
    virtual void Sort(std::string const& attribute);
    // Over the notes' numeric values of the attribute; 0 for an empty group.
    virtual double Sum(std::string const& attribute) const;
    virtual double Minimum(std::string const& attribute) const;
    virtual double Maximum(std::string const& attribute) const;
    // "low - high", each with four significant digits ("0 - 1", "1e+04 - 2.25e+04").
    virtual std::string RangeString() const;
    // At least the smaller bound and below the larger one.
    virtual bool InRange(double x) const;
    virtual bool Has(Node const* note) const { return IndexOf(note) >= 0; }

    std::string const& Value() const { return value_; }
    NodeVector const& Nodes() const { return nodes_; }
    double Low() const { return low_; }
    double High() const { return high_; }
    // The bounds of a numeric range.
    void SetRange(double low, double high) {
        low_ = low;
        high_ = high;
    }

private:
    std::string value_;
    NodeVector nodes_;
    double low_ = 0.0;
    double high_ = 0.0;
};

// Orders set and list groups by their labels, byte by byte as unsigned bytes, a label that begins
// another first; descending reverses it.
class CategoryNameComparator {
public:
    explicit CategoryNameComparator(bool descending) : descending_(descending) {}
    virtual ~CategoryNameComparator() = default;
    virtual bool operator()(Category const& a, Category const& b) const;

private:
    bool descending_;
};

}  // namespace plx
