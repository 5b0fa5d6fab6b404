#pragma once

// A link as an action keeps it: by its serial in its document (LinkManager), looked up at each
// step. A link that has gone, or a new link that took its address, is never touched: the serial
// of a deleted link is never given to another link while the document is open.

#include "model/LinkManager.h"

namespace plx {

class Link;
class LinkRecord;
class Node;

class HeldLink {
public:
    HeldLink() = default;
    // The link's serial in the document of `note` (any note of the link's document).
    HeldLink(Node const* note, Link const* link);

    // The link holding the serial now in the document of `note`; null when it has gone.
    Link* Get(Node const* note) const;
    // Takes the serial of `link` (made now); when the holder had a serial before, the link gets
    // that one back, so that older entries naming the link find it again.
    void Made(Node const* note, Link* link);
    void Forget() { serial_ = LinkManager::kNoSerial; }
    LinkManager::Serial Serial() const { return serial_; }

private:
    LinkManager::Serial serial_ = LinkManager::kNoSerial;
};

// A full record of the link as it is, for making it again: its own style, colour and arrowhead
// rather than those it takes from its type, so that the link made again goes on following its
// type.
LinkRecord RecordOfLink(Link const* link);

}  // namespace plx
