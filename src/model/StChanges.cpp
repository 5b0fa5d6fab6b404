/*
 * Pairs one Bump(1) on the document's ChangeFacade with one Bump(-1) when the scope ends.
 */
#include "model/StChanges.h"

#include "model/ChangeFacade.h"
#include "model/Hypertext.h"
#include "model/Node.h"
#include "model/NodeFacade.h"

namespace plx {

// A document being read is stored as null, so the destructor skips its bump even if reading ends
// first.
StChanges::StChanges(Hypertext const* document)
    : document_(document && !document->IsBeingRead() ? document : nullptr) {
    if (document_) ChangeFacade(document_).Bump(1);
}

StChanges::StChanges(Node const* note) : StChanges(note ? note->GetHypertext() : nullptr) {}

StChanges::StChanges(NodeFacade const* facade)
    : StChanges(facade ? facade->GetHypertext() : nullptr) {}

StChanges::~StChanges() {
    if (document_) ChangeFacade(document_).Bump(-1);
}

}  // namespace plx
