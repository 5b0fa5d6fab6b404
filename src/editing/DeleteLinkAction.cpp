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

// The link as it is: its own style, colour and arrowhead rather than the ones it takes from
// its type, so that the link made again goes on following its type.
std::shared_ptr<LinkRecord const> RecordOf(Link const* link) {
    auto record = std::make_shared<LinkRecord>(link);
    record->style = link->GetStyleImmediate();
    record->color = link->GetColorStringImmediate();
    record->arrowType = link->RawArrowType();
    return record;
}

}  // namespace

DeleteLinkAction::DeleteLinkAction(Link* link)
    : NodeAction(link ? link->SourceNode() : nullptr, false) {
    if (!link) return;
    record_ = RecordOf(link);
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
    link_.Made(node_, link);
    if (priority_ > 0) links.Insert(link, priority_ - 1);
    MarkEnds(link);
}

}  // namespace plx
