#include "editing/HeldLink.h"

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
    if (serial_ != LinkManager::kNoSerial && links->RestoreSerial(link, serial_)) return;
    serial_ = links->SerialOf(link);
}

}  // namespace plx
