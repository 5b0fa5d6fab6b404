/*
 * Answers questions about a note's links by finding the note's LinkHolder and that holder's
 * LinkManager afresh on each call. Listing and ordering go to the manager; making links, prototype
 * links, link types and the roadmap flag go to the holder. When either is absent, the answer is an
 * empty bundle, null, false or 0, so callers need no check of their own.
 */
#include "model/NodeLinks.h"

#include "model/Hypertext.h"
#include "model/Link.h"
#include "model/LinkHolder.h"
#include "model/LinkManager.h"
#include "model/LinkRecord.h"
#include "model/Node.h"

namespace plx {

namespace {

LinkBundle OmitHidden(LinkBundle const& links) { return links.OmitHidden(); }

}  // namespace

NodeLinks::NodeLinks(Node const* note) : NodeFacade(note) {}

// The cast picks the constructor that takes a note; a null document ends as a facade of no note.
NodeLinks::NodeLinks(LinkHolder const* document)
    : NodeLinks(static_cast<Node const*>(document ? document->Root() : nullptr)) {}

// The casts choose between the two constructors: a bare nullptr would fit both and not compile.
NodeLinks NodeLinks::ForHypertext(Hypertext* document) {
    return document ? NodeLinks(static_cast<LinkHolder const*>(document))
                    : NodeLinks(static_cast<Node const*>(nullptr));
}

LinkHolder* NodeLinks::Holder() const { return note_ ? note_->GetLinkHolder() : nullptr; }

LinkManager* NodeLinks::Links() const {
    LinkHolder* holder = Holder();
    return holder ? holder->Links() : nullptr;
}

Link* NodeLinks::Get(long i) const {
    LinkManager* links = Links();
    if (!links || i < 0 || std::size_t(i) >= links->size()) return nullptr;
    return links->Get(unsigned(i));
}

LinkBundle NodeLinks::All() const {
    LinkManager* links = Links();
    return links ? links->All() : LinkBundle();
}

// Unlike OutboundLinks, this asks for hidden links as well, does not check that the note is valid,
// and adds nothing for an alias.
LinkBundle NodeLinks::OutboundLinksIncludeHidden() const {
    LinkManager* links = Links();
    return links ? links->ListLinksFrom(note_, true) : LinkBundle();
}

LinkBundle NodeLinks::AllLinksIncludeHidden() const {
    LinkManager* links = Links();
    return links ? links->ListLinks(note_, true) : LinkBundle();
}

LinkBundle NodeLinks::PrototypeLinksIn() const {
    LinkHolder* holder = Holder();
    return holder && note_ ? holder->PrototypeLinksTo(note_) : LinkBundle();
}

bool NodeLinks::Has(Link const* link) const {
    LinkManager* links = Links();
    return links && links->Has(link);
}

// Goes through OutboundLinks, so an alias counts its original's text links, and hidden links do
// not count.
bool NodeLinks::HasTextLinks() const {
    return OutboundLinks().Any([](Link* link) { return link->IsTextLink(); });
}

void NodeLinks::Insert(Link* link, unsigned position) const {
    LinkManager* links = Links();
    if (!links || !link) return;
    // Any other position is given as the index before it with true: position 3 becomes 2, true.
    // Zero needs its own call, because position - 1 would wrap round to the largest unsigned
    // value.
    if (position == 0)
        links->Insert(link, 0u, false);
    else
        links->Insert(link, position - 1, true);
}

std::size_t NodeLinks::PriorityOf(Link const* link) const {
    LinkManager* links = Links();
    return links ? links->PriorityOf(link) : 0;
}

LinkBundle NodeLinks::OutboundLinks() const {
    LinkManager* links = Links();
    if (!Valid() || !links) return LinkBundle();
    LinkBundle result = links->ListLinksFrom(note_, false);
    if (note_->IsAlias()) {
        // An alias that is its own original is passed over, as its text links are already in the
        // list.
        Node* original = note_->GetOriginal();
        // The alias shows its original's text, and with it the original's text links.
        if (original && original != note_ && original->IsValid())
            result.Add(links->ListTextLinksFrom(original, false));
    }
    // Mostly none is hidden: the list as it is, without a filtered copy.
    if (!result.Any([](Link* link) { return link->IsHidden(); })) return result;
    // Filters the whole list, including the text links added from an alias's original.
    return OmitHidden(result);
}

LinkBundle NodeLinks::InboundLinks() const {
    return OmitHidden(Ask(true, &LinkManager::ListLinksTo));
}

// Takes the listing to run as a pointer to a member of LinkManager, so the checks stand in one
// place: InboundBasicLinks passes ListBasicLinksTo, which is then called with note_ and false. A
// null note_ does not get that far, since Links() is null for it.
LinkBundle NodeLinks::Ask(bool needsValid,
                          LinkBundle (LinkManager::*question)(Linked const*, unsigned char)) const {
    LinkManager* links = Links();
    if ((needsValid && !Valid()) || !links) return LinkBundle();
    return (links->*question)(note_, false);
}

LinkBundle NodeLinks::OutboundBasicLinks() const {
    return Ask(true, &LinkManager::ListBasicLinksFrom);
}

LinkBundle NodeLinks::InboundBasicLinks() const {
    return Ask(true, &LinkManager::ListBasicLinksTo);
}

LinkBundle NodeLinks::OutboundTextLinks() const {
    return Ask(true, &LinkManager::ListTextLinksFrom);
}

// Passes false for needsValid, as WebLinks does, so a note that is not valid is still looked up
// when it has a manager.
LinkBundle NodeLinks::InboundTextLinks() const { return Ask(false, &LinkManager::ListTextLinksTo); }

LinkBundle NodeLinks::WebLinks() const { return Ask(false, &LinkManager::ListWebLinksFrom); }

LinkBundle NodeLinks::LinksOnPath(Path const* path) const {
    LinkManager* links = Links();
    return links ? links->LinksOnPath(path, false) : LinkBundle();
}

bool NodeLinks::RoadmapHasPrototypeLinks() const {
    LinkHolder* holder = Holder();
    return holder && holder->RoadmapHasPrototypeLinks();
}

void NodeLinks::RoadmapHasPrototypeLinks(bool flag) const {
    if (LinkHolder* holder = Holder()) holder->RoadmapHasPrototypeLinks(flag);
}

Link* NodeLinks::CreateLink(LinkRecord const& record) const {
    LinkHolder* holder = Holder();
    return holder ? holder->CreateLink(record) : nullptr;
}

Link* NodeLinks::CreateLink(Node* source, Node* destination) const {
    return CreateLink(source, destination, std::string());
}

// Fills a record and hands it to the overload above, where the holder makes the link; the type
// becomes the record's name.
Link* NodeLinks::CreateLink(Node* source, Node* destination, std::string const& type) const {
    LinkRecord record;
    record.source = source;
    record.destination = destination;
    record.name = type;
    return CreateLink(record);
}

// Null makes no link, which is how NodeInheritance::SetPrototype ends with none when it is given
// null. Links already there are left alone, so a caller replacing a prototype removes the old ones
// first.
Link* NodeLinks::CreatePrototypeLink(Node* prototype) const {
    if (!prototype) return nullptr;
    LinkRecord record;
    record.name = "prototype";
    record.source = prototype;
    record.destination = note_;
    return CreateLink(record);
}

// Needs a valid note as well as a holder, unlike UsesLinkType, which needs only the manager.
LinkTypes* NodeLinks::GetLinkTypes() const {
    LinkHolder* holder = Holder();
    return Valid() && holder ? holder->GetLinkTypes() : nullptr;
}

bool NodeLinks::UsesLinkType(LinkType const* type) const {
    LinkManager* links = Links();
    return links && links->UsesLinkType(type);
}

}  // namespace plx
