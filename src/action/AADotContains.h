#pragma once

// .contains(pattern) and .icontains(pattern).
//   - On a list or set: the position (from 1) of the first item equal to the argument (ignoring
//     case for icontains), else false. The match groups are left alone.
//   - On anything else the argument is a regular expression (Perl syntax; icontains ignores
//     case): the byte position (from 1) of the first match's start, with the whole match and
//     each marked group appended to the evaluation's match groups; false without a match, for a
//     pattern that does not compile and for a search the library gives up.
// Both positions count from 1, so a match is never read as false.

#include <memory>
#include <string>

#include "action/AATextDotOperator.h"

namespace plx {

class AADotContains : public AATextDotOperator {
public:
    AADotContains(std::unique_ptr<AAValue> receiver, std::unique_ptr<AAValue> argument,
                  bool caseSensitive);

    std::string Value(Node* note, MatchList& context) override;
    bool CaseSensitive() const { return caseSensitive_; }

private:
    bool caseSensitive_;
};

}  // namespace plx
