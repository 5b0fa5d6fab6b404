/*
 * Turns a link into its serial and back through the link manager of a note's document, and builds
 * the record from which a link can be made again.
 */
#include "editing/HeldLink.h"

#include "model/Link.h"
#include "model/LinkRecord.h"
#include "model/Node.h"
#include "model/NodeLinks.h"

namespace plx {

HeldLink::HeldLink(Node const* note, Link const* link) {
    if (LinkManager* links = note ? NodeLinks(note).Links() : nullptr)
        serial_ = links->SerialOf(link);
}

Link* HeldLink::Get(Node const* note) const {
    if (serial_ == LinkManager::kNoSerial || !note) return nullptr;
    LinkManager* links = NodeLinks(note).Links();
    return links ? links->FindLink(serial_) : nullptr;
}

void HeldLink::Made(Node const* note, Link* link) {
    LinkManager* links = note ? NodeLinks(note).Links() : nullptr;
    if (!links || !link) return;
    // A serial already held goes to the new link; if there is none, or it cannot be restored, the
    // link's own serial is taken instead.
    if (serial_ != LinkManager::kNoSerial && links->RestoreSerial(link, serial_)) return;
    serial_ = links->SerialOf(link);
}

LinkRecord RecordOfLink(Link const* link) {
    LinkRecord record(link);
    record.style = link->GetStyleImmediate();
    record.color = link->GetColorStringImmediate();
    record.arrowType = link->RawArrowType();
    return record;
}

}  // namespace plx
