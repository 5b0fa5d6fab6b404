#pragma once

// The vocabulary of the expression language as data: every function name with its element, the
// way it reads its arguments and the node code it asks for; every dot operator; and, for every
// node code, the shape of its node (operands), its class, its display name, its priority for the
// parser and what builds it. Every row has a builder, so the factory makes the row's own class
// for every code of the catalogue.

#include <memory>
#include <string_view>
#include <vector>

namespace plx {

class AAValue;

namespace catalogue {

// How a function reads what follows its name.
enum class ArgumentStyle {
    kSingle,      // the first comma-separated item parsed; "0" without one
    kPath,        // the first item as a bare word, not parsed
    kLiteral,     // the whole text between the parentheses as one bare word
    kExpression,  // the parenthesised text parsed as one expression (commas chain arguments)
    kDesignator,  // the first item as a bare word, the others parsed, at least minimumItems
    kEval,        // eval and action: one item parsed, or a designator and further items
    kExport,      // exportedString: a designator and optional items, at least one
    kShell,       // runCommand: command, optional input, optional directory
    kIf,          // if(condition){then}else{else}
    kFind,        // find(condition): collect_if(all, condition, $Path)
    kValues,      // values([designator,] attribute)
    kLinks,       // links(designator).dotted.tail
};

struct FunctionRow {
    std::string_view name;
    std::string_view synonym;  // a second spelling ("RGB", "#contains"), or empty
    std::string_view element;  // the grammar element's name
    ArgumentStyle style;
    int code;
    int minimumItems;          // designator styles
    std::string_view failure;  // the invalid node's message when the arguments do not fit
};

// The row of a function name (exact, case-sensitive); null for any other word.
FunctionRow const* FindFunction(std::string_view name);
// Every row, in the catalogue's order.
std::vector<FunctionRow> const& Functions();

// What a dot operator reads after its name.
enum class DotArgument {
    kNextTerm,      // the next token made a term
    kExpression,    // a parenthesised group parsed as one expression
    kIgnoredGroup,  // a parenthesised group read and dropped
    kNone,          // nothing
};

struct DotRow {
    std::string_view name;
    DotArgument argument;
    int code;
    bool caseSensitive;  // handed to the nodes that take a case flag
};

// The row of a dot name (exact, case-sensitive); null for any other name.
DotRow const* FindDot(std::string_view name);
std::vector<DotRow> const& Dots();

// The factory's operations by the number of operands they take.
enum class Family { kOneOperand, kTwoOperands, kTwoOperandsWithFlag };

// How a node holds its operands: a one-operand node keeps an argument (and the chain after it);
// some keep a second operand beside that chain; two-operand nodes keep left and right.
enum class Shape { kUnary, kUnaryWithSecond, kBinary };

using OneOperandBuilder = std::unique_ptr<AAValue> (*)(std::unique_ptr<AAValue> argument);
using TwoOperandBuilder = std::unique_ptr<AAValue> (*)(std::unique_ptr<AAValue> left,
                                                       std::unique_ptr<AAValue> right);
using FlagBuilder = std::unique_ptr<AAValue> (*)(std::unique_ptr<AAValue> left,
                                                 std::unique_ptr<AAValue> right,
                                                 bool caseSensitive);

struct NodeRow {
    int code;
    Shape shape;
    std::string_view className;
    std::string_view displayName;
    int priority;
    OneOperandBuilder one = nullptr;
    TwoOperandBuilder two = nullptr;
    FlagBuilder flag = nullptr;
};

// The parser's precedence of the node a code makes (the lower binds more loosely); node classes
// pass it to their base's constructor.
int PriorityOf(int code);

// The row of a code in the family; null when the family does not serve the code.
NodeRow const* FindNode(Family family, int code);
std::vector<NodeRow> const& Nodes(Family family);

}  // namespace catalogue
}  // namespace plx
