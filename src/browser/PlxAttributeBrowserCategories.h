#pragma once

// The attribute browser's grouping engine: gathers the notes of the browsed container that match
// the browser's query, orders them, bundles them into groups by the grouping attribute's type
// (one group per value, per set or list item, per day, or ten numeric ranges), and answers the
// table's row questions.
//
// Rows. The groups are laid out one after the other: each takes one group row followed by one row
// per note, so a note at index i of the group whose group row is g is on row g + 1 + i. A note in
// several set groups has a row in each. Rows outside the table answer as group rows with no note,
// the empty text, false and the default colour.
//
// The contents are rebuilt, never patched: Reset, Pick, Sort. Between a Reset and the next Sort
// it answers as an empty table.
//
// Its texts are UTF-8. It reads the browser's settings from its model each time it needs them.
//
// Main thread only. Reading values asks the caller to hold the document's model lock, as
// everywhere on the main thread; the model takes it around a rebuild.

#include <functional>
#include <string>
#include <vector>

#include "browser/Category.h"
#include "graphics/PColor.h"
#include "model/NodeVector.h"

namespace plx {

class PlxAttributeBrowserModel;

class PlxAttributeBrowserCategories {
public:
    using Categories = std::vector<Category>;

    PlxAttributeBrowserCategories() = default;
    PlxAttributeBrowserCategories(PlxAttributeBrowserCategories const&) = delete;
    PlxAttributeBrowserCategories& operator=(PlxAttributeBrowserCategories const&) = delete;
    virtual ~PlxAttributeBrowserCategories() = default;

    // Set once by the model that owns the engine.
    virtual void SetModel(PlxAttributeBrowserModel* model) { model_ = model; }
    // The notes of all groups (a note in two groups counts twice), and the groups.
    virtual long NodeCount() const;
    virtual long CategoryCount() const { return static_cast<long>(categories_.size()); }
    virtual bool IsGroupRow(long row) const { return NodeForRow(row) == nullptr; }
    // Null for a group row and for rows outside the table.
    virtual Node* NodeForRow(long row) const;
    // The note's row in the first group that holds it; -1 when none does.
    virtual long RowForNode(Node const* note) const;
    virtual void Reset();
    // Appends the notes that match the query; call Reset first.
    virtual void Pick();
    // Orders the notes and rebuilds the groups.
    virtual void Sort();
    // A group row's label, a note row's display name.
    virtual std::string TextForRow(long row) const;
    // The summary of the row's group, by the model's summary method.
    virtual std::string GroupInfoForRow(long row) const;
    // A note row's value of the attribute as text; a group row's label. Empty for no attribute.
    virtual std::string TextForRow(long row, std::string const& attribute) const;
    // A note row whose "NameStrike" is on.
    virtual bool StrikeThroughForRow(long row) const;
    virtual bool BooleanForRow(long row, std::string const& attribute) const;
    virtual PColor ColorForRow(long row, std::string const& attribute) const;
    virtual void Apply(std::function<void(Category&)> const& change);
    virtual void Apply(std::function<void(Category const&)> const& read) const;
    virtual NodeVector GetNodes() const { return nodes_; }
    // The group at a valid index.
    virtual Category GetCategory(long index) const { return categories_.at(static_cast<size_t>(index)); }
    // Orders the notes by the grouping attribute (descending when reversed), then the sort
    // attribute, ascending.
    virtual void DoSort(PlxAttributeBrowserModel* model, bool reverse);
    // Runs of equal values.
    virtual void BundleIntoCategories();
    // One group per item of a set or list value.
    virtual void BundleIntoSetCategories();
    // One group per calendar day.
    virtual void BundleIntoDateCategories();
    // Ten ranges between the smallest and the largest value.
    virtual void BundleIntoNumericCategories();
    // The group of the row (its group row or one of its notes); an empty one outside the table.
    virtual Category CategoryForRow(long row) const;
    virtual void AddCategory(Category const& category) { categories_.push_back(category); }
    // No duplicate check.
    virtual void AddNode(Node* note) { nodes_.push_back(note); }

    Categories::const_iterator begin() const { return categories_.begin(); }
    Categories::const_iterator end() const { return categories_.end(); }

private:
    // The group index and the index in it (-1 for the group row); false outside the table.
    bool Locate(long row, size_t* group, long* index) const;
    // Sorts notes_[from, to) as DoSort does.
    void SortRange(PlxAttributeBrowserModel* model, bool reverse, size_t from, size_t to);

    PlxAttributeBrowserModel* model_ = nullptr;
    NodeVector nodes_;
    Categories categories_;
};

}  // namespace plx
