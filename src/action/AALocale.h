#pragma once

// The action language's locale operator: chooses the locale of date formats and of reading
// typed dates by its identifier ("fr_FR"; "" for the system's locale).

#include <string>

namespace plx {

class AALocale {
public:
    // The region code in force: the one set, or the system locale's identifier when none is.
    static std::string RegionCodeInForce();
    // Answers the region code in force before, then sets the given one (which resets the shared
    // date formatters).
    static std::string Apply(const std::string& regionCode);
};

}  // namespace plx
