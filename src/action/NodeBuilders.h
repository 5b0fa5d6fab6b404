#pragma once

// The classes that build each operator and function node, gathered in sets by the files that
// define them; the catalogue applies every set to its rows. A code without a builder makes a
// placeholder node.

#include <vector>

#include "action/ActionCatalogue.h"

namespace plx::catalogue {

// One code's builders; each filled pointer goes to the row of that code in its family.
struct NodeBuilder {
    int code;
    OneOperandBuilder one = nullptr;
    TwoOperandBuilder two = nullptr;
    FlagBuilder flag = nullptr;
};

// Operators, aggregates, relation and position tests.
std::vector<NodeBuilder> OperatorBuilders();
// Text tests and conversions that may reach outside tools (contains … toNumber).
std::vector<NodeBuilder> TextFunctionBuilders();
// Dates, formats, colours, number formatting.
std::vector<NodeBuilder> DateFormatBuilders();
// Text, list and number functions.
std::vector<NodeBuilder> ListNumberBuilders();
// Indirect evaluation, outside effects, links, shell commands and export.
std::vector<NodeBuilder> LinkEvalBuilders();

}  // namespace plx::catalogue
