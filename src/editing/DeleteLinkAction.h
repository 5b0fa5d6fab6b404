#pragma once

// Deletes a link and, on undo, makes it again from a full record of it, under its old serial
// and at its old place in the document's link order, so that older entries naming the link find
// it. The record is shared by every copy of the action and never changed: a copy going leaves
// the others whole. A deletion whose link had already gone does nothing, and neither does its
// undo. A prototype link made again leaves its source's "IsPrototype" and its destination's
// prototype as they were when it went.

#include <cstdint>
#include <memory>

#include "editing/HeldLink.h"
#include "editing/LAction.h"
#include "model/Link.h"

namespace plx {

class LinkRecord;

class DeleteLinkAction : public NodeAction {
public:
    explicit DeleteLinkAction(Link* link);

    std::unique_ptr<LAction> Clone() const override;

    // The link now; null after Redo or when it has gone.
    Link* GetLink() const { return link_.Get(node_); }

protected:
    void RedoSelf() override;
    void UndoSelf() override;

private:
    HeldLink link_;
    std::shared_ptr<LinkRecord const> record_;
    // 1-based place in the link order when built; 0: not listed (the link comes back last).
    uint32_t priority_ = 0;
    // The last Redo deleted the link, so Undo makes it again.
    bool deleted_ = false;
    // What the link kept of its source's mark when the last Redo deleted it.
    Link::SourceMark mark_;
};

}  // namespace plx
