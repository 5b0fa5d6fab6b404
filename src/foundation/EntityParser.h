#pragma once

#include "foundation/Parser.h"

namespace plx {

// Reads the whole stream with numeric character references ("&#65;", "&#x41;") replaced by
// the UTF-8 form of their character; named references and stray ampersands stay as written.
class EntityParser : public Parser {
public:
    explicit EntityParser(std::istream& stream);
    virtual std::string Token();
    // Reads one reference after its ampersand and answers its replacement text.
    virtual std::string EntityToken();
};

}  // namespace plx
