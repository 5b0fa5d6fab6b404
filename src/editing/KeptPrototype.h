#pragma once

// A note's prototype as it stands, for an undo record of a change of "Prototype": the prototype,
// its link (by serial, with its place in the link order and the mark its making kept), the note's
// children and its text.
//
// Giving a note a prototype by name may make a link that marks the prototype as one, copy in the
// children the prototype bequeaths, and take the prototype's text. Restoring gives the note back
// the very prototype it had, not one of the same name, without copying children in; the link
// comes back at its place under its serial; undone, the change leaves no note marked a prototype
// by it, and redone it marks as it did; children that the change copied in are hidden and those
// it hid shown again; the text is put back. For an alias all of it is its original's.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "drawing/SPoint.h"
#include "editing/HeldLink.h"
#include "model/Content.h"
#include "model/Link.h"

namespace plx {

class LinkRecord;
class Node;

class KeptPrototype {
public:
    // Restoring the state before the change (undo) or after it (redo).
    enum class Direction { kUndo, kRedo };

    KeptPrototype() = default;
    static KeptPrototype Of(Node* note);

    void RestoreTo(Node* note, Direction direction) const;

private:
    // Children the change copied in go; those its undo hid come back, in their order.
    void RestoreChildren(Node* note) const;

    HeldLink link_;
    // The link in full, to make it again; none without a prototype.
    std::shared_ptr<LinkRecord const> record_;
    // 1-based place of the link in the link order; 0 without a link.
    uint32_t priority_ = 0;
    Link::SourceMark mark_;
    // The shown children with their map positions (a hidden alias reads none).
    std::vector<Node*> children_;
    std::vector<SPoint> places_;
    std::optional<Content> text_;
};

}  // namespace plx
