#pragma once

// An ordered sequence of notes: children of a container, a selection, what a query found, what a
// command acts on. It never creates, owns, retains or deletes the notes it holds; it is passed and
// returned by value, and copying copies the pointers. Duplicates are allowed and insertion order
// stands.
//
// Threads: no lock of its own. Every operation, and every block given to one, runs on the calling
// thread, in the sequence's order; a vector must not be changed while it is being iterated. The
// bulk setters open one change batch on the first note's document so that views hear of all the
// changes once.

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "model/OutlineOrderComparator.h"

namespace plx {

class Linked;
class Node;
class NodeSet;
class PColor;
class STime;

class NodeVector : public std::vector<Node*> {
public:
    using Block = std::function<void(Node*)>;
    using Test = std::function<bool(Node*)>;
    using Measure = std::function<int64_t(Node*)>;

    // Sort orders: ascending outline order; ascending whole-number part of a number attribute;
    // the two date orders put notes without a date first, then the newest.
    using OutlineOrderComparator = plx::OutlineOrderComparator;
    struct AttributeComparator {
        explicit AttributeComparator(std::string name) : name(std::move(name)) {}
        bool operator()(Node const* a, Node const* b) const;
        std::string name;
    };
    struct DateComparator {
        explicit DateComparator(std::string name) : name(std::move(name)) {}
        bool operator()(Node const* a, Node const* b) const;
        std::string name;
    };
    struct CreateComparator : DateComparator {
        CreateComparator() : DateComparator("Created") {}
    };
    struct ModifiedComparator : DateComparator {
        ModifiedComparator() : DateComparator("Modified") {}
    };

    NodeVector() = default;
    // Empty for a null note.
    explicit NodeVector(Node* note);
    // The notes in the set's order.
    explicit NodeVector(NodeSet const& notes);
    NodeVector(std::vector<Node*> notes) : std::vector<Node*>(std::move(notes)) {}
    NodeVector(std::initializer_list<Node*> notes) : std::vector<Node*>(notes) {}
    template <class Iterator>
    NodeVector(Iterator first, Iterator last) : std::vector<Node*>(first, last) {}
    NodeVector(NodeVector const&) = default;
    NodeVector& operator=(NodeVector const&) = default;
    NodeVector(NodeVector&&) = default;
    NodeVector& operator=(NodeVector&&) = default;
    virtual ~NodeVector() = default;

    // Blocks.
    virtual void Apply(Block const& block) const;
    virtual void Stream(std::ostream& stream,
                        std::function<void(std::ostream&, Node*)> const& block) const;
    virtual bool Every(Test const& test) const;
    virtual bool Any(Test const& test) const;
    virtual Node* First(Test const& test) const;
    // Bounded below by -9999 (so an empty vector answers -9999).
    virtual int64_t Largest(Measure const& measure) const;
    // Bounded above by 9999 (so an empty vector answers 9999).
    virtual int64_t Smallest(Measure const& measure) const;
    virtual NodeVector Collect(Test const& test) const;

    virtual void SortByOutlineOrder();
    virtual void SortByAttribute(std::string const& name);

    // Look-ups, linear; -1 when absent.
    virtual int IndexOf(Linked const* linked) const;
    virtual int IndexOf(Node const* note) const;
    virtual bool Has(Linked const* linked) const;
    virtual bool HasNode(Node const* note) const;
    bool Contains(Node const* note) const { return IndexOf(note) >= 0; }
    // Null when empty.
    virtual Node* First() const;
    virtual Node* Last() const;

    // Appends; no test for duplicates.
    virtual void Add(Node* note);
    virtual int GetCount() const { return static_cast<int>(size()); }
    // Range-checked: an index outside the sequence throws std::out_of_range.
    Node* at(int index) const;
    Node* operator[](int index) const { return at(index); }
    std::vector<Node*>& get_back_inserter() { return *this; }

    // Removes every occurrence, keeping the order of the rest; answers whether there was one.
    virtual bool Remove(Node const* note);
    // Drops every note's own value for the attribute, in one change batch.
    virtual void Remove(std::string const& name);

    // Filters: new vectors in this vector's order.
    virtual NodeVector RemoveAliases() const;
    virtual NodeVector RemoveAdornments() const;
    virtual NodeVector RemoveLocked() const;
    virtual NodeVector Adornments() const;
    virtual NodeVector RemoveNodes(NodeVector const& others) const;
    virtual bool OnlyAdornments() const;

