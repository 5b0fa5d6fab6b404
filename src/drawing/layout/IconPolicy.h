#pragma once

// What makes the drawing policy of a view that shows one note's icon outside any map (the icons
// of link lists, roadmap rows and attribute-browser cells). A window's map services carry one
// (the outline's policy with the notes' painters), which the map hands to what makes those views;
// a view made without one draws no icon.
//
// Main thread only.

#include <functional>
#include <memory>

namespace plx {

class DrawingPolicy;

using IconPolicyMaker = std::function<std::unique_ptr<DrawingPolicy>()>;

}  // namespace plx
