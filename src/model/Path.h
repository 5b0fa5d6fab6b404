#pragma once

// One link name seen as a path through the document. An empty name is the untitled path, shown
// and named as "<untitled>".

#include <string>

namespace plx {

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

private:
    std::string name_;
};

}  // namespace plx
