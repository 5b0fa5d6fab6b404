#include "editing/KeptValue.h"

#include "model/NodeDefaults.h"
#include "model/NodeFacade.h"

namespace plx {

KeptValue KeptValue::Of(Node const* note, std::string const& attribute) {
    return KeptValue(NodeFacade(note).GetString(attribute),
                     note && NodeDefaults(note).HasImmediate(attribute));
}

void KeptValue::RestoreTo(Node* note, std::string const& attribute) const {
    NodeFacade facade(note);
    if (own_)
        facade.Set(attribute, text_);
    else
        facade.Remove(attribute);
}

}  // namespace plx
