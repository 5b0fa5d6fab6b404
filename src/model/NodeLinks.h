#pragma once

// A note's links, asked and made through one pointer: the note's outbound, inbound, text, basic
// and web links, its document's priority order and link types, and the making of ordinary,
// typed and prototype links. Made on the stack for one question; owns nothing. A facade of no
// note views the null note and answers empty bundles, null, false or 0.

#include <cstddef>
#include <string>

#include "model/LinkBundle.h"
#include "model/NodeFacade.h"

namespace plx {

class Hypertext;
class Link;
class LinkHolder;
class Linked;
class LinkManager;
class LinkRecord;
class LinkType;
class LinkTypes;
class Node;
class Path;

class NodeLinks : public NodeFacade {
public:
    explicit NodeLinks(Node const* note);
    // The facade of the document's root note.
    explicit NodeLinks(LinkHolder const* document);
    static NodeLinks ForHypertext(Hypertext* document);
    ~NodeLinks() override = default;

    // The document's link manager; null without a document.
    virtual LinkManager* Links() const;
    // The link at that index of the priority order; null outside it.
    virtual Link* Get(long i) const;
    virtual LinkBundle All() const;
    virtual LinkBundle OutboundLinksIncludeHidden() const;
    virtual LinkBundle AllLinksIncludeHidden() const;
    // The "prototype" links into the note, those from hidden notes too, in priority order; the
    // document gives the note the last of them whose source is shown (LinkHolder).
    LinkBundle PrototypeLinksIn() const;
    virtual bool Has(Link const* link) const;
    virtual bool HasLinks() const { return !OutboundLinks().empty(); }
    virtual bool HasTextLinks() const;
    // Moves the link to that index of the priority order (the end when beyond it).
    virtual void Insert(Link* link, unsigned position) const;
    virtual std::size_t PriorityOf(Link const* link) const;
    // The note's visible outbound links; an alias adds its original's text links.
    virtual LinkBundle OutboundLinks() const;
    virtual LinkBundle InboundLinks() const;
    virtual LinkBundle OutboundBasicLinks() const;
    virtual LinkBundle InboundBasicLinks() const;
    virtual LinkBundle OutboundTextLinks() const;
    virtual LinkBundle InboundTextLinks() const;
    virtual LinkBundle WebLinks() const;
    virtual LinkBundle LinksOnPath(Path const* path) const;
    virtual bool RoadmapHasPrototypeLinks() const;
    virtual void RoadmapHasPrototypeLinks(bool flag) const;

    // Each answers the new link (null when none could be made).
    virtual Link* CreateLink(LinkRecord const& record) const;
    virtual Link* CreateLink(Node* source, Node* destination) const;
    virtual Link* CreateLink(Node* source, Node* destination, std::string const& type) const;
    // A link named "prototype" from the prototype to this note.
    virtual Link* CreatePrototypeLink(Node* prototype) const;
    virtual LinkTypes* GetLinkTypes() const;
    virtual bool UsesLinkType(LinkType const* type) const;

private:
    LinkHolder* Holder() const;
    // The manager's answer about this note (hidden links left out); empty without a manager,
    // and for an invalid facade when `needsValid`.
    LinkBundle Ask(bool needsValid,
                   LinkBundle (LinkManager::*question)(Linked const*, unsigned char)) const;
};

}  // namespace plx
