#pragma once

// .tr(from, to): the text with the characters of `from` translated to those of `to`, by the
// system's tr (a missing `to` is the empty set, which tr refuses: the result is then empty). It
// runs by its absolute path with the two sets as its arguments after "--", never through a
// shell, so no text of a document becomes a command line or an option.
// GNU tr works on bytes, not characters: sets that hold non-ASCII characters translate their
// UTF-8 bytes one by one.

#include <memory>
#include <string>

#include "action/AATextDotOperator.h"

namespace plx {

class AATr : public AATextDotOperator {
public:
    static constexpr char const* kTrProgram = "/usr/bin/tr";

    AATr(std::unique_ptr<AAValue> receiver, std::unique_ptr<AAValue> argument);

    std::string Value(Node* note, MatchList& context) override;
};

}  // namespace plx
