/*
 * Looks up a document's stamps by name and applies one to a note, asking the hypertext behind the
 * facade afresh each time instead of keeping a list.
 */
#include "export/HypertextStampFacade.h"

#include "model/Hypertext.h"

namespace plx {

StampList* HypertextStampFacade::GetStamps() const {
    return Valid() ? GetHypertext()->GetStamps() : nullptr;
}

Stamp HypertextStampFacade::GetStamp(std::string const& name) const {
    StampList const* stamps = GetStamps();
    return stamps ? stamps->Get(name) : Stamp();
}

void HypertextStampFacade::ApplyStamp(std::string const& name, Node* note) const {
    if (!Valid() || !note) return;
    GetStamp(name).DoApply(note);
}

}  // namespace plx
