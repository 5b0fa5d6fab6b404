/*
 * Combines a document facade and a note facade, and passes lookups to the document's NodeIndex.
 * Both bases declare members such as Valid and GetHypertext, so calls here name the base they
 * mean. Lookups by ID need only an index, while those by name also need the note half to be valid.
 */
#include "model/NodeFinder.h"

#include "model/ClippingFormat.h"
#include "model/Hypertext.h"
#include "model/Node.h"
#include "model/NodeIndex.h"

namespace plx {

// Without a document the note half views the null note, so Usable() is false.
NodeFinder::NodeFinder(Hypertext const* document)
    : HypertextFacade(document), NodeFacade(document ? document->Root() : nullptr) {}

NodeFinder::NodeFinder(Node const* note) : HypertextFacade(note), NodeFacade(note) {}

bool NodeFinder::Usable() const { return HypertextFacade::Valid() && NodeFacade::Valid(); }

std::shared_ptr<NodeIndex> NodeFinder::Index() const {
    Hypertext* document = HypertextFacade::GetHypertext();
    return document ? document->GetIndex() : nullptr;
}

// A missing index gives null here, so no validity test comes first.
Node* NodeFinder::Find(unsigned long id) const {
    auto index = Index();
    return index ? index->Find(static_cast<unsigned int>(id)) : nullptr;
}

Node* NodeFinder::Find(unsigned long id, std::string const& creator) const {
    auto index = Index();
    return index ? index->Find(static_cast<unsigned int>(id), creator) : nullptr;
}

Node* NodeFinder::FindNodeNamed(std::string const& name) const {
    if (!Usable()) return nullptr;
    return Index()->Find(name);
}

Node* NodeFinder::FindPrototypeNamed(std::string const& name) const {
    if (!Usable()) return nullptr;
    return Index()->FindPrototype(name);
}

bool NodeFinder::HasNode(Node const* note) const { return Usable() && Index()->Has(note); }

bool NodeFinder::HasLink(Link const* link) const {
    return Usable() && HypertextFacade::GetHypertext()->HasLink(link);
}

std::string NodeFinder::DefaultPathname() const {
    return Usable() ? HypertextFacade::GetHypertext()->GetDefaultPathname() : std::string();
}

// Whatever `notes` held before is replaced, even when there is no format or parent and it becomes
// empty. In that case `first` keeps its initial null.
Node* NodeFinder::FromScrap(std::string const& text, Node* parent, Node* second, NodeVector& notes,
                            CodeRefusals* refusals) {
    Node* first = nullptr;
    ClippingFormat const* format = ClippingFormat::Get();
    notes =
        format && parent ? format->FromClip(text, parent, second, first, refusals) : NodeVector();
    return first;
}

// Does nothing when there is no document to tell.
void NodeFinder::NewlyCreated(Node* note) {
    if (Hypertext* document = HypertextFacade::GetHypertext()) document->NewlyCreated(note);
}

}  // namespace plx
