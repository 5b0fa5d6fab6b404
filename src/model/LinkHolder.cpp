/*
 * Stands between a document and its LinkManager: links register and leave through it, and the
 * manager calls back when its list changes. Those calls keep two indexes of the prototype links,
 * by destination and by source, from which ChoosePrototypeLink picks the link that gives a note
 * its prototype. The indexes have no order of their own, so the order is read from the manager's
 * priorities. Once closing_ is set, links are no longer removed one by one and no choices are
 * made.
 */
#include "model/LinkHolder.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "model/CLink.h"
#include "model/Hypertext.h"
#include "model/LinkManager.h"
#include "model/LinkRecord.h"
#include "model/LinkTypes.h"
#include "model/Node.h"

namespace plx {

LinkHolder::LinkHolder()
    : links_(std::make_unique<LinkManager>(this)), linkTypes_(std::make_unique<LinkTypes>()) {}

// Members are destroyed in reverse order, so the prototype indexes go before links_; emptying the
// manager here leaves its own destructor no link to delete.
LinkHolder::~LinkHolder() { CloseLinks(); }

void LinkHolder::CloseLinks() {
    // Set before Clear, so that a link that calls RemoveLink while it is being deleted does not
    // reach the manager's list.
    closing_ = true;
    if (links_) links_->Clear();
    prototypeLinksTo_.clear();
    prototypeLinksFrom_.clear();
}

Hypertext const* LinkHolder::GetChanges() const { return nullptr; }

Node* LinkHolder::Root() const { return nullptr; }

bool LinkHolder::HasNote(Linked const*) const { return false; }

void LinkHolder::AddLink(Link* link) {
    if (links_ && link) links_->Add(link);
}

void LinkHolder::RemoveLink(Link* link) {
    if (closing_ || !links_ || !link) return;
    links_->Remove(link);
}

void LinkHolder::IndexPrototypeLink(Link* link) {
    if (Node const* destination = link->DestNode()) prototypeLinksTo_[destination].insert(link);
    if (Node const* source = link->SourceNode()) prototypeLinksFrom_[source].insert(link);
}

void LinkHolder::UnindexPrototypeLink(Link* link) {
    auto drop = [link](PrototypeLinks& links, Node const* note) {
        auto found = note ? links.find(note) : links.end();
        if (found == links.end()) return;
        found->second.erase(link);
        // A note whose last prototype link goes leaves no key behind, so the map does not keep the
        // address of a note that may be deleted next.
        if (found->second.empty()) links.erase(found);
    };
    drop(prototypeLinksTo_, link->DestNode());
    drop(prototypeLinksFrom_, link->SourceNode());
}

void LinkHolder::LinkAdded(Link* link) {
    if (closing_ || !link || !link->IsPrototype()) return;
    IndexPrototypeLink(link);
    // The newest link is the last in the link order.
    Node* note = link->DestNode();
    Node const* source = link->SourceNode();
    if (note && source && !source->IsHidden()) note->WillHavePrototype(link);
}

void LinkHolder::LinkRemoved(Link* link) {
    // Told twice for a link deleted (by the link and by the manager): the second time it is
    // no longer listed, nor any note's choice.
    if (closing_ || !link || !link->IsPrototype()) return;
    // Must come before the choice: a link still in the index would be a candidate and could be
    // chosen again.
    UnindexPrototypeLink(link);
    Node* note = link->DestNode();
    if (note && note->PrototypeLink() == link) ChoosePrototypeLink(note);
}

void LinkHolder::LinkRenamed(Link* link, bool wasPrototype) {
    if (closing_ || !link || link->IsPrototype() == wasPrototype) return;
    if (wasPrototype)
        UnindexPrototypeLink(link);
    else
        IndexPrototypeLink(link);
    if (Node* note = link->DestNode()) ChoosePrototypeLink(note);
}

void LinkHolder::LinkMoved(Link* link) {
    if (closing_ || !link || !link->IsPrototype()) return;
    if (Node* note = link->DestNode()) ChoosePrototypeLink(note);
}

void LinkHolder::SourceVisibilityChanged(Node const* note) {
    if (closing_) return;
    auto found = prototypeLinksFrom_.find(note);
    if (found == prototypeLinksFrom_.end()) return;
    // Gathered first, so that no choice is made while the set is being walked. A note may stand
    // here twice and then simply chooses twice.
    std::vector<Node*> destinations;
    for (Link* link : found->second)
        if (Node* destination = link->DestNode()) destinations.push_back(destination);
    for (Node* destination : destinations) ChoosePrototypeLink(destination);
}

LinkBundle LinkHolder::PrototypeLinksTo(Node const* note) const {
    LinkBundle links;
    auto found = prototypeLinksTo_.find(note);
    if (found == prototypeLinksTo_.end()) return links;
    // The set has no order: links with priorities 7, 2 and 5 are sorted by the first part of the
    // pair to 2, 5, 7.
    std::vector<std::pair<std::size_t, Link*>> ordered;
    for (Link* link : found->second) ordered.emplace_back(links_->PriorityOf(link), link);
    std::sort(ordered.begin(), ordered.end());
    for (auto const& [priority, link] : ordered) links.Add(link);
    return links;
}

void LinkHolder::ChoosePrototypeLink(Node* note, Node const* leaving) {
    if (closing_ || !note) return;
    std::vector<Link*> candidates;
    if (auto found = prototypeLinksTo_.find(note); found != prototypeLinksTo_.end()) {
        for (Link* link : found->second) {
            Node const* source = link->SourceNode();
            if (source && source != leaving && !source->IsHidden()) candidates.push_back(link);
        }
    }
    Link* chosen = candidates.empty() ? nullptr : candidates.front();
    // Most notes have one: places in the order are looked up only among several.
    if (candidates.size() > 1) {
        // Listed links have priorities from 1 up, so they beat this 0: among 3, 7 and 5 the link
        // with 7, the last in the order, is chosen.
        std::size_t last = 0;
        for (Link* link : candidates) {
            std::size_t const priority = links_->PriorityOf(link);
            if (priority > last) {
                chosen = link;
                last = priority;
            }
        }
    }
    // An unchanged choice is not told again; null is passed on when no candidate is left.
    if (note->PrototypeLink() != chosen) note->WillHavePrototype(chosen);
}

bool LinkHolder::HasLink(Link const* link) const { return link && links_ && links_->Has(link); }

// Links are freed by Link::Delete once their manager lets them go, not by a holder's handle.
Link* LinkHolder::CreateLink(LinkRecord const& record) { return new CLink(record); }

std::size_t LinkHolder::LinkCount() const { return links_ ? links_->size() : 0; }

}  // namespace plx
