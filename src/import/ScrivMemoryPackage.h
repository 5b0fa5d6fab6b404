#pragma once

// A project package held in memory, for tests and fuzzing: files added by path, folders implied
// by the paths.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "import/ScrivPackage.h"

namespace plx {

class ScrivMemoryPackage : public ScrivPackage {
public:
    // Adds a file at a "/"-separated path; the folders on its way exist from then on.
    void Add(std::string const& path, std::string bytes);

    std::vector<std::string> Names(Parts const& folder) const override;
    Kind KindOf(Parts const& parts) const override;
    std::optional<std::string> Bytes(Parts const& parts) const override;

private:
    std::map<Parts, std::string> files_;
};

}  // namespace plx
