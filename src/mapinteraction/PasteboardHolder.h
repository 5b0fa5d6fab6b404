#pragma once

// The importer's view of a pasteboard for the map's paste and drop: the base answers no
// pasteboard, each kind of holder says which one it reads (PlxMapPaste the general pasteboard,
// PlxMapDragImport the dragged data).
//
// ImportInto is the step paste and drop share once the placeholder note is made: run the
// importer on it, hand the notes filled to the creation and register it as "Create note"; when
// nothing was importable, the placeholder and every note the importer made are hidden again, so
// the container is as it was and no undo entry is filed. (The map takes a hidden note for a
// deletion and marks the document edited; a pasteboard that offers no type the importer reads
// makes no placeholder in the first place.)
//
// Made for one paste, one validation or one drop. Main thread only.

#include <memory>

#include "import/ImportSource.h"

namespace plx {

class Actionable;
class Node;
class NodeCreateAction;

class PasteboardHolder : public ImportSource {
public:
    platform::Pasteboard const* GetPasteboard() const override { return nullptr; }

protected:
    // Whether the pasteboard offers anything the importer reads: without it no placeholder is
    // made, so the document is not touched at all.
    bool OffersImportable() const;
    // Answers whether the creation was registered.
    bool ImportInto(Actionable* controller, std::unique_ptr<NodeCreateAction> action,
                    Node* container) const;
};

}  // namespace plx
