#include "attributes/ShadowAttribute.h"

#include "attributes/Value.h"
#include "model/Node.h"

namespace plx {

Value const* ShadowAttribute::GetDefaultValue(Node const* note) const {
    // The shared false value: borrowed like every default, never freed, so nothing leaks.
    if (!note || note->IsAdornment()) return Value::False();
    return BasicAttribute::GetDefaultValue(note);
}

}  // namespace plx