    // Null when empty. The shared generator is seeded once from the system; tests seed it.
    virtual Node* Random() const;
    Node* Random(std::mt19937& generator) const;
    static void SeedRandom(uint32_t seed);

    virtual void UpdateAgentsNow() const;
    virtual void UpdateRulesNow() const;

    virtual NodeVector reverse();
    // Inserts at the front.
    virtual void Insert(Node* note);
    // Appends each note of the other that this one does not hold yet; answers the result.
    virtual NodeVector Append(NodeVector const& other);
    virtual NodeVector Unlocked() const { return RemoveLocked(); }

    // Values the notes share: a neutral answer when they differ or the vector is empty.
    virtual std::string ColorOf(std::string const& name) const { return SharedValue(name); }
    virtual std::string SharedValue(std::string const& name) const;
    virtual bool HasImmediateValue(std::string const& name) const;
    // -1 when the notes differ or the vector is empty.
    virtual int32_t SharedNumber(std::string const& name) const;
    // 0 or 1 when the notes agree, 2 when they differ, 0 when empty.
    virtual int SharedBoolean(std::string const& name) const;
    // The mean when the notes differ; 0 when empty.
    virtual double SharedDouble(std::string const& name) const;
    // Mid grey when the notes differ or the vector is empty.
    virtual PColor SharedColor(std::string const& name) const;
    // The display names as an indented outline, one line per note ended by a carriage return.
    virtual std::string TitleList() const;
    virtual std::string TitleListUnicode() const { return TitleList(); }
    virtual bool HasKeyAttribute(std::string const& name) const;
    // Every distinct value in byte order; items of set and list attributes one by one.
    virtual std::set<std::string> Values(std::string const& name) const;

    // Changes to every note, in one change batch; nothing at all on an empty vector.
    virtual void Set(std::string const& name, std::string const& value);
    virtual void SetLong(std::string const& name, long number);
    virtual void SetDouble(std::string const& name, double number);
    virtual void SetBoolean(std::string const& name, bool flag);
    virtual void RemoveValue(std::string const& name) { Remove(name); }
    virtual void ChangedAttribute(std::string const& name) const;

    virtual bool SameParent() const;
    virtual bool AgentsAndContainers() const;
    // Count 0 (or less) means all; dateless notes first, then the newest.
    virtual NodeVector Newest(int count) const;
    virtual NodeVector MostRecentlyModified(int count) const;
    virtual bool GetCommonInheritedValueAsString(std::string const& name, std::string& out) const;
    virtual bool AnyElementIsDescendedFrom(Node const* ancestor) const;
    // Never when no note has a date.
    virtual STime EarliestDate(std::string const& name) const;
    virtual STime LatestDate(std::string const& name) const;

    bool operator==(NodeVector const& other) const;
    bool operator!=(NodeVector const& other) const { return !(*this == other); }

private:
    // Opens one change batch on the first note's document and calls the change on every note.
    void ChangeAll(std::function<void(Node*)> const& change) const;
    NodeVector FirstInOrder(int count, DateComparator const& order) const;
    // The earliest (or latest) date that is not never.
    STime ExtremeDate(std::string const& name, bool latest) const;
};

// The same sequence over read-only notes, with the few operations its readers need.
class ConstNodeVector {
public:
    ConstNodeVector() = default;
    ConstNodeVector(ConstNodeVector const&) = default;
    ConstNodeVector& operator=(ConstNodeVector const&) = default;
    virtual ~ConstNodeVector() = default;

    virtual void AddItem(Node const* note) { notes_.push_back(note); }
    virtual void push_back(Node const* note) { AddItem(note); }
    // Range-checked: an index outside the sequence throws std::out_of_range.
    virtual Node const* at(int index) const;
    virtual Node const* operator[](int index) const { return at(index); }
    virtual bool empty() const { return notes_.empty(); }
    virtual void clear() { notes_.clear(); }
    virtual size_t size() const { return notes_.size(); }

    std::vector<Node const*>::const_iterator begin() const { return notes_.begin(); }
    std::vector<Node const*>::const_iterator end() const { return notes_.end(); }

private:
    std::vector<Node const*> notes_;
};

}  // namespace plx
