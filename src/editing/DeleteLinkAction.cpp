#include "editing/DeleteLinkAction.h"

#include "model/ChangeFacet.h"
#include "model/Link.h"
#include "model/LinkRecord.h"
#include "model/Node.h"
#include "model/NodeLinks.h"
#include "model/StChanges.h"

namespace plx {

namespace {

// Both ends hear of the link.
void MarkEnds(Link const* link) {
    if (Node* source = link->SourceNode()) source->Changed(kChangedLink);
    if (Node* destination = link->DestNode()) destination->Changed(kChangedLink);
}

}  // namespace

DeleteLinkAction::DeleteLinkAction(Link* link)
    : NodeAction(link ? link->SourceNode() : nullptr, false) {
    if (!link) return;
    record_ = std::make_shared<LinkRecord const>(RecordOfLink(link));
    link_ = HeldLink(node_, link);
    priority_ = uint32_t(NodeLinks(node_).PriorityOf(link));
}

std::unique_ptr<LAction> DeleteLinkAction::Clone() const {
    return std::make_unique<DeleteLinkAction>(*this);
}

void DeleteLinkAction::RedoSelf() {
    deleted_ = false;
    Link* link = GetLink();
    if (!link || !node_) return;
    StChanges batch(node_);
    MarkEnds(link);
    mark_ = link->KeptSourceMark();
    link->Delete();
    deleted_ = true;
}

void DeleteLinkAction::UndoSelf() {
    // Only what this action deleted comes back, and never twice.
    if (!deleted_ || !record_ || !node_ || GetLink()) return;
    deleted_ = false;
    StChanges batch(node_);
    NodeLinks links(node_);
    Link* link = links.CreateLink(*record_);
    if (!link) return;
    // Making a prototype link again marks its source a prototype: the source keeps the mark it
    // had when the link went, and the link the mark its first making kept, for an undo of that.
    // Back at its place, the link is its destination's prototype link if it was.
    link->RestoreSourceMark();
    link->KeepSourceMark(mark_);
    link_.Made(node_, link);
    if (priority_ > 0) links.Insert(link, priority_ - 1);
    MarkEnds(link);
}

}  // namespace plx
