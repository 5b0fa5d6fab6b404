#pragma once

// One link name seen as a path through the document. An empty name is the untitled path, shown
// and named as "<untitled>". The notes on a path are those its links join, put in order along
// the links.

#include <string>

namespace plx {

class Hypertext;
class NodeVector;

class Path {
public:
    static constexpr char const* untitled = "<untitled>";

    explicit Path(std::string const& name) : name_(name) {}
    virtual ~Path() = default;

    virtual std::string Name() const { return name_.empty() ? untitled : name_; }
    virtual std::string ActualName() const { return name_; }
    virtual void SetName(std::string const& name) { name_ = name == untitled ? "" : name; }
    // "<untitled>" names the untitled path only; any other text must equal the name exactly.
    virtual bool IsNamed(std::string const& name) const {
        return name == untitled ? name_.empty() : name_ == name;
    }
    // The notes joined by the document's visible links on this path, in path order: a link's
    // source goes just before its destination when only the destination is listed already, its
    // destination just after its source when only the source is.
    virtual void NodesOnPath(Hypertext* document, NodeVector& result) const;

private:
    std::string name_;
};

}  // namespace plx
