/*
 * Parses the held text as a vCard and fills the target from it, including text and prototype.
 */
#include "import/ImportableVCard.h"

#include <utility>

#include "attributes/BuiltInPrototypes.h"
#include "import/VCard.h"
#include "model/Node.h"
#include "model/NodeFacade.h"
#include "model/NodeText.h"

namespace plx {

ImportableVCard::ImportableVCard(std::string text) : text_(std::move(text)) {}

void ImportableVCard::ImportSelf(ImportManager&) {
    valid_ = false;
    if (!target_) return;
    VCard card(text_);
    // Nothing has been written to the target up to here, so a text that is refused leaves the note
    // unchanged.
    if (!card.IsValid()) return;
    card.For(target_);
    NodeText(target_).SetText(text_);
    BuiltInPrototypes prototypes(target_->GetHypertext());
    if (Node* person = prototypes.ForPerson()) NodeFacade(target_).SetPrototype(person, true);
    valid_ = true;
}

}  // namespace plx
