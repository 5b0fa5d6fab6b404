#pragma once

// Reads a plot description, kind(argument, argument, ...), into its kind and the text between
// its parentheses. Leading white space is skipped; a backslash takes the next byte literally and
// is dropped; the kind is trimmed. A description that opens with "(" is its whole group, kind and
// all, and has no argument text. A group that is never closed leaves the argument text empty
// (the parser's error says "unclosed parenthesis"), and the kind stands.

#include <istream>
#include <string>

#include "foundation/Parser.h"

namespace plx {

class PlxPlotParser : public Parser {
public:
    explicit PlxPlotParser(std::istream& stream);

    // Reads the description: the kind, which Name then answers too.
    virtual std::string Token();
    std::string const& Name() const { return name_; }
    std::string const& Args() const { return args_; }

private:
    std::string name_;
    std::string args_;
};

}  // namespace plx
