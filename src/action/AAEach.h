#pragma once

// list.each(variable){actions}: applies the body to the note once for each item of the list,
// with the variable bound to the item. Afterwards the context is as before the loop, except that
// variables that existed before it keep the values the loop gave them.

#include <memory>
#include <string>

#include "action/AAToken.h"

namespace plx {

class AAValue;
class Action;

class AAEach : public AAToken {
public:
    AAEach(std::unique_ptr<AAValue> list, std::string variable, std::unique_ptr<Action> body);
    ~AAEach() override;

    void Apply(Node* note, MatchList& context) override;

    AAValue* List() const { return list_.get(); }
    std::string const& Variable() const { return variable_; }
    Action* Body() const { return body_.get(); }

private:
    std::unique_ptr<AAValue> list_;
    std::string variable_;
    std::unique_ptr<Action> body_;
};

}  // namespace plx
