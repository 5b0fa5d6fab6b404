#pragma once

#include "foundation/Parser.h"

namespace plx {

// Reads one line: it ends at a line feed or a carriage return (consumed, not part of the line)
// or at the end of input. Quoted stretches may run over line ends and are kept without their
// quotes; a backslash takes the next byte literally.
class LineParser : public Parser {
public:
    // Which quote characters open a quoted stretch.
    enum class Quotes { kDoubleAndSingle, kDoubleOnly };

    explicit LineParser(std::istream& stream, Quotes quotes = Quotes::kDoubleAndSingle);
    virtual std::string Token();

private:
    Quotes quotes_;
};

}  // namespace plx
