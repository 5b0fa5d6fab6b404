#pragma once

// Sets environment variables for one test and puts the old values back when it goes.

#include <map>
#include <optional>
#include <string>

namespace plx::test {

class Environment {
public:
    Environment() = default;
    ~Environment();
    Environment(Environment const&) = delete;
    Environment& operator=(Environment const&) = delete;

    // Sets the variable to `value`, or unsets it when `value` is null.
    void Set(std::string const& name, char const* value);

private:
    std::map<std::string, std::optional<std::string>> saved_;
};

}  // namespace plx::test
