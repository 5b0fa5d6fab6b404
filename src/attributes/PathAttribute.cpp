/*
 * Builds a note's path by climbing from it to the root and prepending each name, so B inside A
 * gives "/B", then "/A/B".
 */
#include "attributes/PathAttribute.h"

#include "model/Node.h"

namespace plx {

PathAttribute::PathAttribute(std::string const& name, Attribute* parent)
    : ReadOnlyAttribute(name, parent, false, AttributeType::kString) {}

Value const* PathAttribute::ValueFor(Node const* note) const {
    std::string path;
    for (Node const* n = note; n && !n->IsRoot(); n = n->Father()) path = "/" + n->Name() + path;
    return last_.KeepText(note, path);
}

}  // namespace plx
