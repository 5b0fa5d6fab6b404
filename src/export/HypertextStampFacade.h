#pragma once

// The document's stamps (named actions), for the stamps menu and the action language.

#include <string>

#include "action/Stamp.h"
#include "model/HypertextFacade.h"

namespace plx {

class HypertextStampFacade : public HypertextFacade {
public:
    using HypertextFacade::HypertextFacade;

    // A stamp the document does not have applies as an empty stamp: nothing changes, and the
    // note is still marked changed.
    virtual void ApplyStamp(std::string const& name, Node* note) const;
    // Null when the facade is invalid.
    virtual StampList* GetStamps() const;
    // An empty stamp when the facade is invalid.
    virtual Stamp GetStamp(std::string const& name) const;
};

}  // namespace plx
