#pragma once

// Questions about an attribute's default for a note: the default itself in several forms,
// whether the note (or the note an alias stands for) holds a value of its own, whether its whole
// prototype chain holds none, and the configured limit of values offered in value lists. A facet
// made on the stack; unknown names answer null, "", 0 or false.

#include <string>

#include "attributes/ValueRef.h"

#include "model/NodeFacade.h"

namespace plx {

class Config;

class NodeDefaults : public NodeFacade {
public:
    explicit NodeDefaults(Node const* note) : NodeFacade(note) {}

    // The document's configuration; null for an invalid facade.
    virtual Config const* GetConfiguration() const;
    // The configured limit of distinct values a value list offers; 0 for an invalid facade.
    virtual int UniqueValueLimit() const;
    // The attribute's default for this note (owned by the declaration).
    virtual Value const* GetDefault(std::string const& name) const;
    virtual std::string GetDefaultValueOf(std::string const& name) const;
    virtual std::string GetDefaultAsString(std::string const& name) const;
    virtual double GetDefaultAsDouble(std::string const& name) const;
    virtual bool GetDefaultAsBoolean(std::string const& name) const;
    // Neither the note nor any note up its prototype chain holds a value of its own, so the
    // note shows the default. A chain that comes back on itself ends the walk.
    virtual bool UsesDefault(std::string const& name) const;
    virtual bool UsesDefault(Attribute const* attribute) const;
    // Sets the attribute's default for the whole document.
    virtual void SetDefaultValue(std::string const& name, std::string const& value);
    // The note, or else its original, holds a value of its own.
    virtual bool HasImmediate(std::string const& name) const;
    virtual bool HasImmediate(Attribute const* attribute) const;
    // A copy of the value that the note on which setting and removing the attribute acts holds
    // itself; none when it holds none. An alias passes on to its original what can be inherited,
    // and keeps the rest (its position, size, identity, prototype mark) itself.
    ValueRef OwnValue(std::string const& name) const;
    // The note's declaration of the name; null for an unknown name.
    virtual Attribute const* GetAttribute(std::string const& name) const;
};

}  // namespace plx
