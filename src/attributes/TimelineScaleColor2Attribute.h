#pragma once

// "TimelineScaleColor2": a timeline's second scale colour follows the note's MapBackgroundColor
// until the note (or a prototype) holds a value of its own.

#include "attributes/BasicAttribute.h"

namespace plx {

class TimelineScaleColor2Attribute : public BasicAttribute {
public:
    // Editable, of type colour.
    TimelineScaleColor2Attribute(std::string const& name, Attribute* parent);

    // Without a note, black.
    Value const* ValueFor(Node const* note) const override;

private:
    ValueRef const black_;
};

}  // namespace plx
