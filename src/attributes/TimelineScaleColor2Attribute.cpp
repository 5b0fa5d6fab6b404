/*
 * Answers a colour from the first source that has one: a held value, the map background, then the
 * default.
 */
#include "attributes/TimelineScaleColor2Attribute.h"

#include "attributes/Value.h"
#include "model/Node.h"

namespace plx {

TimelineScaleColor2Attribute::TimelineScaleColor2Attribute(std::string const& name,
                                                           Attribute* parent)
    : BasicAttribute(name, parent, true, AttributeType::kColor),
      black_(Value::ForColor(PColor::Black())) {}

Value const* TimelineScaleColor2Attribute::ValueFor(Node const* note) const {
    // Callers get a borrowed pointer, so black has to live in a member rather than a temporary.
    if (!note) return black_.Get();
    if (Value const* held = ImmediateValue(note)) return held;
    Value const* background = note->Get("MapBackgroundColor");
    return background ? background : GetDefaultValue(note);
}

}  // namespace plx
