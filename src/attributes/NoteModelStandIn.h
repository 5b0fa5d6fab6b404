#pragma once

// STAND-IN for the sort transformer that string values compare through, until the sort
// comparators are built (model/Transformer.h will REPLACE the class below).

#include <string>

namespace plx {

// The sort-key form of a text. This stand-in changes nothing; subclasses may.
class Transformer {
public:
    virtual ~Transformer();
    virtual std::string operator()(std::string const& text) const;
};

}  // namespace plx
