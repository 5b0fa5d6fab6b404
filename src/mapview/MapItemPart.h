#pragma once

// STAND-IN: replaced by the item parts of the mouse handling. A part of a note that a point hits,
// known by its code; the geometry helper makes one through a factory the mouse handling installs.
//
// Main thread only.

#include <functional>
#include <memory>

namespace plx {

class MapItemView;

class MapItemPart {
public:
    explicit MapItemPart(int code) : code_(code) {}
    virtual ~MapItemPart() = default;
    int PartCode() const { return code_; }

    // Makes the part object for a code hit on an item view.
    using Factory = std::function<std::unique_ptr<MapItemPart>(int code, MapItemView* item)>;
    // The installed factory, or plain parts when none is installed.
    static std::unique_ptr<MapItemPart> For(int code, MapItemView* item);
    static void SetFactory(Factory factory);

private:
    int code_;
};

}  // namespace plx
