#pragma once

// Where a layout policy finds the records of the notes it lays out: the host view, which keeps its
// layout map. A holder never answers null: a note without a record gets the null record.
//
// Main thread only.

namespace plx {

class LayoutInfo;
class LayoutMap;
class Node;

enum class CanCreate { kNo, kYes };

class LayoutHolder {
public:
    virtual ~LayoutHolder() = default;

    // The note's record, or the null record.
    virtual LayoutInfo* InfoFor(Node const* note) = 0;
    // With kYes, a record is made when the note has none: through GetLayout when the holder has a
    // layout map, otherwise as InfoFor.
    virtual LayoutInfo* InfoFor(Node const* note, CanCreate create);
    // The holder's layout map; none unless the holder keeps one.
    virtual LayoutMap* GetLayout() { return nullptr; }
};

}  // namespace plx
