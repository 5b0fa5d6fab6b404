#pragma once

// The expression arguments of a plot, each read as a number for a note.

#include <string_view>

#include "foundation/ArgList.h"

namespace plx {

class Node;

class ActionArgList : public ArgList {
public:
    using ArgList::ArgList;

    // Argument index evaluated for the note (case-insensitively): a date as seconds since 1970,
    // else the leading number of its value; 0 for an index out of range or a text that does not
    // parse.
    virtual double GetFor(Node const* note, int index) const;
};

}  // namespace plx
