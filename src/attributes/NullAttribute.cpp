/*
 * Fixes the registry's fallback as an uneditable string whose immediate value is null, whatever
 * the note.
 */
#include "attributes/NullAttribute.h"

namespace plx {

NullAttribute::NullAttribute(std::string const& name, Attribute* parent)
    : ReadOnlyAttribute(name, parent, false, AttributeType::kString) {}

Value const* NullAttribute::ImmediateValue(Node const*) const { return nullptr; }

}  // namespace plx
