#pragma once

// What files dropped items into the map's container: the map's drag handler supplies it and the
// view controller asks it. The controller decides where the items go; the import decides which
// items it can read and makes their notes, each with undo.
//
// Main thread only.

#include "platform/qt/PDragInfo.h"

namespace plx {

class Node;

// Whether dropped items may become adornments: only where the view shows a map.
enum class AllowAdornments { kNo, kYes };

class MapDropImport {
public:
    virtual ~MapDropImport() = default;
    // The drag offers at least one type this import reads.
    virtual bool Reads(platform::PDragInfo const& info) const = 0;
    // Files the dragged items into `father` after `elder` (first when null); says whether anything
    // was imported.
    virtual bool Import(platform::PDragInfo const& info, Node* father, Node* elder,
                        AllowAdornments adornments) = 0;
};

}  // namespace plx
