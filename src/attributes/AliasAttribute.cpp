/*
 * Asks the note itself at each read, so nothing stored or inherited takes part and null reads as
 * false.
 */
#include "attributes/AliasAttribute.h"

#include "attributes/Value.h"
#include "model/Node.h"

namespace plx {

AliasAttribute::AliasAttribute(std::string const& name, Attribute* parent)
    : BasicAttribute(name, parent, false, AttributeType::kBoolean) {}

Value const* AliasAttribute::ValueFor(Node const* note) const {
    return note && note->IsAlias() ? Value::True() : Value::False();
}

}  // namespace plx
