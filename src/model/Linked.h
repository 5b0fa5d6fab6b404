#pragma once

// What a link sees of a note at either of its ends. Node implements every operation.

#include <cstdint>
#include <string>

#include "model/ChangeFacet.h"
#include "model/LinkHolder.h"

namespace plx {

class Attribute;
class Hypertext;

class Linked {
public:
    virtual ~Linked() = default;
    virtual bool IsHidden() const = 0;
    virtual void Hide(bool hide) = 0;
    virtual uint32_t GetQuarnewellID() const = 0;
    virtual std::string Creator() const = 0;
    virtual std::string Name() const = 0;
    virtual void Changed(ChangeFacet facets) const = 0;
    virtual void Changed(Attribute const* attribute) const = 0;
    // Covariant in Node: a note answers itself (or an alias's original) as a Node.
    virtual Linked* GetOriginal() = 0;
    virtual Linked const* GetOriginal() const = 0;
    virtual bool IsDestinationOfWebLink() const = 0;
    virtual Hypertext* GetHypertext() const = 0;
    virtual LinkHolder* GetLinkHolder() const = 0;
    virtual bool CanEdit() const = 0;
    virtual bool CanLink() const = 0;
};

}  // namespace plx
