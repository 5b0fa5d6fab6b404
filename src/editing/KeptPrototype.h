#pragma once

// A note's prototype as it stands, for an undo record of a change of "Prototype": the prototype
// links into the note (by serial, each with its place in the link order and the mark its making
// kept; the note takes the last whose source is shown), the note's children and its text.
//
// Giving a note a prototype by name takes away its prototype links, may make a link that marks
// the prototype as one, copy in the children the prototype bequeaths, and take the prototype's
// text. Restoring gives the note back the very links it had, not ones to notes of the same name,
// without copying children in; each link comes back at its place under its serial; undone, the
// change leaves no note marked a prototype by it, and redone it marks as it did; children that
// the change copied in are hidden and those it hid shown again; the text is put back. For an
// alias all of it is its original's.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "graphics/SPoint.h"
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
    // The prototype links that go, those that come back, each at its place.
    void RestoreLinks(Node* note, Direction direction) const;
    // The shown children not kept: those the change copied in.
    std::vector<Node*> Added(Node* note) const;
    // Children the change copied in go; those its undo hid come back, in their order (answered).
    std::vector<Node*> RestoreChildren(Node* note) const;

    struct KeptLink {
        HeldLink link;
        // The link in full, to make it again.
        std::shared_ptr<LinkRecord const> record;
        // 1-based place of the link in the link order.
        uint32_t priority = 0;
        Link::SourceMark mark;
    };
    // In link order.
    std::vector<KeptLink> links_;
    // The shown children with their map positions (a hidden alias reads none).
    std::vector<Node*> children_;
    std::vector<SPoint> places_;
    std::optional<Content> text_;
};

}  // namespace plx
