/*
 * Owns the first argument and offers it to the parser as the right operand. Further arguments hang
 * on its next chain, which Argument walks. Replaced and leftover arguments go through Dispose,
 * which keeps the freeing of deep trees from recursing deeply.
 */
#include "action/AAUnaryOperator.h"
#include "model/HTPath.h"

namespace plx {

// The base copies operatorText before the member initialiser moves it, since bases are initialised
// first.
AAUnaryOperator::AAUnaryOperator(std::string operatorText, std::unique_ptr<AAValue> argument,
                                 int priority)
    : AAValue(operatorText),
      operatorText_(std::move(operatorText)),
      argument_(std::move(argument)),
      priority_(priority) {}

AAUnaryOperator::~AAUnaryOperator() { Dispose(std::move(argument_)); }

std::string AAUnaryOperator::Value(Node* note, MatchList& context) {
    return argument_ ? argument_->Value(note, context) : kFalse;
}

Node* AAUnaryOperator::TargetNode(std::string const& path, Node* note, MatchList& context) const {
    if (path.empty()) return note;
    return HTPath::Get(note, path, context);
}

AAValue* AAUnaryOperator::Argument(int index) const {
    AAValue* item = argument_.get();
    // Index 2 follows two links; a chain that ends sooner leaves item null and stops the loop.
    for (int i = 0; item && i < index; ++i) item = item->GetNextArgument();
    return item;
}

void AAUnaryOperator::SetArgument(std::unique_ptr<AAValue> node) {
    std::unique_ptr<AAValue> old = std::move(argument_);
    argument_ = std::move(node);
    Dispose(std::move(old));
}

}  // namespace plx
