#pragma once

// Questions about a note's name: its name and display name, the document's name, whether it is
// still untitled, its hover title, a name made from its text, the name its copy gets, and a
// child found by name. A facet made on the stack.

#include <string>

#include "model/NodeFacade.h"

namespace plx {

class NodeName : public NodeFacade {
public:
    explicit NodeName(Node const* note) : NodeFacade(note) {}

    std::string Name() const override;
    std::string DisplayName() const override;

    // The platform string forms: the same UTF-8 text here.
    virtual std::string NSName() const;
    virtual std::string NSDisplayName() const;
    // The root's name.
    virtual std::string DocumentName() const;
    virtual void SetName(std::string const& name);
    // The first sentence or line of the note's text; a text over 511 bytes is cut at a word
    // boundary to at most 512 bytes and ends in "…".
    virtual std::string MakeName() const;
    // Note -> Note copy -> Note copy 1 -> Note copy 2; an empty name gives "copy"; a separator
    // keeps its name.
    virtual std::string MakeNameForCopy(std::string const& name) const;
    // The name is empty or the note's default name.
    virtual bool IsUntitled() const;
    // The note's "HoverExpression" evaluated for the note, trimmed; "" while display expressions
    // are disabled for the note.
    virtual std::string HoverTitle() const;
    // The first child whose name is exactly the name; null when none.
    virtual Node* FindChildNamed(std::string const& name) const;

    // The name ends with " copy".
    static bool IsACopy(std::string const& name);
    // The name's last character is a decimal digit.
    static bool EndsWithNumber(std::string const& name);
    // The trailing number one higher ("Note 9" -> "Note 10"); digits are added as text, so no
    // run of digits is too long. A name without trailing digits is answered unchanged.
    static std::string Increment(std::string const& name);
};

}  // namespace plx
