#pragma once

// Finds a document's notes by ID, creator, name and prototype name through its NodeIndex. Made on
// the stack from the document (its root as the note) or from a note (its document).

#include <cstdint>
#include <memory>
#include <string>

#include "model/HypertextFacade.h"
#include "model/NodeFacade.h"

namespace plx {

class CodeRefusals;
class Link;
class NodeIndex;

class NodeFinder : public HypertextFacade, public NodeFacade {
public:
    explicit NodeFinder(Hypertext const* document);
    explicit NodeFinder(Node const* note);

    using HypertextFacade::GetHypertext;
    using HypertextFacade::Root;

    // The document must be valid.
    virtual Node* Find(unsigned long id) const;
    virtual Node* Find(unsigned long id, std::string const& creator) const;
    // Null when the note is invalid or nothing has the name.
    virtual Node* FindNodeNamed(std::string const& name) const;
    virtual Node* FindPrototypeNamed(std::string const& name) const;
    virtual bool HasNode(Node const* note) const;
    virtual bool HasLink(Link const* link) const;
    virtual std::string DefaultPathname() const;
    // Reads the clipping text into the parent after `second`: `notes` becomes the notes made
    // from its top-level elements; answers the first note made, or null (and no notes) when the
    // text is no clipping. With `refusals` no value that holds code is set (ClippingFormat).
    virtual Node* FromScrap(std::string const& text, Node* parent, Node* second, NodeVector& notes,
                            CodeRefusals* refusals = nullptr);
    virtual void NewlyCreated(Node* note);
    virtual std::shared_ptr<NodeIndex> Index() const;

private:
    bool Usable() const;
};

}  // namespace plx
