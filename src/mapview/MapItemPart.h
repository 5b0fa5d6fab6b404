#pragma once

// STAND-IN: replaced by the item parts of the mouse handling. A part of a note that a point hits,
// known by its code; the geometry helper makes one through a factory the mouse handling installs.
//
// Main thread only.

#include <functional>
#include <memory>

namespace plx {

namespace platform {
class PEvent;
}

class MapItemView;

class MapItemPart {
public:
    explicit MapItemPart(int code) : code_(code) {}
    virtual ~MapItemPart() = default;
    int PartCode() const { return code_; }

    // The click cycle the item view hands on. A part that declines the mouse-down has had no
    // effect; the drags and the mouse-up go only to a part that took it.
    virtual bool MouseDown(platform::PEvent const& /*event*/) { return false; }
    virtual void MouseDragged(platform::PEvent const& /*event*/) {}
    virtual void MouseUp(platform::PEvent const& /*event*/) {}

    // Makes the part object for a code hit on an item view.
    using Factory = std::function<std::unique_ptr<MapItemPart>(int code, MapItemView* item)>;
    // The installed factory; when none is installed, the body's stand-in for the body and plain
    // parts, which decline every click, for the others.
    static std::unique_ptr<MapItemPart> For(int code, MapItemView* item);
    static void SetFactory(Factory factory);

private:
    int code_;
};

}  // namespace plx
