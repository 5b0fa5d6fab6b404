#pragma once

// if(condition){then}else{else}: the value of the branch the condition chooses; only that branch
// is evaluated. A missing branch gives the empty text.

#include <memory>
#include <string>

#include "action/AAValue.h"

namespace plx {

class AAIfExpression : public AAValue {
public:
    AAIfExpression(std::unique_ptr<AAValue> condition, std::unique_ptr<AAValue> thenValue,
                   std::unique_ptr<AAValue> elseValue);
    ~AAIfExpression() override;

    std::string Value(Node* note, MatchList& context) override;
    // The condition and the then-branch exist and are valid.
    bool IsValid(Node const* note) const override;
    std::string Error() const override;
    // Assigns through the chosen branch; a missing branch assigns nothing.
    std::string DoAssign(Node* target, Node* source, AttributeToken const& token,
                         MatchList& context) override;

    AAValue* Condition() const { return condition_.get(); }
    AAValue* Then() const { return then_.get(); }
    AAValue* Else() const { return else_.get(); }

private:
    // The branch the condition chooses for the note; null when that branch is missing.
    AAValue* Choose(Node* note, MatchList& context);

    std::unique_ptr<AAValue> condition_;
    std::unique_ptr<AAValue> then_;
    std::unique_ptr<AAValue> else_;
};

}  // namespace plx
