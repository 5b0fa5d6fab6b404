#pragma once

// The values a value menu offers and its field completes: a set of strings in byte order (which
// for UTF-8 is code-point order). The menu lists them in CandidateComparator order; completions
// keep set order.
//
// Plain data; used on one thread at a time.

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace plx {

// Case-insensitive order (ICU case folding); strings that differ only in letter case compare
// equal. Invalid UTF-8 sorts by its bytes after the case-folded comparison fails to read it.
class CandidateComparator {
public:
    virtual ~CandidateComparator() = default;
    virtual bool operator()(std::string const& a, std::string const& b) const;
};

class CandidateList {
public:
    CandidateList() = default;
    explicit CandidateList(std::set<std::string> values) : v_(std::move(values)) {}
    virtual ~CandidateList() = default;

    std::set<std::string> const& Values() const { return v_; }
    void SetValues(std::set<std::string> values) { v_ = std::move(values); }

    void Apply(std::function<void(std::string const&)> const& block) const;
    void SortAndApply(std::function<void(std::string const&)> const& block) const;
    // The completions of the prefix, in set order: candidates that begin with it (compared
    // case-insensitively); when the prefix holds a blank, only the part of each candidate after
    // the blank at the same character position (the last word is what is completed). Candidates
    // that are not valid UTF-8 give none.
    std::vector<std::string> StringsWithPrefix(std::string const& prefix) const;

private:
    std::set<std::string> v_;
};

}  // namespace plx
