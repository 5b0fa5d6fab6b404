#pragma once

// .size: the byte length of a text, file or URL receiver; the number of items of a list or set
// (empty items not counted); 0 for any other receiver, and without one.

#include <memory>
#include <string>

#include "action/AAUnaryOperator.h"

namespace plx {

class AASize : public AAUnaryOperator {
public:
    explicit AASize(std::unique_ptr<AAValue> receiver);

    std::string Value(Node* note, MatchList& context) override;
    int ResultType(Node* note, MatchList& context) const override;
    // The receiver's validity and message; not valid and no message without one.
    bool IsValid(Node const* note) const override;
    std::string Error() const override;
};

}  // namespace plx
