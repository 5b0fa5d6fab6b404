/*
 * Clones a value on construction and passes the copy to HypertextFacade on destruction.
 */
#include "attributes/StValue.h"

#include "model/HypertextFacade.h"

namespace plx {

// The note is kept as a bare pointer and must outlive the holder, whose destructor uses it.
StValue::StValue(Value const* value, Node const* note)
    : value_(value ? value->Clone() : nullptr), note_(note) {}

StValue::~StValue() { HypertextFacade(note_).DeleteValue(std::move(value_)); }

int StValue::compare(Value const* other) const { return value_ ? value_->compare(other) : 0; }

int StValue::compare(Value const* other, Transformer* transformer) const {
    return value_ ? value_->compare(other, transformer) : 0;
}

}  // namespace plx
