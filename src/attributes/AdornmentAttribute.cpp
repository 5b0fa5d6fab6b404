/*
 * Computes the answer from the note itself at each read, so no stored value takes part and null
 * reads as false.
 */
#include "attributes/AdornmentAttribute.h"

#include "attributes/Value.h"
#include "model/Node.h"

namespace plx {

AdornmentAttribute::AdornmentAttribute(std::string const& name, Attribute* parent)
    : BasicAttribute(name, parent, false, AttributeType::kBoolean) {}

Value const* AdornmentAttribute::ValueFor(Node const* note) const {
    return note && note->IsAdornment() ? Value::True() : Value::False();
}

}  // namespace plx
