#pragma once

// Whether a text may name a new or renamed attribute of one document, and why not: 0 when it
// may; 1 empty, 2 holds a space or tab, 3 does not begin with an ASCII letter, 4 another
// attribute has that name (byte for byte). An attribute may always keep its own name.
//
// Plain logic (no interface); main thread only, like the registry it reads.

#include <cstdint>
#include <string>

namespace plx {

class Hypertext;

class PlxAttributeNameChecker {
public:
    enum Reason : int32_t { kValid = 0, kEmpty = 1, kSpaces = 2, kNotALetter = 3, kInUse = 4 };

    explicit PlxAttributeNameChecker(Hypertext* document) : document_(document) {}

    int32_t InvalidAttributeName(std::string const& candidate,
                                 std::string const& currentAttribute) const;
    // The message of a reason; "" for 0 and unknown codes.
    static std::string InvalidAttributeReason(int64_t reason);

private:
    Hypertext* document_;
};

}  // namespace plx
