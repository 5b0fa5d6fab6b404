/*
 * Asks Attribute::HoldsCode about each name, gathers those refused and turns them into a single
 * error on the document. Report does not clear the names, so a second call would add the error
 * again.
 */
#include "document/CodeRefusals.h"

#include <algorithm>

#include "action/HypertextError.h"
#include "action/PlxError.h"
#include "attributes/Attribute.h"
#include "model/Hypertext.h"

namespace plx {

bool CodeRefusals::IsRefusedName(Hypertext const* document, std::string const& name) {
    // Without a document the name alone decides.
    return Attribute::HoldsCode(name, document ? document->GetAttribute(name) : nullptr);
}

bool CodeRefusals::Refuse(std::string const& name) {
    if (!IsRefusedName(document_, name)) return false;
    if (std::find(names_.begin(), names_.end(), name) == names_.end()) names_.push_back(name);
    return true;
}

void CodeRefusals::Report(Node* target) const {
    // Without a document there is nowhere to put the error.
    if (names_.empty() || !document_) return;
    std::string names;
    for (std::string const& name : names_) names += (names.empty() ? "" : ", ") + name;
    std::shared_ptr<PlxError> error =
        source_ == Source::kPaste ? PlxError::PasteRefused(names) : PlxError::ImportRefused(names);
    error->SetNode(target);
    HypertextError(document_).Add(error);
}

}  // namespace plx
