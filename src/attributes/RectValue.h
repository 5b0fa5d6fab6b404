#pragma once

// A rectangle, written "Rect[ left top right bottom]". Rectangles order edge by edge: top, left,
// right, bottom.

#include <string>

#include "attributes/Value.h"

namespace plx {

class RectValue : public Value {
public:
    explicit RectValue(SRect const& rect) : rect_(rect) {}
    // The tagged form: a first word, then left, top, right and bottom; numbers that cannot be read
    // are 0.
    explicit RectValue(std::string const& tagged);

    ValueRef Clone() const override { return ValueRef::Adopt(new RectValue(rect_)); }
    std::string AsString() const override { return rect_.ToString(); }
    std::string AsXML() const override { return AsString(); }
    std::string AsShortString() const override { return AsString(); }
    std::string AsExportString(std::string const&, Hypertext*) const override { return AsString(); }
    SRect AsRect() const override { return rect_; }
    int compare(Value const* other) const override;
    using Value::compare;

private:
    SRect const rect_;
};

}  // namespace plx
