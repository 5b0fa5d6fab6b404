#pragma once

// Raises a flag for a scope, then gives it back the value it had (so nested scopes that raise
// the same flag leave it raised until the outermost one ends).
//
//   StRaised const placing(placing_);

namespace plx {

class StRaised {
public:
    explicit StRaised(bool& flag) : flag_(flag), was_(flag) { flag_ = true; }
    ~StRaised() { flag_ = was_; }
    StRaised(StRaised const&) = delete;
    StRaised& operator=(StRaised const&) = delete;

private:
    bool& flag_;
    bool was_;
};

}  // namespace plx
