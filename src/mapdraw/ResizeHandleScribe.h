#pragma once

// One resize handle of a selected note: grey with a white-to-grey shine in the key window (in
// the tracking colour while the mouse holds it), white with a grey frame elsewhere.
//
// Main thread only.

#include "graphics/SRect.h"

namespace plx {

class DC;
class LayoutInfo;

class ResizeHandleScribe {
public:
    ResizeHandleScribe(DC* dc, LayoutInfo const* info, bool flag)
        : dc_(dc), flag_(flag), info_(info) {}
    virtual ~ResizeHandleScribe() = default;

    virtual void DrawResizeHandle(int handle, SRect const& r, bool active) const;

private:
    DC* dc_;
    [[maybe_unused]] bool flag_;
    LayoutInfo const* info_;
};

}  // namespace plx
