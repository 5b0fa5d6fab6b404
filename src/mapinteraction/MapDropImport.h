#pragma once

// What files dropped items into the map's container: the map's drag handler supplies it and the
// view controller asks it. The controller decides where the items go; the import decides which
// items it can read and makes their notes, each with undo.
//
// Main thread only.

#include <QMimeData>
#include <QStringList>

#include "platform/qt/PDragInfo.h"

namespace plx {

class Node;

// Whether dropped items may become adornments: only where the view shows a map.
enum class AllowAdornments { kNo, kYes };

class MapDropImport {
public:
    virtual ~MapDropImport() = default;
    // The types (MIME types) this import reads.
    virtual QStringList ReadTypes() const = 0;
    // The drag offers at least one type this import reads.
    virtual bool Reads(platform::PDragInfo const& info) const {
        for (QString const& type : ReadTypes())
            if (info.Pasteboard().hasFormat(type)) return true;
        return false;
    }
    // Files the dragged items into `father` after `elder` (first when null); says whether anything
    // was imported.
    virtual bool Import(platform::PDragInfo const& info, Node* father, Node* elder,
                        AllowAdornments adornments) = 0;
};

}  // namespace plx
