#pragma once

// A note's record in the word index.
//
// STAND-IN: holds nothing yet. Replaced when the word index (Lynx) is built.

namespace plx {

class Lynx {
public:
    virtual ~Lynx() = default;
};

}  // namespace plx
