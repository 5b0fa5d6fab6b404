#pragma once

// What a link sees of a note at either of its ends. Node implements every operation.
//
// STAND-IN: the link classes are not built yet; this interface is complete as links will use it,
// but nothing calls it through Linked so far. Replaced (grown) when Link is built.

#include <cstdint>
#include <string>

namespace plx {

class Attribute;
class Hypertext;
class LinkHolder;

class Linked {
public:
    virtual ~Linked() = default;
    virtual bool IsHidden() const = 0;
    virtual void Hide(bool hide) = 0;
    virtual uint32_t GetQuarnewellID() const = 0;
    virtual std::string Creator() const = 0;
    virtual std::string Name() const = 0;
    virtual void Changed(unsigned long facets) const = 0;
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

// The document as links see it.
//
// STAND-IN: empty until the link manager is built. Replaced when LinkHolder is built.
class LinkHolder {
public:
    virtual ~LinkHolder() = default;
};

}  // namespace plx
