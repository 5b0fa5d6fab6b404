#pragma once

// The view-dependent answers of the window's commands: whether the shown view offers alignment
// guides and whether its notes can be indented. A view state owns one; the map and the treemap
// take the map's, the outline-like views (outline, chart, attribute browser, timeline) the
// outline's.
//
// Main thread only.

#include <memory>

namespace plx {

class CommandPolicy {
public:
    virtual ~CommandPolicy() = default;
    virtual std::unique_ptr<CommandPolicy> Clone() const = 0;
    virtual bool CanIndent() const { return false; }
    virtual bool HasGuides() const { return false; }
};

class MapCommandPolicy : public CommandPolicy {
public:
    std::unique_ptr<CommandPolicy> Clone() const override;
    bool HasGuides() const override { return true; }
};

class OutlineCommandPolicy : public CommandPolicy {
public:
    std::unique_ptr<CommandPolicy> Clone() const override;
    bool CanIndent() const override { return true; }
};

}  // namespace plx
