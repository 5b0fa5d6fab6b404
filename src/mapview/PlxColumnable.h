#pragma once

// What the outline's column header needs of the view it stands over, so it can be tested without
// a map.
//
// Main thread only.

namespace plx {

class DrawingPolicy;
class Hypertext;
class LayoutPolicy;
class PlxMapCommands;

class PlxColumnable {
public:
    virtual ~PlxColumnable() = default;
    virtual DrawingPolicy* GetDrawingPolicy() const = 0;
    virtual LayoutPolicy* GetLayoutPolicy() const = 0;
    virtual Hypertext* GetHypertext() const = 0;
    virtual void UpdateColumnLayout() = 0;
    virtual PlxMapCommands& Commands() const = 0;
};

}  // namespace plx
