#pragma once

// A text read as a truth value, as every condition of the action language reads it: the empty
// text, "false", " false ", "0" and "never" are false, every other text is true ("False", "0.0"
// and "no" included). Comparisons are exact and case-sensitive.

#include <string>
#include <string_view>

namespace plx {

class LogicalResult {
public:
    LogicalResult() = default;
    explicit LogicalResult(bool value) : value_(value) {}
    explicit LogicalResult(std::string const& text);

    // The truth of a text, as the constructor reads it.
    static bool TextIsTrue(std::string_view text);
    virtual ~LogicalResult() = default;

    virtual bool IsTrue() const { return value_; }
    virtual bool IsFalse() const { return !value_; }
    // "true" or "false".
    virtual std::string ToKeyword() const;
    // The language's truth texts: "true" or the empty text.
    virtual std::string ToString() const;

private:
    bool value_ = false;
};

}  // namespace plx
