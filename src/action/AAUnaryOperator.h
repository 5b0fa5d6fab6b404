#pragma once

// The base of the functions and prefix operators: one argument, with any further arguments on
// its chain. Its right operand, for the parser, is the argument.
//
// For the function classes: pass the priority of the catalogue row to the constructor
// (catalogue::PriorityOf(code)); read arguments with GetArgument() and GetNextArgument(), or
// Argument(n); write numbers with FunctionNumberText (action/NumberWriting.h); find a note by a
// path with TargetNode (AAUnaryWithTarget remembers the last one found).

#include <memory>
#include <string>

#include "action/AAValue.h"

namespace plx {

class AAUnaryOperator : public AAValue {
public:
    AAUnaryOperator(std::string operatorText, std::unique_ptr<AAValue> argument,
                    int priority = kDefaultPriority);
    ~AAUnaryOperator() override;

    // The argument's value; the false text without one.
    std::string Value(Node* note, MatchList& context) override;
    int Priority() const override { return priority_; }
    AAValue* Right() const override { return argument_.get(); }
    AAValue* GetArgument() const override { return argument_.get(); }
    void SetLeft(std::unique_ptr<AAValue> node) override { SetArgument(std::move(node)); }
    void SetRight(std::unique_ptr<AAValue> node) override { SetArgument(std::move(node)); }
    std::unique_ptr<AAValue> TakeRight() override { return std::move(argument_); }

    // The note itself for an empty path, else the note the path designates from it, or null.
    virtual Node* TargetNode(std::string const& path, Node* note, MatchList& context) const;

    std::string OperatorText() const { return operatorText_; }
    // The argument at the index on the chain (0 is the first); null past its end.
    AAValue* Argument(int index) const;

private:
    void SetArgument(std::unique_ptr<AAValue> node);

    std::string operatorText_;
    std::unique_ptr<AAValue> argument_;
    int priority_;
};

}  // namespace plx
