#include "model/LinkHolder.h"

#include "model/CLink.h"
#include "model/Hypertext.h"
#include "model/LinkManager.h"
#include "model/LinkRecord.h"
#include "model/LinkTypes.h"
#include "model/Node.h"

namespace plx {

LinkHolder::LinkHolder()
    : links_(std::make_unique<LinkManager>(this)), linkTypes_(std::make_unique<LinkTypes>()) {}

LinkHolder::~LinkHolder() { CloseLinks(); }

void LinkHolder::CloseLinks() {
    closing_ = true;
    if (links_) links_->Clear();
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

void LinkHolder::LinkAdded(Link* link) {
    if (closing_ || !link || !link->IsPrototype()) return;
    if (Node* note = link->DestNode()) note->WillHavePrototype(link);
}

void LinkHolder::LinkRemoved(Link* link) {
    if (closing_ || !link || !link->IsPrototype()) return;
    // A note has one prototype: a stale second link going does not unlink the current one.
    Node* note = link->DestNode();
    if (note && note->PrototypeLink() == link) note->WillHavePrototype(nullptr);
}

bool LinkHolder::HasLink(Link const* link) const { return link && links_ && links_->Has(link); }

// Links are freed by Link::Delete once their manager lets them go, not by a holder's handle.
Link* LinkHolder::CreateLink(LinkRecord const& record) { return new CLink(record); }

std::size_t LinkHolder::LinkCount() const { return links_ ? links_->size() : 0; }

}  // namespace plx
